#pragma once

#include "model/author.h"
#include "model/post.h"

#include <optional>

#include <QCoroTask>
#include <QSqlDatabase>
#include <QString>

// The queries and writes of the content database.
class Methods {
public:
    // The writer with this id; Author::unknown(id) when no row of `users` has it.
    [[nodiscard]] static QCoro::Task<Author> getAuthor(qint64 id);

    // The item of this type with this slug, or absent.
    [[nodiscard]] static QCoro::Task<std::optional<Post>> getSingle(QString postType, QString postName);
    // The item with this id, or absent.
    [[nodiscard]] static QCoro::Task<std::optional<Post>> getSingleByID(qint64 id);

    // Carries into the database at `newPath` every row of posts, users and postmeta that the
    // database at `oldPath` has and the new one lacks. False when either cannot be opened.
    static QCoro::Task<bool> upgradeDatabase(QString oldPath, QString newPath);
    // The same, run on the old database's own thread with its connection.
    static bool carryOverRows(QSqlDatabase &oldDb, const QString &newPath);
};
