/*
 * Holds the marks in two hashes, by id and by item, and copies changes to the database in the
 * background. A change goes into memory first, its id into m_dirty or m_removed, then write()
 * hands both sets to writeAsync and empties them. If that fails, writeAsync puts the ids back and
 * starts the retry timer, which calls write() again. Loading merges the stored rows into whatever
 * memory holds by then, and raises the stamp counter that new ids are drawn from.
 */
#include "storage/mark_store.h"

#include "base/detach.h"
#include "base/log.h"
#include "storage/repo.h"
#include "storage/sql.h"
#include "storage/storage_notice.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDateTime>
#include <algorithm>

namespace {
// The columns stand in the order in which bindMark lists its values; a change to one needs the
// same change to the other.
const QString upsertStatement = QStringLiteral(
    R"(INSERT OR REPLACE INTO "marks" ("id", "post_id", "post_title", "colour", "note", "created", "changed", )"
    R"("block", "start", "end", "quote", "before", "after", "lost") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");

// Brings a stored row into the ranges the rest of the code counts on: block and start not
// negative, end not before start. A row with start 40 and end 10 comes back as the empty range 40
// to 40, and an unknown colour name becomes yellow.
Mark markFrom(const Sql::Row &row)
{
    Mark mark;
    mark.id = row.value(QStringLiteral("id")).toLongLong();
    mark.postId = row.value(QStringLiteral("post_id")).toLongLong();
    mark.postTitle = row.value(QStringLiteral("post_title")).toString();
    mark.colour
        = MarkColour::fromName(row.value(QStringLiteral("colour")).toString()).value_or(MarkColour::Colour::Yellow);
    mark.note = row.value(QStringLiteral("note")).toString();
    mark.created = row.value(QStringLiteral("created")).toLongLong();
    mark.changed = row.value(QStringLiteral("changed")).toLongLong();
    mark.block = std::max(0, row.value(QStringLiteral("block")).toInt());
    mark.start = std::max<qint64>(0, row.value(QStringLiteral("start")).toLongLong());
    mark.end = std::max<qint64>(mark.start, row.value(QStringLiteral("end")).toLongLong());
    mark.quote = row.value(QStringLiteral("quote")).toString();
    mark.before = row.value(QStringLiteral("before")).toString();
    mark.after = row.value(QStringLiteral("after")).toString();
    mark.lost = row.value(QStringLiteral("lost")).toBool();
    return mark;
}

// A null QString binds as NULL, which the text columns refuse.
QString text(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

// Binds by position, so the list must follow the column order of upsertStatement.
void bindMark(QSqlQuery &put, const Mark &mark)
{
    const QVariantList values = {mark.id, mark.postId, text(mark.postTitle), MarkColour::name(mark.colour),
        text(mark.note), mark.created, mark.changed, mark.block, mark.start, mark.end, text(mark.quote),
        text(mark.before), text(mark.after), mark.lost ? 1 : 0};
    for (int i = 0; i < values.size(); ++i)
        put.bindValue(i, values.at(i));
}
} // namespace

MarkStore::MarkStore(QObject *parent) : QObject(parent)
{
    // The timer fires once for each start, and it is started only after a failed write.
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryDelayMs);
    connect(&m_retry, &QTimer::timeout, this, &MarkStore::write);
}

MarkStore *MarkStore::instance()
{
    static MarkStore *const store = QmlSingleton::onAppThread(new MarkStore);
    return store;
}

MarkStore *MarkStore::create(QQmlEngine *, QJSEngine *)
{
    MarkStore *store = instance();
    store->start();
    return QmlSingleton::forQml(store);
}

MarkStore *MarkStore::createForTesting(QObject *parent) { return new MarkStore(parent); }

void MarkStore::setClockForTesting(std::function<qint64()> clock) { m_clock = std::move(clock); }

// When the clock stands still or is set back, the last stamp plus one is used: with a last stamp
// of 1000 and a clock of 990 the result is 1001. Two marks added in the same millisecond therefore
// still get different ids.
qint64 MarkStore::now()
{
    // Strictly increasing: the stamp of a new mark is its id too.
    const qint64 clock = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    m_lastStamp = std::max(clock, m_lastStamp + 1);
    return m_lastStamp;
}

// Returns at once when loaded, waits for the signal when a load is under way, and otherwise runs
// the load itself.
QCoro::Task<void> MarkStore::load()
{
    if (m_loaded)
        co_return;
    if (m_loading) {
        co_await qCoro(this, &MarkStore::loadedChanged);
        co_return;
    }
    co_await loadOnce();
}

