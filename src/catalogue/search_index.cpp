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
#include <QHash>
#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <atomic>
#include <limits>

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
// text, title or slug holds the term, read one by one from the content; `found` is given each
// one's id, folded title and date.
template <typename Found>
void scanInto(QSqlDatabase &sql, const QString &where, const QString &term, const QStringList &types, Found found)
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
        found(query.value(0).toLongLong(), title, query.value(4).toString());
    }
}

// What the index's connection keeps of the file between searches: each item's current
// version with what results are filtered and ordered by, and the vocabulary. It is read again
// whenever the file has changed (another generation, or changes taken in).
struct Doc {
    qint64 id = 0;
    qint64 version = 0;
    QString type;
    QString date;
    QString title;
};
struct Loaded {
    QString key;
    QList<Doc> ranked; // in the order within a class (SearchRanking::newer)
    QHash<qint64, qsizetype> byVersion; // where a version stands in `ranked`
    // Versions up to this one were numbered in rank order by the build; later ones, of changes
    // taken in since, were not (`unranked` tells whether any item has one now).
    qint64 rankedThrough = 0;
    bool unranked = false;
    QStringList words; // as the text has them
    QStringList escaped; // as the index's tokens spell them
};

Loaded &loaded(QSqlDatabase &sql)
{
    // Only the index's own thread reads the file, so one copy serves; the key tells it apart.
    static Loaded held;
    const std::optional<Sql::Row> stamp = Sql::selectOne(sql,
        QStringLiteral("SELECT (SELECT value FROM meta WHERE key = 'generation') || '/' || "
                       "(SELECT value FROM meta WHERE key = 'last_version') AS stamp, "
                       "(SELECT value FROM meta WHERE key = 'ranked_through') AS ranked"));
    const QString key
        = sql.connectionName() + u'|' + (stamp ? stamp->value(QStringLiteral("stamp")).toString() : QString());
    if (held.key == key)
        return held;
    held = Loaded();
    held.rankedThrough = stamp ? stamp->value(QStringLiteral("ranked")).toLongLong() : 0;
    QSqlQuery docs = Sql::prepare(sql, QStringLiteral("SELECT version, id, type, date, title FROM docs"));
    docs.setForwardOnly(true);
    Sql::execute(docs);
    while (docs.next()) {
        held.ranked.append({docs.value(1).toLongLong(), docs.value(0).toLongLong(), docs.value(2).toString(),
            docs.value(3).toString(), docs.value(4).toString()});
    }
    std::sort(held.ranked.begin(), held.ranked.end(),
        [](const Doc &a, const Doc &b) { return SearchRanking::newer(a.date, a.id, b.date, b.id); });
    held.byVersion.reserve(held.ranked.size());
    for (qsizetype i = 0; i < held.ranked.size(); ++i) {
        held.byVersion.insert(held.ranked[i].version, i);
        held.unranked = held.unranked || held.ranked[i].version > held.rankedThrough;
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

// One search of the index: the term, which items count, and the FTS5 query of the term (empty
// when no word can hold it). Items whose recorded changes the index has not taken in are read
// from the content as it is now (`waiting`, at `contentPath`), and the index's rows of them are
// passed over.
class Asked {
public:
    Asked(QSqlDatabase &sql, QString term, const QStringList &types, QString contentPath, const QList<qint64> &waiting)
        : m_sql(sql), m_index(loaded(sql)), m_term(std::move(term)), m_types(types),
          m_wanted(types.cbegin(), types.cend()), m_passedOver(waiting.cbegin(), waiting.cend()),
          m_contentPath(std::move(contentPath)), m_waiting(waiting)
    {
        if (m_term.isEmpty())
            return;
        QStringList either;
        const QString anywhere = expression(m_index, m_term);
        if (!anywhere.isEmpty())
            either.append(u"(%1)"_qs.arg(anywhere));
        const QString slugTerm = SearchIndex::slugForm(m_term);
        if (slugTerm != m_term) {
            const QString inSlug = expression(m_index, slugTerm);
            if (!inSlug.isEmpty())
                either.append(u"slug : (%1)"_qs.arg(inSlug));
        }
        m_match = either.join(u" OR "_qs);
    }

    // How many items match.
    [[nodiscard]] qint64 count()
    {
        qint64 total = 0;
        readWaiting([&](qint64, const QString &, const QString &) { ++total; });
        if (m_term.isEmpty()) { // white space alone: every item
            for (const Doc &doc : m_index.ranked)
                total += takes(doc) ? 1 : 0;
            return total;
        }
        eachMatch(QString(), {}, [&](const Doc &doc) {
            total += takes(doc) ? 1 : 0;
            return true;
        });
        return total;
    }

    // The ids from `offset`, at most `limit` (-1: every one), best first; the total unknown (-1).
    // The items whose titles hold the term come from memory; of the rest only as many are read,
    // in rank order, as the page can need.
    [[nodiscard]] SearchIndex::Page page(int offset, int limit)
    {
        const qint64 need = limit < 0 ? std::numeric_limits<qint64>::max() : qint64(std::max(offset, 0)) + limit;
        SearchRanking ranking(m_term);
        readWaiting([&](qint64 id, const QString &title, const QString &date) { ranking.add(id, title, date); });
        // The first two classes: every item of each counts, the first `need` of each are kept.
        qint64 inTitles = 0;
        qint64 whole = 0;
        qint64 holding = 0;
        for (const Doc &doc : m_index.ranked) {
            if (!takes(doc) || !doc.title.contains(m_term))
                continue;
            ++inTitles;
            qint64 &kept = doc.title == m_term ? whole : holding;
            if (kept < need) {
                ranking.add(doc.id, doc.title, doc.date);
                ++kept;
            }
        }
        const qint64 rest = need - inTitles;
        if (rest > 0 && !m_term.isEmpty()) {
            const auto inRest = [&](const Doc &doc) { return takes(doc) && !doc.title.contains(m_term); };
            // Rows numbered in rank order: the first `rest` of them in that order are enough.
            qint64 found = 0;
            eachMatch(QStringLiteral(" AND rowid <= ? ORDER BY rowid"), {m_index.rankedThrough}, [&](const Doc &doc) {
                if (inRest(doc)) {
                    ranking.add(doc.id, doc.title, doc.date);
                    ++found;
                }
                return found < rest;
            });
            // The rows of changes taken in since the build, in no order: all of them.
            if (m_index.unranked) {
                eachMatch(QStringLiteral(" AND rowid > ?"), {m_index.rankedThrough}, [&](const Doc &doc) {
                    if (inRest(doc))
                        ranking.add(doc.id, doc.title, doc.date);
                    return true;
                });
            }
        }
        SearchIndex::Page page = ranking.page(offset, limit);
        page.total = -1;
        return page;
    }

private:
    [[nodiscard]] bool takes(const Doc &doc) const
    {
        return m_wanted.contains(doc.type) && !m_passedOver.contains(doc.id);
    }

    template <typename Found> void readWaiting(Found found)
    {
        if (m_waiting.isEmpty())
            return;
        Connection content(m_contentPath);
        QStringList numbers;
        for (qint64 id : m_waiting)
            numbers.append(QString::number(id));
        scanInto(content.sql(), u"ID IN (%1) AND "_qs.arg(numbers.join(u',')), m_term, m_types, found);
    }

    // Calls `onDoc` with the current item of each row that holds the term, under the condition
    // `more` (numbers bound after the term), until it answers false.
    template <typename OnDoc> void eachMatch(const QString &more, const QVariantList &values, OnDoc onDoc)
    {
        if (m_match.isEmpty())
            return;
        QSqlQuery query = Sql::prepare(m_sql, u"SELECT rowid FROM items WHERE items MATCH ?"_qs + more);
        query.setForwardOnly(true);
        query.bindValue(0, m_match);
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i + 1, values[i]);
        Sql::execute(query);
        while (query.next()) {
            // A version no item has now is one that a change replaced.
            const auto at = m_index.byVersion.constFind(query.value(0).toLongLong());
            if (at != m_index.byVersion.cend() && !onDoc(m_index.ranked[*at]))
                return;
        }
    }

    QSqlDatabase &m_sql;
    const Loaded &m_index;
    QString m_term;
    QStringList m_types;
    QSet<QString> m_wanted;
    QSet<qint64> m_passedOver;
    QString m_contentPath;
    QList<qint64> m_waiting;
    QString m_match;
};

// Where the index stands for one search: its database, the content's recorded changes.
struct Reach {
    Database *index = nullptr;
    SearchBuild::ContentState current;
    QString contentPath;
};

// The index, when it can answer for the content now; it starts taking in waiting changes.
QCoro::Task<std::optional<Reach>> reachIndex()
{
    if (s_building)
        co_return std::nullopt;
    Database *content = co_await Repo::dbMain();
    const QString contentPath = content->path();
    auto readState = [](QSqlDatabase &sql) { return SearchBuild::contentState(sql); };
    const std::optional<SearchBuild::ContentState> state = co_await content->run(std::move(readState));
    if (!state || state->generation.isEmpty())
        co_return std::nullopt;
    const QString path = SearchIndex::pathFor(contentPath);
    if (s_building || !QFileInfo::exists(path))
        co_return std::nullopt;
    Database *index = co_await Repo::getDBFromPath(path);
    if (!index || state->changed.size() > readsAtMost)
        co_return std::nullopt;
    // Changes waiting are taken in in the background; this search reads those items itself.
    if (!state->changed.isEmpty())
        detach(SearchIndex::takeInChanges(), QStringLiteral("taking changes into the search index"));
    co_return Reach{index, *state, contentPath};
}

// What `job` answers from the index (given an Asked), on the index's thread; absent when the
// index cannot answer now.
template <typename T, typename Job>
QCoro::Task<std::optional<T>> askIndex(QString foldedTerm, QStringList types, Job job)
{
    const std::optional<Reach> reach = co_await reachIndex();
    if (!reach)
        co_return std::nullopt;
    const Reach &at = *reach;
    auto search = [current = at.current, contentPath = at.contentPath, foldedTerm, types, job](
                      QSqlDatabase &sql) -> std::optional<T> {
        if (s_building || !SearchBuild::answersFor(sql, current.generation))
            return std::nullopt;
        Asked asked(sql, foldedTerm, types, contentPath, current.changed);
        return job(asked);
    };
    const std::optional<T> answered = co_await at.index->run(std::move(search));
    co_return answered;
}
} // namespace

