/*
 * Keeps a copy of the stored preferences for the settings screen and sends changes out by three
 * paths. `choose` goes through the theme provider, sets `m_reload` and reads everything again; the
 * switches write to the preference store first and move their field afterwards; `stepFontSize`
 * changes its field at once and passes the size on. `load` fills the copy while `m_reload` is set
 * and no read is running. The coroutines hold a QPointer to this object and test it after waiting,
 * because the screen can be destroyed in between.
 */
#include "page/page_settings_state.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/toast.h"
#include "provider/theme_provider.h"
#include "storage/reading_log.h"
#include "storage/user_pref.h"
#include "sync/net.h"

#include <QPointer>

PageSettingsState::PageSettingsState(QObject *parent) : QObject(parent) { }

QString PageSettingsState::noteTheme()
{
    return QStringLiteral("Auto: changes theme to dark-blue or light according to system time.\n\n5PM to 7AM -> DARK "
                          "BLUE\n\n7:01AM to 4:59PM -> LIGHT\n");
}

QString PageSettingsState::fontSizeText() const
{
    // Empty before the first read, where formatting the fallback of `fontSize()` would show
    // "0.00".
    return m_fontSize ? QString::number(*m_fontSize, 'f', 2) : QString();
}

QStringList PageSettingsState::options(const QString &key)
{
    if (key == UserPref::THEME)
        return ThemeProvider::themeNames();
    if (key == UserPref::APP_FONT || key == UserPref::CONTENT_FONT)
        return ThemeProvider::fontNames();
    return {};
}

QString PageSettingsState::current(const QString &key) const
{
    if (key == UserPref::THEME)
        return theme();
    if (key == UserPref::APP_FONT)
        return appFont();
    return contentFont();
}

QString PageSettingsState::note(const QString &key) const
{
    return key == UserPref::THEME && theme() == QStringLiteral("AUTO") ? noteTheme() : QString();
}

void PageSettingsState::load()
{
    // Both tests are needed: `m_reload` stays set until a read succeeds, so on its own it would
    // let a second call start another read beside the first.
    if (m_reload && !m_loading)
        detach(_load(), QStringLiteral("reading the settings"));
}

void PageSettingsState::retry()
{
    // `m_error` is set by a failed read and cleared as the next one begins, so a second press
    // during the new read stops here.
    if (m_error.isEmpty())
        return;
    m_reload = true;
    Q_EMIT reloadChanged();
    load();
}

void PageSettingsState::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

namespace {
// The values are gathered here first, so a read that fails halfway leaves the screen's fields as
// they were instead of half old and half new.
struct Stored {
    QString theme;
    QString appFont;
    QString contentFont;
    double fontSize = 0;
    bool loadImage = true;
    bool shuffleFirst = true;
    bool openLastAtStart = false;
};

QCoro::Task<Stored> readStored()
{
    Stored stored;
    stored.theme = co_await UserPref::theme();
    stored.appFont = co_await UserPref::appFont();
    stored.contentFont = co_await UserPref::contentFont();
    stored.fontSize = co_await UserPref::fontSize();
    stored.loadImage = co_await UserPref::loadImage();
    stored.shuffleFirst = co_await UserPref::isShuffleFirst();
    stored.openLastAtStart = co_await UserPref::openLastAtStart();
    co_return stored;
}
} // namespace

QCoro::Task<void> PageSettingsState::_load()
{
    QPointer<PageSettingsState> self(this);
    m_loading = true;
    setError({});
    std::optional<Stored> stored;
    std::exception_ptr failure;
    try {
        stored = co_await readStored();
    } catch (...) {
        // Kept rather than handled here, so that the state can be put right first and the caller
        // still gets the exception.
        failure = std::current_exception();
    }
    if (failure) {
        // The screen says why instead of waiting for ever, and offers to read again.
        if (self) {
            // Cleared before `setError` sends its signal: a handler that calls `retry` at once
            // would otherwise be turned away by `load`. `m_reload` is left alone, since the values
            // still have to be read.
            m_loading = false;
            setError(exceptionText(failure));
        }
        std::rethrow_exception(failure);
    }
    if (!self)
        co_return;
    m_loading = false;
    m_reload = false;
    m_theme = stored->theme;
    m_appFont = stored->appFont;
    m_contentFont = stored->contentFont;
    m_fontSize = stored->fontSize;
    m_loadImage = stored->loadImage;
    m_shuffleFirst = stored->shuffleFirst;
    m_openLastAtStart = stored->openLastAtStart;
    // The signals wait until every field is assigned, so a handler of the first one already sees
    // the complete new set. `loaded` covers the theme and both fonts, which have no signals of
    // their own.
    Q_EMIT reloadChanged();
    Q_EMIT loaded();
    Q_EMIT fontSizeChanged();
    Q_EMIT loadImageChanged();
    Q_EMIT shuffleFirstChanged();
    Q_EMIT openLastAtStartChanged();
}