// A failed read is logged and then treated like an empty file, so m_loaded is set either way and
// callers waiting in load() are released.
QCoro::Task<void> MarkStore::loadOnce()
{
    m_loading = true;
    ++m_inFlight;
    QList<Mark> stored;
    try {
        Database *db = co_await Repo::dbMarks();
        auto read = [](QSqlDatabase &sql) {
            QList<Mark> marks;
            for (const Sql::Row &row : Sql::select(sql, QStringLiteral(R"(SELECT * FROM "marks")")))
                marks.append(markFrom(row));
            return marks;
        };
        const QList<Mark> rows = co_await db->run(std::move(read));
        stored = rows;
    } catch (...) {
        logFailure(lcStorage(), QStringLiteral("reading the highlights and notes"));
    }
    // What changed while the file was read is newer than the file.
    if (!m_removeAll)
        for (const Mark &mark : std::as_const(stored))
            if (!m_marks.contains(mark.id) && !m_removed.contains(mark.id) && mark.id > 0)
                insert(mark);
    // Goes over all stored rows, also those not inserted above, so that a new id lies above each
    // id in the file even if the clock was set back. With a stored id of 5000 and a clock of 4000
    // the next mark gets 5001.
    for (const Mark &mark : std::as_const(stored))
        m_lastStamp = std::max({m_lastStamp, mark.id, mark.changed});
    --m_inFlight;
    m_loading = false;
    // Set before the signals, so that whoever is woken by them already sees the store as loaded.
    m_loaded = true;
    Q_EMIT loadedChanged();
    Q_EMIT marksChanged(0);
}

void MarkStore::start()
{
    if (!m_loaded && !m_loading)
        detach(load(), QStringLiteral("reading the highlights and notes"));
}

QList<Mark> MarkStore::marksOf(qint64 postId) const
{
    QList<Mark> marks;
    for (qint64 id : m_byPost.value(postId))
        marks.append(m_marks.value(id));
    // Marks with the same start are ordered by id, which keeps the result the same from call to
    // call.
    std::sort(marks.begin(), marks.end(),
        [](const Mark &a, const Mark &b) { return a.start != b.start ? a.start < b.start : a.id < b.id; });
    return marks;
}

int MarkStore::countOf(qint64 postId) const { return int(m_byPost.value(postId).size()); }

// Appends the id without looking for it first, so the caller must pass a mark whose id is not held
// yet; otherwise the item would list it twice.
void MarkStore::insert(const Mark &mark)
{
    m_marks.insert(mark.id, mark);
    m_byPost[mark.postId].append(mark.id);
}

// The mark must still be in m_marks, since the item to announce is looked up there.
void MarkStore::changed(qint64 id)
{
    m_dirty.insert(id);
    write();
    Q_EMIT marksChanged(m_marks.value(id).postId);
}

qint64 MarkStore::add(Mark mark)
{
    mark.id = now();
    mark.created = mark.id;
    mark.changed = mark.id;
    insert(mark);
    changed(mark.id);
    return mark.id;
}

// Returns whether the mark exists, not whether it changed. Setting the colour it already has
// leaves the changed time alone and writes nothing.
bool MarkStore::setColour(qint64 id, MarkColour::Colour colour)
{
    const auto found = m_marks.find(id);
    if (found == m_marks.end())
        return false;
    if (found->colour != colour) {
        found->colour = colour;
        found->changed = now();
        changed(id);
    }
    return true;
}

bool MarkStore::setNote(qint64 id, const QString &note)
{
    const auto found = m_marks.find(id);
    if (found == m_marks.end())
        return false;
    if (found->note != note) {
        found->note = note;
        found->changed = now();
        changed(id);
    }
    return true;
}

// Ids the store no longer holds are skipped. The rest go out in a single write, and each item is
// announced once however many of its marks moved.
void MarkStore::place(const QList<Mark> &placed)
{
    QSet<qint64> posts;
    for (const Mark &mark : placed) {
        const auto found = m_marks.find(mark.id);
        if (found == m_marks.end())
            continue;
        found->block = mark.block;
        found->start = mark.start;
        found->end = mark.end;
        found->quote = mark.quote;
        found->before = mark.before;
        found->after = mark.after;
        found->lost = mark.lost;
        m_dirty.insert(mark.id);
        posts.insert(found->postId);
    }
    if (posts.isEmpty())
        return;
    write();
    for (qint64 postId : std::as_const(posts))
        Q_EMIT marksChanged(postId);
}

void MarkStore::remove(qint64 id)
{
    const auto found = m_marks.constFind(id);
    if (found == m_marks.constEnd())
        return;
    // Read before the erase, which makes the iterator invalid.
    const qint64 postId = found->postId;
    m_marks.erase(found);
    QList<qint64> &ids = m_byPost[postId];
    ids.removeOne(id);
    if (ids.isEmpty())
        m_byPost.remove(postId);
    m_dirty.remove(id);
    m_removed.insert(id);
    write();
    Q_EMIT marksChanged(postId);
}

void MarkStore::clear()
{
    // Single changes still waiting are dropped, because deleting all rows covers them.
    m_marks.clear();
    m_byPost.clear();
    m_dirty.clear();
    m_removed.clear();
    m_removeAll = true;
    write();
    Q_EMIT marksChanged(0);
}

