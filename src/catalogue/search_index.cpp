#include "catalogue/search_index.h"

#include "base/failure.h"
#include "base/log.h"
#include "catalogue/search_text.h"
#include "storage/connection.h"
#include "storage/database.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/sql.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThreadPool>
#include <QUuid>
#include <QtConcurrent>
#include <algorithm>
#include <atomic>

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
    QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS items USING fts5 (title, body, slug, "
                   "tokenize = 'trigram case_sensitive 1')"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS docs (id INTEGER PRIMARY KEY, type TEXT NOT NULL, "
                   "date TEXT NOT NULL, title TEXT NOT NULL)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
};

// Items are read and indexed this many at a time, so that no read holds the content file long.
constexpr int chunk = 400;

struct ContentState {
    QString generation;
    qint64 lastChange = 0;
    QList<qint64> changed;
};

std::atomic<bool> s_building = false;
// Preparations started and not yet ended, including those still waiting for the content.
std::atomic<int> s_inFlight = 0;
// Set when the application ends: a build then stops at its next chunk and leaves the index as
// it was, to be made again at the next start.
std::atomic<bool> s_stopping = false;

ContentState readContentState(QSqlDatabase &sql)
{
    ContentState state;
    const std::optional<Sql::Row> row = Sql::selectOne(sql, QStringLiteral("SELECT generation FROM search_state"));
    if (row)
        state.generation = row->value(QStringLiteral("generation")).toString();
    for (const Sql::Row &change : Sql::select(sql, QStringLiteral("SELECT seq, id FROM search_changes ORDER BY seq"))) {
        state.lastChange = change.value(QStringLiteral("seq")).toLongLong();
        const qint64 id = change.value(QStringLiteral("id")).toLongLong();
        if (!state.changed.contains(id))
            state.changed.append(id);
    }
    return state;
}

bool hasContentSchema(QSqlDatabase &sql)
{
    return !Sql::columns(sql, QStringLiteral("search_state")).isEmpty()
        && Sql::selectOne(sql, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
            {QStringLiteral("search_posts_delete")});
}

QString indexGeneration(QSqlDatabase &sql)
{
    const std::optional<Sql::Row> row
        = Sql::selectOne(sql, QStringLiteral("SELECT value FROM meta WHERE key = 'generation'"));
    return row ? row->value(QStringLiteral("value")).toString() : QString();
}

// Writes the index rows of the items of `ids` as the content database at `contentPath` holds
// them now; an id the content no longer has leaves the index.
void reindex(QSqlDatabase &index, const QString &contentPath, const QList<qint64> &ids)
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
        if (s_stopping)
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
            const QString title = SearchText::folded(row.value(QStringLiteral("post_title")).toString());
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

QList<qint64> allIds(const QString &contentPath)
{
    Connection content(contentPath);
    QList<qint64> ids;
    for (const Sql::Row &row : Sql::select(content.sql(), QStringLiteral("SELECT ID FROM posts ORDER BY ID")))
        ids.append(row.value(QStringLiteral("ID")).toLongLong());
    return ids;
}

// The term as matching compares it: folded like the text, white space as the text has it (one
// space for a run), and a lone surrogate (invalid UTF-16) as U+FFFD.
QString foldTerm(const QString &term)
{
    QString clean;
    clean.reserve(term.size());
    bool space = false;
    for (qsizetype i = 0; i < term.size(); ++i) {
        const QChar c = term[i];
        if (c.isSpace()) {
            space = true;
            continue;
        }
        if (space)
            clean.append(u' ');
        space = false;
        if (c.isHighSurrogate() && i + 1 < term.size() && term[i + 1].isLowSurrogate()) {
            clean.append(c);
            clean.append(term[++i]);
        } else {
            clean.append(c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c);
        }
    }
    if (space)
        clean.append(u' ');
    return SearchText::folded(clean);
}

// The order of results: an exact title first, then titles holding the term, then the rest;
// newest first within each.
struct Ranked {
    qint64 id = 0;
    int group = 2;
    QString date;
};

// The thread of the preparation. It outlives static destruction (the texts' tables go first),
// and the application's end stops and waits for it.
QThreadPool &preparing()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        qAddPostRoutine([] {
            s_stopping = true;
            preparing().waitForDone();
        });
        return made;
    }();
    return *pool;
}

