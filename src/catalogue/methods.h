#pragma once

#include "catalogue/archive.h"
#include "catalogue/author.h"
#include "catalogue/content.h"
#include "catalogue/post.h"
#include "catalogue/search_data.h"
#include "storage/sql_row.h"

#include <optional>

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

class QSqlDatabase;

// One row to write with insertOrUpdate: its table, the column that identifies it, and its values.
struct RowWrite {
    QString table;
    QString keyColumn;
    Sql::Row row;
};

// What a list of items shows of each, without its body.
struct PostHeading {
    qint64 ID = 0;
    QString postTitle;
    QString postType;
    friend bool operator==(const PostHeading &, const PostHeading &) = default;
};

// The queries and writes of the content database. Every operation awaits the content
// database first and then runs its statements in one job on the database's thread.
class Methods {
public:
    // The writer with this id; Author::unknown(id) when no row of `users` has it.
    [[nodiscard]] static QCoro::Task<Author> getAuthor(qint64 id);

    // One page of nine items of a post type (`postType`) or of a writer (`author`; used only
    // when there is no post type). Page 0 of a post type is its shuffled page; an author
    // archive asked for page 0 gets page 1.
    [[nodiscard]] static QCoro::Task<Archive> getArchive(
        int page, std::optional<QString> postType, std::optional<Author> author = std::nullopt);

    // The item of this type with this slug, or absent.
    [[nodiscard]] static QCoro::Task<std::optional<Post>> getSingle(QString postType, QString postName);
    // The item with this id, or absent.
    [[nodiscard]] static QCoro::Task<std::optional<Post>> getSingleByID(qint64 id);
    // The title and post type of each stored item among `ids`, by id, in one statement that
    // never reads a body; ids the content lacks are absent from the answer.
    [[nodiscard]] static QCoro::Task<QHash<qint64, PostHeading>> getHeadings(QList<qint64> ids);
    // The item of the same type with the next (previous) serial; for episodes only among
    // those whose slug contains this one's slug without its digits. Absent without a serial
    // or a slug, and at either end.
    [[nodiscard]] static QCoro::Task<std::optional<Post>> nextPost(
        std::optional<qint64> postSerial, QString postType, std::optional<QString> postName);
    [[nodiscard]] static QCoro::Task<std::optional<Post>> prevPost(
        std::optional<qint64> postSerial, QString postType, std::optional<QString> postName);
    // The writers who have at least one item, by display name, each with contentCount set;
    // with a filter only those whose display name or short name contains it.
    [[nodiscard]] static QCoro::Task<QList<Author>> getAuthors(QString filter);
    // The episodes of a series, oldest first; Archive::dummy() when no item names the series.
    [[nodiscard]] static QCoro::Task<Archive> getEpisodes(QString seriesSlug);
    // Title, id and writer of every item of a post type, newest first, optionally filtered.
    [[nodiscard]] static QCoro::Task<Content> getContentForLists(QString postType, QString filter);

    // One page (1 or more) of the items of every post type but "page" that contain the term.
    [[nodiscard]] static QCoro::Task<SearchData> search(QString searchTxt, int page);
    // The same in two steps: the page first, its count still to come (`counting`) when the
    // index gave the page, and then the count, for SearchData::counted.
    [[nodiscard]] static QCoro::Task<SearchData> searchPage(QString searchTxt, int page);
    [[nodiscard]] static QCoro::Task<qint64> searchCount(QString searchTxt);
    // The page of the items whose title or slug holds the term (`titlesOnly`): a quick answer
    // while the full one would read every item's text.
    [[nodiscard]] static QCoro::Task<SearchData> searchTitles(QString searchTxt, int page);

    // Updates the row of `table` whose `keyColumn` equals the row's value for it, or inserts
    // the row when there is none. Every key of the row must be a column of the table: a row
    // naming anything else is refused as a whole with a Failure, and nothing of it is written.
    static QCoro::Task<void> insertOrUpdate(QString table, QString keyColumn, Sql::Row row);
    // The same for many rows, in one transaction. It stops at the first failing row; the rows
    // before it are committed, then the failure is passed on.
    static QCoro::Task<void> insertOrUpdateRows(QString table, QString keyColumn, QList<Sql::Row> rows);
    static QCoro::Task<void> insertOrUpdateAll(QList<RowWrite> writes);
    // Deletes every item whose ID is not in `idsToKeep` ("'12', '15', '99'"), then starts the
    // renumbering of serials without waiting for it. A list holding anything but integers is refused.
    static QCoro::Task<void> deleteNonExistingIds(QString idsToKeep);
    // True when the item with this id is stored with exactly this modification stamp.
    [[nodiscard]] static QCoro::Task<bool> isPostUpdateToDate(qint64 id, QString postModified);
    // The modification stamp of every stored item, by id (methods_stamps.cpp).
    [[nodiscard]] static QCoro::Task<QHash<qint64, QString>> localStamps();

    // Numbers the items of the serial-showing post types, "poster" and "gallery" by date,
    // oldest first, from 1; posters and galleries are also titled and named by their number.
    // All in one transaction; on a failure what was renumbered before it is committed.
    static QCoro::Task<void> updatePostSerials();

    // Carries into the database at `newPath` every row of posts, users and postmeta that the
    // database at `oldPath` has and the new one lacks. False when either cannot be opened.
    static QCoro::Task<bool> upgradeDatabase(QString oldPath, QString newPath);
    // The same, run on the old database's own thread with its connection.
    static bool carryOverRows(QSqlDatabase &oldDb, const QString &newPath);
};
