#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// Statement helpers for code that runs on a database's own thread. Values are always bound;
// every failure is thrown as a Failure naming the statement's error.
namespace Sql {
using Row = QVariantMap;

QList<Row> select(QSqlDatabase &db, const QString &statement, const QVariantList &values = {});
std::optional<Row> selectOne(QSqlDatabase &db, const QString &statement, const QVariantList &values = {});
// Runs a statement and returns the number of rows it changed.
int exec(QSqlDatabase &db, const QString &statement, const QVariantList &values = {});

// A statement prepared for repeated use, and running it; both throw a Failure on error.
QSqlQuery prepare(QSqlDatabase &db, const QString &statement);
void execute(QSqlQuery &query);

// A name quoted for use as an identifier ("post_title" -> "\"post_title\"").
QString quoted(const QString &identifier);
// The column names of a table, in table order; empty when the table does not exist.
QStringList columns(QSqlDatabase &db, const QString &table);
// The column that is the table's INTEGER PRIMARY KEY (SQLite's row id), or empty.
QString rowIdColumn(QSqlDatabase &db, const QString &table);

// Commits when scope ends normally via commit(); rolls back otherwise.
class Transaction {
public:
    explicit Transaction(QSqlDatabase &db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    QSqlDatabase &m_db;
    bool m_open = true;
};
} // namespace Sql
