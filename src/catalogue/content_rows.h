#pragma once

#include "catalogue/author.h"
#include "catalogue/post.h"
#include "storage/sql.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <optional>

// Reads of the content database inside one job on its thread. Statements are prepared once
// per reader and reused, and rows become records on the spot: a page with its writers is one
// job instead of one per writer. A writer is read once per job.
class ContentRows {
public:
    explicit ContentRows(QSqlDatabase &db) : m_statements(db) { }

    [[nodiscard]] QList<Sql::Row> select(const QString &statement, const QVariantList &values = {});
    [[nodiscard]] std::optional<Sql::Row> selectOne(const QString &statement, const QVariantList &values = {});
    // The first column of the first row, as an integer (0 when there is none).
    [[nodiscard]] qint64 count(const QString &statement, const QVariantList &values = {});

    // What Methods::getAuthor yields, read on this connection.
    [[nodiscard]] Author author(qint64 id);
    // What Post::fromMap yields for the row, its writer read on this connection.
    [[nodiscard]] Post post(const Sql::Row &row);
    [[nodiscard]] QList<Post> posts(const QList<Sql::Row> &rows);

private:
    // The statement, prepared once per job, run with `values`.
    QSqlQuery &run(const QString &statement, const QVariantList &values);
    // The names of the statement's result columns, read once per job.
    const QStringList &namesOf(const QString &statement, const QSqlQuery &query);

    Sql::StatementCache m_statements;
    QHash<QString, QStringList> m_names;
    // Writers already read in this job: nothing can change them between two reads of one job.
    QHash<qint64, Author> m_authors;
};
