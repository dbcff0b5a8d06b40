/*
 * Serves typed reads from memory and sends each change to the preferences file in the background.
 * A setter goes through put: Memory::change alters the copy and numbers the change, write runs
 * PrefFile::update on a pool of one thread, and settle then rebuilds the copy from what the file
 * holds plus the changes still waiting. Memory has no lock, so the store must be used from one
 * thread; the background jobs work on their own copies of path, key and value.
 */
#include "storage/pref_store.h"

#include "base/log.h"

#include <QCoroFuture>
#include <QtConcurrent>

// The id returned here must reach settle once the write has ended, or the change stays pending and
// keeps covering what the file holds.
quint64 PrefStore::Memory::change(const QString &key, std::optional<PrefValue> value)
{
    const quint64 id = nextId++;
    if (value)
        values.insert(key, *value);
    else
        values.remove(key);
    pending.append({id, key, std::move(value)});
    return id;
}

// Example: the file holds 1, and writes #1 (2) and #2 (3) are pending. When #1 succeeds, `file`
// becomes 2 and #2 is laid on top, so reads still give 3; if #2 then fails, reads fall back to 2.
void PrefStore::Memory::settle(quint64 id, const std::optional<PrefFile::Contents> &written)
{
    if (written) {
        // Writes run in order: the file as this one left it holds every earlier write too.
        pending.removeIf([id](const Change &c) { return c.id <= id; });
        // Should an earlier write be settled after a later one, its older view of the file must
        // not replace the newer.
        if (id > fileFrom) {
            file = written->values;
            fileFrom = id;
            for (const auto &[key, why] : written->leftOut)
                warnOnce(key, why);
        }
    } else {
        // Only the failed change goes; earlier and later ones have their own writes to wait for.
        pending.removeIf([id](const Change &c) { return c.id == id; });
    }
    values = file;
    for (const Change &c : std::as_const(pending)) {
        if (c.value)
            values.insert(c.key, *c.value);
        else
            values.remove(c.key);
    }
}

// One line per key for the life of the store, even if a later reason differs.
void PrefStore::Memory::warnOnce(const QString &key, const QString &why)
{
    if (warned.contains(key))
        return;
    warned.insert(key);
    qCWarning(lcStorage).noquote()
        << QStringLiteral("Preference \"%1\" in %2 is not used (%3); its default applies").arg(key, path, why);
}

PrefStore::PrefStore(QString path, const PrefFile::Contents &contents) : m_memory(std::make_shared<Memory>())
{
    m_memory->path = std::move(path);
    m_memory->file = contents.values;
    m_memory->values = contents.values;
    for (const auto &[key, why] : contents.leftOut)
        m_memory->warnOnce(key, why);
    // A single thread makes the writes run in the order they were queued, which settle relies on
    // when it drops all ids up to its own.
    m_writer.setMaxThreadCount(1);
}

// Blocks until the queued writes have run, so changes made just before the end still reach the
// disk.
PrefStore::~PrefStore() { m_writer.waitForDone(); }

// The file is read on a pool thread, and the caller receives a plain pointer to a new store.
QCoro::Task<PrefStore *> PrefStore::load(QString path)
{
    auto read = [path] { return PrefFile::load(path); };
    auto reading = QtConcurrent::run(std::move(read));
    const PrefFile::Contents contents = co_await reading;
    co_return new PrefStore(path, contents);
}

// The pointer leads into `values` and holds only until the next change or settle; the getters copy
// the value out at once.
const PrefValue *PrefStore::find(const QString &key, Kind expected) const
{
    const auto it = m_memory->values.constFind(key);
    if (it == m_memory->values.constEnd())
        return nullptr;
    // A stored 3 reads as 3.0, but a stored double is not cut down to an integer.
    if (it->kind == expected || (expected == Kind::Double && it->kind == Kind::Int))
        return &*it;
    m_memory->warnOnce(key,
        QStringLiteral("stored as %1, read as %2")
            .arg(QLatin1String(PrefFile::kindName(it->kind)), QLatin1String(PrefFile::kindName(expected))));
    return nullptr;
}