int MarkStore::merge(const QList<Mark> &incoming)
{
    int added = 0;
    // Each accepted mark is inserted before the next is checked, so a passage that occurs twice in
    // the incoming list is added once.
    for (Mark mark : incoming) {
        const QList<qint64> ids = m_byPost.value(mark.postId);
        const bool held
            = std::any_of(ids.begin(), ids.end(), [&](qint64 id) { return m_marks.value(id).samePassage(mark); });
        if (held)
            continue;
        const qint64 created = mark.created;
        const qint64 changedAt = mark.changed;
        mark.id = now();
        // Missing or odd times are repaired: without a created time the new id is used, and
        // changed is never before created. Created 500 with changed 300 gives 500 for both.
        mark.created = created > 0 ? created : mark.id;
        mark.changed = std::max(changedAt, mark.created);
        insert(mark);
        m_dirty.insert(mark.id);
        ++added;
    }
    if (added > 0) {
        write();
        Q_EMIT marksChanged(0);
    }
    return added;
}

// Takes the pending sets as copies and empties them before the write starts, so that changes made
// meanwhile gather for the next one. The timer is stopped because this write carries what the
// retry would have carried.
void MarkStore::write()
{
    m_retry.stop();
    if (m_dirty.isEmpty() && m_removed.isEmpty() && !m_removeAll)
        return;
    QList<Mark> marks;
    for (qint64 id : std::as_const(m_dirty))
        if (const auto found = m_marks.constFind(id); found != m_marks.constEnd())
            marks.append(*found);
    QList<qint64> removed(m_removed.begin(), m_removed.end());
    const bool removeAll = m_removeAll;
    m_dirty.clear();
    m_removed.clear();
    m_removeAll = false;
    detach(
        writeAsync(std::move(marks), std::move(removed), removeAll), QStringLiteral("saving the highlights and notes"));
}

// A QCoro task runs at once up to its first suspension, so m_inFlight is already raised when
// write() returns and settle() sees this write.
QCoro::Task<void> MarkStore::writeAsync(QList<Mark> marks, QList<qint64> removed, bool removeAll)
{
    ++m_inFlight;
    bool failed = false;
    try {
        Database *db = co_await Repo::dbMarks();
        // The lists are copied into the job, because they are needed again below if it fails.
        auto job = [marks, removed, removeAll](QSqlDatabase &sql) {
            Sql::Transaction transaction(sql);
            // The order matters: a mark made after a clear may travel in the same job, and
            // deleting all rows after the puts would take it away.
            if (removeAll)
                Sql::exec(sql, QStringLiteral(R"(DELETE FROM "marks")"));
            Sql::StatementCache statements(sql);
            for (qint64 id : removed) {
                QSqlQuery &drop = statements.get(QStringLiteral(R"(DELETE FROM "marks" WHERE "id" = ?)"));
                drop.bindValue(0, id);
                Sql::execute(drop);
            }
            for (const Mark &mark : marks) {
                QSqlQuery &put = statements.get(upsertStatement);
                bindMark(put, mark);
                Sql::execute(put);
            }
            transaction.commit();
        };
        co_await db->run(std::move(job));
    } catch (...) {
        // Logged for the first failure only; the retries that follow stay quiet until a write
        // succeeds.
        if (!m_unsaved)
            logFailure(lcStorage(), QStringLiteral("saving the highlights and notes"));
        failed = true;
    }
    --m_inFlight;
    if (!failed) {
        // Another write may have failed and handed its changes back while this one ran, in which
        // case the store is still unsaved.
        if (m_dirty.isEmpty() && m_removed.isEmpty() && !m_removeAll)
            setUnsaved(false);
        co_return;
    }
    // Handed back to the next write, which writes what memory holds then.
    for (const Mark &mark : std::as_const(marks))
        if (m_marks.contains(mark.id))
            m_dirty.insert(mark.id);
    for (qint64 id : std::as_const(removed))
        m_removed.insert(id);
    if (removeAll) {
        // Marks made since were written after the failed clear; they are written again after it.
        m_removeAll = true;
        // Suppose a clear fails and mark 7 is then saved. The repeated clear deletes row 7 too,
        // and marking it dirty here puts it back in the same transaction.
        for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
            m_dirty.insert(it.key());
    }
    StorageNotice::raise(unsavedNotice);
    setUnsaved(true);
    m_retry.start();
}

void MarkStore::setUnsaved(bool unsaved)
{
    if (m_unsaved == unsaved)
        return;
    m_unsaved = unsaved;
    Q_EMIT unsavedChanged();
}

// Waits for running loads and writes, not for a retry that is still on its timer: after a failed
// write it returns although changes are pending.
QCoro::Task<void> MarkStore::settle()
{
    // Polled, not awaited on a signal: QCoro 0.8's signal awaiter can be woken twice by one
    // emission and then uses its freed timer.
    while (m_inFlight > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

// Expects nothing in flight, so settle() comes first: a load still running would insert its rows
// after this. No signals are sent.
void MarkStore::resetForTesting()
{
    m_retry.stop();
    m_marks.clear();
    m_byPost.clear();
    m_dirty.clear();
    m_removed.clear();
    m_removeAll = false;
    m_lastStamp = 0;
    m_loaded = false;
    m_unsaved = false;
    m_clock = nullptr;
}