SearchIndex::Page SearchIndex::scan(
    QSqlDatabase &sql, const QString &term, const QStringList &searchedTypes, int offset, int limit)
{
    SearchRanking ranking(term);
    scanInto(sql, QString(), term, searchedTypes,
        [&](qint64 id, const QString &title, const QString &date) { ranking.add(id, title, date); });
    return ranking.page(offset, limit);
}

SearchIndex::Page SearchIndex::titlesOnly(
    QSqlDatabase &sql, const QString &term, const QStringList &types, int offset, int limit)
{
    QStringList placeholders(types.size(), QStringLiteral("?"));
    QSqlQuery query = Sql::prepare(sql,
        QStringLiteral("SELECT ID, post_title, post_name, post_date FROM posts WHERE post_type IN (%1)")
            .arg(placeholders.join(QStringLiteral(", "))));
    query.setForwardOnly(true);
    for (int i = 0; i < types.size(); ++i)
        query.bindValue(i, types[i]);
    Sql::execute(query);
    const QString slugTerm = slugForm(term);
    SearchRanking ranking(term);
    while (query.next()) {
        const QString title = SearchText::folded(SearchText::title(query.value(1).toString()));
        if (!title.contains(term)) {
            const QString slug = SearchText::folded(query.value(2).toString());
            if (!slug.contains(term) && !slug.contains(slugTerm))
                continue;
        }
        ranking.add(query.value(0).toLongLong(), title, query.value(3).toString());
    }
    return ranking.page(offset, limit);
}

