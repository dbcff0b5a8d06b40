#include "catalogue/content_rows.h"
#include "catalogue/methods.h"

#include "catalogue/search_index.h"
#include "catalogue/search_text.h"
#include "constants/post_types.h"
#include "storage/repo.h"

namespace {
const QStringList searchedTypes = PostTypes::namesWhere(&PostType::searched);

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
    hit.slugMatchStart = int(inSlug >= 0 ? inSlug : foldedSlug.indexOf(SearchIndex::slugForm(term)));
    hit.matchLength = int(term.size());
    return hit;
}

struct Found {
    qint64 totalPosts = 0;
    QList<Post> posts;
};
} // namespace

QCoro::Task<SearchData> Methods::search(QString searchTxt, int page)
{
    // The term as the user meant it: white space pasted around it is not part of it, and a
    // term of white space alone is no term.
    const QString term = SearchIndex::fold(searchTxt);
    if (term.isEmpty())
        co_return SearchData::dummy();
    const int offset = page >= 2 ? (page - 1) * Archive::PAGE_SIZE : 0;
    const SearchIndex::Page matched
        = co_await SearchIndex::matches(searchTxt, searchedTypes, offset, Archive::PAGE_SIZE);

    Database *db = co_await Repo::dbMain();
    auto job = [matched](QSqlDatabase &sql) {
        ContentRows rows(sql);
        Found result;
        result.totalPosts = matched.total;
        for (qint64 id : matched.ids) {
            const std::optional<Sql::Row> row
                = rows.selectOne(QStringLiteral("SELECT * FROM posts WHERE ID = ?"), {id});
            if (row)
                result.posts.append(rows.post(*row));
        }
        return result;
    };
    const Found found = co_await db->run(std::move(job));
    SearchData data;
    data.archive = Archive(ArchivePage::search, found.posts, page, int(found.posts.size()),
        Archive::maxPageFor(found.totalPosts), found.totalPosts);
    data.searchTxt = searchTxt.trimmed();
    for (const Post &post : found.posts)
        data.hits.append(hitOf(post, term));
    co_return data;
}
