/*
 * Prepares, binds and executes statements, throwing a Failure when one of these steps fails. The
 * one-shot helpers go through run(), which leaves the query before its first row, so next() must
 * succeed before rowOf() reads anything. StatementCache instead keeps prepared queries for its
 * callers to bind and execute().
 */
#include "storage/sql.h"

#include "base/failure.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Sql {
namespace {
QSqlQuery run(QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery query = prepare(db, statement);
    for (const QVariant &v : values)
        query.addBindValue(v);
    execute(query);
    return query;
}
} // namespace

QStringList fieldNames(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

Row rowOf(const QSqlQuery &query, const QStringList &names)
{
    Row row;
    // Name i belongs to value(i), so the names must come from this same query. When two columns
    // share a name, the later value replaces the earlier one.
    for (int i = 0; i < names.size(); ++i)
        row.insert(names.at(i), query.value(i));
    return row;
}

QSqlQuery &StatementCache::get(const QString &statement)
{
    auto found = m_prepared.find(statement);
    // std::map keeps its elements in place, so references handed out earlier stay valid as
    // statements are added. A prepare that throws stores nothing.
    if (found == m_prepared.end())
        found = m_prepared.emplace(statement, prepare(m_db, statement)).first;
    return found->second;
}

QList<Row> select(QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery query = run(db, statement, values);
    const QStringList names = fieldNames(query); // once per statement, not per row
    QList<Row> rows;
    while (query.next())
        rows.append(rowOf(query, names));
    return rows;
}

std::optional<Row> selectOne(QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery query = run(db, statement, values);
    if (!query.next())
        return std::nullopt;
    return rowOf(query, fieldNames(query));
}

int exec(QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    return run(db, statement, values).numRowsAffected();
}

QSqlQuery prepare(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    // Set before the statement runs; the rows can then be walked only once, from first to last.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw Failure(query.lastError().text());
    return query;
}

void execute(QSqlQuery &query)
{
    if (!query.exec())
        throw Failure(query.lastError().text());
}

QString quoted(const QString &identifier)
{
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QStringList columns(QSqlDatabase &db, const QString &table)
{
    QStringList names;
    for (const Row &row : select(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}

QString rowIdColumn(QSqlDatabase &db, const QString &table)
{
    const QList<Row> keys
        = select(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0"), {table});
    // "pk" counts from 1 within the key, so a key of two columns gives two rows and no row id. The
    // type INT does not do either: SQLite makes only INTEGER an alias of the row id.
    if (keys.size() != 1
        || keys.first().value(QStringLiteral("type")).toString().compare(u"INTEGER", Qt::CaseInsensitive) != 0)
        return {};
    return keys.first().value(QStringLiteral("name")).toString();
}

Transaction::Transaction(QSqlDatabase &db) : m_db(db) { exec(m_db, QStringLiteral("BEGIN")); }

Transaction::~Transaction()
{
    if (m_open) {
        // Runs without exec(), which throws: an exception leaving a destructor ends the program.
        QSqlQuery rollback(m_db);
        rollback.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::commit()
{
    exec(m_db, QStringLiteral("COMMIT"));
    // Reached only after COMMIT succeeded; if it throws, the destructor still rolls back.
    m_open = false;
}
} // namespace Sql
