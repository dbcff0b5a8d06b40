/*
 * Reads single items and their neighbours, writers, episodes and list lines from the content
 * database. A method works out its statement and values, awaits Repo::dbMain, then hands
 * Database::run a lambda that does the reading and returns finished records. Where ContentRows is
 * used, it is made inside that lambda, so its prepared statements and remembered writers last for
 * one job. Lookups of one whole item, nextPost and prevPost included, end in singlePost. When a
 * list is filtered, the search index is awaited before the job starts, since the plain lambda
 * cannot await.
 */
#include "catalogue/methods.h"

#include "catalogue/content_rows.h"

#include "base/failure.h"
#include "catalogue/methods_sql.h"
#include "catalogue/search_index.h"
#include "storage/repo.h"
#include "storage/row_reader.h"
#include "storage/sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

// ---- single items and neighbours ----

namespace {
// The one row a statement selects, made into a Post; absent when there is none.
QCoro::Task<std::optional<Post>> singlePost(QString statement, QVariantList values)
{
    Database *db = co_await Repo::dbMain();
    // Statement and values are captured by copy, because the lambda runs on the database's thread
    // while this coroutine is suspended. The return type is spelled out since std::nullopt and a
    // Post would not deduce to one type.
    auto select = [statement, values](QSqlDatabase &sql) -> std::optional<Post> {
        ContentRows rows(sql);
        const auto row = rows.selectOne(statement, values);
        if (!row)
            return std::nullopt;
        return rows.post(*row);
    };
    const std::optional<Post> post = co_await db->run(std::move(select));
    co_return post;
}

QString containing(const QString &text) { return u'%' + text + u'%'; }
} // namespace

QCoro::Task<std::optional<Post>> Methods::getSingle(QString postType, QString postName)
{
    const QString statement = QStringLiteral("SELECT * FROM posts WHERE post_type = ? AND post_name = ? LIMIT 1");
    const QVariantList values{postType, postName};
    auto post = co_await singlePost(statement, values);
    co_return post;
}

QCoro::Task<std::optional<Post>> Methods::getSingleByID(qint64 id)
{
    const QString statement = QStringLiteral("SELECT * FROM posts WHERE ID = ? LIMIT 1");
    const QVariantList values{id};
    auto post = co_await singlePost(statement, values);
    co_return post;
}

QCoro::Task<QHash<qint64, PostHeading>> Methods::getHeadings(QList<qint64> ids)
{
    // No ids means no headings, so the answer is given without waiting for the database.
    if (ids.isEmpty())
        co_return {};
    // Any number of ids in one bound value: a JSON array that json_each turns into rows.
    QStringList numbers;
    numbers.reserve(ids.size());
    for (const qint64 id : ids)
        numbers.append(QString::number(id));
    // Ids 3, 7 and 7 give "[3,7,7]", and item 7 still comes back once, since IN only tests
    // membership.
    const QString idArray = u'[' + numbers.join(u',') + u']';
    Database *db = co_await Repo::dbMain();
    auto job = [idArray](QSqlDatabase &sql) {
        QSqlQuery query = Sql::prepare(sql,
            QStringLiteral("SELECT p.ID, p.post_title, p.post_type FROM posts AS p "
                           "WHERE p.ID IN (SELECT value FROM json_each(?))"));
        query.setForwardOnly(true);
        query.addBindValue(idArray);
        Sql::execute(query);
        QHash<qint64, PostHeading> headings;
        while (query.next()) {
            // The positions 0, 1 and 2 follow the column order of the SELECT above, so the two
            // must change together.
            PostHeading heading{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString()};
            headings.insert(heading.ID, heading);
        }
        return headings;
    };
    QHash<qint64, PostHeading> headings = co_await db->run(std::move(job));
    co_return headings;
}

std::optional<SqlCondition> MethodsSql::_queryOfNextAndPrevPost(
    std::optional<qint64> postSerial, const QString &postType, const std::optional<QString> &postName, bool isNext)
{
    // With no condition, neighbour answers absent and runs no statement.
    if (!postSerial || !postName)
        return std::nullopt;
    // The serial has to match exactly: from 7, nextPost looks for 8 and prevPost for 6. The
    // nearest number is not searched for, so a gap in the numbering counts as an end.
    SqlCondition condition{
        QStringLiteral("post_type = ? AND post_serial = ?"), {postType, *postSerial + (isNext ? 1 : -1)}};
    if (postType == u"episode") {
        // The episodes of one series have slugs that differ only in their digits.
        static const QRegularExpression digits(QStringLiteral("[0-9]+"));
        // For "show-12" the stem is "show-" and the pattern "%show-%", which "show-13" matches
        // too. A slug of digits alone leaves an empty stem; the pattern "%%" then leaves the
        // choice to type and serial.
        QString stem = *postName;
        stem.remove(digits);
        // Placeholder and value are added side by side, because the values are bound in the order
        // of the question marks.
        condition.text += QStringLiteral(" AND post_name LIKE ?");
        condition.values.append(containing(stem));
    }
    return condition;
}

namespace {
// The condition is taken by value so that it lives in the coroutine's frame. Its text is built
// from fixed pieces only; serial, type and stem travel as bound values.
QCoro::Task<std::optional<Post>> neighbour(std::optional<SqlCondition> condition)
{
    if (!condition)
        co_return std::nullopt;
    const QString statement
        = QStringLiteral("SELECT * FROM posts WHERE ") + condition->text + QStringLiteral(" LIMIT 1");
    const QVariantList values = condition->values;
    auto post = co_await singlePost(statement, values);
    co_return post;
}
} // namespace

