#include "catalogue/search_build.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/search_index.h"
#include "catalogue/search_text.h"
#include "storage/connection.h"
#include "storage/sql.h"
#include "storage/storage_notice.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUuid>

namespace {
// The content database's side: what changed since the index last took it in, and the
// generation the index must name. Only items' searched columns count as changes.
const QStringList contentSchema{
    QStringLiteral(
        "CREATE TABLE IF NOT EXISTS search_changes (seq INTEGER PRIMARY KEY AUTOINCREMENT, id INTEGER NOT NULL)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS search_state (generation TEXT NOT NULL)"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS search_posts_insert AFTER INSERT ON posts "
                   "BEGIN INSERT INTO search_changes (id) VALUES (new.ID); END"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS search_posts_update "
                   "AFTER UPDATE OF ID, post_title, post_content, post_name, post_type, post_date ON posts "
                   "BEGIN INSERT INTO search_changes (id) VALUES (old.ID); "
                   "INSERT INTO search_changes (id) VALUES (new.ID); END"),
    QStringLiteral("CREATE TRIGGER IF NOT EXISTS search_posts_delete AFTER DELETE ON posts "
                   "BEGIN INSERT INTO search_changes (id) VALUES (old.ID); END"),
};

// The tokens and text of each item, and beside them (in a table of its own, so that ordering
// never reads the text) what results are filtered and ordered by.
const QStringList indexSchema{
    QStringLiteral("CREATE VIRTUAL TABLE items USING fts5 (title, body, slug, tokenize = 'trigram case_sensitive 1')"),
    QStringLiteral("CREATE TABLE docs (id INTEGER PRIMARY KEY, type TEXT NOT NULL, date TEXT NOT NULL, "
                   "title TEXT NOT NULL)"),
    QStringLiteral("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
};

// Items are read and indexed this many at a time, so that no read holds the content file long.
constexpr int chunk = 400;

// The index takes about twice the content database's size (1.9-2.0x measured); a quarter
// more is allowed for, and this much stays free for the user's own files after it.
constexpr qint64 reserveBytes = 32LL * 1024 * 1024;
std::atomic<qint64> s_roomForTesting = -1;

bool hasContentSchema(QSqlDatabase &sql)
{
    return !Sql::columns(sql, QStringLiteral("search_state")).isEmpty()
        && Sql::selectOne(sql, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
            {QStringLiteral("search_posts_delete")});
}

int formatOf(QSqlDatabase &index)
{
    const std::optional<Sql::Row> row = Sql::selectOne(index, QStringLiteral("PRAGMA user_version"));
    return row ? row->value(QStringLiteral("user_version")).toInt() : 0;
}

QString generationOf(QSqlDatabase &index)
{
    if (Sql::columns(index, QStringLiteral("meta")).isEmpty())
        return {};
    const std::optional<Sql::Row> row
        = Sql::selectOne(index, QStringLiteral("SELECT value FROM meta WHERE key = 'generation'"));
    return row ? row->value(QStringLiteral("value")).toString() : QString();
}

QList<qint64> allIds(const QString &contentPath)
{
    Connection content(contentPath);
    QList<qint64> ids;
    for (const Sql::Row &row : Sql::select(content.sql(), QStringLiteral("SELECT ID FROM posts ORDER BY ID")))
        ids.append(row.value(QStringLiteral("ID")).toLongLong());
    return ids;
}

// The index with everything SQLite may have left beside it. None of the reader's connections
// may hold it open: a removed file keeps its space while it is open.
void removeIndex(const QString &path)
{
    for (const QString &suffix :
        {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

qint64 freeBytes(const QString &path) { return QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable(); }

// SQLite's words for SQLITE_FULL, and the system's for ENOSPC.
bool isDiskFull(const QString &why)
{
    return why.contains(QStringLiteral("disk is full")) || why.contains(QStringLiteral("No space left"));
}

void tellNoRoom(qint64 needed, qint64 free)
{
    constexpr qint64 mb = qint64{1024} * 1024;
    const qint64 missingMb = std::max<qint64>(1, (needed - free + mb - 1) / mb);
    StorageNotice::raise(
        u"ডিস্কে জায়গা কম, তাই সার্চের সূচি তৈরি হয়নি (আরও প্রায় %1 MB খালি জায়গা লাগবে)। "
        u"সার্চ তবু চলবে, একটু ধীরে; জায়গা খালি হলে পরের বার অ্যাপ খুললে সূচি তৈরি হবে।"_qs.arg(t_num(missingMb)));
}

// Makes the index file at `path` from nothing, for the content of `generation`.
void build(const QString &path, const QString &contentPath, const QString &generation)
{
    Connection index(path);
    QSqlDatabase &sql = index.sql();
    Sql::Transaction transaction(sql);
    for (const QString &statement : indexSchema)
        Sql::exec(sql, statement);
    SearchBuild::reindex(sql, contentPath, allIds(contentPath));
    Sql::exec(sql, QStringLiteral("INSERT INTO meta (key, value) VALUES ('generation', ?)"), {generation});
    Sql::exec(sql, QStringLiteral("PRAGMA user_version = %1").arg(SearchBuild::format));
    transaction.commit();
}
} // namespace

std::optional<SearchBuild::ContentState> SearchBuild::contentState(QSqlDatabase &content)
{
    if (!hasContentSchema(content))
        return std::nullopt;
    ContentState state;
    const std::optional<Sql::Row> row = Sql::selectOne(content, QStringLiteral("SELECT generation FROM search_state"));
    if (row)
        state.generation = row->value(QStringLiteral("generation")).toString();
    for (const Sql::Row &change :
        Sql::select(content, QStringLiteral("SELECT seq, id FROM search_changes ORDER BY seq"))) {
        state.lastChange = change.value(QStringLiteral("seq")).toLongLong();
        const qint64 id = change.value(QStringLiteral("id")).toLongLong();
        if (!state.changed.contains(id))
            state.changed.append(id);
    }
    return state;
}

bool SearchBuild::answersFor(QSqlDatabase &index, const QString &generation)
{
    return !generation.isEmpty() && formatOf(index) == format && generationOf(index) == generation;
}

void SearchBuild::reindex(QSqlDatabase &index, const QString &contentPath, const QList<qint64> &ids)
{
    Connection content(contentPath);
    QSqlDatabase &sql = content.sql();
    QSqlQuery remove = Sql::prepare(index, QStringLiteral("DELETE FROM items WHERE rowid = ?"));
    QSqlQuery removeDoc = Sql::prepare(index, QStringLiteral("DELETE FROM docs WHERE id = ?"));
    QSqlQuery insert
        = Sql::prepare(index, QStringLiteral("INSERT INTO items (rowid, title, body, slug) VALUES (?, ?, ?, ?)"));
    QSqlQuery insertDoc
        = Sql::prepare(index, QStringLiteral("INSERT INTO docs (id, type, date, title) VALUES (?, ?, ?, ?)"));
    for (qsizetype from = 0; from < ids.size(); from += chunk) {
        if (stopping)
            throw Failure(QStringLiteral("The application ended"));
        QStringList numbers;
        for (qint64 id : ids.mid(from, chunk))
            numbers.append(QString::number(id));
        const QList<Sql::Row> rows = Sql::select(sql,
            QStringLiteral("SELECT ID, post_title, post_content, post_name, post_type, post_date FROM posts "
                           "WHERE ID IN (%1)")
                .arg(numbers.join(u',')));
        for (qint64 id : ids.mid(from, chunk)) {
            remove.bindValue(0, id);
            Sql::execute(remove);
            removeDoc.bindValue(0, id);
            Sql::execute(removeDoc);
        }
        for (const Sql::Row &row : rows) {
            const qint64 id = row.value(QStringLiteral("ID")).toLongLong();
            const QString title
                = SearchText::folded(SearchText::title(row.value(QStringLiteral("post_title")).toString()));
            insert.bindValue(0, id);
            insert.bindValue(1, title);
            insert.bindValue(
                2, SearchText::folded(SearchText::visible(row.value(QStringLiteral("post_content")).toString())));
            insert.bindValue(3, SearchText::folded(row.value(QStringLiteral("post_name")).toString()));
            Sql::execute(insert);
            insertDoc.bindValue(0, id);
            insertDoc.bindValue(1, row.value(QStringLiteral("post_type")).toString());
            insertDoc.bindValue(2, row.value(QStringLiteral("post_date")).toString());
            insertDoc.bindValue(3, title);
            Sql::execute(insertDoc);
        }
    }
}

// A build sets a new generation and forgets the recorded changes first, then reads every
// item: a change made meanwhile is recorded again and taken in by a search.
void SearchBuild::prepareFiles(const QString &contentPath)
{
    Connection content(contentPath);
    QSqlDatabase &contentSql = content.sql();
    if (!hasContentSchema(contentSql)) {
        Sql::Transaction transaction(contentSql);
        for (const QString &statement : contentSchema)
            Sql::exec(contentSql, statement);
        transaction.commit();
    }
    const QString contentGeneration = contentState(contentSql).value_or(ContentState()).generation;

    const QString path = SearchIndex::pathFor(contentPath);
    if (QFileInfo::exists(path)) {
        if (Connection::damageOf(path, false)) {
            qCWarning(lcCatalogue).noquote() << QStringLiteral("The search index is damaged; it is made again.");
        } else {
            Connection index(path);
            if (answersFor(index.sql(), contentGeneration))
                return;
        }
    }
    // Derived data is made anew rather than changed in place: a build from nothing needs no
    // journal of the old pages, and what it needs is known before it starts.
    removeIndex(path);
    const qint64 needed = roomNeeded(QFileInfo(contentPath).size());
    const qint64 free = freeBytes(path);
    if (free < needed) {
        tellNoRoom(needed, free);
        return;
    }

    const QString generation = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        Sql::Transaction transaction(contentSql);
        Sql::exec(contentSql, QStringLiteral("DELETE FROM search_changes"));
        Sql::exec(contentSql, QStringLiteral("DELETE FROM search_state"));
        Sql::exec(contentSql, QStringLiteral("INSERT INTO search_state (generation) VALUES (?)"), {generation});
        transaction.commit();
    }
    try {
        build(path, contentPath, generation);
    } catch (...) {
        // A half-made index is of no use and must not keep the space it took.
        const QString why = currentExceptionText();
        removeIndex(path);
        const qint64 freeNow = freeBytes(path);
        if (freeNow < needed || isDiskFull(why)) { // the disk filled up meanwhile
            tellNoRoom(needed, freeNow);
            return;
        }
        throw;
    }
}

qint64 SearchBuild::roomNeeded(qint64 contentBytes)
{
    const qint64 forTesting = s_roomForTesting;
    return forTesting >= 0 ? forTesting : contentBytes * 5 / 2 + reserveBytes;
}

void SearchBuild::setRoomNeededForTesting(qint64 bytes) { s_roomForTesting = bytes; }
