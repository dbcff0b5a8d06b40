#include "catalogue/search_build.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/search_index.h"
#include "catalogue/search_rank.h"
#include "catalogue/search_text.h"
#include "storage/connection.h"
#include "storage/sql.h"
#include "storage/storage_notice.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>
#include <QUuid>
#include <algorithm>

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

// The words of each item, without the text (a contentless table: it keeps only where each
// word stands), and beside them what results are filtered and ordered by. Every version of an
// item has rows of its own: a change adds one and drops the item's former `docs` row, so the
// index never needs the words it held (a contentless table removes a row only when given them).
// The vocabulary lists every word once, for matching terms inside words.
QString tokenizer()
{
    QString punctuation;
    for (char16_t c = 0x21; c < 0x7F; ++c) {
        if (!QChar(c).isLetterOrNumber())
            punctuation.append(QChar(c));
    }
    punctuation.replace(u'\'', u"''"_qs);
    return u"ascii tokenchars '%1'"_qs.arg(punctuation).replace(u'"', u"\"\""_qs);
}

QStringList indexSchema()
{
    return {
        u"CREATE VIRTUAL TABLE items USING fts5 (title, body, slug, content = '', tokenize = \"%1\")"_qs.arg(
            tokenizer()),
        QStringLiteral("CREATE TABLE docs (id INTEGER PRIMARY KEY, version INTEGER NOT NULL UNIQUE, "
                       "type TEXT NOT NULL, date TEXT NOT NULL, title TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE words (word TEXT PRIMARY KEY) WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
    };
}

// The escape character of tokenText, from the Private Use Area; the character after it is
// itself again or an ASCII control character moved up there.
constexpr char16_t escapeChar = 0xF8FF;
constexpr char16_t controlBase = 0xF800;

bool isControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

qint64 metaNumber(QSqlDatabase &index, const QString &key)
{
    const std::optional<Sql::Row> row
        = Sql::selectOne(index, QStringLiteral("SELECT value FROM meta WHERE key = ?"), {key});
    return row ? row->value(QStringLiteral("value")).toLongLong() : 0;
}

void setMetaNumber(QSqlDatabase &index, const QString &key, qint64 value)
{
    Sql::exec(
        index, QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"), {key, QString::number(value)});
}

// Items are read and indexed this many at a time, so that no read holds the content file long.
constexpr int chunk = 400;

// The index takes about a fifth of the content database's size (0.18-0.2x measured); half
// of it is allowed for, and this much stays free for the user's own files after it.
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

// Every item, in the order search ranks items within a class (SearchRanking::newer), so that
// the index's row numbers follow it.
QList<qint64> allIdsRanked(const QString &contentPath)
{
    Connection content(contentPath);
    struct Item {
        qint64 id;
        QString date;
    };
    QList<Item> items;
    for (const Sql::Row &row : Sql::select(content.sql(), QStringLiteral("SELECT ID, post_date FROM posts")))
        items.append({row.value(QStringLiteral("ID")).toLongLong(), row.value(QStringLiteral("post_date")).toString()});
    std::sort(items.begin(), items.end(),
        [](const Item &a, const Item &b) { return SearchRanking::newer(a.date, a.id, b.date, b.id); });
    QList<qint64> ids;
    ids.reserve(items.size());
    for (const Item &item : std::as_const(items))
        ids.append(item.id);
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
    for (const QString &statement : indexSchema())
        Sql::exec(sql, statement);
    SearchBuild::reindex(sql, contentPath, allIdsRanked(contentPath));
    // The rows made so far are numbered in rank order; those of changes taken in later are not.
    setMetaNumber(sql, QStringLiteral("ranked_through"), metaNumber(sql, QStringLiteral("last_version")));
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
    QSqlQuery removeDoc = Sql::prepare(index, QStringLiteral("DELETE FROM docs WHERE id = ?"));
    QSqlQuery insert
        = Sql::prepare(index, QStringLiteral("INSERT INTO items (rowid, title, body, slug) VALUES (?, ?, ?, ?)"));
    QSqlQuery insertDoc = Sql::prepare(
        index, QStringLiteral("INSERT INTO docs (id, version, type, date, title) VALUES (?, ?, ?, ?, ?)"));
    qint64 version = metaNumber(index, QStringLiteral("last_version"));
    qint64 dropped = 0;
    QSet<QString> words;
    const QString wall = barrier();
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
        QHash<qint64, const Sql::Row *> byId;
        for (const Sql::Row &row : rows)
            byId.insert(row.value(QStringLiteral("ID")).toLongLong(), &row);
        for (qint64 id : ids.mid(from, chunk)) {
            removeDoc.bindValue(0, id);
            Sql::execute(removeDoc);
            dropped += removeDoc.numRowsAffected();
        }
        // Versions are given in the order of `ids`.
        for (qint64 id : ids.mid(from, chunk)) {
            const Sql::Row *found = byId.value(id);
            if (!found)
                continue;
            const Sql::Row &row = *found;
            const QString title
                = SearchText::folded(SearchText::title(row.value(QStringLiteral("post_title")).toString()));
            const QStringList fields{tokenText(title),
                tokenText(
                    SearchText::folded(SearchText::visible(row.value(QStringLiteral("post_content")).toString()))),
                tokenText(SearchText::folded(row.value(QStringLiteral("post_name")).toString()))};
            ++version;
            insert.bindValue(0, version);
            for (int i = 0; i < fields.size(); ++i) {
                insert.bindValue(i + 1, fields[i]);
                for (const QStringView word : QStringView(fields[i]).split(u' ', Qt::SkipEmptyParts)) {
                    if (word != wall)
                        words.insert(word.toString());
                }
            }
            Sql::execute(insert);
            insertDoc.bindValue(0, id);
            insertDoc.bindValue(1, version);
            insertDoc.bindValue(2, row.value(QStringLiteral("post_type")).toString());
            insertDoc.bindValue(3, row.value(QStringLiteral("post_date")).toString());
            insertDoc.bindValue(4, title);
            Sql::execute(insertDoc);
        }
    }
    QSqlQuery insertWord = Sql::prepare(index, QStringLiteral("INSERT OR IGNORE INTO words (word) VALUES (?)"));
    for (const QString &word : std::as_const(words)) {
        insertWord.bindValue(0, word);
        Sql::execute(insertWord);
    }
    setMetaNumber(index, QStringLiteral("last_version"), version);
    setMetaNumber(index, QStringLiteral("dropped"), metaNumber(index, QStringLiteral("dropped")) + dropped);
}

QString SearchBuild::barrier() { return QString(QChar(escapeChar)); }

QString SearchBuild::escapedWord(const QString &word)
{
    QString out;
    out.reserve(word.size());
    for (const QChar c : word) {
        if (isControl(c)) {
            out.append(QChar(escapeChar));
            out.append(QChar(char16_t(controlBase + c.unicode())));
        } else if (c.unicode() == escapeChar) {
            out.append(QChar(escapeChar));
            out.append(QChar(escapeChar));
        } else {
            out.append(c);
        }
    }
    return out;
}

QString SearchBuild::unescapedWord(const QString &escaped)
{
    QString out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i].unicode() == escapeChar && i + 1 < escaped.size()) {
            const char16_t next = escaped[++i].unicode();
            out.append(next == escapeChar ? QChar(escapeChar) : QChar(char16_t(next - controlBase)));
        } else {
            out.append(escaped[i]);
        }
    }
    return out;
}

QString SearchBuild::tokenText(const QString &folded)
{
    QString out;
    out.reserve(folded.size() + 8);
    const QString wall = barrier();
    const QList<QStringView> words = QStringView(folded).split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            out.append(u' ');
        // An empty piece is a space at an end or a second one in a row: no term has either.
        out.append(words[i].isEmpty() ? wall : escapedWord(words[i].toString()));
    }
    return out;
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