void PageSettingsState::choose(const QString &key, const QString &value)
{
    detach(chooseAsync(key, value), QStringLiteral("applying the setting ") + key);
}

// The strings are taken by value because the coroutine can outlast the references that `choose`
// received.
QCoro::Task<void> PageSettingsState::chooseAsync(QString key, QString value)
{
    QPointer<PageSettingsState> self(this);
    ThemeProvider *provider = ThemeProvider::instance();
    // An unknown key ends the coroutine without a signal or a new read. An exception from the
    // provider does the same, but passes on to the caller.
    if (key == UserPref::THEME)
        co_await provider->changeTheme(value, true);
    else if (key == UserPref::APP_FONT)
        co_await provider->changeAppFont(value, true);
    else if (key == UserPref::CONTENT_FONT)
        co_await provider->changeContentFont(value, true);
    else
        co_return;
    if (!self)
        co_return;
    m_reload = true;
    Q_EMIT reloadChanged();
    // Sent before the values are read again, so a failure of that read shows up in `error` without
    // keeping the dialog open.
    Q_EMIT chosen(key);
    // Calls `_load` and not `load`, which would skip the read while another is running, and that
    // one may have passed this key before it changed.
    co_await _load();
}

void PageSettingsState::setLoadImage(bool value)
{
    detach(storeSwitch(UserPref::LOAD_IMAGE, value), QStringLiteral("storing image loading"));
}

void PageSettingsState::setShuffleFirst(bool value)
{
    detach(storeSwitch(UserPref::IS_SHUFFLE_FIRST, value), QStringLiteral("storing the first page of archives"));
}

void PageSettingsState::setOpenLastAtStart(bool value)
{
    detach(storeSwitch(UserPref::OPEN_LAST_AT_START, value), QStringLiteral("storing the start-up item"));
}

void PageSettingsState::clearReadingHistory()
{
    ReadingLog::instance()->clear();
    Toast::show(tr("Reading history cleared."));
}

QCoro::Task<void> PageSettingsState::storeSwitch(QString key, bool value)
{
    QPointer<PageSettingsState> self(this);
    // A failed write leaves the switch where it was and the provider untold.
    PrefStore *prefs = co_await UserPref::prefs();
    co_await prefs->setBool(key, value);
    if (!self)
        co_return;
    ThemeProvider *provider = ThemeProvider::instance();
    // The last branch takes whatever key is not named above it; the setters of this class send
    // only IS_SHUFFLE_FIRST there. A new switch needs a branch of its own, or it would move
    // `m_shuffleFirst`.
    if (key == UserPref::LOAD_IMAGE) {
        m_loadImage = value;
        Q_EMIT loadImageChanged();
        provider->changeLoadImage();
    } else if (key == UserPref::OPEN_LAST_AT_START) {
        // Read once at start-up: nothing else to tell.
        m_openLastAtStart = value;
        Q_EMIT openLastAtStartChanged();
    } else {
        m_shuffleFirst = value;
        Q_EMIT shuffleFirstChanged();
        provider->changeIsShufflePage();
    }
}

void PageSettingsState::stepFontSize(double delta)
{
    // Until the first read there is no size to step from, and starting at 0 would overwrite the
    // stored one.
    if (!m_fontSize)
        return;
    // The bounded value is what is kept, so steps beyond a limit do not add up: after several
    // presses at the upper limit, one step down takes effect at once.
    const double size = ThemeProvider::boundedFontSize(*m_fontSize + delta);
    m_fontSize = size;
    Q_EMIT fontSizeChanged();
    ThemeProvider::instance()->changeFontSize(size);
}

void PageSettingsState::fetch()
{
    if (!m_fetching)
        detach(fetchAsync(), QStringLiteral("fetching new content"));
}

QCoro::Task<void> PageSettingsState::fetchAsync()
{
    QPointer<PageSettingsState> self(this);
    // Set before the first wait, so a second `fetch` already finds it true and starts nothing.
    m_fetching = true;
    Q_EMIT fetchingChanged();
    try {
        // Its outcome messages are its own; a failure still ends the fetch here.
        co_await Net::checkUpdates(true);
    } catch (...) {
        logFailure(lcPage(), u"fetching new content");
    }
    if (!self)
        co_return;
    m_fetching = false;
    Q_EMIT fetchingChanged();
}
