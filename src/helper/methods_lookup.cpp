/*
 * Looks up one stored item, by type and slug or by id. Both methods give a statement and its
 * values to singlePost, which runs it on the main database and converts the row it finds into a
 * Post.
 */
#include "helper/methods_db.h"

#include "repo/repo.h"

namespace {
// The one row a statement selects, made into a Post; absent when there is none.
QCoro::Task<std::optional<Post>> singlePost(QString statement, QVariantList values)
{
    Database *db = co_await Repo::dbMain();
    // Captures copies, so the lambda owns what it needs once moved into run().
    auto select = [statement, values](QSqlDatabase &sql) { return Sql::selectOne(sql, statement, values); };
    const std::optional<Sql::Row> row = co_await db->run(std::move(select));
    if (!row)
        co_return std::nullopt;
    const Post post = co_await Post::fromMap(*row);
    co_return post;
}
} // namespace

QCoro::Task<std::optional<Post>> Methods::getSingle(QString postType, QString postName)
{
    // In the order of the question marks: type first, then slug.
    const QVariantList values{postType, postName};
    auto post = co_await singlePost(QStringLiteral("SELECT * FROM posts WHERE post_type = ? AND post_name = ? LIMIT 1"), values);
    co_return post;
}

QCoro::Task<std::optional<Post>> Methods::getSingleByID(qint64 id)
{
    const QVariantList values{id};
    auto post = co_await singlePost(QStringLiteral("SELECT * FROM posts WHERE ID = ? LIMIT 1"), values);
    co_return post;
}
