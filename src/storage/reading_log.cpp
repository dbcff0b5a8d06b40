/*
 * Keeps one record per opened item in a hash, answers every read from it and mirrors changes to
 * the "reading" table. A change reaches m_records first and the table afterwards: places go
 * through m_pending and the flush timer, other changes straight to write(), and both paths end in
 * writeAsync(). Loading merges the stored rows under whatever memory already holds. The members
 * have no lock; the jobs handed to the database capture only copies or nothing, never this object,
 * so m_records is touched only by the methods and coroutines here.
 */
#include "storage/reading_log.h"

#include "base/detach.h"
#include "base/log.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/sql.h"
#include "storage/storage_notice.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

namespace {
// Out-of-range numbers in the file are pulled into range here, so the rest of the class can rely
// on them: a block of -3 becomes 0, a progress of 1.7 becomes 1.
ReadingRecord recordFrom(const Sql::Row &row)
{
    ReadingRecord record;
    record.postId = row.value(QStringLiteral("post_id")).toLongLong();
    record.firstOpened = row.value(QStringLiteral("first_opened")).toLongLong();
    record.lastOpened = row.value(QStringLiteral("last_opened")).toLongLong();
    record.block = std::max(0, row.value(QStringLiteral("block")).toInt());
    record.blockShare = std::clamp(row.value(QStringLiteral("block_share")).toDouble(), 0.0, 1.0);
    record.progress = std::clamp(row.value(QStringLiteral("progress")).toDouble(), 0.0, 1.0);
    record.finished = row.value(QStringLiteral("finished")).toBool();
    return record;
}
} // namespace

ReadingLog::ReadingLog(QObject *parent) : QObject(parent)
{
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(flushDelayMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &ReadingLog::flush);
    // The databases close after aboutToQuit and wait for the writes handed in before.
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ReadingLog::flush);
}

ReadingLog *ReadingLog::instance()
{
    static ReadingLog *const log = QmlSingleton::onAppThread(new ReadingLog);
    return log;
}

// May run after C++ code has already begun the load, since start() does nothing when a load is
// running or done.
ReadingLog *ReadingLog::create(QQmlEngine *, QJSEngine *)
{
    ReadingLog *log = instance();
    log->start();
    return QmlSingleton::forQml(log);
}

ReadingLog *ReadingLog::createForTesting(QObject *parent) { return new ReadingLog(parent); }

void ReadingLog::setClockForTesting(std::function<qint64()> clock) { m_clock = std::move(clock); }

// Gives the time for lastOpened, never repeating a value even when the clock stands still or is
// set back: with 5000 given last, a clock of 5000 or of 3000 both yield 5001.
qint64 ReadingLog::now()
{
    // Strictly increasing, so that two items opened within one millisecond keep their order.
    const qint64 clock = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    m_lastStamp = std::max(clock, m_lastStamp + 1);
    return m_lastStamp;
}

// The hash has no order, so every record is looked at. The pointer stays valid because nothing
// changes m_records during the scan.
qint64 ReadingLog::lastUnfinishedId() const
{
    const ReadingRecord *last = nullptr;
    for (const ReadingRecord &record : m_records)
        if (!record.finished && (!last || record.lastOpened > last->lastOpened))
            last = &record;
    return last ? last->postId : 0;
}

// Three cases: loaded already, a load under way, or none yet. Waiting on loadedChanged cannot hang
// on a failed read, because loadOnce() emits it in that case too.
QCoro::Task<void> ReadingLog::load()
{
    if (m_loaded)
        co_return;
    if (m_loading) {
        co_await qCoro(this, &ReadingLog::loadedChanged);
        co_return;
    }
    co_await loadOnce();
}

QCoro::Task<void> ReadingLog::loadOnce()
{
    // Set before the first co_await, so a second load() or start() made while this one is
    // suspended sees it and does not read the file again.
    m_loading = true;
    ++m_inFlight;
    QList<ReadingRecord> stored;
    try {
        Database *db = co_await Repo::dbReading();
        auto read = [](QSqlDatabase &sql) {
            QList<ReadingRecord> records;
            for (const Sql::Row &row : Sql::select(sql, QStringLiteral("SELECT * FROM reading")))
                records.append(recordFrom(row));
            return records;
        };
        const QList<ReadingRecord> rows = co_await db->run(std::move(read));
        stored = rows;
    } catch (...) {
        logFailure(lcStorage(), QStringLiteral("reading the reading history"));
    }
    // What was noted while the file was read is newer than the file.
    for (const ReadingRecord &record : std::as_const(stored)) {
        if (!m_records.contains(record.postId))
            m_records.insert(record.postId, record);
        // Carries the newest stored stamp over, so an item opened from now on sorts after every
        // stored one even if the clock has gone back since the last run.
        m_lastStamp = std::max(m_lastStamp, record.lastOpened);
    }
    --m_inFlight;
    m_loading = false;
    m_loaded = true;
    Q_EMIT loadedChanged();
    Q_EMIT historyChanged();
    // No item has the id 0, so here and in clear() it stands for all of them.
    Q_EMIT recordChanged(0);
}