QString SearchIndex::fold(const QString &term) { return foldTerm(term); }

QString SearchIndex::slugForm(const QString &foldedTerm) { return QString(foldedTerm).replace(u' ', u'-'); }

namespace {
// The index's answer (`ask` of the folded term), or absent when it cannot give one; an index
// that fails to answer is skipped, since the scan finds the same items.
template <typename T, typename Ask> QCoro::Task<std::optional<T>> tryIndex(Ask ask)
{
    std::optional<T> fromIndex;
    try {
        const std::optional<T> answered = co_await ask();
        fromIndex = answered;
    } catch (...) {
        logFailure(lcCatalogue(), u"searching the index");
    }
    co_return fromIndex;
}

QCoro::Task<SearchIndex::Page> scanned(QString folded, QStringList types, int offset, int limit)
{
    Database *content = co_await Repo::dbMain();
    auto read = [folded, types, offset, limit](
                    QSqlDatabase &sql) { return SearchIndex::scan(sql, folded, types, offset, limit); };
    const SearchIndex::Page page = co_await content->run(std::move(read));
    co_return page;
}
} // namespace

QCoro::Task<SearchIndex::Page> SearchIndex::matches(QString term, QStringList types, int offset, int limit)
{
    const QString folded = fold(term);
    auto ask = [&] { return find(folded, types, offset, limit); };
    const std::optional<Page> fromIndex = co_await tryIndex<Page>(std::move(ask));
    if (fromIndex)
        co_return *fromIndex;
    const Page page = co_await scanned(folded, types, offset, limit);
    co_return page;
}

