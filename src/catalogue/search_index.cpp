#include "catalogue/search_index.h"

#include "base/detach.h"
#include "base/log.h"
#include "catalogue/search_build.h"
#include "catalogue/search_text.h"
#include "storage/connection.h"
#include "storage/database.h"
#include "storage/repo.h"
#include "storage/sql.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent>
#include <atomic>

namespace {
std::atomic<bool> s_building = false;
std::atomic<bool> s_takingIn = false;
// Changed items a search reads itself, while they wait to be taken in; with more than this
// many waiting, reading every item is about as quick, and the caller scans.
constexpr qsizetype readsAtMost = 4000;
// Items taken in by one job on the index's thread.
constexpr qsizetype takeInChunk = 100;
// Preparations started and not yet ended, including those still waiting for the content.
std::atomic<int> s_inFlight = 0;

// The term as matching compares it: folded like the text, white space as the text has it (one
// space for a run, none at either end), and a lone surrogate (invalid UTF-16) as U+FFFD.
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
        if (space && !clean.isEmpty())
            clean.append(u' ');
        space = false;
        if (c.isHighSurrogate() && i + 1 < term.size() && term[i + 1].isLowSurrogate()) {
            clean.append(c);
            clean.append(term[++i]);
        } else {
            clean.append(c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c);
        }
    }
    return SearchText::folded(clean);
}

// The thread of the preparation. It outlives static destruction (the texts' tables go first),
// and the application's end stops and waits for it.
QThreadPool &preparing()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(1);
        qAddPostRoutine([] {
            SearchBuild::stopping = true;
            preparing().waitForDone();
        });
        return made;
    }();
    return *pool;
}

// Closes the reader's own connection to the index file, so that a build can remove the file
// and its space is freed; the next search opens it again.
QCoro::Task<void> closeIndex(QString path)
{
    if (!QFileInfo::exists(path))
        co_return;
    Database *index = co_await Repo::getDBFromPath(path);
    if (!index)
        co_return;
    auto close = [](Connection &connection) { connection.close(); };
    co_await index->runOnConnection(std::move(close));
}

// The items of `types` (and of `where`, a condition built of numbers only) whose visible
// text, title or slug holds the term, read one by one from the content.
void scanInto(
    QSqlDatabase &sql, const QString &where, const QString &term, const QStringList &types, SearchRanking &ranking)
{
    QStringList placeholders(types.size(), QStringLiteral("?"));
    QSqlQuery query = Sql::prepare(sql,
        QStringLiteral("SELECT ID, post_title, post_content, post_name, post_date FROM posts WHERE %1post_type IN (%2)")
            .arg(where, placeholders.join(QStringLiteral(", "))));
    query.setForwardOnly(true);
    for (int i = 0; i < types.size(); ++i)
        query.bindValue(i, types[i]);
    Sql::execute(query);
    const QString slugTerm = SearchIndex::slugForm(term);
    while (query.next()) {
        const QString title = SearchText::folded(SearchText::title(query.value(1).toString()));
        const QString slug = SearchText::folded(query.value(3).toString());
        if (!title.contains(term) && !slug.contains(term) && !slug.contains(slugTerm)
            && !SearchText::folded(SearchText::visible(query.value(2).toString())).contains(term))
            continue;
        ranking.add(query.value(0).toLongLong(), title, query.value(4).toString());
    }
}

// What the index's connection keeps of the file between searches: each item's current
// version with what results are filtered and ordered by, and the vocabulary. It is read again
// whenever the file has changed (another generation, or changes taken in).
struct Doc {
    qint64 id = 0;
    QString type;
    QString date;
    QString title;
};
struct Loaded {
    QString key;
    QHash<qint64, Doc> byVersion;
    QStringList words; // as the text has them
    QStringList escaped; // as the index's tokens spell them
};