QCoro::Task<std::optional<Post>> Methods::nextPost(
    std::optional<qint64> postSerial, QString postType, std::optional<QString> postName)
{
    // A plain function, not a coroutine: the condition is worked out during the call and moved
    // into the task, so the returned task holds no reference to these parameters.
    return neighbour(MethodsSql::_queryOfNextAndPrevPost(postSerial, postType, postName, true));
}

QCoro::Task<std::optional<Post>> Methods::prevPost(
    std::optional<qint64> postSerial, QString postType, std::optional<QString> postName)
{
    return neighbour(MethodsSql::_queryOfNextAndPrevPost(postSerial, postType, postName, false));
}

// ---- writers, episodes, lists ----

QCoro::Task<QList<Author>> Methods::getAuthors(QString filter)
{
    Database *db = co_await Repo::dbMain();
    auto job = [filter](QSqlDatabase &sql) {
        ContentRows rows(sql);
        QString statement = QStringLiteral("SELECT * FROM users");
        QVariantList values;
        if (!filter.isEmpty()) {
            statement += QStringLiteral(" WHERE display_name LIKE ? OR user_nicename LIKE ?");
            values = {containing(filter), containing(filter)};
        }
        statement += QStringLiteral(" ORDER BY display_name ASC");
        QList<Author> authors;
        for (const Sql::Row &row : rows.select(statement, values)) {
            Author author = Author::fromMap(row);
            // One count runs per writer, but its text never changes, so ContentRows prepares it
            // once for the whole loop.
            author.contentCount
                = rows.count(QStringLiteral("SELECT COUNT(*) FROM posts WHERE post_author = ?"), {author.ID});
            // Writers without items are dropped here, after the count, so the list can be shorter
            // than the rows selected.
            if (*author.contentCount > 0)
                authors.append(author);
        }
        return authors;
    };
    const QList<Author> authors = co_await db->run(std::move(job));
    co_return authors;
}

QCoro::Task<Archive> Methods::getEpisodes(QString seriesSlug)
{
    Database *db = co_await Repo::dbMain();
    // The optional keeps two cases apart: absent when no postmeta row names the series, which
    // becomes Archive::dummy(), and an empty list when rows name it but none of their items is an
    // episode.
    auto job = [seriesSlug](QSqlDatabase &sql) -> std::optional<QList<Post>> {
        ContentRows rows(sql);
        const QList<Sql::Row> meta = rows.select(QStringLiteral("SELECT * FROM postmeta WHERE meta_stringyfied LIKE ?"),
            {containing(QStringLiteral("series_slug=") + seriesSlug)});
        if (meta.isEmpty())
            return std::nullopt;
        // The id list is written from integers read back from the database.
        QStringList ids;
        for (const Sql::Row &row : meta)
            ids.append(QString::number(RowReader::integer(row, QStringLiteral("post_ID"))));
        // Post ids 4 and 9 give "ID IN (4, 9)". The list cannot be empty here, since an empty
        // `meta` has already returned.
        const QString statement
            = QStringLiteral("SELECT * FROM posts WHERE post_type = ? AND ID IN (%1) ORDER BY post_date ASC")
                  .arg(ids.join(QStringLiteral(", ")));
        return rows.posts(rows.select(statement, {QStringLiteral("episode")}));
    };
    const std::optional<QList<Post>> episodes = co_await db->run(std::move(job));
    if (!episodes)
        co_return Archive::dummy();
    const int n = int(episodes->size());
    // All episodes go on one page: page 1, n items on it, 1 page in total, n items in total.
    co_return Archive(ArchivePage::episode, *episodes, 1, n, 1, n);
}

QCoro::Task<Content> Methods::getContentForLists(QString postType, QString filter)
{
    // The filter matches as the search does; the list keeps its own order.
    std::optional<QSet<qint64>> matching;
    // Absent means that no filter was given and every row passes; an empty set means that the
    // filter matched nothing and no row passes. The test in the loop below relies on this
    // difference.
    if (!filter.isEmpty()) {
        const QStringList types{postType};
        const SearchIndex::Page found = co_await SearchIndex::matches(filter, types, 0, -1);
        matching = QSet<qint64>(found.ids.cbegin(), found.ids.cend());
    }
    Database *db = co_await Repo::dbMain();
    auto job = [postType, matching](QSqlDatabase &sql) {
        ContentRows rows(sql);
        const QString statement = QStringLiteral(
            "SELECT ID, post_title, post_author FROM posts WHERE post_type = ? ORDER BY post_date DESC");
        Content content;
        for (const Sql::Row &row : rows.select(statement, {postType})) {
            // Rows are sifted here instead of in the statement, so they keep the date order of the
            // SELECT, whatever order the index gave its ids in.
            if (matching && !matching->contains(RowReader::integer(row, QStringLiteral("ID"))))
                continue;
            ContentData line;
            // This is cheap for many rows by the same writer, as ContentRows reads a writer once
            // per job.
            const Author author = rows.author(RowReader::integer(row, QStringLiteral("post_author")));
            line.title = RowReader::text(row, QStringLiteral("post_title"));
            line.ID = RowReader::integer(row, QStringLiteral("ID"));
            line.authorName = author.displayName;
            content.dataArr.append(line);
        }
        // Counted after the sifting, so it is the number of lines in this list and not of all
        // items of the type.
        content.contentCount = content.dataArr.size();
        return content;
    };
    const Content content = co_await db->run(std::move(job));
    co_return content;
}
