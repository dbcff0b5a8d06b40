/*
 * Fetches the bookmark folders and one post's membership data through coroutines and keeps the
 * last good result for the interface to read. The plain void methods start these coroutines with
 * detach() and return at once. A change does not edit the cached data: it starts fresh loads,
 * which replace the members and then emit. Because the provider can be destroyed during an await,
 * each coroutine holds a QPointer to itself and tests it before touching a member again.
 */
#include "provider/bookmark_provider.h"

#include "base/detach.h"
#include "base/qml_singleton.h"

#include <QPointer>

BookmarkProvider::BookmarkProvider(QObject *parent) : QObject(parent)
{
    detach(load(), QStringLiteral("loading the bookmark folders"));
}

BookmarkProvider *BookmarkProvider::instance()
{
    static BookmarkProvider *provider = new BookmarkProvider;
    return provider;
}

BookmarkProvider *BookmarkProvider::createForTesting(QObject *parent) { return new BookmarkProvider(parent); }

void BookmarkProvider::setLoadError(const QString &error)
{
    // An equal text is dropped, so load() can clear the error every time without a signal when
    // there was none.
    if (error == m_loadError)
        return;
    m_loadError = error;
    Q_EMIT loadErrorChanged();
}

QCoro::Task<void> BookmarkProvider::load()
{
    QPointer<BookmarkProvider> self(this);
    setLoadError({});
    QList<Folder> folders;
    std::exception_ptr failure;
    try {
        folders = co_await Folder::getAll();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The screens say why instead of waiting for ever, and offer to load again.
        if (self)
            setLoadError(exceptionText(failure));
        // Rethrown even when the provider is gone, so whoever awaits the task still learns of the
        // failure.
        std::rethrow_exception(failure);
    }
    if (!self)
        co_return;
    m_folders = std::move(folders);
    // Starts true and is cleared here alone, so it means that no listing has arrived yet; a reload
    // leaves it false and the old folders stay readable meanwhile.
    m_isLoading = false;
    Q_EMIT foldersChanged();
    Q_EMIT changed();
}

QCoro::Task<void> BookmarkProvider::loadAddBookmarkData(qint64 postId)
{
    QPointer<BookmarkProvider> self(this);
    AddBookmarkData data;
    std::exception_ptr failure;
    try {
        data = co_await Folder::getAllForBookmarkAdd(postId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self)
            Q_EMIT addBookmarkDataFailed(postId, exceptionText(failure));
        std::rethrow_exception(failure);
    }
    if (!self)
        co_return;
    m_addBookmarkData = std::move(data);
    Q_EMIT addBookmarkDataChanged();
    Q_EMIT changed();
}

// The folder is taken by value because the coroutine outlives the call that passed it. A failed
// change leaves at the await, before either reload starts.
QCoro::Task<void> BookmarkProvider::toggleItem(Folder folder, qint64 postId)
{
    QPointer<BookmarkProvider> self(this);
    co_await folder.toggleItem(postId);
    if (!self)
        co_return;
    // Both loads are started and not awaited, so this task can finish before them and they may
    // finish in either order.
    detach(loadAddBookmarkData(postId), QStringLiteral("loading the folders of a post"));
    detach(load(), QStringLiteral("loading the bookmark folders"));
}

QCoro::Task<void> BookmarkProvider::insertDemoFolders(std::optional<qint64> postId)
{
    QPointer<BookmarkProvider> self(this);
    try {
        co_await Folder::insertDemoFolders();
    } catch (...) {
        // The waiting dialog closes and says so; the failure itself is printed by the caller.
        if (self)
            Q_EMIT demoFoldersFailed();
        throw;
    }
    if (!self)
        co_return;
    if (postId)
        detach(loadAddBookmarkData(*postId), QStringLiteral("loading the folders of a post"));
    detach(load(), QStringLiteral("loading the bookmark folders"));
    // Tells that the insert succeeded, not that the new listing is there; foldersChanged() tells
    // that.
    Q_EMIT demoFoldersInserted();
}

void BookmarkProvider::reload() { detach(load(), QStringLiteral("loading the bookmark folders")); }

void BookmarkProvider::requestAddBookmarkData(qint64 postId)
{
    detach(loadAddBookmarkData(postId), QStringLiteral("loading the folders of a post"));
}

void BookmarkProvider::toggle(const Folder &folder, qint64 postId)
{
    detach(toggleItem(folder, postId), QStringLiteral("changing a folder"));
}

void BookmarkProvider::insertDemo(qint64 postId)
{
    // Zero counts as a post: 0 reloads the membership of post 0, while -1 becomes nullopt and only
    // the listing is reloaded.
    const std::optional<qint64> post = postId >= 0 ? std::optional<qint64>(postId) : std::nullopt;
    detach(insertDemoFolders(post), QStringLiteral("inserting the demo folders"));
}
