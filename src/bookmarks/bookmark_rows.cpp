/*
 * Reads and writes the folders and items tables through a connection that the caller supplies.
 * Rows become Folder records, and a further query per folder fetches the items when the caller
 * forces it or, without a forced choice, when the folder is open. Writes look before they insert:
 * a clashing folder name is changed and a duplicate item is dropped. No transaction is opened
 * here, so a caller whose writes must succeed or fail together has to open one.
 */
#include "bookmarks/bookmark_rows.h"

#include "bookmarks/hex_color.h"
#include "storage/row_reader.h"
#include "storage/sql.h"

#include <QDateTime>

namespace BookmarkRows {
QList<Folder> folders(QSqlDatabase &sql, std::optional<bool> forceGetItems, const QList<qint64> &specificIds)
{
    // The only text built here is one "?" per id.
    QString statement = QStringLiteral("SELECT * FROM folders");
    QVariantList values;
    // An empty list means no filter, so all folders are read. Three ids give "WHERE id IN(?,?,?)",
    // with the values bound in the same order.
    if (!specificIds.isEmpty()) {
        QStringList marks;
        for (const qint64 id : specificIds) {
            marks.append(QStringLiteral("?"));
            values.append(id);
        }
        statement += QStringLiteral(" WHERE id IN(") + marks.join(u',') + u')';
    }
    statement += QStringLiteral(" ORDER BY id DESC");

    QList<Folder> result;
    for (const Sql::Row &row : Sql::select(sql, statement, values))
        result.append(folderOf(sql, row, forceGetItems));
    return result;
}

Folder folderOf(QSqlDatabase &sql, const Sql::Row &row, std::optional<bool> forceGetItems)
{
    Folder folder = folderOf(row);
    if (loadsItems(folder, forceGetItems))
        folder.items = itemsOf(sql, folder.id);
    return folder;
}

Folder folderOf(const Sql::Row &row)
{
    Folder folder;
    folder.id = RowReader::integer(row, QStringLiteral("id"));
    folder.name = RowReader::text(row, QStringLiteral("name"));
    folder.color = HexColor::fromHex(RowReader::text(row, QStringLiteral("color_hex")));
    // The number 1 means open; any other value, NULL and text included, means closed.
    const QVariant expanded = row.value(QStringLiteral("is_expanded"));
    // The type test is needed because QVariant compares numeric text with a number by value: the
    // text "1" would otherwise count as open.
    folder.isExpanded = expanded.typeId() != QMetaType::QString && expanded == QVariant(qint64(1));
    (void)RowReader::optionalInteger(row, QStringLiteral("created_at")); // checked, never used
    return folder;
}

bool loadsItems(const Folder &folder, std::optional<bool> forceGetItems)
{
    // Absent: the bookmarks screen needs the items of the opened folders only.
    return forceGetItems.value_or(folder.isExpanded);
}

// The item inserted last comes first, so ids stored oldest first are read back newest first.
QList<FolderItem> itemsOf(QSqlDatabase &sql, qint64 folderId)
{
    QList<FolderItem> items;
    const QVariantList values{folderId};
    for (const Sql::Row &row :
        Sql::select(sql, QStringLiteral("SELECT * FROM items WHERE folder_id = ? ORDER BY id DESC"), values))
        items.append(FolderItem::fromMap(row, folderId));
    return items;
}

bool contains(QSqlDatabase &sql, qint64 folderId, qint64 postId)
{
    const QVariantList values{folderId, postId};
    return Sql::selectOne(
        sql, QStringLiteral("SELECT 1 FROM items WHERE folder_id = ? AND post_id = ? LIMIT 1"), values)
        .has_value();
}

qint64 insertFolder(QSqlDatabase &sql, const Folder &folder)
{
    // "=" on text is exact and case-sensitive in SQLite, as the clash rule wants.
    const QVariantList nameValue{folder.name};
    // With "Tea" stored, a new "Tea" becomes "Tea (another)", while a new "tea" keeps its name.
    const bool clashes
        = Sql::selectOne(sql, QStringLiteral("SELECT 1 FROM folders WHERE name = ? LIMIT 1"), nameValue).has_value();
    const QString name = clashes ? folder.name + QStringLiteral(" (another)") : folder.name;
    const QVariantList values{
        name, HexColor::toHex(folder.color), folder.isExpanded ? 1 : 0, QDateTime::currentMSecsSinceEpoch()};
    Sql::exec(sql, QStringLiteral("INSERT INTO folders (name, color_hex, is_expanded, created_at) VALUES (?, ?, ?, ?)"),
        values);
    // SQLite keeps this id per connection and replaces it at the next insert, so it is read on the
    // same connection before any item is written. A SELECT without FROM yields one row, which the
    // dereference relies on.
    return Sql::selectOne(sql, QStringLiteral("SELECT last_insert_rowid()"))->first().toLongLong();
}

void insertItem(QSqlDatabase &sql, const FolderItem &item)
{
    // A duplicate leaves the stored row untouched, with its earlier title, writer and time.
    if (contains(sql, item.folderId, item.postId))
        return; // a folder holds a post at most once
    const QVariantList values{
        item.folderId, item.postTitle, item.authorName, item.postId, QDateTime::currentMSecsSinceEpoch()};
    Sql::exec(sql,
        QStringLiteral("INSERT INTO items (folder_id, post_title, author_name, post_id, created_at) "
                       "VALUES (?, ?, ?, ?, ?)"),
        values);
}
} // namespace BookmarkRows
