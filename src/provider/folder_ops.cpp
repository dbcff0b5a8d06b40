/*
 * Carries out folder and item changes as coroutines that await the store and then start a reload
 * of the provider. The invokable forms pass such a task through run() to complete(), which calls
 * the script callback or reports the exception. Import and export can also end without an
 * exception and without a result, so they wrap their task in a lambda that decides itself whether
 * to call back. After each await a QPointer tells whether this object still exists.
 */
#include "provider/folder_ops.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/toast.h"

FolderOps::FolderOps(QObject *parent) : QObject(parent) { }

// The QPointer turns null when a provider set earlier is destroyed, and the shared one takes over
// again.
BookmarkProvider *FolderOps::provider() const { return m_provider ? m_provider.data() : BookmarkProvider::instance(); }

void FolderOps::reload() { provider()->reload(); }

QCoro::Task<void> FolderOps::toggleExpandAsync(Folder folder)
{
    QPointer<FolderOps> self(this);
    co_await folder.toggleExpand();
    // Skipped when this object went away during the await; the stored change stands all the same.
    if (self)
        reload();
}

QCoro::Task<void> FolderOps::removeItemAsync(FolderItem item)
{
    QPointer<FolderOps> self(this);
    co_await item.remove();
    if (self)
        reload();
}

QCoro::Task<void> FolderOps::removeFoldersAsync(QList<Folder> folders)
{
    QPointer<FolderOps> self(this);
    // The next removal starts after the previous one has finished; as_const keeps the loop from
    // detaching the shared list.
    for (const Folder &folder : std::as_const(folders))
        co_await folder.remove();
    if (self)
        reload();
}

QCoro::Task<qint64> FolderOps::insertAsync(QString name, QColor color)
{
    QPointer<FolderOps> self(this);
    Folder folder;
    folder.name = name;
    folder.color = color;
    folder.isExpanded = true;
    const qint64 id = co_await folder.insert();
    if (self)
        reload();
    // The id is returned even if this object is gone, since the folder has been stored by then.
    co_return id;
}

QCoro::Task<void> FolderOps::updateAsync(Folder folder, QString name, QColor color)
{
    QPointer<FolderOps> self(this);
    co_await folder.update(name, color);
    if (self)
        reload();
}

QCoro::Task<bool> FolderOps::importAsync(QString text)
{
    QPointer<FolderOps> self(this);
    const bool imported = co_await Folder::importFolders(text);
    // A text refused half-way keeps the folders stored before the fault; the listing shows them.
    if (self)
        reload();
    co_return imported;
}

QCoro::Task<std::optional<QString>> FolderOps::exportAsync(QList<qint64> folderIds)
{
    if (folderIds.isEmpty()) {
        Toast::showError(tr("Please select at least one folder to export!"));
        co_return std::nullopt;
    }
    QList<Folder> folders;
    // A read failure ends here as an absent result. For exportFolders() this means that run() sees
    // a normal end: the toast appears, but failed() is not emitted and the callback is not called.
    try {
        folders = co_await Folder::getAll(true, folderIds);
    } catch (...) {
        // Nothing has changed; the tick button tries again.
        const QString why = currentExceptionText();
        logFailure(lcProvider(), why, u"reading the folders to export");
        Toast::showError(tr("Could not read the bookmarks: %1").arg(why));
        co_return std::nullopt;
    }
    // Ids were given, but no folder came back for them.
    if (folders.isEmpty()) {
        Toast::showError(tr("আপনার কোন ফোল্ডার নেই এক্সপোর্ট করার!"));
        co_return std::nullopt;
    }
    co_return Folder::getFoldersToExportJson(folders);
}

QList<qint64> FolderOps::idsOf(const QVariantList &values)
{
    QList<qint64> ids;
    for (const QVariant &value : values) {
        bool ok = false;
        // The conversion decides what counts as a number: [3, "x", 5] gives [3, 5].
        const qint64 id = value.toLongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

void FolderOps::reportFailure(const QString &what)
{
    logFailure(lcProvider(), what);
    Toast::showError(tr("Could not change the bookmarks!"));
    Q_EMIT failed(what);
}

QCoro::Task<void> FolderOps::complete(QCoro::Task<void> task, QJSValue done, QString what)
{
    QPointer<FolderOps> self(this);
    try {
        // The task, callback and text are parameters by value, so they live in the coroutine frame
        // until this await ends.
        co_await task;
    } catch (...) {
        // Must stay inside the handler, because reportFailure() prints the exception being
        // handled. The exception stops here, so detach() sees a task that ended normally.
        if (self)
            reportFailure(what);
        co_return;
    }
    // A default QJSValue is undefined and not callable, so leaving out the callback is fine.
    if (self && done.isCallable())
        done.call();
}

void FolderOps::run(QCoro::Task<void> task, const QString &what, QJSValue done)
{
    detach(complete(std::move(task), std::move(done), what), what);
}

void FolderOps::toggleExpand(const Folder &folder, const QJSValue &done)
{
    run(toggleExpandAsync(folder), QStringLiteral("opening or closing a folder"), done);
}

void FolderOps::removeItem(const FolderItem &item, const QJSValue &done)
{
    run(removeItemAsync(item), QStringLiteral("removing an item from a folder"), done);
}

void FolderOps::importText(const QString &text, const QJSValue &done)
{
    // The lambda captures nothing: it is destroyed when importText() returns, and captures would
    // go with it while the coroutine is still suspended. Parameters are copied into the coroutine
    // frame instead.
    auto import = [](FolderOps *ops, QString text, QJSValue done) -> QCoro::Task<void> {
        QPointer<FolderOps> self(ops);
        const bool imported = co_await ops->importAsync(text);
        if (self && imported && done.isCallable())
            done.call();
    };
    // The callback is not handed to run(), which would call it after a refused text as well and a
    // second time after a good one.
    run(import(this, text, done), QStringLiteral("importing folders"));
}

void FolderOps::exportFolders(const QVariantList &folderIds, const QJSValue &done)
{
    auto exportText = [](FolderOps *ops, QList<qint64> ids, QJSValue done) -> QCoro::Task<void> {
        QPointer<FolderOps> self(ops);
        const std::optional<QString> text = co_await ops->exportAsync(ids);
        if (self && text && done.isCallable())
            done.call({QJSValue(*text)});
    };
    // As with the import, the callback stays with the lambda, here also because it needs the text
    // as its argument.
    run(exportText(this, idsOf(folderIds), done), QStringLiteral("exporting folders"));
}