std::optional<QString> PrefStore::getString(const QString &key) const
{
    if (const PrefValue *v = find(key, Kind::Text))
        return v->value.toString();
    return std::nullopt;
}

std::optional<qint64> PrefStore::getInt(const QString &key) const
{
    if (const PrefValue *v = find(key, Kind::Int))
        return v->value.toLongLong();
    return std::nullopt;
}

std::optional<double> PrefStore::getDouble(const QString &key) const
{
    if (const PrefValue *v = find(key, Kind::Double))
        return v->value.toDouble();
    return std::nullopt;
}

std::optional<bool> PrefStore::getBool(const QString &key) const
{
    if (const PrefValue *v = find(key, Kind::Bool))
        return v->value.toBool();
    return std::nullopt;
}

QCoro::Task<void> PrefStore::setString(const QString &key, const std::optional<QString> &value)
{
    // No value means removal, the same as remove().
    return put(key, value ? std::optional<PrefValue>(PrefValue{Kind::Text, *value}) : std::nullopt);
}

QCoro::Task<void> PrefStore::setInt(const QString &key, qint64 value) { return put(key, PrefValue{Kind::Int, value}); }
QCoro::Task<void> PrefStore::setDouble(const QString &key, double value)
{
    return put(key, PrefValue{Kind::Double, value});
}
QCoro::Task<void> PrefStore::setBool(const QString &key, bool value) { return put(key, PrefValue{Kind::Bool, value}); }
QCoro::Task<void> PrefStore::remove(const QString &key) { return put(key, std::nullopt); }

QCoro::Task<void> PrefStore::put(QString key, std::optional<PrefValue> value)
{
    // Runs before the first suspension, so a read right after the call already sees the new value.
    const quint64 id = m_memory->change(key, value);
    auto edit = [key, value](PrefFile::Entries &entries) {
        if (value)
            entries.insert(key, PrefFile::encode(*value));
        else
            entries.remove(key);
    };
    co_await write(id, std::move(edit));
}

// The copy gets a guess, the file decides. If the copy holds 4 while another process has raised
// the file to 6, reads give 5 until the write ends; then the file and the copy hold 7, and the
// call yields 6.
QCoro::Task<qint64> PrefStore::increment(const QString &key, qint64 absent)
{
    const qint64 known = getInt(key).value_or(absent);
    const quint64 id = m_memory->change(key, PrefValue{Kind::Int, known + 1});
    // Shared because the edit runs as a copy on the writer thread, yet its finding is needed here
    // after the wait.
    auto before = std::make_shared<qint64>(absent);
    auto edit = [key, absent, before](PrefFile::Entries &entries) {
        QString why;
        const std::optional<PrefValue> stored
            = entries.contains(key) ? PrefFile::decode(entries.value(key), &why) : std::nullopt;
        *before = stored && stored->kind == Kind::Int ? stored->value.toLongLong() : absent;
        entries.insert(key, PrefFile::encode(PrefValue{Kind::Int, *before + 1}));
    };
    co_await write(id, std::move(edit));
    co_return *before;
}

QCoro::Task<void> PrefStore::write(quint64 id, PrefFile::Edit edit)
{
    // Only the shared copy is touched after the write: the store may be gone by then.
    const std::shared_ptr<Memory> memory = m_memory;
    auto job = [path = memory->path, edit = std::move(edit)] { return PrefFile::update(path, edit); };
    QFuture<PrefFile::Contents> writing = QtConcurrent::run(&m_writer, std::move(job));
    std::optional<PrefFile::Contents> written;
    try {
        written = co_await writing;
    } catch (...) {
        // Takes the change back out of the copy before the failure goes on to the caller.
        memory->settle(id, std::nullopt);
        throw;
    }
    memory->settle(id, written);
}
