// Folder and FolderItem: reading, writing and toggling rows of the bookmark database.
#include "bookmarks/bookmark.h"

#include "bookmarks/bookmark_posts.h"
#include "bookmarks/bookmark_rows.h"
#include "bookmarks/hex_color.h"
#include "catalogue/methods.h"
#include "storage/row_reader.h"
#include "storage/sql.h"

namespace {
// Adds the post when the folder lacks it, else removes every row of it from the folder.
QCoro::Task<void> toggle(qint64 folderId, qint64 postId)
{
    // Check and delete go in one job, and its result steers the rest: true means the post was
    // there and the toggle is done, false means it still has to be added.
    auto removeIfThere = [folderId, postId](QSqlDatabase &sql) {
        if (!BookmarkRows::contains(sql, folderId, postId))
            return false;
        const QVariantList values{folderId, postId};
        Sql::exec(sql, QStringLiteral("DELETE FROM items WHERE folder_id = ? AND post_id = ?"), values);
        return true;
    };
    const bool removed = co_await BookmarkRows::run(std::move(removeIfThere));
    if (removed)
        co_return;
    // Reached only when nothing was removed. The look-up is awaited between two bookmark jobs, so
    // adding is a job of its own, not part of the check above.
    const std::optional<Post> post = co_await Methods::getSingleByID(postId);
    if (!post)
        co_return; // a post the content database no longer has cannot be bookmarked
    const FolderItem item = BookmarkPosts::itemOf(folderId, *post);
    co_await item.insert();
}
} // namespace

QCoro::Task<QList<Folder>> Folder::getAll(std::optional<bool> forceGetItems, QList<qint64> specificIds)
{
    // One job reads the folders and their items, so the listing is one consistent snapshot.
    auto read = [forceGetItems, specificIds](
                    QSqlDatabase &sql) { return BookmarkRows::folders(sql, forceGetItems, specificIds); };
    // Not a coroutine itself: it returns the task of run(). The lambda therefore captures by
    // value, since this function's parameters are gone once it returns.
    return BookmarkRows::run(std::move(read));
}

QCoro::Task<Folder> Folder::fromMap(Sql::Row row, std::optional<bool> forceGetItems)
{
    // Needs a database job although the row is already at hand, because the folder's items may
    // have to be read too.
    auto read = [row, forceGetItems](QSqlDatabase &sql) { return BookmarkRows::folderOf(sql, row, forceGetItems); };
    return BookmarkRows::run(std::move(read));
}

QCoro::Task<QList<FolderItem>> Folder::_getItemsOf(qint64 folderId)
{
    auto read = [folderId](QSqlDatabase &sql) { return BookmarkRows::itemsOf(sql, folderId); };
    return BookmarkRows::run(std::move(read));
}

QCoro::Task<qint64> Folder::insert() const
{
    // The method is const, so this record keeps its id of -1; the new id reaches the caller only
    // through the task.
    auto write = [folder = *this](QSqlDatabase &sql) { return BookmarkRows::insertFolder(sql, folder); };
    return BookmarkRows::run(std::move(write));
}

QCoro::Task<void> Folder::update(QString newName, QColor newColor) const
{
    // In the order of the placeholders: name, colour as text, id. An id that no row has matches
    // nothing, which SQL does not treat as an error.
    const QVariantList values{newName, HexColor::toHex(newColor), id};
    auto write = [values](QSqlDatabase &sql) {
        Sql::exec(sql, QStringLiteral("UPDATE folders SET name = ?, color_hex = ? WHERE id = ?"), values);
    };
    return BookmarkRows::run(std::move(write));
}

QCoro::Task<void> Folder::remove() const
{
    // Items first: nothing else removes the items of a deleted folder.
    const QVariantList values{id};
    // The one bound value serves both statements, as items.folder_id refers to folders.id.
    auto write = [values](QSqlDatabase &sql) {
        Sql::exec(sql, QStringLiteral("DELETE FROM items WHERE folder_id = ?"), values);
        Sql::exec(sql, QStringLiteral("DELETE FROM folders WHERE id = ?"), values);
    };
    return BookmarkRows::run(std::move(write));
}

QCoro::Task<void> Folder::toggleExpand() const
{
    // Taken from the record, so calling this twice on the same closed folder writes 1 both times;
    // a reloaded record is needed to close it again.
    const QVariantList values{isExpanded ? 0 : 1, id};
    auto write = [values](QSqlDatabase &sql) {
        Sql::exec(sql, QStringLiteral("UPDATE folders SET is_expanded = ? WHERE id = ?"), values);
    };
    return BookmarkRows::run(std::move(write));
}

// Passes the id alone, by value, so the running toggle does not depend on this record.
QCoro::Task<void> Folder::toggleItem(qint64 postId) const { return toggle(id, postId); }

QCoro::Task<bool> Folder::postIdContainsInFolder(qint64 folderId, qint64 postId)
{
    auto read = [folderId, postId](QSqlDatabase &sql) { return BookmarkRows::contains(sql, folderId, postId); };
    return BookmarkRows::run(std::move(read));
}

QCoro::Task<AddBookmarkData> Folder::getAllForBookmarkAdd(qint64 postId)
{
    // The listing and the checks share one job. With three folders it makes one listing and three
    // checks, and appending in list order keeps contains[i] the answer for folders[i].
    auto read = [postId](QSqlDatabase &sql) {
        AddBookmarkData data;
        data.postId = postId;
        data.folders = BookmarkRows::folders(sql, false);
        for (const Folder &folder : std::as_const(data.folders))
            data.contains.append(BookmarkRows::contains(sql, folder.id, postId));
        return data;
    };
    return BookmarkRows::run(std::move(read));
}

FolderItem FolderItem::fromMap(const Sql::Row &row, qint64 folderId)
{
    FolderItem item;
    item.id = RowReader::integer(row, QStringLiteral("id"));
    // Comes from the caller, not from the row, so the row needs no folder_id column here.
    item.folderId = folderId;
    item.postTitle = RowReader::text(row, QStringLiteral("post_title"));
    item.authorName = RowReader::text(row, QStringLiteral("author_name"));
    item.postId = RowReader::integer(row, QStringLiteral("post_id"));
    (void)RowReader::optionalInteger(row, QStringLiteral("created_at")); // checked, never used
    return item;
}

QCoro::Task<void> FolderItem::insert() const
{
    // The body has no return, so the job yields nothing, as Task<void> requires; insertFolder's
    // job above does return its id.
    auto write = [item = *this](QSqlDatabase &sql) { BookmarkRows::insertItem(sql, item); };
    return BookmarkRows::run(std::move(write));
}

QCoro::Task<void> FolderItem::remove() const
{
    // Goes by row id, unlike toggle(), which deletes by folder and post: another row holding the
    // same post would stay.
    const QVariantList values{id};
    auto write
        = [values](QSqlDatabase &sql) { Sql::exec(sql, QStringLiteral("DELETE FROM items WHERE id = ?"), values); };
    return BookmarkRows::run(std::move(write));
}
