#include "helper/methods_db.h"

#include "helper/detach.h"
#include "helper/failure.h"
#include "helper/toast.h"
#include "repo/connection.h"
#include "repo/repo.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {
void say(const QString &line) { QTextStream(stdout) << line << Qt::endl; }

struct TableKey {
    QString table;
    QString key;
};

const QList<TableKey> carriedTables = {
    {QStringLiteral("posts"), QStringLiteral("ID")},
    {QStringLiteral("users"), QStringLiteral("ID")},
    {QStringLiteral("postmeta"), QStringLiteral("post_ID")},
};

QSqlQuery prepared(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.prepare(statement))
        throw Failure(query.lastError().text());
    return query;
}

void execOrThrow(QSqlQuery &query)
{
    if (!query.exec())
        throw Failure(query.lastError().text());
}

// Counts rows for the progress notices, which come at every hundredth row of all tables.
class Progress {
public:
    void step()
    {
        if (++m_rows % 100 == 0) {
            Toast::show(QStringLiteral("Upgrading database!"));
            say(QStringLiteral("databaseUpgrade, completed: %1").arg(m_rows));
        }
    }

private:
    qint64 m_rows = 0;
};

void carryOverTable(QSqlDatabase &oldDb, QSqlDatabase &newDb, const TableKey &t, Progress &progress)
{
    const QList<Sql::Row> rows = Sql::select(oldDb, QStringLiteral("SELECT * FROM ") + Sql::quoted(t.table));
    if (rows.isEmpty())
        return;
    // Only columns the new table has can be written; its own schema is the one that ships.
    // A row id that is not the key (postmeta's meta_id) is the new file's to assign: the
    // old file's ids for rows it added may already be taken there.
    const QStringList newColumns = Sql::columns(newDb, t.table);
    const QString rowId = Sql::rowIdColumn(newDb, t.table);
    QStringList columns;
    for (const QString &c : rows.first().keys())
        if (newColumns.contains(c) && (c == t.key || c != rowId))
            columns.append(c);

    QSqlQuery count = prepared(newDb, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                          .arg(Sql::quoted(t.table), Sql::quoted(t.key)));
    QStringList quotedColumns;
    for (const QString &c : columns)
        quotedColumns.append(Sql::quoted(c));
    QSqlQuery insert = prepared(newDb, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(Sql::quoted(t.table), quotedColumns.join(u", "),
                                                QStringList(columns.size(), QStringLiteral("?")).join(u", ")));
    for (const Sql::Row &row : rows) {
        progress.step();
        const QVariant key = row.value(t.key);
        count.addBindValue(key);
        execOrThrow(count);
        const bool present = count.next() && count.value(0).toLongLong() > 0;
        count.finish();
        if (present)
            continue;
        for (const QString &c : columns)
            insert.addBindValue(row.value(c));
        execOrThrow(insert);
        if (insert.numRowsAffected() < 1)
            say(QStringLiteral("failed to insert %1 in %2 table").arg(key.toString(), t.table));
    }
}

} // namespace

bool Methods::carryOverRows(QSqlDatabase &oldDb, const QString &newPath)
{
    Connection fresh(newPath); // a second connection, on this same thread, for the new file
    try {
        fresh.sql();
    } catch (...) {
        say(QStringLiteral("Error opening database: ") + currentExceptionText());
        return false;
    }
    Toast::show(QStringLiteral("Upgrading database!"));
    Progress progress;
    Sql::Transaction transaction(fresh.sql());
    try {
        for (const TableKey &t : carriedTables)
            carryOverTable(oldDb, fresh.sql(), t, progress);
    } catch (...) {
        transaction.commit(); // what was carried over before the failure stays
        throw;
    }
    transaction.commit();
    Toast::show(QStringLiteral("Database upgrade completed!"));
    return true;
}

QCoro::Task<bool> Methods::upgradeDatabase(QString oldPath, QString newPath)
{
    Database *old = co_await Repo::getDBFromPath(oldPath);
    if (!old)
        co_return false;
    auto carryOver = [newPath](QSqlDatabase &oldDb) { return carryOverRows(oldDb, newPath); };
    const bool carried = co_await old->run(std::move(carryOver));
    co_return carried;
}
