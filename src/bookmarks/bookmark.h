#pragma once

#include "storage/sql_row.h"

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The bookmark store: named, coloured folders of content items in the bookmark database.
// Records are snapshots; an operation that changes a row leaves the record it was called on
// as it was, and callers reload. Newest first everywhere means descending id, since ids only grow.
//
// The member operations copy the record before their first wait, so a record that goes away
// while the operation runs does no harm.

// One bookmarked item, a row of `items`. Title and writer are copied when it is bookmarked.
struct FolderItem {
    Q_GADGET
    QML_VALUE_TYPE(folderItem)
    QML_UNCREATABLE("Folder items come from the bookmark database")
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 folderId MEMBER folderId CONSTANT)
    Q_PROPERTY(QString postTitle MEMBER postTitle CONSTANT)
    Q_PROPERTY(QString authorName MEMBER authorName CONSTANT)
    Q_PROPERTY(qint64 postId MEMBER postId CONSTANT)
public:
    static inline const QString table = QStringLiteral("items");

    qint64 id = -1; // -1 until stored
    qint64 folderId = -1;
    QString postTitle;
    QString authorName;
    qint64 postId = 0;

    // A Failure when a column has the wrong type.
    [[nodiscard]] static FolderItem fromMap(const Sql::Row &row, qint64 folderId);
    // Stores the item unless its folder already holds the post (then nothing happens).
    [[nodiscard]] QCoro::Task<void> insert() const;
    // The store's "delete": removes this item's row.
    [[nodiscard]] QCoro::Task<void> remove() const;

    friend bool operator==(const FolderItem &, const FolderItem &) = default;
};

struct AddBookmarkData;

// One folder, a row of `folders`, with its items when they were loaded.
struct Folder {
    Q_GADGET
    QML_VALUE_TYPE(folder)
    QML_UNCREATABLE("Folders come from the bookmark database")
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool isExpanded MEMBER isExpanded CONSTANT)
    Q_PROPERTY(QList<FolderItem> items MEMBER items CONSTANT)
public:
    static inline const QString table = QStringLiteral("folders");

    qint64 id = -1; // -1 until stored
    QString name;
    QColor color;
    bool isExpanded = false;
    QList<FolderItem> items; // newest first; empty when not loaded

    // Every folder, or those of `specificIds` (in any order), newest first. Items are loaded
    // for every folder (forceGetItems true), for none (false), or for the opened ones (absent).
    [[nodiscard]] static QCoro::Task<QList<Folder>> getAll(
        std::optional<bool> forceGetItems = std::nullopt, QList<qint64> specificIds = {});
    [[nodiscard]] static QCoro::Task<Folder> fromMap(Sql::Row row, std::optional<bool> forceGetItems = std::nullopt);
    [[nodiscard]] static QCoro::Task<QList<FolderItem>> _getItemsOf(qint64 folderId);

    // Stores a new folder and yields its id. A name that an existing folder has exactly gets
    // " (another)" appended (once, without a second look-up).
    [[nodiscard]] QCoro::Task<qint64> insert() const;
    // New name and colour for this folder's row; no name-clash check.
    [[nodiscard]] QCoro::Task<void> update(QString newName, QColor newColor) const;
    // The store's "delete": this folder's items, then the folder.
    [[nodiscard]] QCoro::Task<void> remove() const;
    // Stores the negation of this record's isExpanded (not of the stored value).
    [[nodiscard]] QCoro::Task<void> toggleExpand() const;
    // Removes the post from this folder when it is there; else adds it, when the content
    // database has it.
    [[nodiscard]] QCoro::Task<void> toggleItem(qint64 postId) const;

    [[nodiscard]] static QCoro::Task<bool> postIdContainsInFolder(qint64 folderId, qint64 postId);
    // Every folder (without items) and whether each holds the post.
    [[nodiscard]] static QCoro::Task<AddBookmarkData> getAllForBookmarkAdd(qint64 postId);

    // Three ready-made folders for a first look at bookmarks; posts missing from the content
    // database are left out.
    static QCoro::Task<void> insertDemoFolders();
    static QCoro::Task<void> _insertDemoFolder(
        QString folderName, QColor folderColor, bool expanded, QList<qint64> postIds);

    // The export text: a compact JSON array of {"name","color_hex","items"} in the given order.
    [[nodiscard]] static QString getFoldersToExportJson(const QList<Folder> &folders);
    // Adds every folder of an export text as a new, closed folder. False (with a toast saying
    // why) when the text is refused; folders added before a malformed element stay.
    [[nodiscard]] static QCoro::Task<bool> importFolders(QString text);

    friend bool operator==(const Folder &, const Folder &) = default;
};

// What the add-to-folder panel needs for one post: every folder, newest first, and for each
// whether it already holds the post.
struct AddBookmarkData {
    Q_GADGET
    QML_VALUE_TYPE(addBookmarkData)
    QML_UNCREATABLE("Built by Folder.getAllForBookmarkAdd")
    Q_PROPERTY(QList<Folder> folders MEMBER folders CONSTANT)
    Q_PROPERTY(QList<bool> contains MEMBER contains CONSTANT)
    Q_PROPERTY(qint64 postId MEMBER postId CONSTANT)
public:
    QList<Folder> folders;
    QList<bool> contains; // same length and order as folders
    qint64 postId = 0; // the post the flags speak of

    friend bool operator==(const AddBookmarkData &, const AddBookmarkData &) = default;
};
