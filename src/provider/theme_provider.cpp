/*
 * Holds the appearance the interface shows: theme, palette, fonts, sizes and the style rules for
 * item bodies. A change of theme, font or font size runs as a coroutine that corrects the value,
 * stores it, and then updates the member, rebuilds the rules and notifies. The two switches are
 * instead read back from UserPref. instance() starts _load(), which sends the stored values
 * through the same coroutines silently and announces them together at the end. Members must be set
 * before loadHtmlStyles(), and the rules rebuilt before notifyListeners(), because each step reads
 * what the one before it wrote.
 */
#include "provider/theme_provider.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/qml_singleton.h"
#include "constants/const.h"
#include "provider/fonts.h"
#include "storage/user_pref.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {
// Returned by reference so that a test can replace the clock; the replacement holds for the whole
// process, not for one provider.
std::function<QTime()> &localClock()
{
    static std::function<QTime()> c = [] { return QTime::currentTime(); };
    return c;
}

// Absent means that the platform palette decides.
std::optional<bool> &darkPlatformOverride()
{
    static std::optional<bool> dark;
    return dark;
}

// Qt 6.4 has no colour-scheme hint: a platform palette whose window text is lighter than its
// window background is a dark one.
bool platformIsDark()
{
    if (darkPlatformOverride())
        return *darkPlatformOverride();
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness();
}

QString px(double value) { return QString::number(value) + QStringLiteral("px"); }

// Qt's style-sheet parser reads only whole pixel sizes ("18.25px" falls back to its default
// size), and its font engine draws only whole pixel sizes whatever it is given: a size is
// rounded here as the interface's texts round theirs (halves up), so that item bodies always
// match cards and titles.
QString wholePixels(const QString &value)
{
    if (!value.endsWith(QStringLiteral("px")))
        return value;
    bool ok = false;
    const double pixels = QStringView(value).chopped(2).toDouble(&ok);
    if (!ok)
        return value;
    // 18.25 gives floor(18.75) = 18 and 18.5 gives 19; the lower bound turns 0.3, which would
    // round to 0, into 1.
    return px(std::max(1.0, std::floor(pixels + 0.5)));
}
// HexRgb writes #rrggbb and drops the alpha, so a translucent colour would come out opaque in the
// rules.
QString hex(const QColor &c) { return c.name(QColor::HexRgb); }
// The quotes keep a family name with spaces in one piece.
QString family(const QString &name) { return u'\'' + name + u'\''; }

// Qt's renderer ignores a rule on <html> and the font size of real heading elements (their
// built-in size step wins), so the root rule goes to the text blocks, which pass it on to
// what they contain, and heading rules also match blocks of class "h1" … "h4".
QString selectorFor(const QString &tag)
{
    if (tag == QStringLiteral("html"))
        return QStringLiteral("html, body, p, div, ul, ol, li, td, th, pre");
    // "h1" becomes "h1, .h1"; the length test keeps longer tags that start with h out.
    if (tag.size() == 2 && tag.startsWith(u'h'))
        return tag + QStringLiteral(", .") + tag;
    return tag;
}
} // namespace

// Without an application object no filter is installed, and the provider then does not follow
// palette changes.
ThemeProvider::ThemeProvider(QObject *parent) : QObject(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
}

// Watches for a palette change of the application, which matters to SYSTEM alone: AUTO goes by the
// clock and the other names are fixed. The event is passed on, not consumed.
bool ThemeProvider::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && m_theme == QStringLiteral("SYSTEM"))
        checkAutoTheme();
    return QObject::eventFilter(watched, event);
}

double ThemeProvider::boundedFontSize(double size)
{
    // Every comparison with NaN is false, so the negated test catches it, where `size <
    // minFontSize` would let it through.
    if (!(size >= minFontSize)) // also NaN
        return minFontSize;
    return std::min(size, maxFontSize);
}

// The provider is returned before the stored values have arrived; until _load() finishes, callers
// see the members' initial values, and isLoadedChanged tells them when to look again.
ThemeProvider *ThemeProvider::instance()
{
    static ThemeProvider *provider = [] {
        auto *p = new ThemeProvider;
        detach(p->_load(), QStringLiteral("loading the appearance"));
        return p;
    }();
    return provider;
}

ThemeProvider *ThemeProvider::createUnloadedForTesting(QObject *parent) { return new ThemeProvider(parent); }

// Every name but SYSTEM and AUTO must be a key of xColor::PALETTES(), since a missing key yields a
// default palette with invalid colours. SYSTEM and AUTO are resolved by _getActualTheme().
QStringList ThemeProvider::themeNames()
{
    return {QStringLiteral("SYSTEM"), QStringLiteral("LIGHT"), QStringLiteral("DARK"), QStringLiteral("DARK 2.0"),
        QStringLiteral("DARK BLUE"), QStringLiteral("DARK BLUE 2.0"), QStringLiteral("AUTO")};
}

