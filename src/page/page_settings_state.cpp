/*
 * Fills a property map from the rows of SettingsTable and brings it in step with the preference
 * store. Defaults go in at construction; load() then starts _load(), which puts the stored values
 * over them. Three flags steer this: m_reload says a read is due, m_loading that one is running,
 * m_loaded that stored values have arrived. A dialog's choice goes through ThemeProvider and is
 * then read back, whereas a switch or a size step puts its new value into the map directly. The
 * member coroutines hold a QPointer to the state, because the screen may be destroyed while they
 * wait.
 */
#include "page/page_settings_state.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/toast.h"
#include "page/settings_table.h"
#include "provider/theme_provider.h"
#include "storage/mark_store.h"
#include "storage/reading_log.h"
#include "storage/user_pref.h"
#include "sync/net.h"

#include <QPointer>
#include <vector>

PageSettingsState::PageSettingsState(QObject *parent) : QObject(parent), m_values(new QQmlPropertyMap(this))
{
    // The keys exist from the start, so a binding evaluated before the first read finds a default
    // instead of undefined.
    for (const SettingRow &row : SettingsTable::rows())
        m_values->insert(row.key, row.defaultValue);
}

namespace {
QVariantList rowsOf(SettingKind kind)
{
    QVariantList rows;
    for (const SettingRow &row : SettingsTable::rows()) {
        if (row.kind == kind) {
            rows.append(
                QVariantMap{{QStringLiteral("key"), row.key}, {QStringLiteral("name"), QString::fromLatin1(row.name)},
                    {QStringLiteral("title"), SettingsTable::title(row)}});
        }
    }
    return rows;
}
} // namespace

QVariantList PageSettingsState::choiceRows() { return rowsOf(SettingKind::Choice); }

QVariantList PageSettingsState::switchRows() { return rowsOf(SettingKind::Switch); }

double PageSettingsState::fontSize() const { return m_values->value(UserPref::FONT_SIZE).toDouble(); }

QString PageSettingsState::noteTheme()
{
    return QStringLiteral("Auto: changes theme to dark-blue or light according to system time.\n\n5PM to 7AM -> DARK "
                          "BLUE\n\n7:01AM to 4:59PM -> LIGHT\n");
}

// Two decimals even for round sizes: 18.5 gives "18.50". Until the first read the text is empty,
// so the default is not mistaken for the stored size.
QString PageSettingsState::fontSizeText() const { return m_loaded ? QString::number(fontSize(), 'f', 2) : QString(); }

QStringList PageSettingsState::options(const QString &key)
{
    const SettingRow *row = SettingsTable::find(key);
    // An unknown key and a row without an options function both give an empty list.
    return row && row->options ? row->options() : QStringList();
}

QString PageSettingsState::current(const QString &key) const
{
    const SettingRow *row = SettingsTable::find(key);
    // The kind is tested so that a switch's key gives an empty string, not "true" or "false".
    return row && row->kind == SettingKind::Choice ? m_values->value(key).toString() : QString();
}

QString PageSettingsState::title(const QString &key)
{
    const SettingRow *row = SettingsTable::find(key);
    return row ? SettingsTable::title(*row) : QString();
}

QString PageSettingsState::note(const QString &key) const
{
    return key == UserPref::THEME && current(key) == QStringLiteral("AUTO") ? noteTheme() : QString();
}

void PageSettingsState::load()
{
    // _load() sets m_loading before its first wait, so a second call made straight after this one
    // is already turned away.
    if (m_reload && !m_loading)
        detach(_load(), QStringLiteral("reading the settings"));
}

void PageSettingsState::retry()
{
    if (m_error.isEmpty())
        return;
    // load() ignores a call while this flag is down, so it has to be up first.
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
// Every value of the table, read in the table's order; any failure passes on before anything
// is shown.
QCoro::Task<std::vector<QVariant>> readStored()
{
    std::vector<QVariant> stored;
    // The reads run one after another, and stored[i] belongs to row i; _load() pairs them by that
    // index.
    for (const SettingRow &row : SettingsTable::rows())
        stored.push_back(co_await row.read());
    co_return stored;
}
} // namespace

QCoro::Task<void> PageSettingsState::_load()
{
    QPointer<PageSettingsState> self(this);
    m_loading = true;
    // Clearing the old message also makes retry() a no-op while this read is under way.
    setError({});
    std::vector<QVariant> stored;
    std::exception_ptr failure;
    try {
        stored = co_await readStored();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The screen says why instead of waiting for ever, and offers to read again.
        if (self) {
            // Lowered before the error is announced: a handler of errorChanged that calls retry()
            // would otherwise find a read still running. m_reload stays up, since nothing was
            // read.
            m_loading = false;
            setError(exceptionText(failure));
        }
        std::rethrow_exception(failure);
    }
    if (!self)
        co_return;
    m_loading = false;
    m_reload = false;
    m_loaded = true;
    const auto rows = SettingsTable::rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_values->insert(rows[i].key, stored[i]);
    // Signals come after the flags and the whole map are updated, because a handler may read
    // hasTheme or fontSize at once.
    Q_EMIT reloadChanged();
    Q_EMIT loaded();
    Q_EMIT fontSizeChanged();
}

void PageSettingsState::choose(const QString &key, const QString &value)
{
    detach(chooseAsync(key, value), QStringLiteral("applying the setting ") + key);
}

// The strings are taken by value: the coroutine outlives the call that starts it, and references
// could dangle after the first wait.
QCoro::Task<void> PageSettingsState::chooseAsync(QString key, QString value)
{
    QPointer<PageSettingsState> self(this);
    const SettingRow &row = SettingsTable::expect(key, SettingKind::Choice);
    // row.choose is a pointer to a ThemeProvider member function. If it throws, neither the reload
    // flag nor `chosen` follows.
    co_await (ThemeProvider::instance()->*row.choose)(value, true);
    if (!self)
        co_return;
    m_reload = true;
    Q_EMIT reloadChanged();
    // Sent before the values are read back, so the dialog need not wait for that read, nor depend
    // on its success.
    Q_EMIT chosen(key);
    co_await _load();
}

void PageSettingsState::setSwitch(const QString &key, bool value)
{
    detach(storeSwitch(key, value), QStringLiteral("storing the setting ") + key);
}

void PageSettingsState::clearReadingHistory()
{
    ReadingLog::instance()->clear();
    Toast::show(tr("Reading history cleared."));
}

void PageSettingsState::clearMarks()
{
    MarkStore::instance()->clear();
    Toast::show(QStringLiteral("হাইলাইট ও নোট মুছে ফেলা হয়েছে।"));
}

QCoro::Task<void> PageSettingsState::storeSwitch(QString key, bool value)
{
    QPointer<PageSettingsState> self(this);
    const SettingRow &row = SettingsTable::expect(key, SettingKind::Switch);
    // A failed write leaves the switch where it was and the provider untold.
    PrefStore *prefs = co_await UserPref::prefs();
    co_await prefs->setBool(key, value);
    if (!self)
        co_return;
    m_values->insert(key, value);
    // Rows without this callback have nothing to tell the provider.
    if (row.stored)
        (ThemeProvider::instance()->*row.stored)();
}

void PageSettingsState::stepFontSize(double delta)
{
    // Before the first read the map holds the default, and a step from it would hand the provider
    // a size unrelated to the stored one.
    if (!m_loaded)
        return;
    const double size = ThemeProvider::boundedFontSize(fontSize() + delta);
    m_values->insert(UserPref::FONT_SIZE, size);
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
    // Set before the first wait, so that fetch() turns away a second press while this check runs.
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