void ReadingLog::start()
{
    if (!m_loaded && !m_loading)
        detach(load(), QStringLiteral("reading the reading history"));
}

ReadingRecord ReadingLog::recordOf(qint64 postId) const { return m_records.value(postId); }

ReadingLog::Mark ReadingLog::markOf(qint64 postId) const
{
    const auto found = m_records.constFind(postId);
    if (found == m_records.constEnd())
        return Mark::Unread;
    return found->finished ? Mark::Finished : Mark::Started;
}

QList<ReadingRecord> ReadingLog::history() const
{
    QList<ReadingRecord> records = m_records.values();
    std::sort(records.begin(), records.end(),
        [](const ReadingRecord &a, const ReadingRecord &b) { return a.lastOpened > b.lastOpened; });
    return records;
}

void ReadingLog::changeHistory(qint64 postId)
{
    Q_EMIT recordChanged(postId);
    Q_EMIT historyChanged();
}

// Writes the whole record at once, including any place still waiting, which is why the id can
// leave m_pending. firstOpened is set only when the hash has just made an empty record; later
// openings move lastOpened alone.
void ReadingLog::opened(qint64 postId)
{
    if (postId == 0)
        return;
    ReadingRecord &record = m_records[postId];
    const qint64 stamp = now();
    if (!record.valid()) {
        record.postId = postId;
        record.firstOpened = stamp;
    }
    record.lastOpened = stamp;
    m_pending.remove(postId);
    write({record}, {}, false);
    changeHistory(postId);
}

void ReadingLog::notePlace(qint64 postId, int block, double blockShare, double progress)
{
    const auto found = m_records.find(postId);
    if (found == m_records.end())
        return; // only an opened item has a place
    ReadingRecord &record = *found;
    const int oldPercent = record.percent();
    record.block = std::max(0, block);
    record.blockShare = std::clamp(blockShare, 0.0, 1.0);
    // Progress is kept as the most seen, except where the stored figure contradicts itself:
    // all of the body seen but the end never reached. Earlier builds stored that for items
    // barely opened; the place measured now replaces it. A place the reader could not
    // measure (a negative progress) keeps what is stored.
    if (progress >= 0) {
        const double measured = std::clamp(progress, 0.0, 1.0);
        const bool contradicted = record.progress >= 1 && !record.finished;
        // Stored 0.6 and measured 0.4 keeps 0.6; stored 1 on an unfinished item and measured 0.2
        // gives 0.2.
        record.progress = contradicted ? measured : std::max(record.progress, measured);
    }
    m_pending.insert(postId);
    // A running timer is not restarted: places noted at 0, 1 and 2 seconds all go out at 3
    // seconds. Restarting it would put the write off for as long as scrolling goes on.
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
    // Compares whole percents to spare listeners: going from 0.421 to 0.428 stays at 42 and emits
    // nothing, though the place is still queued.
    if (record.percent() != oldPercent)
        Q_EMIT recordChanged(postId);
}

// Repeated calls for a finished item return early, so the end coming into view again costs no
// write. Setting finished together with a progress of 1 keeps notePlace() from taking the figure
// as contradicted.
void ReadingLog::noteFinished(qint64 postId)
{
    const auto found = m_records.find(postId);
    if (found == m_records.end() || found->finished)
        return;
    found->finished = true;
    found->progress = 1;
    m_pending.remove(postId);
    write({*found}, {}, false);
    changeHistory(postId);
}

// m_pending holds ids only, so what gets written is each record as it stands now, not as it was
// when noted. The set is emptied before the write; writeAsync() puts the ids back if it fails.
void ReadingLog::flush()
{
    m_flushTimer.stop();
    if (m_pending.isEmpty())
        return;
    QList<ReadingRecord> records;
    records.reserve(m_pending.size());
    for (qint64 postId : std::as_const(m_pending))
        if (const auto found = m_records.constFind(postId); found != m_records.constEnd())
            records.append(*found);
    m_pending.clear();
    write(records, {}, false);
}

void ReadingLog::remove(qint64 postId)
{
    if (!m_records.remove(postId))
        return;
    m_pending.remove(postId);
    write({}, {postId}, false);
    changeHistory(postId);
}

void ReadingLog::clear()
{
    m_records.clear();
    m_pending.clear();
    m_flushTimer.stop();
    write({}, {}, true);
    changeHistory(0);
}

// Emits recordChanged for each item that was in memory but historyChanged only once, so a large
// deletion does not make the list rebuild per item.
void ReadingLog::forget(const QList<qint64> &postIds)
{
    QList<qint64> removed;
    for (qint64 postId : postIds)
        if (m_records.remove(postId)) {
            m_pending.remove(postId);
            removed.append(postId);
        }
    // The file may hold rows this run has not loaded yet.
    write({}, postIds, false);
    for (qint64 postId : std::as_const(removed))
        Q_EMIT recordChanged(postId);
    if (!removed.isEmpty())
        Q_EMIT historyChanged();
}

