/*
 * Turns a list of post ids into a stored bookmark folder. Posts are looked up one by one and
 * gathered in memory, so no transaction stays open during the look-ups. A single job then inserts
 * the folder, gives its new id to the gathered items and inserts them.
 */
#include "bookmarks/bookmark_posts.h"

#include "bookmarks/bookmark_rows.h"
#include "catalogue/methods.h"
#include "storage/sql.h"

#include <QSet>
#include <exception>

namespace BookmarkPosts {
FolderItem itemOf(qint64 folderId, const Post &post)
{
    FolderItem item;
    item.folderId = folderId;
    item.postTitle = post.postTitle;
    item.authorName = post.author.displayName;
    item.postId = post.ID;
    return item;
}

QCoro::Task<qint64> storeFolder(Folder folder, QList<qint64> postIds)
{
    QList<FolderItem> found; // folder id filled in once the folder has one
    std::exception_ptr failure;
    try {
        QSet<qint64> seen;
        for (const qint64 postId : std::as_const(postIds)) {
            if (seen.contains(postId))
                continue; // would be skipped on insert anyway; spares a look-up
            seen.insert(postId);
            const std::optional<Post> post = co_await Methods::getSingleByID(postId);
            if (post)
                found.append(itemOf(-1, *post));
        }
    } catch (...) {
        // A handler cannot contain co_await, so the exception is kept here and thrown again once
        // the write below has finished.
        failure = std::current_exception();
    }

    auto write = [folder, found](QSqlDatabase &sql) {
        Sql::Transaction transaction(sql);
        const qint64 folderId = BookmarkRows::insertFolder(sql, folder);
        // The lambda is not mutable, which makes its captured list const; each item is copied so
        // that it can take the id.
        for (FolderItem item : found) {
            item.folderId = folderId;
            BookmarkRows::insertItem(sql, item);
        }
        transaction.commit();
        return folderId;
    };
    const qint64 folderId = co_await BookmarkRows::run(std::move(write));
    if (failure)
        std::rethrow_exception(failure);
    co_return folderId;
}
} // namespace BookmarkPosts