// Makes the content database record its changes, and builds the index unless it names the
// content's generation. A build sets a new generation and forgets the recorded changes first,
// then reads every item: a change made meanwhile is recorded again and taken in by a search.
void prepareFiles(const QString &contentPath)
{
    Connection content(contentPath);
    QSqlDatabase &contentSql = content.sql();
    if (!hasContentSchema(contentSql)) {
        Sql::Transaction transaction(contentSql);
        for (const QString &statement : contentSchema)
            Sql::exec(contentSql, statement);
        transaction.commit();
    }
    const QString contentGeneration = readContentState(contentSql).generation;

    const QString path = SearchIndex::pathFor(contentPath);
    if (QFileInfo::exists(path) && Connection::damageOf(path, false)) {
        qCWarning(lcCatalogue).noquote() << QStringLiteral("The search index is damaged; it is made again.");
        for (const QString &suffix :
            {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(path + suffix);
    }
    Connection index(path);
    QSqlDatabase &indexSql = index.sql();
    for (const QString &statement : indexSchema)
        Sql::exec(indexSql, statement);
    if (!contentGeneration.isEmpty() && indexGeneration(indexSql) == contentGeneration)
        return;

    const QString generation = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        Sql::Transaction transaction(contentSql);
        Sql::exec(contentSql, QStringLiteral("DELETE FROM search_changes"));
        Sql::exec(contentSql, QStringLiteral("DELETE FROM search_state"));
        Sql::exec(contentSql, QStringLiteral("INSERT INTO search_state (generation) VALUES (?)"), {generation});
        transaction.commit();
    }
    Sql::Transaction transaction(indexSql);
    Sql::exec(indexSql, QStringLiteral("DELETE FROM items"));
    Sql::exec(indexSql, QStringLiteral("DELETE FROM docs"));
    reindex(indexSql, contentPath, allIds(contentPath));
    Sql::exec(
        indexSql, QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES ('generation', ?)"), {generation});
    transaction.commit();
}
} // namespace

SearchIndex::Page SearchIndex::scan(
    QSqlDatabase &sql, const QString &term, const QStringList &searchedTypes, int offset, int limit)
{
    QStringList placeholders(searchedTypes.size(), QStringLiteral("?"));
    QVariantList types;
    for (const QString &type : searchedTypes)
        types.append(type);
    QSqlQuery query = Sql::prepare(sql,
        QStringLiteral("SELECT ID, post_title, post_content, post_name, post_date FROM posts WHERE post_type IN (%1)")
            .arg(placeholders.join(QStringLiteral(", "))));
    for (int i = 0; i < types.size(); ++i)
        query.bindValue(i, types[i]);
    Sql::execute(query);
    const QString exact = term.trimmed();
    QList<Ranked> found;
    while (query.next()) {
        const QString title = SearchText::folded(query.value(1).toString());
        const bool inTitle = title.contains(term);
        if (!inTitle && !SearchText::folded(query.value(3).toString()).contains(term)
            && !SearchText::folded(SearchText::visible(query.value(2).toString())).contains(term))
            continue;
        found.append({query.value(0).toLongLong(), title == exact ? 0 : inTitle ? 1 : 2, query.value(4).toString()});
    }
    std::sort(found.begin(), found.end(), [](const Ranked &a, const Ranked &b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.date != b.date)
            return a.date > b.date;
        return a.id > b.id;
    });
    SearchIndex::Page page;
    page.total = found.size();
    const qsizetype end = limit < 0 ? found.size() : std::min<qsizetype>(found.size(), offset + limit);
    for (qsizetype i = offset; i < end; ++i)
        page.ids.append(found[i].id);
    return page;
}

QString SearchIndex::fold(const QString &term) { return foldTerm(term); }

QCoro::Task<SearchIndex::Page> SearchIndex::matches(QString term, QStringList types, int offset, int limit)
{
    const QString folded = fold(term);
    std::optional<Page> fromIndex;
    try {
        const std::optional<Page> answered = co_await find(folded, types, offset, limit);
        fromIndex = answered;
    } catch (...) {
        // An index that fails to answer is skipped; the scan finds the same items.
        logFailure(lcCatalogue(), u"searching the index");
    }
    if (fromIndex)
        co_return *fromIndex;
    Database *content = co_await Repo::dbMain();
    auto read = [folded, types, offset, limit](QSqlDatabase &sql) { return scan(sql, folded, types, offset, limit); };
    const Page scanned = co_await content->run(std::move(read));
    co_return scanned;
}

QString SearchIndex::pathFor(const QString &contentPath)
{
    const QFileInfo info(contentPath);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("_search.db");
}

bool SearchIndex::isPreparing() { return s_inFlight > 0; }