void ReadingLog::write(QList<ReadingRecord> records, QList<qint64> removed, bool removeAll)
{
    detach(writeAsync(std::move(records), std::move(removed), removeAll), QStringLiteral("saving the reading history"));
}

QCoro::Task<void> ReadingLog::writeAsync(QList<ReadingRecord> records, QList<qint64> removed, bool removeAll)
{
    ++m_inFlight;
    bool opened = false; // a file that cannot be opened is told by Repo
    try {
        Database *db = co_await Repo::dbReading();
        opened = true;
        // Copies the lists instead of moving them, because the catch block below still needs the
        // records. Removals run before insertions, and the commit is reached only when every
        // statement has succeeded.
        auto job = [records, removed, removeAll](QSqlDatabase &sql) {
            Sql::Transaction transaction(sql);
            if (removeAll)
                Sql::exec(sql, QStringLiteral("DELETE FROM reading"));
            Sql::StatementCache statements(sql);
            for (qint64 postId : removed) {
                QSqlQuery &drop = statements.get(QStringLiteral("DELETE FROM reading WHERE post_id = ?"));
                drop.bindValue(0, postId);
                Sql::execute(drop);
            }
            for (const ReadingRecord &record : records) {
                // post_id is the primary key, so an existing row is replaced whole; a column left
                // out here would fall back to its default.
                QSqlQuery &put = statements.get(
                    QStringLiteral("INSERT OR REPLACE INTO reading (post_id, first_opened, last_opened, block, "
                                   "block_share, progress, finished) VALUES (?, ?, ?, ?, ?, ?, ?)"));
                put.bindValue(0, record.postId);
                put.bindValue(1, record.firstOpened);
                put.bindValue(2, record.lastOpened);
                put.bindValue(3, record.block);
                put.bindValue(4, record.blockShare);
                put.bindValue(5, record.progress);
                put.bindValue(6, record.finished ? 1 : 0);
                Sql::execute(put);
            }
            transaction.commit();
        };
        co_await db->run(std::move(job));
        // Ends the run of failures, so a later one is printed again. m_toldWriteFailure stays set,
        // so the user is not told twice.
        m_writeFailed = false;
    } catch (...) {
        // Printed once per run of failures: a full disk fails every few seconds while reading.
        if (!m_writeFailed)
            logFailure(lcStorage(), QStringLiteral("saving the reading history"));
        m_writeFailed = true;
        // Kept for the next flush (the next place noted, leaving an item, quitting).
        for (const ReadingRecord &record : std::as_const(records))
            if (m_records.contains(record.postId))
                m_pending.insert(record.postId);
        if (opened && !m_toldWriteFailure) {
            m_toldWriteFailure = true;
            // Detached because C++ allows no co_await inside a handler. The reason is taken here,
            // while the exception is still the current one.
            detach(tellWriteFailure(currentExceptionText()), QStringLiteral("telling why the reading history failed"));
        }
    }
    --m_inFlight;
}

QCoro::Task<void> ReadingLog::tellWriteFailure(QString reason)
{
    const QString path = co_await FileUtil::getReadingDBPath();
    StorageNotice::raise(readingNotSavedMsg(reason, QFileInfo(path).absolutePath()));
}

QString ReadingLog::readingNotSavedMsg(const QString &reason, const QString &folder)
{
    // Both values go into one arg() call, so a "%2" that happens to occur in the reason is not
    // filled in with the folder.
    return QStringLiteral("পড়ার ইতিহাস সংরক্ষণ করা যায়নি (%1)। পড়ার জায়গা, পড়া শেষের চিহ্ন ও ইতিহাস অ্যাপ খোলা "
                          "থাকা পর্যন্ত মনে থাকবে, আর লেখা গেলে তখনই সংরক্ষণ হবে। %2 ফোল্ডারে জায়গা খালি করুন বা "
                          "সেখানে লেখার অনুমতি দিন।")
        .arg(reason, folder);
}

// Leaves the rows in the file alone. m_loading and m_inFlight are not reset, since the coroutines
// that set them also clear them.
void ReadingLog::resetForTesting()
{
    m_toldWriteFailure = false;
    m_flushTimer.stop();
    m_records.clear();
    m_pending.clear();
    m_lastStamp = 0;
    m_loaded = false;
    m_writeFailed = false;
    m_clock = nullptr;
}

// The empty job serves only as something to wait for behind the earlier writes, which relies on
// the database running jobs in the order received. A failure just ends the wait.
QCoro::Task<void> ReadingLog::settle()
{
    flush();
    try {
        Database *db = co_await Repo::dbReading();
        auto nothing = [](QSqlDatabase &) {};
        co_await db->run(nothing);
    } catch (...) {
    }
}