// changeFont() accepts just these names, and Fonts::ensure() needs an entry for each to load its
// files.
QStringList ThemeProvider::fontNames()
{
    return {QStringLiteral("NotoSans"), QStringLiteral("Atma"), QStringLiteral("Bornomala"), QStringLiteral("Galada"),
        QStringLiteral("HindSiliguri")};
}

// "p2" and "p3" are size names, not HTML tags; figcaption takes its 12 from "p3". An unknown tag
// gives 0, which wholePixels() would raise to 1px.
int ThemeProvider::tagSize(const QString &tag)
{
    static const QHash<QString, int> sizes{
        {QStringLiteral("h1"), 25},
        {QStringLiteral("h2"), 22},
        {QStringLiteral("h3"), 20},
        {QStringLiteral("h4"), 18},
        {QStringLiteral("p"), 16},
        {QStringLiteral("p2"), 14},
        {QStringLiteral("p3"), 12},
    };
    return sizes.value(tag, 0);
}

// An empty function restores the real clock; it must not be stored, as calling it would throw.
void ThemeProvider::setClockForTesting(std::function<QTime()> c)
{
    localClock() = c ? std::move(c) : [] { return QTime::currentTime(); };
}

void ThemeProvider::setDarkPlatformForTesting(std::optional<bool> dark) { darkPlatformOverride() = dark; }

// Each step passes notify = false, so listeners get one round of signals instead of one per
// setting. m_isLoaded turns true after the last step, because storeSetting() treats a failed write
// differently before that, and ahead of notifyListeners(), so that isLoadedChanged belongs to the
// same round.
QCoro::Task<void> ThemeProvider::_load()
{
    QPointer<ThemeProvider> self(this);
    const QString theme = co_await UserPref::theme();
    co_await changeTheme(theme, false);
    const QString appFont = co_await UserPref::appFont();
    co_await changeAppFont(appFont, false);
    const QString contentFont = co_await UserPref::contentFont();
    co_await changeContentFont(contentFont, false);
    const double size = co_await UserPref::fontSize();
    co_await changeFontSize(size, false);
    co_await changeLoadImage(false);
    co_await changeIsShufflePage(false);
    if (!self)
        co_return;
    loadHtmlStyles();
    m_isLoaded = true;
    notifyListeners();
}

// Once loaded, a failed write throws to the caller, which stops before touching its member, so the
// screen keeps the old value. During the restore a failure is logged and swallowed: the value
// still gets applied and the remaining settings still load.
QCoro::Task<void> ThemeProvider::storeSetting(QCoro::Task<void> write)
{
    if (m_isLoaded) {
        co_await std::move(write);
        co_return;
    }
    try {
        co_await std::move(write);
    } catch (const std::exception &e) {
        qCWarning(lcProvider).noquote() << QStringLiteral("Could not store the appearance while restoring it: ")
                + QString::fromUtf8(e.what());
    }
}

// The name is taken by value because the coroutine may outlive the caller's string while it is
// suspended. An unknown name is replaced by the default, and the replacement is what gets stored.
QCoro::Task<void> ThemeProvider::changeTheme(QString name, bool notify)
{
    QPointer<ThemeProvider> self(this);
    if (!themeNames().contains(name))
        name = Const::DEFAULT_THEME();
    PrefStore *prefs = co_await UserPref::prefs();
    co_await storeSetting(prefs->setString(UserPref::THEME, name));
    // The provider may have been destroyed while the write was awaited; its members must not be
    // written then.
    if (!self)
        co_return;
    // m_theme keeps the choice and m_actualTheme what it means now: AUTO at 18:00 gives "AUTO" and
    // "DARK BLUE". The palette is looked up by the latter.
    m_theme = name;
    m_actualTheme = _getActualTheme(name);
    m_col = xColor::PALETTES().value(m_actualTheme);
    loadHtmlStyles();
    if (notify)
        notifyListeners();
}

QCoro::Task<void> ThemeProvider::changeAppFont(QString font, bool notify)
{
    co_await changeFont(UserPref::APP_FONT, font, &ThemeProvider::m_appFont, notify);
}

QCoro::Task<void> ThemeProvider::changeContentFont(QString font, bool notify)
{
    co_await changeFont(UserPref::CONTENT_FONT, font, &ThemeProvider::m_userContentFont, notify);
}

