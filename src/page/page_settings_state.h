#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// State of the settings screen: the six appearance settings and the start-up switch as stored,
// the choices each list setting offers, and whether a fetch of new content is running. Choices made in a dialog are
// stored through the theme provider and then read back from the preferences; the switches move
// once their value is stored; the size buttons show the new size at once.
class PageSettingsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loadImage READ loadImage NOTIFY loadImageChanged)
    Q_PROPERTY(bool shuffleFirst READ shuffleFirst NOTIFY shuffleFirstChanged)
    // The reader opens the unfinished item read last when it starts.
    Q_PROPERTY(bool openLastAtStart READ openLastAtStart NOTIFY openLastAtStartChanged)
    // False until the theme name has been read: the screen shows a progress indicator.
    Q_PROPERTY(bool hasTheme READ hasTheme NOTIFY loaded)
    // Why the stored settings could not be read; empty while they load or are shown.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY loaded)
    Q_PROPERTY(QString appFont READ appFont NOTIFY loaded)
    Q_PROPERTY(QString contentFont READ contentFont NOTIFY loaded)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY fontSizeChanged)
    // The size with exactly two decimals ("18.25").
    Q_PROPERTY(QString fontSizeText READ fontSizeText NOTIFY fontSizeChanged)
    // Set while the stored values must be read again before they are shown.
    Q_PROPERTY(bool reload READ reload NOTIFY reloadChanged)
    Q_PROPERTY(bool fetching READ fetching NOTIFY fetchingChanged)
    Q_PROPERTY(QString noteTheme READ noteTheme CONSTANT)
public:
    explicit PageSettingsState(QObject *parent = nullptr);

    [[nodiscard]] bool loadImage() const { return m_loadImage; }
    [[nodiscard]] bool shuffleFirst() const { return m_shuffleFirst; }
    [[nodiscard]] bool openLastAtStart() const { return m_openLastAtStart; }
    [[nodiscard]] bool hasTheme() const { return m_theme.has_value(); }
    [[nodiscard]] QString theme() const { return m_theme.value_or(QString()); }
    [[nodiscard]] QString appFont() const { return m_appFont.value_or(QString()); }
    [[nodiscard]] QString contentFont() const { return m_contentFont.value_or(QString()); }
    [[nodiscard]] double fontSize() const { return m_fontSize.value_or(0); }
    [[nodiscard]] QString fontSizeText() const;
    [[nodiscard]] bool reload() const { return m_reload; }
    [[nodiscard]] bool fetching() const { return m_fetching; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] static QString noteTheme();

    // The choices of "theme", "app_font" or "content_font", in the order they are offered.
    Q_INVOKABLE [[nodiscard]] static QStringList options(const QString &key);
    // The value shown for a list setting: the theme for "theme", the interface font for
    // "app_font", the content font otherwise.
    Q_INVOKABLE [[nodiscard]] QString current(const QString &key) const;
    // The note under a dialog's choices: the theme note while the theme is "AUTO", else empty.
    Q_INVOKABLE [[nodiscard]] QString note(const QString &key) const;

    // Reads the six settings when the reload flag is set.
    Q_INVOKABLE void load();
    // Reads them again after a failed read.
    Q_INVOKABLE void retry();
    // Applies a choice of a dialog; `chosen` follows once it is stored and applied.
    Q_INVOKABLE void choose(const QString &key, const QString &value);
    Q_INVOKABLE void setLoadImage(bool value);
    Q_INVOKABLE void setShuffleFirst(bool value);
    Q_INVOKABLE void setOpenLastAtStart(bool value);
    // Forgets every item read (after the screen's question) and says so.
    Q_INVOKABLE void clearReadingHistory();
    // Adds `delta` to the size shown (within the provider's bounds), shows it and hands it on.
    Q_INVOKABLE void stepFontSize(double delta);
    // Asks the site for new content; `fetching` is true until the check ends, however it ends.
    Q_INVOKABLE void fetch();

    // The same operations for tests, which wait for them. A failed read passes on, with
    // `error` set and the values shown before (if any) kept.
    QCoro::Task<void> _load();
    QCoro::Task<void> chooseAsync(QString key, QString value);
    QCoro::Task<void> storeSwitch(QString key, bool value);
    QCoro::Task<void> fetchAsync();

Q_SIGNALS:
    void loaded();
    void loadImageChanged();
    void shuffleFirstChanged();
    void openLastAtStartChanged();
    void fontSizeChanged();
    void reloadChanged();
    void fetchingChanged();
    void errorChanged();
    // A dialog's choice has been stored and applied: the dialog closes.
    void chosen(const QString &key);

private:
    void setError(const QString &error);

    bool m_loadImage = true;
    bool m_shuffleFirst = true;
    bool m_openLastAtStart = false;
    std::optional<QString> m_theme;
    std::optional<QString> m_appFont;
    std::optional<QString> m_contentFont;
    std::optional<double> m_fontSize;
    bool m_reload = true;
    bool m_loading = false;
    bool m_fetching = false;
    QString m_error;
};
