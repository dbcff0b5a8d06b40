#include "catalogue/methods.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "catalogue/item_writes.h"
#include "storage/reading_log.h"
#include "storage/repo.h"
#include "storage/sql.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>

namespace {
// A row the table cannot take as it is; writing it again would fail the same way.
class RowRefused : public Failure {
public:
    using Failure::Failure;
    void raise() const override { throw *this; }
    [[nodiscard]] RowRefused *clone() const override { return new RowRefused(*this); }
};

// Runs a statement of a received row. A constraint, a type mismatch or an oversized value
// belongs to the row; anything else (a full disk, a broken file) to the database.
void executeRow(QSqlQuery &query)
{
    if (query.exec())
        return;
    const QSqlError error = query.lastError();
    const int primary = error.nativeErrorCode().toInt() & 0xff;
    constexpr int tooBig = 18, constraint = 19, mismatch = 20;
    if (primary == tooBig || primary == constraint || primary == mismatch)
        throw RowRefused(error.text());
    throw Failure(error.text());
}

// Writes rows received from outside. Their keys become column names, so each key is checked
// against the table's real columns and quoted; statements are prepared once per column set.
class RowWriter {
public:
    explicit RowWriter(QSqlDatabase &db) : m_db(db), m_statements(db) { }

    void write(const RowWrite &w)
    {
        check(w);
        const QVariant key = w.row.value(w.keyColumn);
        const QString table = Sql::quoted(w.table);
        QSqlQuery &count = m_statements.get(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, Sql::quoted(w.keyColumn)));
        count.bindValue(0, key);
        executeRow(count);
        const bool present = count.next() && count.value(0).toLongLong() != 0;
        count.finish();

        QStringList columns;
        for (auto it = w.row.keyBegin(); it != w.row.keyEnd(); ++it)
            columns.append(Sql::quoted(*it));
        if (present) {
            QSqlQuery &update
                = m_statements.get(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                       .arg(table, columns.join(QStringLiteral(" = ?, ")), Sql::quoted(w.keyColumn)));
            int i = 0;
            for (const QVariant &value : w.row)
                update.bindValue(i++, value);
            update.bindValue(i, key);
            executeRow(update);
            if (update.numRowsAffected() == 1)
                qCDebug(lcCatalogue).noquote() << QStringLiteral("Updated %1 of %2 table").arg(key.toString(), w.table);
        } else {
            QSqlQuery &insert = m_statements.get(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")),
                        QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
            int i = 0;
            for (const QVariant &value : w.row)
                insert.bindValue(i++, value);
            executeRow(insert);
            if (insert.numRowsAffected() > 0)
                qCDebug(lcCatalogue).noquote()
                    << QStringLiteral("inserted %1 in %2 table").arg(key.toString(), w.table);
        }
    }

private:
    // Refuses the row before anything of it is written.
    void check(const RowWrite &w)
    {
        auto known = m_columns.find(w.table);
        if (known == m_columns.end())
            known = m_columns.insert(w.table, Sql::columns(m_db, w.table));
        const QStringList &columns = *known;
        const QString refused = QStringLiteral("Refused a row for the %1 table: ").arg(w.table);
        if (columns.isEmpty())
            throw RowRefused(refused + QStringLiteral("there is no such table"));
        if (!columns.contains(w.keyColumn))
            throw RowRefused(
                refused + QStringLiteral("its key column %1 is not a column of the table").arg(w.keyColumn));
        if (!w.row.contains(w.keyColumn) || w.row.value(w.keyColumn).isNull())
            throw RowRefused(refused + QStringLiteral("it has no value for its key column %1").arg(w.keyColumn));
        QStringList unknown;
        QStringList notValues;
        for (auto it = w.row.constBegin(); it != w.row.constEnd(); ++it) {
            if (!columns.contains(it.key()))
                unknown.append(it.key());
            // A JSON object or array has no column type; bound, it would be stored as "".
            const int type = it.value().typeId();
            if (type == QMetaType::QVariantMap || type == QMetaType::QVariantList || type == QMetaType::QVariantHash)
                notValues.append(it.key());
        }
        if (!unknown.isEmpty())
            throw RowRefused(refused + QStringLiteral("unknown columns ") + unknown.join(QStringLiteral(", ")));
        if (!notValues.isEmpty())
            throw RowRefused(refused + QStringLiteral("not a single value in ") + notValues.join(QStringLiteral(", ")));
    }