// Shared by both fonts; `key` says where the name is stored and `field` which member receives it,
// so the two must belong together.
QCoro::Task<void> ThemeProvider::changeFont(QString key, QString font, QString ThemeProvider::*field, bool notify)
{
    QPointer<ThemeProvider> self(this);
    if (!fontNames().contains(font))
        font = QStringLiteral("NotoSans");
    PrefStore *prefs = co_await UserPref::prefs();
    co_await storeSetting(prefs->setString(key, font));
    if (!self)
        co_return;
    // Registered before the name is published, so that a listener drawing with it already finds
    // the embedded family.
    Fonts::ensure(font);
    this->*field = font;
    loadHtmlStyles();
    if (notify)
        notifyListeners();
}

// Bounded before it is stored, so the preference and the member hold the same number.
QCoro::Task<void> ThemeProvider::changeFontSize(double size, bool notify)
{
    QPointer<ThemeProvider> self(this);
    size = boundedFontSize(size);
    PrefStore *prefs = co_await UserPref::prefs();
    co_await storeSetting(prefs->setDouble(UserPref::FONT_SIZE, size));
    if (!self)
        co_return;
    m_fontSize = size;
    loadHtmlStyles();
    if (notify)
        notifyListeners();
}

// Takes no value and stores nothing: it reads the preference back, so the new value must be stored
// before this is called.
QCoro::Task<void> ThemeProvider::changeLoadImage(bool notify)
{
    QPointer<ThemeProvider> self(this);
    const bool value = co_await UserPref::loadImage();
    if (!self)
        co_return;
    m_isLoadImage = value;
    if (notify)
        notifyListeners();
}

QCoro::Task<void> ThemeProvider::changeIsShufflePage(bool notify)
{
    QPointer<ThemeProvider> self(this);
    const bool value = co_await UserPref::isShuffleFirst();
    if (!self)
        co_return;
    m_isShufflePageFirst = value;
    if (notify)
        notifyListeners();
}

// Compares each value with the one last announced, so changes made with notify = false are caught
// up on by the next call. changed() is sent every time, even when nothing differs.
void ThemeProvider::notifyListeners()
{
    const auto announce = [this](auto &told, const auto &now, void (ThemeProvider::*signal)()) {
        if (told == now)
            return;
        // Updated before the signal, so that a slot calling notifyListeners() again does not
        // trigger the same signal twice.
        told = now;
        Q_EMIT(this->*signal)();
    };
    announce(m_announced.col, m_col, &ThemeProvider::colChanged);
    announce(m_announced.appFont, m_appFont, &ThemeProvider::appFontChanged);
    announce(m_announced.userContentFont, m_userContentFont, &ThemeProvider::userContentFontChanged);
    announce(m_announced.actualTheme, m_actualTheme, &ThemeProvider::actualThemeChanged);
    announce(m_announced.theme, m_theme, &ThemeProvider::themeChanged);
    announce(m_announced.fontSize, m_fontSize, &ThemeProvider::fontSizeChanged);
    // Compared as finished text: going from 18 to 18.25 within the bounds sends fontSizeChanged
    // but not this signal, since both sizes are written as 18px.
    announce(m_announced.htmlStyleSheet, htmlStyleSheet(), &ThemeProvider::htmlStyleSheetChanged);
    announce(m_announced.isLoaded, m_isLoaded, &ThemeProvider::isLoadedChanged);
    announce(m_announced.isLoadImage, m_isLoadImage, &ThemeProvider::isLoadImageChanged);
    announce(m_announced.isShufflePageFirst, m_isShufflePageFirst, &ThemeProvider::isShufflePageFirstChanged);
    Q_EMIT changed();
}

// The second argument picks the coroutine overload. This form returns without waiting, so the
// theme may still be the old one right after the call; the other forms below work alike.
void ThemeProvider::changeTheme(const QString &name)
{
    detach(changeTheme(name, true), QStringLiteral("changing the theme"));
}
void ThemeProvider::changeAppFont(const QString &font)
{
    detach(changeAppFont(font, true), QStringLiteral("changing the interface font"));
}
void ThemeProvider::changeContentFont(const QString &font)
{
    detach(changeContentFont(font, true), QStringLiteral("changing the content font"));
}
void ThemeProvider::changeFontSize(double size)
{
    detach(changeFontSize(size, true), QStringLiteral("changing the font size"));
}
void ThemeProvider::changeLoadImage() { detach(changeLoadImage(true), QStringLiteral("changing image loading")); }
void ThemeProvider::changeIsShufflePage()
{
    detach(changeIsShufflePage(true), QStringLiteral("changing the first page of archives"));
}

