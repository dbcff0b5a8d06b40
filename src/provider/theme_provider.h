#pragma once

#include "base/qml_singleton.h"

#include "provider/color_palette.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The one shared appearance state: theme and palette, fonts, content size, images on or off,
// and whether archives open on their shuffled page. Restored from the preferences at start;
// every change is stored first and then announced: each property that changed has its own
// signal, and changed() follows every announcement for the listeners of the whole state.
class ThemeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ColorPalette col READ col NOTIFY colChanged)
    Q_PROPERTY(QString appFont READ appFont NOTIFY appFontChanged)
    Q_PROPERTY(QString userContentFont READ userContentFont NOTIFY userContentFontChanged)
    Q_PROPERTY(QString actualTheme READ actualTheme NOTIFY actualThemeChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QString htmlStyleSheet READ htmlStyleSheet NOTIFY htmlStyleSheetChanged)
    Q_PROPERTY(QString textBlockStyleSheet READ textBlockStyleSheet NOTIFY htmlStyleSheetChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    Q_PROPERTY(bool isLoadImage READ isLoadImage NOTIFY isLoadImageChanged)
    Q_PROPERTY(bool isShufflePageFirst READ isShufflePageFirst NOTIFY isShufflePageFirstChanged)
    Q_PROPERTY(QStringList themeNames READ themeNames CONSTANT)
    Q_PROPERTY(QStringList fontNames READ fontNames CONSTANT)
public:
    // An HTML style: CSS property name → value, in the order they were set.
    using HtmlStyle = QList<std::pair<QString, QString>>;
    using HtmlStyles = QList<std::pair<QString, HtmlStyle>>;

    // The one provider of the run, created on first use; its _load() starts then.
    [[nodiscard]] static ThemeProvider *instance();
    VELMORA_QML_SINGLETON_CREATE(ThemeProvider)

    [[nodiscard]] static QStringList themeNames();
    [[nodiscard]] static QStringList fontNames();
    // Size in logical pixels of a text tag ("h1" … "p3"); 0 for any other tag.
    Q_INVOKABLE [[nodiscard]] static int tagSize(const QString &tag);

    // The content size is kept between these (logical pixels): below, Bengali conjuncts stop
    // being legible; above, a line of a phone-wide column holds only a word or two.
    static constexpr double minFontSize = 10;
    static constexpr double maxFontSize = 40;
    Q_INVOKABLE [[nodiscard]] static double boundedFontSize(double size);

    [[nodiscard]] const ColorPalette &col() const { return m_col; }
    [[nodiscard]] const QString &appFont() const { return m_appFont; }
    [[nodiscard]] const QString &userContentFont() const { return m_userContentFont; }
    [[nodiscard]] const QString &actualTheme() const { return m_actualTheme; }
    [[nodiscard]] const QString &theme() const { return m_theme; }
    [[nodiscard]] double fontSize() const { return m_fontSize; }
    [[nodiscard]] const HtmlStyles &htmlStyles() const { return m_htmlStyles; }
    // The HTML style map as a <style> block that Qt's rich-text renderer applies.
    [[nodiscard]] QString htmlStyleSheet() const;
    // The same without the page's background colour, for the reader's text blocks: they lie on
    // the page, which paints that colour, over the marks drawn beneath their text (a document
    // with a background would cover them).
    [[nodiscard]] QString textBlockStyleSheet() const;
    [[nodiscard]] bool isLoaded() const { return m_isLoaded; }
    [[nodiscard]] bool isLoadImage() const { return m_isLoadImage; }
    [[nodiscard]] bool isShufflePageFirst() const { return m_isShufflePageFirst; }

    QCoro::Task<void> _load();
    QCoro::Task<void> changeTheme(QString name, bool notify);
    QCoro::Task<void> changeAppFont(QString font, bool notify);
    QCoro::Task<void> changeContentFont(QString font, bool notify);
    QCoro::Task<void> changeFontSize(double size, bool notify);
    QCoro::Task<void> changeLoadImage(bool notify);
    QCoro::Task<void> changeIsShufflePage(bool notify);

    // The same changes for the interface, which never waits; each notifies.
    Q_INVOKABLE void changeTheme(const QString &name);
    Q_INVOKABLE void changeAppFont(const QString &font);
    Q_INVOKABLE void changeContentFont(const QString &font);
    Q_INVOKABLE void changeFontSize(double size);
    Q_INVOKABLE void changeLoadImage();
    Q_INVOKABLE void changeIsShufflePage();
    // Re-resolves an "AUTO" or "SYSTEM" theme; the home screen calls it whenever it is built
    // and whenever the window's size changes. The stored name is the same, so nothing is
    // written; only a palette that really moved is applied and announced.
    Q_INVOKABLE void checkAutoTheme();

    // Pure resolution of a theme name to one of the five palette names.
    [[nodiscard]] static QString _getActualTheme(const QString &name);

    // Rebuilds htmlStyles from the palette, the fonts and the size.
    void loadHtmlStyles();
    // An HTML style for a text tag: alignment, padding, the palette's text colour, the
    // interface font and the tag's size.
    [[nodiscard]] HtmlStyle getHtmlStyle(
        const QString &tag, const QString &padding = {}, const QString &textAlign = QStringLiteral("left")) const;

    // Seams for tests: the local clock and the platform's brightness (true = dark).
    static void setClockForTesting(std::function<QTime()> clock);
    static void setDarkPlatformForTesting(std::optional<bool> dark);
    // A fresh provider that does not load by itself (tests only).
    [[nodiscard]] static ThemeProvider *createUnloadedForTesting(QObject *parent);

Q_SIGNALS:
    void changed();
    void colChanged();
    void appFontChanged();
    void userContentFontChanged();
    void actualThemeChanged();
    void themeChanged();
    void fontSizeChanged();
    void htmlStyleSheetChanged();
    void isLoadedChanged();
    void isLoadImageChanged();
    void isShufflePageFirstChanged();

protected:
    // A change of the platform's palette re-resolves a "SYSTEM" theme while the app runs.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class PageBackground { Painted, Left };
    [[nodiscard]] QString styleSheet(PageBackground background) const;
    explicit ThemeProvider(QObject *parent = nullptr);
    // Announces the properties that differ from the last announcement, then changed().
    void notifyListeners();
    // Stores a setting. While the appearance is being restored at start, a store that cannot
    // take the value read back (a full disk) is logged and the start goes on with the value;
    // later the failure ends the change.
    QCoro::Task<void> storeSetting(QCoro::Task<void> write);
    // Stores a font name (an unknown one becomes "NotoSans") under `key`, then applies it.
    QCoro::Task<void> changeFont(QString key, QString font, QString ThemeProvider::*field, bool notify);

    ColorPalette m_col;
    QString m_appFont;
    QString m_userContentFont;
    QString m_actualTheme;
    QString m_theme;
    double m_fontSize = 0;
    HtmlStyles m_htmlStyles;
    bool m_isLoaded = false;
    bool m_isLoadImage = false;
    bool m_isShufflePageFirst = false;

    // What the last announcement told, to announce only what changed since.
    struct Announced {
        ColorPalette col;
        QString appFont, userContentFont, actualTheme, theme, htmlStyleSheet;
        double fontSize = 0;
        bool isLoaded = false, isLoadImage = false, isShufflePageFirst = false;
    } m_announced;
};
