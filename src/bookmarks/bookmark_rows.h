#pragma once

#include "bookmarks/bookmark.h"
#include "storage/repo.h"

#include <QSqlDatabase>
#include <optional>
#include <type_traits>

// The bookmark store's statements, run on the bookmark database's own thread. A check and the
// write it guards (the name look-up of a new folder, the membership test of a new item) go
// through one job, so overlapping operations cannot both pass the check. Ids are bound like
// every other value.
namespace BookmarkRows {
// Runs `job(QSqlDatabase &)` on the bookmark database's thread and yields its result.
template <typename Job> auto run(Job job) -> QCoro::Task<std::invoke_result_t<Job &, QSqlDatabase &>>
{
    Database *db = co_await Repo::dbBookmark();
    Job copy = job; // coroutine parameters are copied, never moved from
    if constexpr (std::is_void_v<std::invoke_result_t<Job &, QSqlDatabase &>>) {
        co_await db->run(std::move(copy));
    } else {
        auto result = co_await db->run(std::move(copy));
        co_return result;
    }
}

// The folders, newest first: every one, or those of `specificIds`; items as Folder::getAll says.
[[nodiscard]] QList<Folder> folders(
    QSqlDatabase &sql, std::optional<bool> forceGetItems, const QList<qint64> &specificIds = {});
// A folder row as a record without items; a Failure for a wrong column type or colour.
[[nodiscard]] Folder folderOf(const Sql::Row &row);
// The same with its items when `forceGetItems` (or, when absent, the folder's open state) asks.
[[nodiscard]] Folder folderOf(QSqlDatabase &sql, const Sql::Row &row, std::optional<bool> forceGetItems);
// Whether Folder::fromMap loads items for this folder.
[[nodiscard]] bool loadsItems(const Folder &folder, std::optional<bool> forceGetItems);
[[nodiscard]] QList<FolderItem> itemsOf(QSqlDatabase &sql, qint64 folderId);
[[nodiscard]] bool contains(QSqlDatabase &sql, qint64 folderId, qint64 postId);

// Inserts the folder (name suffixed on an exact clash) and returns its new id.
qint64 insertFolder(QSqlDatabase &sql, const Folder &folder);
// Inserts the item unless its folder already holds the post.
void insertItem(QSqlDatabase &sql, const FolderItem &item);
} // namespace BookmarkRows