Loaded &loaded(QSqlDatabase &sql)
{
    // Only the index's own thread reads the file, so one copy serves; the key tells it apart.
    static Loaded held;
    const std::optional<Sql::Row> stamp = Sql::selectOne(sql,
        QStringLiteral("SELECT (SELECT value FROM meta WHERE key = 'generation') || '/' || "
                       "(SELECT value FROM meta WHERE key = 'last_version') AS stamp"));
    const QString key
        = sql.connectionName() + u'|' + (stamp ? stamp->value(QStringLiteral("stamp")).toString() : QString());
    if (held.key == key)
        return held;
    held = Loaded();
    QSqlQuery docs = Sql::prepare(sql, QStringLiteral("SELECT version, id, type, date, title FROM docs"));
    docs.setForwardOnly(true);
    Sql::execute(docs);
    while (docs.next()) {
        held.byVersion.insert(docs.value(0).toLongLong(),
            {docs.value(1).toLongLong(), docs.value(2).toString(), docs.value(3).toString(), docs.value(4).toString()});
    }
    QSqlQuery words = Sql::prepare(sql, QStringLiteral("SELECT word FROM words"));
    words.setForwardOnly(true);
    Sql::execute(words);
    while (words.next()) {
        const QString escaped = words.value(0).toString();
        held.escaped.append(escaped);
        held.words.append(SearchBuild::unescapedWord(escaped));
    }
    held.key = key;
    return held;
}

// One FTS5 string: quotes doubled, so nothing in it is query syntax.
QString quoted(const QString &tokens) { return u'"' + QString(tokens).replace(u'"', u"\"\""_qs) + u'"'; }

// The FTS5 query of the words that hold a folded term as a substring, or empty when no word
// of the vocabulary can hold it. One word: every word that holds it. Several: a word that ends
// with the first, the middle ones as they are, then a word that begins with the last.
QString expression(const Loaded &vocabulary, const QString &term)
{
    const QStringList parts = term.split(u' ');
    QStringList alternatives;
    if (parts.size() == 1) {
        for (qsizetype i = 0; i < vocabulary.words.size(); ++i) {
            if (vocabulary.words[i].contains(term))
                alternatives.append(quoted(vocabulary.escaped[i]));
        }
        return alternatives.join(u" OR "_qs);
    }
    QString rest;
    for (qsizetype i = 1; i < parts.size(); ++i)
        rest += u' ' + SearchBuild::escapedWord(parts[i]);
    for (qsizetype i = 0; i < vocabulary.words.size(); ++i) {
        if (vocabulary.words[i].endsWith(parts.first()))
            alternatives.append(quoted(vocabulary.escaped[i] + rest) + u" *"_qs);
    }
    return alternatives.join(u" OR "_qs);
}

// The items of `types` whose index rows hold the term, ranked and paged.
// Items whose recorded changes the index has not taken in are read from the content as it is
// now (`waiting`, at `contentPath`), and the index's rows of them are passed over.
SearchIndex::Page answer(QSqlDatabase &sql, const QString &term, const QStringList &types, int offset, int limit,
    const QString &contentPath, const QList<qint64> &waiting)
{
    const Loaded &index = loaded(sql);
    const QSet<QString> wanted(types.cbegin(), types.cend());
    const QSet<qint64> passedOver(waiting.cbegin(), waiting.cend());
    SearchRanking ranking(term);
    const auto add = [&](const Doc &doc) {
        if (wanted.contains(doc.type) && !passedOver.contains(doc.id))
            ranking.add(doc.id, doc.title, doc.date);
    };
    if (!waiting.isEmpty()) {
        Connection content(contentPath);
        QStringList numbers;
        for (qint64 id : waiting)
            numbers.append(QString::number(id));
        scanInto(content.sql(), u"ID IN (%1) AND "_qs.arg(numbers.join(u',')), term, types, ranking);
    }
    if (term.isEmpty()) { // white space alone: every item
        for (const Doc &doc : index.byVersion)
            add(doc);
        return ranking.page(offset, limit);
    }
    QStringList either;
    const QString anywhere = expression(index, term);
    if (!anywhere.isEmpty())
        either.append(u"(%1)"_qs.arg(anywhere));
    const QString slugTerm = SearchIndex::slugForm(term);
    if (slugTerm != term) {
        const QString inSlug = expression(index, slugTerm);
        if (!inSlug.isEmpty())
            either.append(u"slug : (%1)"_qs.arg(inSlug));
    }
    if (either.isEmpty())
        return ranking.page(offset, limit);
    QSqlQuery query = Sql::prepare(sql, QStringLiteral("SELECT rowid FROM items WHERE items MATCH ?"));
    query.setForwardOnly(true);
    query.bindValue(0, either.join(u" OR "_qs));
    Sql::execute(query);
    while (query.next()) {
        // A version no item has now is one that a change replaced.
        const auto doc = index.byVersion.constFind(query.value(0).toLongLong());
        if (doc != index.byVersion.cend())
            add(*doc);
    }
    return ranking.page(offset, limit);
}
} // namespace

