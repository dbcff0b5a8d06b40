/*
 * Joins the reading log's records with titles from the content and puts the rows into the model.
 * Signals from the log start a new build, and m_items keeps the titles between builds. Since
 * builds can overlap while they wait, each takes a number and gives up once a newer one has begun.
 */
#include "page/page_history_state.h"

#include "base/detach.h"
#include "catalogue/methods.h"
#include "constants/post_types.h"
#include "storage/reading_log.h"

#include <QPointer>

PageHistoryState::PageHistoryState(QObject *parent) : QObject(parent)
{
    ReadingLog *log = ReadingLog::instance();
    connect(log, &ReadingLog::historyChanged, this, &PageHistoryState::reload);
    // A place reached changes how far an item was read.
    connect(log, &ReadingLog::recordChanged, this, [this](qint64 postId) {
        if (postId != 0 && !m_loading)
            reload();
    });
}

void PageHistoryState::reload() { detach(reloadAsync(), QStringLiteral("listing the reading history")); }

void PageHistoryState::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

QCoro::Task<void> PageHistoryState::reloadAsync()
{
    QPointer<PageHistoryState> self(this);
    // If build 4 is waiting when build 5 starts, m_generation is 5 and build 4 stops at its next
    // check.
    const quint64 generation = ++m_generation;
    ReadingLog *log = ReadingLog::instance();
    if (!log->loaded())
        co_await log->load();
    // The pointer is tested first, because m_generation is a member and must not be read once the
    // object is gone.
    if (!self || generation != m_generation)
        co_return;

    // This copy serves both the look-up and the rows, so a log that changes during the wait cannot
    // mix two states.
    const QList<ReadingRecord> records = log->history();
    // Everything new to the screen in one statement: titles and types, never bodies.
    QList<qint64> unknown;
    for (const ReadingRecord &record : records)
        if (!m_items.contains(record.postId))
            unknown.append(record.postId);
    QList<qint64> gone;
    if (!unknown.isEmpty()) {
        QHash<qint64, PostHeading> headings;
        try {
            headings = co_await Methods::getHeadings(unknown);
        } catch (...) {
            const QString why = currentExceptionText();
            // A stale build leaves the error alone, but its exception still passes on.
            if (self && generation == m_generation)
                setError(why);
            throw;
        }
        if (!self || generation != m_generation)
            co_return;
        for (const qint64 postId : unknown) {
            const auto heading = headings.constFind(postId);
            // An item without a heading is not put into m_items, so the row loop below skips it.
            // With three records, one known and one of the other two missing, two rows result.
            if (heading == headings.constEnd()) {
                gone.append(postId);
                continue;
            }
            const PostType *type = PostTypes::find(heading->postType);
            m_items.insert(postId, {heading->postTitle, type ? type->displayName : QString()});
        }
    }

    QList<HistoryModel::Row> rows;
    rows.reserve(records.size());
    for (const ReadingRecord &record : records) {
        const auto item = m_items.constFind(record.postId);
        if (item == m_items.constEnd())
            continue;
        rows.append(
            {record.postId, item->title, item->archiveName, record.lastOpened, record.percent(), record.finished});
    }
    setError({});
    m_model.setRows(rows);
    // Cleared after the rows are set, so the list is already there when the flag drops.
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
    // The log tells of the change, and the list is built once more without them.
    if (!gone.isEmpty())
        log->forget(gone);
}

// The list is not touched here; it follows through the log's signals.
void PageHistoryState::remove(qint64 postId) { ReadingLog::instance()->remove(postId); }

void PageHistoryState::clearAll() { ReadingLog::instance()->clear(); }
