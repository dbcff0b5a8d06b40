#pragma once

#include "base/qml_singleton.h"

#include "bookmarks/bookmark.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The one shared bookmark state: the folder listing and, for the post last asked about, which
// folders hold it. Every change of the bookmarks is followed by a reload, which notifies: the
// listing and the membership each through their own signal, then changed() for both.
class BookmarkProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY foldersChanged)
    // Why the last listing could not be had; empty while one loads or after one succeeded.
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)
    Q_PROPERTY(QList<Folder> folders READ folders NOTIFY foldersChanged)
    Q_PROPERTY(bool hasAddBookmarkData READ hasAddBookmarkData NOTIFY addBookmarkDataChanged)
    Q_PROPERTY(AddBookmarkData addBookmarkData READ addBookmarkDataOrEmpty NOTIFY addBookmarkDataChanged)
public:
    // The one provider of the run, created on first use; its first load starts then.
    [[nodiscard]] static BookmarkProvider *instance();
    VELMORA_QML_SINGLETON_CREATE(BookmarkProvider)
    // A fresh provider (tests only); it starts loading like the shared one.
    [[nodiscard]] static BookmarkProvider *createForTesting(QObject *parent);

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const QString &loadError() const { return m_loadError; }
    [[nodiscard]] const QList<Folder> &folders() const { return m_folders; }
    [[nodiscard]] const std::optional<AddBookmarkData> &addBookmarkData() const { return m_addBookmarkData; }
    [[nodiscard]] bool hasAddBookmarkData() const { return m_addBookmarkData.has_value(); }
    [[nodiscard]] AddBookmarkData addBookmarkDataOrEmpty() const
    {
        return m_addBookmarkData.value_or(AddBookmarkData());
    }

    // The folder listing (opened folders with their items); a failed load changes nothing but
    // loadError, and passes on.
    QCoro::Task<void> load();
    // Folders and membership flags for one post; a failure is announced by
    // addBookmarkDataFailed() and passes on.
    QCoro::Task<void> loadAddBookmarkData(qint64 postId);
    // The sheet's tap: puts the post into the folder or takes it out, then reloads both.
    QCoro::Task<void> toggleItem(Folder folder, qint64 postId);
    // Inserts the three demo folders, then reloads (the membership too when a post is given).
    QCoro::Task<void> insertDemoFolders(std::optional<qint64> postId);

    // The same for the interface, which never waits.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void requestAddBookmarkData(qint64 postId);
    Q_INVOKABLE void toggle(const Folder &folder, qint64 postId);
    // postId < 0: no post. demoFoldersInserted() follows a successful insert,
    // demoFoldersFailed() a failed one.
    Q_INVOKABLE void insertDemo(qint64 postId);

Q_SIGNALS:
    void changed();
    void foldersChanged();
    void addBookmarkDataChanged();
    void loadErrorChanged();
    void addBookmarkDataFailed(qint64 postId, const QString &why);
    void demoFoldersInserted();
    void demoFoldersFailed();

private:
    explicit BookmarkProvider(QObject *parent = nullptr);
    void setLoadError(const QString &error);

    bool m_isLoading = true;
    QString m_loadError;
    QList<Folder> m_folders;
    std::optional<AddBookmarkData> m_addBookmarkData;
};
