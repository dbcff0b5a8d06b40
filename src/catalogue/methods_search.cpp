/*
 * Answers searches in two stages: the search index turns the text into a page of ids, and dataOf
 * reads those items and marks where the term occurs in them. searchPage and searchTitles differ in
 * how they get the ids and share the second stage. When the index gives a page without its total,
 * the data is marked as counting, and search then awaits searchCount to fill it in. A term that
 * folds to nothing never reaches the index.
 */
#include "catalogue/content_rows.h"
#include "catalogue/methods.h"

#include "catalogue/search_index.h"
#include "catalogue/search_text.h"
#include "constants/post_types.h"
#include "storage/repo.h"

namespace {
// Pages, counts and title searches all use this one list, so a total refers to the same post types
// as its page.
const QStringList searchedTypes = PostTypes::namesWhere(&PostType::searched);

// `term` must already be folded, because it is looked up in folded text. A start of -1 means that
// the term is not in that part.
SearchHit hitOf(const Post &post, const QString &term)
{
    SearchHit hit;
    hit.title = SearchText::nfc(SearchText::title(post.postTitle));
    hit.titleMatchStart = int(SearchText::folded(hit.title).indexOf(term));
    const SearchText::Snippet snippet
        = SearchText::around(SearchText::nfc(SearchText::visible(post.postContent)), term);
    hit.snippet = snippet.text;
    hit.snippetMatchStart = int(snippet.matchStart);
    hit.slug = SearchText::nfc(post.postName);
    const QString foldedSlug = SearchText::folded(hit.slug);
    const qsizetype inSlug = foldedSlug.indexOf(term);
    // The term's slug form is tried only when the term itself is not in the slug.
    hit.slugMatchStart = int(inSlug >= 0 ? inSlug : foldedSlug.indexOf(SearchIndex::slugForm(term)));
    hit.matchLength = int(term.size());
    return hit;
}

} // namespace

QCoro::Task<SearchData> Methods::search(QString searchTxt, int page)
{
    const SearchData found = co_await searchPage(searchTxt, page);
    // The page already carries its total, so the second query is spared.
    if (!found.counting)
        co_return found;
    const qint64 total = co_await searchCount(searchTxt);
    co_return found.counted(total);
}

QCoro::Task<qint64> Methods::searchCount(QString searchTxt)
{
    if (SearchIndex::fold(searchTxt).isEmpty())
        co_return 0;
    const qint64 total = co_await SearchIndex::countOf(searchTxt, searchedTypes);
    co_return total;
}

namespace {
// The search data of one page of ids.
QCoro::Task<SearchData> dataOf(SearchIndex::Page matched, QString searchTxt, QString term, int page)
{
    Database *db = co_await Repo::dbMain();
    auto job = [matched](QSqlDatabase &sql) {
        ContentRows rows(sql);
        QList<Post> posts;
        // One statement per id keeps the order of the index, which a single IN list would not
        // promise. An id whose row is gone is passed over, so the page can hold fewer items than
        // ids.
        for (qint64 id : matched.ids) {
            const std::optional<Sql::Row> row
                = rows.selectOne(QStringLiteral("SELECT * FROM posts WHERE ID = ?"), {id});
            if (row)
                posts.append(rows.post(*row));
        }
        return posts;
    };
    const QList<Post> posts = co_await db->run(std::move(job));
    SearchData data;
    // A negative total means not counted yet; the archive is given 0 until SearchData::counted
    // supplies the number.
    data.counting = matched.total < 0;
    const qint64 total = std::max<qint64>(matched.total, 0);
    data.archive = Archive(ArchivePage::search, posts, page, int(posts.size()), Archive::maxPageFor(total), total);
    data.searchTxt = searchTxt.trimmed();
    for (const Post &post : posts)
        data.hits.append(hitOf(post, term));
    co_return data;
}

// Page 3 skips two pages' worth of items; page 1, 0 or a negative page starts at the first.
int offsetOf(int page) { return page >= 2 ? (page - 1) * Archive::PAGE_SIZE : 0; }
} // namespace

QCoro::Task<SearchData> Methods::searchTitles(QString searchTxt, int page)
{
    const QString term = SearchIndex::fold(searchTxt);
    if (term.isEmpty())
        co_return SearchData::dummy();
    Database *db = co_await Repo::dbMain();
    auto read = [term, page](QSqlDatabase &sql) {
        return SearchIndex::titlesOnly(sql, term, searchedTypes, offsetOf(page), Archive::PAGE_SIZE);
    };
    const SearchIndex::Page matched = co_await db->run(std::move(read));
    SearchData data = co_await dataOf(matched, searchTxt, term, page);
    // Set afterwards, since dataOf also serves searchPage and does not know which search found the
    // ids.
    data.titlesOnly = true;
    co_return data;
}

QCoro::Task<SearchData> Methods::searchPage(QString searchTxt, int page)
{
    // The term as the user meant it: white space pasted around it is not part of it, and a
    // term of white space alone is no term.
    const QString term = SearchIndex::fold(searchTxt);
    if (term.isEmpty())
        co_return SearchData::dummy();
    const SearchIndex::Page matched
        = co_await SearchIndex::pageOf(searchTxt, searchedTypes, offsetOf(page), Archive::PAGE_SIZE);
    const SearchData data = co_await dataOf(matched, searchTxt, term, page);
    co_return data;
}
