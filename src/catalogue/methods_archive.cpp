/*
 * Builds one archive page along one of two paths. A numbered page is read in a single job: count,
 * rows and writers together. A shuffled page takes two jobs, because the total from the first goes
 * to xRandom::postSerials, whose serials and order shape the statement of the second. Both paths
 * share one condition and fill a PageRows, from which the Archive is made. The jobs capture their
 * inputs by copy, as they run on the database's thread.
 */
#include "catalogue/content_rows.h"
#include "catalogue/methods.h"

#include "base/failure.h"
#include "catalogue/methods_sql.h"
#include "catalogue/random.h"
#include "storage/repo.h"

namespace {
// totalPosts counts everything the condition matches, while posts holds at most one page of it.
struct PageRows {
    qint64 totalPosts = 0;
    QList<Post> posts;
};
} // namespace

QCoro::Task<Archive> Methods::getArchive(int page, std::optional<QString> postType, std::optional<Author> author)
{
    Database *db = co_await Repo::dbMain();

    std::optional<ArchivePage> kind;
    SqlCondition condition;
    if (postType) {
        kind = ArchivePages::of(*postType);
        condition = {QStringLiteral("post_type = ?"), {*postType}};
    } else if (author) {
        kind = ArchivePage::author;
        condition = {QStringLiteral("post_author = ?"), {author->ID}};
    } else {
        throw Failure(QStringLiteral("An archive needs a post type or a writer"));
    }
    const QString countStatement = QStringLiteral("SELECT COUNT(*) FROM posts WHERE ") + condition.text;
    // Without a post type the kind is author, so random mode implies that postType is set; the
    // shuffled branch relies on this when it dereferences it.
    const bool randomMode = page == 0 && kind != ArchivePage::author && kind != ArchivePage::search;
    const Archive::PageAndOffset at = Archive::getPageAndOffset(page, randomMode);

    PageRows result;
    if (!randomMode) {
        // Count, page and writers in one job.
        auto job = [condition, countStatement, at](QSqlDatabase &sql) {
            ContentRows rows(sql);
            PageRows found;
            found.totalPosts = rows.count(countStatement, condition.values);
            const QString statement = QStringLiteral("SELECT * FROM posts WHERE ") + condition.text
                + QStringLiteral(" ORDER BY post_date DESC LIMIT %1 OFFSET ?").arg(Archive::PAGE_SIZE);
            // The offset is appended last because its placeholder follows those of the condition.
            found.posts = rows.posts(rows.select(statement, condition.values + QVariantList{at.offset}));
            return found;
        };
        const PageRows found = co_await db->run(std::move(job));
        result = found;
    } else {
        // The shuffled page needs the count before it can ask for its serials.
        auto counting = [condition, countStatement](QSqlDatabase &sql) {
            ContentRows rows(sql);
            return rows.count(countStatement, condition.values);
        };
        const qint64 totalPosts = co_await db->run(std::move(counting));
        result.totalPosts = totalPosts;
        // With no items there is nothing to shuffle, and the result stays an empty archive.
        if (result.totalPosts != 0) {
            const xRandom shuffled = co_await xRandom::postSerials(*postType, result.totalPosts);
            // Both texts go into the statement, so they must be exactly what this program writes.
            if (!shuffled.isWellFormed())
                throw Failure(QStringLiteral("A stored shuffled page is malformed: ") + shuffled.random);
            QString statement = QStringLiteral("SELECT * FROM posts WHERE ") + condition.text;
            // Up to nine items fit on one page, so only their order is shuffled; from ten on, the
            // serials choose which ones appear.
            if (result.totalPosts > Archive::PAGE_SIZE)
                statement += QStringLiteral(" AND post_serial IN (%1)").arg(shuffled.random);
            // orderBy arrives as an expression still open at its end, and the END added here
            // closes it.
            if (!shuffled.orderBy.isEmpty())
                statement += QStringLiteral(" ORDER BY ") + shuffled.orderBy + QStringLiteral(" END");
            statement += QStringLiteral(" LIMIT %1").arg(Archive::PAGE_SIZE);
            auto select = [condition, statement](QSqlDatabase &sql) {
                ContentRows rows(sql);
                return rows.posts(rows.select(statement, condition.values));
            };
            const QList<Post> posts = co_await db->run(std::move(select));
            result.posts = posts;
        }
    }

    const int count = int(result.posts.size());
    co_return Archive(kind, result.posts, randomMode ? 0 : at.page, count, Archive::maxPageFor(result.totalPosts),
        result.totalPosts, postType, author);
}