    QSqlDatabase &m_db;
    QHash<QString, QStringList> m_columns;
    Sql::StatementCache m_statements;
};

// "'12', '15', '99'" -> 12, 15, 99; absent when an entry is not a (quoted) decimal integer.
std::optional<QList<qint64>> parseIds(const QString &text)
{
    static const QRegularExpression entry(QStringLiteral(R"(^\s*'?(-?[0-9]{1,18})'?\s*$)"));
    QList<qint64> ids;
    if (text.trimmed().isEmpty())
        return ids;
    for (const QString &part : text.split(u',')) {
        const QRegularExpressionMatch m = entry.match(part);
        if (!m.hasMatch())
            return std::nullopt;
        ids.append(m.captured(1).toLongLong());
    }
    return ids;
}
} // namespace

QCoro::Task<void> Methods::insertOrUpdate(QString table, QString keyColumn, Sql::Row row)
{
    const QList<RowWrite> writes{RowWrite{table, keyColumn, row}};
    co_await insertOrUpdateAll(writes);
}

QCoro::Task<void> Methods::insertOrUpdateRows(QString table, QString keyColumn, QList<Sql::Row> rows)
{
    QList<RowWrite> writes;
    writes.reserve(rows.size());
    for (const Sql::Row &row : rows)
        writes.append(RowWrite{table, keyColumn, row});
    co_await insertOrUpdateAll(writes);
}

QCoro::Task<void> Methods::insertOrUpdateAll(QList<RowWrite> writes)
{
    Database *db = co_await Repo::dbMain();
    auto job = [writes](QSqlDatabase &sql) {
        RowWriter writer(sql);
        Sql::inTransactionKeepingWritten(sql, [&] {
            for (const RowWrite &w : writes)
                writer.write(w);
        });
    };
    co_await db->run(std::move(job));
}

QCoro::Task<ItemsWritten> ItemWrites::insertOrUpdateItems(QList<ItemRows> items)
{
    Database *db = co_await Repo::dbMain();
    auto job = [items](QSqlDatabase &sql) {
        RowWriter writer(sql);
        ItemsWritten written;
        Sql::inTransactionKeepingWritten(sql, [&] {
            for (const ItemRows &item : items) {
                Sql::exec(sql, QStringLiteral("SAVEPOINT item"));
                try {
                    for (const RowWrite &w : item)
                        writer.write(w);
                } catch (const RowRefused &refused) {
                    Sql::exec(sql, QStringLiteral("ROLLBACK TO item"));
                    Sql::exec(sql, QStringLiteral("RELEASE item"));
                    const QVariant id = item.isEmpty() ? QVariant() : item.constFirst().row.value(QStringLiteral("ID"));
                    qCWarning(lcCatalogue).noquote()
                        << QStringLiteral("Skipped received item %1: %2")
                               .arg(id.typeId() == QMetaType::QVariantMap || id.typeId() == QMetaType::QVariantList
                                       ? QStringLiteral("?")
                                       : id.toString(),
                                   refused.message());
                    ++written.skipped;
                    continue;
                }
                Sql::exec(sql, QStringLiteral("RELEASE item"));
                ++written.stored;
            }
        });
        return written;
    };
    co_return co_await db->run(std::move(job));
}

QCoro::Task<void> Methods::deleteNonExistingIds(QString idsToKeep)
{
    const std::optional<QList<qint64>> ids = parseIds(idsToKeep);
    if (!ids)
        throw Failure(QStringLiteral("Not a list of item ids: ") + idsToKeep.left(80));
    // An empty list would keep nothing and so delete every item: it is taken as a fault.
    if (ids->isEmpty()) {
        qCWarning(lcCatalogue) << "An empty list of item ids to keep; nothing is deleted.";
        co_return;
    }
    // The list is written back from the parsed numbers: nothing of the text reaches the statement.
    QStringList numbers;
    numbers.reserve(ids->size());
    for (qint64 id : *ids)
        numbers.append(QString::number(id));
    const QString kept = numbers.join(QStringLiteral(", "));

    Database *db = co_await Repo::dbMain();
    auto job = [kept](QSqlDatabase &sql) {
        // Read and deleted in one job: no other write of this file runs in between.
        QList<qint64> gone;
        for (const Sql::Row &row :
            Sql::select(sql, QStringLiteral("SELECT ID FROM posts WHERE ID NOT IN (%1)").arg(kept)))
            gone.append(row.first().toLongLong());
        Sql::exec(sql, QStringLiteral("DELETE FROM posts WHERE ID NOT IN (%1)").arg(kept));
        return gone;
    };
    const QList<qint64> deleted = co_await db->run(std::move(job));
    // What the site no longer has leaves the reading history too; the log writes on its own
    // file's thread, so the content database never waits for it.
    if (!deleted.isEmpty())
        ReadingLog::instance()->forget(deleted);
    detach(updatePostSerials(), QStringLiteral("renumbering the serials"));
}

QCoro::Task<bool> Methods::isPostUpdateToDate(qint64 id, QString postModified)
{
    const std::optional<Post> post = co_await getSingleByID(id);
    co_return post && post->postModified == postModified;
}