SearchIndex::Page SearchIndex::scan(
    QSqlDatabase &sql, const QString &term, const QStringList &searchedTypes, int offset, int limit)
{
    SearchRanking ranking(term);
    scanInto(sql, QString(), term, searchedTypes, ranking);
    return ranking.page(offset, limit);
}

QString SearchIndex::fold(const QString &term) { return foldTerm(term); }

QString SearchIndex::slugForm(const QString &foldedTerm) { return QString(foldedTerm).replace(u' ', u'-'); }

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
    const QString path = pathFor(contentPath);
    // Searches scan from here on, and the reader's connection to the index lets go of the file,
    // before and again after the build (a search that was under way may have opened it).
    s_building = true;
    const auto built = qScopeGuard([] { s_building = false; });
    co_await closeIndex(path);
    // From here on the work holds no handle of Repo's: it runs on a thread of its own with
    // connections of its own, so closing the databases meanwhile pulls nothing from under it.
    auto work = [contentPath] { SearchBuild::prepareFiles(contentPath); };
    std::exception_ptr failure;
    try {
        co_await QtConcurrent::run(&preparing(), std::move(work));
    } catch (...) {
        failure = std::current_exception();
    }
    co_await closeIndex(path);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<std::optional<SearchIndex::Page>> SearchIndex::find(
    QString foldedTerm, QStringList types, int offset, int limit)
{
    if (s_building)
        co_return std::nullopt;
    Database *content = co_await Repo::dbMain();
    const QString contentPath = content->path();
    auto readState = [](QSqlDatabase &sql) { return SearchBuild::contentState(sql); };
    const std::optional<SearchBuild::ContentState> state = co_await content->run(std::move(readState));
    if (!state || state->generation.isEmpty())
        co_return std::nullopt;
    const QString path = pathFor(contentPath);
    if (s_building || !QFileInfo::exists(path))
        co_return std::nullopt;
    Database *index = co_await Repo::getDBFromPath(path);
    if (!index)
        co_return std::nullopt;

    const SearchBuild::ContentState &current = *state;
    if (current.changed.size() > readsAtMost)
        co_return std::nullopt;
    // Changes waiting are taken in in the background; this search reads those items itself.
    if (!current.changed.isEmpty())
        detach(takeInChanges(), QStringLiteral("taking changes into the search index"));
    auto search = [current, contentPath, foldedTerm, types, offset, limit](QSqlDatabase &sql) -> std::optional<Page> {
        if (s_building || !SearchBuild::answersFor(sql, current.generation))
            return std::nullopt;
        return answer(sql, foldedTerm, types, offset, limit, contentPath, current.changed);
    };
    const std::optional<Page> page = co_await index->run(std::move(search));
    co_return page;
}

QCoro::Task<void> SearchIndex::takeInChanges()
{
    if (s_building || s_takingIn.exchange(true))
        co_return;
    const auto done = qScopeGuard([] { s_takingIn = false; });
    Database *content = co_await Repo::dbMain();
    const QString contentPath = content->path();
    // Until none is left: changes written while some are taken in are taken in next.
    for (;;) {
        auto readState = [](QSqlDatabase &sql) { return SearchBuild::contentState(sql); };
        const std::optional<SearchBuild::ContentState> state = co_await content->run(std::move(readState));
        const QString path = pathFor(contentPath);
        if (!state || state->generation.isEmpty() || state->changed.isEmpty() || s_building || !QFileInfo::exists(path))
            co_return;
        Database *index = co_await Repo::getDBFromPath(path);
        if (!index)
            co_return;
        const QString generation = state->generation;
        for (qsizetype from = 0; from < state->changed.size(); from += takeInChunk) {
            const QList<qint64> ids = state->changed.mid(from, takeInChunk);
            auto write = [generation, contentPath, ids](QSqlDatabase &sql) {
                if (s_building || !SearchBuild::answersFor(sql, generation))
                    return false;
                Sql::Transaction transaction(sql);
                SearchBuild::reindex(sql, contentPath, ids);
                transaction.commit();
                return true;
            };
            if (!co_await index->run(std::move(write)))
                co_return;
        }
        const qint64 through = state->lastChange;
        auto forget = [through](QSqlDatabase &sql) {
            Sql::exec(sql, QStringLiteral("DELETE FROM search_changes WHERE seq <= ?"), {through});
        };
        co_await content->run(std::move(forget));
    }
}
