#pragma once

#include "bookmarks/bookmark.h"
#include "catalogue/post.h"

// Filling folders with posts of the content database (demo folders, imports).
namespace BookmarkPosts {
// The item that bookmarks `post` in folder `folderId`: a snapshot of its title and writer.
[[nodiscard]] FolderItem itemOf(qint64 folderId, const Post &post);

// Stores `folder` as a new folder with an item for each of `postIds` that the content
// database has, in the given order (a post listed twice is added once); yields the folder's id.
// The posts are looked up first and everything is written in one transaction. When a look-up
// fails, the folder and the items found so far are still written before the failure goes on,
// as if they had been written one by one.
[[nodiscard]] QCoro::Task<qint64> storeFolder(Folder folder, QList<qint64> postIds);
} // namespace BookmarkPosts
