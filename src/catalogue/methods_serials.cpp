/*
 * Renumbers items type by type in one job and one transaction. updatePostSerials gathers the
 * types, and renumber reads the ids of each by date and writes serials that start at 1 for every
 * type, reusing three prepared statements throughout.
 */
#include "catalogue/methods.h"

#include "base/failure.h"
#include "catalogue/bengali_digits.h"
#include "constants/post_types.h"
#include "constants/site.h"
#include "storage/repo.h"
#include "storage/sql.h"

#include <QSqlError>

namespace {
void renumber(QSqlDatabase &sql, const QStringList &types)
{
    QSqlQuery ids
        = Sql::prepare(sql, QStringLiteral("SELECT ID FROM posts WHERE post_type = ? ORDER BY post_date ASC"));
    QSqlQuery setSerial = Sql::prepare(sql, QStringLiteral("UPDATE posts SET post_serial = ? WHERE ID = ?"));
    QSqlQuery setSerialAndName = Sql::prepare(
        sql, QStringLiteral("UPDATE posts SET post_serial = ?, post_title = ?, post_name = ? WHERE ID = ?"));
    for (const QString &type : types) {
        ids.bindValue(0, type);
        Sql::execute(ids);
        // The ids are copied out and the query finished before the updates begin, so no read of
        // posts is open while its rows change.
        QVariantList rows;
        while (ids.next())
            rows.append(ids.value(0));
        ids.finish();
        // A type that PostTypes does not know gets a serial only; its titles and slugs stay
        // untouched.
        const PostType *info = PostTypes::find(type);
        const bool byNumber = info && info->byNumber;
        qint64 serial = 0;
        for (const QVariant &id : rows) {
            ++serial;
            QSqlQuery &update = byNumber ? setSerialAndName : setSerial;
            // The running index puts the id in the last placeholder of either statement: position
            // 1 in the short one, 3 in the long one.
            int i = 0;
            update.bindValue(i++, serial);
            if (byNumber) {
                // Serial 12 gives the title "১২" but the slug "12", in ASCII digits.
                update.bindValue(i++, t_num(serial));
                update.bindValue(i++, QString::number(serial));
            }
            update.bindValue(i, id);
            Sql::execute(update);
        }
    }
}
} // namespace

QCoro::Task<void> Methods::updatePostSerials()
{
    Database *db = co_await Repo::dbMain();
    QStringList types;
    // Without a site configuration only the types named by number are renumbered.
    if (const auto config = Site::configs())
        types = config->showPostSerials;
    types << PostTypes::namesWhere(&PostType::byNumber);

    // What was renumbered before a failure stays.
    auto job = [types](QSqlDatabase &sql) { Sql::inTransactionKeepingWritten(sql, [&] { renumber(sql, types); }); };
    co_await db->run(std::move(job));
}
