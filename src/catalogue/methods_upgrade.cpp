#include "catalogue/methods.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "base/toast.h"
#include "storage/connection.h"
#include "storage/repo.h"
#include "storage/sql.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
struct TableKey {
    QString table;
    QString key;
};

const QList<TableKey> carriedTables = {
    {QStringLiteral("posts"), QStringLiteral("ID")},
    {QStringLiteral("users"), QStringLiteral("ID")},
    {QStringLiteral("postmeta"), QStringLiteral("post_ID")},
};

// Counts rows for the progress notices, which come at every hundredth row of all tables.
class Progress {
public:
    void step()
    {
        if (++m_rows % 100 == 0) {
            Toast::show(QCoreApplication::translate("Methods", "Upgrading database!"));
            qCDebug(lcCatalogue).noquote() << QStringLiteral("databaseUpgrade, completed: %1").arg(m_rows);
        }
    }

private:
    qint64 m_rows = 0;
};

void carryOverTable(QSqlDatabase &oldDb, QSqlDatabase &newDb, const TableKey &t, Progress &progress)
{
    // The old rows are read one at a time; the column names are read once.
    QSqlQuery rows = Sql::prepare(oldDb, QStringLiteral("SELECT * FROM ") + Sql::quoted(t.table));
    rows.setForwardOnly(true);
    Sql::execute(rows);
    if (!rows.next())
        return;
    const QSqlRecord record = rows.record();
    // Only columns the new table has can be written; its own schema is the one that ships.
    // A row id that is not the key (postmeta's meta_id) is the new file's to assign: the
    // old file's ids for rows it added may already be taken there.
    const QStringList newColumns = Sql::columns(newDb, t.table);
    const QString rowId = Sql::rowIdColumn(newDb, t.table);
    QStringList quotedColumns;
    QList<int> carried;
    for (int i = 0; i < record.count(); ++i) {
        const QString c = record.fieldName(i);
        if (newColumns.contains(c) && (c == t.key || c != rowId)) {
            carried.append(i);
            quotedColumns.append(Sql::quoted(c));
        }
    }
    const int keyIndex = record.indexOf(t.key);

    QSqlQuery count = Sql::prepare(
        newDb, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(Sql::quoted(t.table), Sql::quoted(t.key)));
    count.setForwardOnly(true);
    QSqlQuery insert = Sql::prepare(newDb,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Sql::quoted(t.table), quotedColumns.join(u", "),
                QStringList(carried.size(), QStringLiteral("?")).join(u", ")));
    do {
        progress.step();
        const QVariant key = keyIndex < 0 ? QVariant() : rows.value(keyIndex);
        count.bindValue(0, key);
        Sql::execute(count);
        const bool present = count.next() && count.value(0).toLongLong() > 0;
        count.finish();
        if (present)
            continue;
        for (int i = 0; i < carried.size(); ++i)
            insert.bindValue(i, rows.value(carried[i]));
        Sql::execute(insert);
        if (insert.numRowsAffected() < 1)
            qCWarning(lcCatalogue).noquote()
                << QStringLiteral("failed to insert %1 in %2 table").arg(key.toString(), t.table);
    } while (rows.next());
    if (rows.lastError().isValid())
        throw Failure(rows.lastError().text());
}

} // namespace

bool Methods::carryOverRows(QSqlDatabase &oldDb, const QString &newPath)
{
    Connection fresh(newPath); // a second connection, on this same thread, for the new file
    try {
        fresh.sql();
    } catch (...) {
        qCWarning(lcCatalogue).noquote() << QStringLiteral("Error opening database: ") + currentExceptionText();
        return false;
    }
    Toast::show(QCoreApplication::translate("Methods", "Upgrading database!"));
    Progress progress;
    // What was carried over before a failure stays.
    Sql::inTransactionKeepingWritten(fresh.sql(), [&] {
        for (const TableKey &t : carriedTables)
            carryOverTable(oldDb, fresh.sql(), t, progress);
    });
    Toast::show(QCoreApplication::translate("Methods", "Database upgrade completed!"));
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
