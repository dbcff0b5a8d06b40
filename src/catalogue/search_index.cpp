#include "catalogue/search_index.h"

#include "base/log.h"
#include "catalogue/search_build.h"
#include "catalogue/search_text.h"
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

// The items of `types` whose index rows hold the term, ranked and paged.
SearchIndex::Page answer(QSqlDatabase &sql, const QString &term, const QStringList &types, int offset, int limit)
{
    const QString slugTerm = SearchIndex::slugForm(term);
    QVariantList values;
    QString match;
    if (term.toUcs4().size() >= SearchIndex::tokenWidth) {
        // The term as one FTS5 string: quotes doubled, so nothing in it is query syntax.
        const auto phrase = [](const QString &text) { return u'"' + QString(text).replace(u'"', u"\"\""_qs) + u'"'; };
        match = QStringLiteral("items MATCH ?");
        values.append(slugTerm == term ? phrase(term) : phrase(term) + u" OR slug : "_qs + phrase(slugTerm));
    } else {
        match = QStringLiteral("instr(title, ?) > 0 OR instr(body, ?) > 0 OR instr(slug, ?) > 0 OR instr(slug, ?) > 0");
        values += QVariantList{term, term, term, slugTerm};
    }
    QStringList placeholders(types.size(), QStringLiteral("?"));
    for (const QString &type : types)
        values.append(type);
    QSqlQuery query = Sql::prepare(sql,
        QStringLiteral("SELECT d.id, d.title, d.date FROM docs d "
                       "WHERE d.id IN (SELECT rowid FROM items WHERE %1) AND d.type IN (%2)")
            .arg(match, placeholders.join(QStringLiteral(", "))));
    query.setForwardOnly(true);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    Sql::execute(query);
    SearchRanking ranking(term);
    while (query.next())
        ranking.add(query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString());
    return ranking.page(offset, limit);
}
} // namespace

SearchIndex::Page SearchIndex::scan(
    QSqlDatabase &sql, const QString &term, const QStringList &searchedTypes, int offset, int limit)
{
    QStringList placeholders(searchedTypes.size(), QStringLiteral("?"));
    QSqlQuery query = Sql::prepare(sql,
        QStringLiteral("SELECT ID, post_title, post_content, post_name, post_date FROM posts WHERE post_type IN (%1)")
            .arg(placeholders.join(QStringLiteral(", "))));
    query.setForwardOnly(true);
    for (int i = 0; i < searchedTypes.size(); ++i)
        query.bindValue(i, searchedTypes[i]);
    Sql::execute(query);
    const QString slugTerm = slugForm(term);
    SearchRanking ranking(term);
    while (query.next()) {
        const QString title = SearchText::folded(SearchText::title(query.value(1).toString()));
        const QString slug = SearchText::folded(query.value(3).toString());
        if (!title.contains(term) && !slug.contains(term) && !slug.contains(slugTerm)
            && !SearchText::folded(SearchText::visible(query.value(2).toString())).contains(term))
            continue;
        ranking.add(query.value(0).toLongLong(), title, query.value(4).toString());
    }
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
    // Takes in the recorded changes, then answers; an index of another generation or form is
    // not this content's, and the caller scans.
    auto search = [current, contentPath, foldedTerm, types, offset, limit](QSqlDatabase &sql) -> std::optional<Page> {
        if (s_building || !SearchBuild::answersFor(sql, current.generation))
            return std::nullopt;
        if (!current.changed.isEmpty()) {
            Sql::Transaction transaction(sql);
            SearchBuild::reindex(sql, contentPath, current.changed);
            transaction.commit();
        }
        return answer(sql, foldedTerm, types, offset, limit);
    };
    const std::optional<Page> page = co_await index->run(std::move(search));
    if (page && !current.changed.isEmpty()) {
        const qint64 through = current.lastChange;
        auto forget = [through](QSqlDatabase &sql) {
            Sql::exec(sql, QStringLiteral("DELETE FROM search_changes WHERE seq <= ?"), {through});
        };
        co_await content->run(std::move(forget));
    }
    co_return page;
}
