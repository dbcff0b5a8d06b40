#pragma once

#include "bookmarks/bookmark.h"
#include "provider/bookmark_provider.h"

#include <QColor>
#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The changes of the bookmark store that the screens make, each awaited and then followed by
// a reload of the bookmark provider (started, not awaited). The tasks are for C++ callers; the
// invokable forms are for QML and call `done` once the change is stored. A failed change calls
// nothing back, so a dialog waiting for it stays open and the listing stays as it was: the
// failure is printed, toasted and announced by failed().
class FolderOps : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FolderOps(QObject *parent = nullptr);

    // The provider to reload; the shared one unless a test gives its own.
    [[nodiscard]] BookmarkProvider *provider() const;
    void setProvider(BookmarkProvider *provider) { m_provider = provider; }

    // Stores the negation of the folder's open flag.
    QCoro::Task<void> toggleExpandAsync(Folder folder);
    QCoro::Task<void> removeItemAsync(FolderItem item);
    // One after another, in the given order: each folder's items, then the folder.
    QCoro::Task<void> removeFoldersAsync(QList<Folder> folders);
    // A new folder, open; yields its id.
    QCoro::Task<qint64> insertAsync(QString name, QColor color);
    QCoro::Task<void> updateAsync(Folder folder, QString name, QColor color);
    // True when the text was imported whole (then the provider reloads); false when it was
    // refused, with a toast saying why.
    QCoro::Task<bool> importAsync(QString text);
    // The export text of the folders with these ids, newest first with every item, or absent
    // (with a toast) when none is given, none exists any more or they cannot be read.
    QCoro::Task<std::optional<QString>> exportAsync(QList<qint64> folderIds);

    Q_INVOKABLE void toggleExpand(const Folder &folder, const QJSValue &done = {});
    Q_INVOKABLE void removeItem(const FolderItem &item, const QJSValue &done = {});
    // `done` receives nothing; it is called only for a text imported whole.
    Q_INVOKABLE void importText(const QString &text, const QJSValue &done = {});
    // `done` receives the export text; ids are numbers.
    Q_INVOKABLE void exportFolders(const QVariantList &folderIds, const QJSValue &done = {});

    // Ids of a QML list of numbers, in order; anything else is left out.
    [[nodiscard]] static QList<qint64> idsOf(const QVariantList &values);
    // Runs a task nobody waits for; then calls `done`, or reports the failure.
    void run(QCoro::Task<void> task, const QString &what, QJSValue done = {});

Q_SIGNALS:
    // A change could not be stored; `what` names it for the log.
    void failed(const QString &what);

private:
    void reload();
    // Prints the failure being handled, toasts and announces it.
    void reportFailure(const QString &what);
    // Runs a task, then calls `done` (unless this object went away meanwhile); a failure is
    // reported instead.
    QCoro::Task<void> complete(QCoro::Task<void> task, QJSValue done, QString what);

    QPointer<BookmarkProvider> m_provider;
};
