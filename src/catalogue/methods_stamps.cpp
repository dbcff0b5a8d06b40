/*
 * Reads the id and modification stamp of the whole posts table with one query in one job and
 * returns them as a hash. A null stamp becomes an empty string, and an empty table gives an empty
 * hash.
 */
#include "catalogue/methods.h"

#include "storage/repo.h"
#include "storage/sql.h"

#include <QHash>
#include <QSqlQuery>

QCoro::Task<QHash<qint64, QString>> Methods::localStamps()
{
    Database *db = co_await Repo::dbMain();
    auto read = [](QSqlDatabase &sql) {
        QHash<qint64, QString> stamps;
        QSqlQuery query = Sql::prepare(sql, QStringLiteral("SELECT ID, post_modified FROM posts"));
        Sql::execute(query);
        while (query.next())
            stamps.insert(query.value(0).toLongLong(), query.value(1).toString());
        return stamps;
    };
    const QHash<qint64, QString> stamps = co_await db->run(std::move(read));
    co_return stamps;
}