// Resolves SYSTEM or AUTO again and switches the palette if the answer has changed. The choice in
// m_theme stays and nothing is stored. When the result is the same it returns early, without even
// changed().
void ThemeProvider::checkAutoTheme()
{
    if (m_theme != QStringLiteral("AUTO") && m_theme != QStringLiteral("SYSTEM"))
        return;
    const QString actual = _getActualTheme(m_theme);
    if (actual == m_actualTheme)
        return;
    m_actualTheme = actual;
    m_col = xColor::PALETTES().value(m_actualTheme);
    loadHtmlStyles();
    notifyListeners();
}

QString ThemeProvider::_getActualTheme(const QString &name)
{
    if (name == QStringLiteral("SYSTEM"))
        return platformIsDark() ? QStringLiteral("DARK BLUE") : QStringLiteral("LIGHT");
    if (name == QStringLiteral("AUTO")) {
        // 06:59 is dark, 07:00 to 16:59 is light, and from 17:00 it is dark again. An invalid time
        // has hour -1 and so counts as night.
        const int hour = localClock()().hour();
        if (hour >= 17)
            return QStringLiteral("DARK BLUE");
        return hour >= 7 ? QStringLiteral("LIGHT") : QStringLiteral("DARK BLUE");
    }
    return name;
}

// Uses the interface font and the fixed size of the tag, so headings and captions follow neither
// the content font nor the chosen font size.
ThemeProvider::HtmlStyle ThemeProvider::getHtmlStyle(
    const QString &tag, const QString &padding, const QString &textAlign) const
{
    HtmlStyle style{{QStringLiteral("text-align"), textAlign}};
    if (!padding.isEmpty())
        style.append({QStringLiteral("padding"), padding});
    style.append({QStringLiteral("color"), hex(m_col.text)});
    style.append({QStringLiteral("font-family"), family(m_appFont)});
    style.append({QStringLiteral("font-size"), px(tagSize(tag))});
    return style;
}

// The rules hold finished strings, not references to the members, so they go stale when m_col, a
// font or m_fontSize changes until this runs again. The "html" rule also reaches p and li through
// selectorFor(), which is why their own rules set just a margin.
void ThemeProvider::loadHtmlStyles()
{
    m_htmlStyles = {
        {QStringLiteral("html"),
            {{QStringLiteral("background-color"), hex(m_col.backgroundCard)},
                {QStringLiteral("color"), hex(m_col.text)}, {QStringLiteral("font-family"), family(m_userContentFont)},
                {QStringLiteral("font-size"), px(m_fontSize)}}},
        {QStringLiteral("blockquote"),
            {{QStringLiteral("margin"), QStringLiteral("5px")}, {QStringLiteral("padding"), QStringLiteral("0px 10px")},
                {QStringLiteral("border-left"), QStringLiteral("1px solid ") + hex(m_col.accent)}}},
        {QStringLiteral("h1"), getHtmlStyle(QStringLiteral("h1"))},
        {QStringLiteral("h2"), getHtmlStyle(QStringLiteral("h2"))},
        {QStringLiteral("h3"), getHtmlStyle(QStringLiteral("h3"))},
        {QStringLiteral("a"),
            {{QStringLiteral("color"), hex(m_col.link)}, {QStringLiteral("text-decoration"), QStringLiteral("none")}}},
        {QStringLiteral("h4"), getHtmlStyle(QStringLiteral("h4"))},
        {QStringLiteral("p"), {{QStringLiteral("margin"), QStringLiteral("0px 0px 20px 0px")}}},
        {QStringLiteral("li"), {{QStringLiteral("margin"), QStringLiteral("0px 0px 10px 0px")}}},
        {QStringLiteral("figcaption"),
            getHtmlStyle(QStringLiteral("p3"), QStringLiteral("10px 0px 0px 0px"), QStringLiteral("center"))},
    };
}

QString ThemeProvider::htmlStyleSheet() const { return styleSheet(PageBackground::Painted); }

QString ThemeProvider::textBlockStyleSheet() const { return styleSheet(PageBackground::Left); }

// Writes one line per rule, such as "a { color: #125b78; text-decoration: none; }" in the light
// theme. Font sizes are rounded here and not in m_htmlStyles, which keeps the exact size.
QString ThemeProvider::styleSheet(PageBackground background) const
{
    QString css = QStringLiteral("<style>");
    for (const auto &[tag, style] : m_htmlStyles) {
        css += selectorFor(tag);
        css += QStringLiteral(" {");
        for (const auto &[property, value] : style) {
            // Left drops just the page background; the colour, font and size of the "html" rule
            // remain.
            if (background == PageBackground::Left && tag == QStringLiteral("html")
                && property == QStringLiteral("background-color"))
                continue;
            css += u' ' + property + QStringLiteral(": ")
                + (property == QStringLiteral("font-size") ? wholePixels(value) : value) + u';';
        }
        css += QStringLiteral(" }\n");
    }
    css += QStringLiteral("</style>");
    return css;
}