QCoro::Task<SearchIndex::Page> SearchIndex::pageOf(QString term, QStringList types, int offset, int limit)
{
    const QString folded = fold(term);
    auto ask = [&] { return findPage(folded, types, offset, limit); };
    const std::optional<Page> fromIndex = co_await tryIndex<Page>(std::move(ask));
    if (fromIndex)
        co_return *fromIndex;
    const Page page = co_await scanned(folded, types, offset, limit);
    co_return page;
}

QCoro::Task<qint64> SearchIndex::countOf(QString term, QStringList types)
{
    const QString folded = fold(term);
    auto ask = [&] { return findCount(folded, types); };
    const std::optional<qint64> fromIndex = co_await tryIndex<qint64>(std::move(ask));
    if (fromIndex)
        co_return *fromIndex;
    const Page page = co_await scanned(folded, types, 0, 0);
    co_return page.total;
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
    auto both = [offset, limit](Asked &asked) {
        Page page = asked.page(offset, limit);
        page.total = asked.count();
        return page;
    };
    const std::optional<Page> page = co_await askIndex<Page>(std::move(foldedTerm), std::move(types), std::move(both));
    co_return page;
}

QCoro::Task<std::optional<SearchIndex::Page>> SearchIndex::findPage(
    QString foldedTerm, QStringList types, int offset, int limit)
{
    auto onlyPage = [offset, limit](Asked &asked) { return asked.page(offset, limit); };
    const std::optional<Page> page
        = co_await askIndex<Page>(std::move(foldedTerm), std::move(types), std::move(onlyPage));
    co_return page;
}

QCoro::Task<std::optional<qint64>> SearchIndex::findCount(QString foldedTerm, QStringList types)
{
    auto onlyCount = [](Asked &asked) { return asked.count(); };
    const std::optional<qint64> total
        = co_await askIndex<qint64>(std::move(foldedTerm), std::move(types), std::move(onlyCount));
    co_return total;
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
