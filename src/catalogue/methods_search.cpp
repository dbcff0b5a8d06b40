#include "catalogue/content_rows.h"
#include "catalogue/methods.h"

#include "catalogue/methods_sql.h"
#include "constants/post_types.h"
#include "storage/repo.h"

namespace {
const QStringList searchedTypes = PostTypes::namesWhere(&PostType::searched);

struct Found {
    qint64 totalPosts = 0;
    QList<Post> posts;
};
} // namespace

QCoro::Task<SearchData> Methods::search(QString searchTxt, int page)
{
    Database *db = co_await Repo::dbMain();
    const SqlCondition like = MethodsSql::_getSearchLike(searchTxt);
    QStringList placeholders(searchedTypes.size(), QStringLiteral("?"));
    const QString condition = QStringLiteral(" WHERE post_type IN (%1) AND ").arg(placeholders.join(u", ")) + like.text;
    QVariantList values;
    for (const QString &type : searchedTypes)
        values.append(type);
    values += like.values;
    const int offset = page >= 2 ? (page - 1) * Archive::PAGE_SIZE : 0;

    // No ordering: SQLite returns the rows of one term in the same order for every page.
    auto job = [condition, values, offset](QSqlDatabase &sql) {
        ContentRows rows(sql);
        Found found;
        found.totalPosts = rows.count(QStringLiteral("SELECT COUNT(*) FROM posts") + condition, values);
        const QString statement = QStringLiteral("SELECT * FROM posts") + condition
            + QStringLiteral(" LIMIT %1 OFFSET ?").arg(Archive::PAGE_SIZE);
        found.posts = rows.posts(rows.select(statement, values + QVariantList{offset}));
        return found;
    };
    const Found found = co_await db->run(std::move(job));
    SearchData data;
    data.archive = Archive(ArchivePage::search, found.posts, page, int(found.posts.size()),
        Archive::maxPageFor(found.totalPosts), found.totalPosts);
    data.searchTxt = searchTxt;
    co_return data;
}
