#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// State of the settings screen: every preference of its table (settings_table.h) as stored,
// the choices each list setting offers, and whether a fetch of new content is running. Choices
// made in a dialog are stored through the theme provider and then read back from the
// preferences; the switches move once their value is stored; the size buttons show the new size
// at once.
class PageSettingsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The value of each preference of the table by its stored key ("load_image": true), each
    // key with a notification of its own. It holds the defaults until the store has been read.
    Q_PROPERTY(QQmlPropertyMap *values READ values CONSTANT)
    // The rows the screen repeats, in order: {key, name, title} of the list settings and of
    // the switches.
    Q_PROPERTY(QVariantList choiceRows READ choiceRows CONSTANT)
    Q_PROPERTY(QVariantList switchRows READ switchRows CONSTANT)
    // False until the theme name has been read: the screen shows a progress indicator.
    Q_PROPERTY(bool hasTheme READ hasTheme NOTIFY loaded)
    // Why the stored settings could not be read; empty while they load or are shown.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY fontSizeChanged)
    // The size with exactly two decimals ("18.25").
    Q_PROPERTY(QString fontSizeText READ fontSizeText NOTIFY fontSizeChanged)
    // Set while the stored values must be read again before they are shown.
    Q_PROPERTY(bool reload READ reload NOTIFY reloadChanged)
    Q_PROPERTY(bool fetching READ fetching NOTIFY fetchingChanged)
    Q_PROPERTY(QString noteTheme READ noteTheme CONSTANT)
public:
    explicit PageSettingsState(QObject *parent = nullptr);

    [[nodiscard]] QQmlPropertyMap *values() const { return m_values; }
    [[nodiscard]] static QVariantList choiceRows();
    [[nodiscard]] static QVariantList switchRows();
    [[nodiscard]] bool hasTheme() const { return m_loaded; }
    [[nodiscard]] double fontSize() const;
    [[nodiscard]] QString fontSizeText() const;
    [[nodiscard]] bool reload() const { return m_reload; }
    [[nodiscard]] bool fetching() const { return m_fetching; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] static QString noteTheme();

    // The choices of "theme", "app_font" or "content_font", in the order they are offered.
    Q_INVOKABLE [[nodiscard]] static QStringList options(const QString &key);
    // The value shown for a list setting ("theme", "app_font", "content_font").
    Q_INVOKABLE [[nodiscard]] QString current(const QString &key) const;
    // The title of a row of the table ("font_size": its own row's title).
    Q_INVOKABLE [[nodiscard]] static QString title(const QString &key);
    // The note under a dialog's choices: the theme note while the theme is "AUTO", else empty.
    Q_INVOKABLE [[nodiscard]] QString note(const QString &key) const;

    // Reads every setting of the table when the reload flag is set.
    Q_INVOKABLE void load();
    // Reads them again after a failed read.
    Q_INVOKABLE void retry();
    // Applies a choice of a dialog; `chosen` follows once it is stored and applied.
    Q_INVOKABLE void choose(const QString &key, const QString &value);
    // Stores a switch of the table; the switch moves once the value is stored.
    Q_INVOKABLE void setSwitch(const QString &key, bool value);
    // Forgets every item read (after the screen's question) and says so.
    Q_INVOKABLE void clearReadingHistory();
    // Forgets every highlight and note (after the screen's question), and says so.
    Q_INVOKABLE void clearMarks();
    // Adds `delta` to the size shown (within the provider's bounds), shows it and hands it on.
    Q_INVOKABLE void stepFontSize(double delta);
    // Asks the site for new content; `fetching` is true until the check ends, however it ends.
    Q_INVOKABLE void fetch();

    // The same operations for tests, which wait for them. A failed read passes on, with
    // `error` set and the values shown before (if any) kept. A key that is not a choice
    // (respectively a switch) of the table is a failure, and nothing is stored.
    QCoro::Task<void> _load();
    QCoro::Task<void> chooseAsync(QString key, QString value);
    QCoro::Task<void> storeSwitch(QString key, bool value);
    QCoro::Task<void> fetchAsync();

Q_SIGNALS:
    void loaded();
    void fontSizeChanged();
    void reloadChanged();
    void fetchingChanged();
    void errorChanged();
    // A dialog's choice has been stored and applied: the dialog closes.
    void chosen(const QString &key);

private:
    void setError(const QString &error);

    QQmlPropertyMap *m_values;
    bool m_loaded = false;
    bool m_reload = true;
    bool m_loading = false;
    bool m_fetching = false;
    QString m_error;
};