QCoro::Task<void> SearchIndex::prepare()
{
    if (s_building)
        co_return;
    ++s_inFlight;
    const auto ended = qScopeGuard([] { --s_inFlight; });
    Database *content = co_await Repo::dbMain(); // placed and sound before it is read
    const QString contentPath = content->path();
    // From here on the work holds no handle of Repo's: it runs on a thread of its own with
    // connections of its own, so closing the databases meanwhile pulls nothing from under it.
    auto work = [contentPath] {
        s_building = true;
        try {
            prepareFiles(contentPath);
        } catch (...) {
            s_building = false;
            throw;
        }
        s_building = false;
    };
    co_await QtConcurrent::run(&preparing(), std::move(work));
}

QCoro::Task<std::optional<SearchIndex::Page>> SearchIndex::find(
    QString foldedTerm, QStringList types, int offset, int limit)
{
    if (s_building)
        co_return std::nullopt;
    Database *content = co_await Repo::dbMain();
    const QString contentPath = content->path();
    auto readState
        = [](QSqlDatabase &sql) { return hasContentSchema(sql) ? std::optional(readContentState(sql)) : std::nullopt; };
    const std::optional<ContentState> state = co_await content->run(std::move(readState));
    if (!state || state->generation.isEmpty())
        co_return std::nullopt;
    const QString path = pathFor(contentPath);
    if (!QFileInfo::exists(path))
        co_return std::nullopt;
    Database *index = co_await Repo::getDBFromPath(path);
    if (!index)
        co_return std::nullopt;

    const ContentState &current = *state;
    // Takes in the recorded changes, then answers; a generation that differs means the index
    // is not this content's, and the caller scans.
    auto answer = [current, contentPath, foldedTerm, types, offset, limit](QSqlDatabase &sql) -> std::optional<Page> {
        if (indexGeneration(sql) != current.generation)
            return std::nullopt;
        if (!current.changed.isEmpty()) {
            Sql::Transaction transaction(sql);
            reindex(sql, contentPath, current.changed);
            transaction.commit();
        }
        QStringList placeholders(types.size(), QStringLiteral("?"));
        QVariantList values;
        QString match;
        const qsizetype width = foldedTerm.toUcs4().size();
        if (width >= SearchIndex::tokenWidth) {
            // The term as one FTS5 string: quotes doubled, so nothing in it is query syntax.
            match = QStringLiteral("items MATCH ?");
            values.append(QString(u'"' + QString(foldedTerm).replace(u'"', QStringLiteral("\"\"")) + u'"'));
        } else {
            match = QStringLiteral("instr(title, ?) > 0 OR instr(body, ?) > 0 OR instr(slug, ?) > 0");
            values += QVariantList{foldedTerm, foldedTerm, foldedTerm};
        }
        const QString where = QStringLiteral(" WHERE d.id IN (SELECT rowid FROM items WHERE %1) AND d.type IN (%2)")
                                  .arg(match, placeholders.join(QStringLiteral(", ")));
        for (const QString &type : types)
            values.append(type);
        Page page;
        const QString order
            = QStringLiteral(" ORDER BY (d.title = ?) DESC, (instr(d.title, ?) > 0) DESC, d.date DESC, d.id DESC");
        const QVariantList orderValues = values + QVariantList{foldedTerm.trimmed(), foldedTerm};
        const QString select = QStringLiteral("SELECT d.id AS id FROM docs d") + where + order;
        if (width < SearchIndex::tokenWidth) {
            // Without tokens every row's text is read: once, for the count and the page alike.
            const QList<Sql::Row> all = Sql::select(sql, select, orderValues);
            page.total = all.size();
            const qsizetype end = limit < 0 ? all.size() : std::min<qsizetype>(all.size(), offset + limit);
            for (qsizetype i = offset; i < end; ++i)
                page.ids.append(all[i].value(QStringLiteral("id")).toLongLong());
            return page;
        }
        const std::optional<Sql::Row> count
            = Sql::selectOne(sql, QStringLiteral("SELECT COUNT(*) AS n FROM docs d") + where, values);
        page.total = count ? count->value(QStringLiteral("n")).toLongLong() : 0;
        for (const Sql::Row &row :
            Sql::select(sql, select + QStringLiteral(" LIMIT ? OFFSET ?"), orderValues + QVariantList{limit, offset}))
            page.ids.append(row.value(QStringLiteral("id")).toLongLong());
        return page;
    };
    const std::optional<Page> page = co_await index->run(std::move(answer));
    if (page && !current.changed.isEmpty()) {
        const qint64 through = current.lastChange;
        auto forget = [through](QSqlDatabase &sql) {
            Sql::exec(sql, QStringLiteral("DELETE FROM search_changes WHERE seq <= ?"), {through});
        };
        co_await content->run(std::move(forget));
    }
    co_return page;
}
