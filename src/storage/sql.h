#pragma once

#include "storage/sql_row.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <map>
#include <optional>

// Statement helpers for code that runs on a database's own thread. Values are always bound;
// every failure is thrown as a Failure naming the statement's error. Rows are Sql::Row
// (storage/sql_row.h).
namespace Sql {
QList<Row> select(QSqlDatabase &db, const QString &statement, const QVariantList &values = {});
std::optional<Row> selectOne(QSqlDatabase &db, const QString &statement, const QVariantList &values = {});
// Runs a statement and returns the number of rows it changed.
int exec(QSqlDatabase &db, const QString &statement, const QVariantList &values = {});

// A statement prepared for repeated use, and running it; both throw a Failure on error.
QSqlQuery prepare(QSqlDatabase &db, const QString &statement);
void execute(QSqlQuery &query);

// The names of a result's columns, read once per statement, and the current row as a map.
QStringList fieldNames(const QSqlQuery &query);
Row rowOf(const QSqlQuery &query, const QStringList &names);

// Statements prepared once per job and run again with new values.
class StatementCache {
public:
    explicit StatementCache(QSqlDatabase &db) : m_db(db) { }
    // The prepared statement, made on first use; throws a Failure when it does not prepare.
    QSqlQuery &get(const QString &statement);

private:
    QSqlDatabase &m_db;
    std::map<QString, QSqlQuery> m_prepared;
};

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

// Runs `work` in one transaction. When it fails, what it wrote before the failure is committed
// and the failure is passed on (a commit that fails then does not hide the first failure).
template <typename Work> void inTransactionKeepingWritten(QSqlDatabase &db, Work &&work)
{
    Transaction transaction(db);
    try {
        work();
    } catch (...) {
        try {
            transaction.commit();
        } catch (...) {
        }
        throw;
    }
    transaction.commit();
}
} // namespace Sql
