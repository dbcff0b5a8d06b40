#include "storage/repo.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/single_flight.h"
#include "storage/file_util.h"
#include "storage/sql.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <map>
#include <memory>

namespace {
std::map<QString, std::unique_ptr<Database>> s_databases; // by absolute path
Database *s_main = nullptr;
Database *s_bookmark = nullptr;
SingleFlight<Database *> s_openingMain;
SingleFlight<Database *> s_openingBookmark;

const QStringList bookmarkTables = {
    QStringLiteral(R"(CREATE TABLE IF NOT EXISTS "randoms" ("id" INTEGER NOT NULL UNIQUE, "post_type" TEXT NOT NULL, )"
                   R"("random" TEXT, "order_by" TEXT, PRIMARY KEY("id" AUTOINCREMENT)))"),
    QStringLiteral(
        R"(CREATE TABLE IF NOT EXISTS "folders" ("id" INTEGER NOT NULL UNIQUE, "name" TEXT, "color_hex" TEXT, )"
        R"("is_expanded" INTEGER, "created_at" INTEGER, PRIMARY KEY("id" AUTOINCREMENT)))"),
    QStringLiteral(R"(CREATE TABLE IF NOT EXISTS "items" ("id" INTEGER NOT NULL UNIQUE, "folder_id" INTEGER NOT NULL, )"
                   R"("post_title" TEXT, "author_name" TEXT, "post_id" INTEGER NOT NULL, "created_at" INTEGER, )"
                   R"(PRIMARY KEY("id" AUTOINCREMENT)))"),
};
} // namespace

QCoro::Task<Database *> Repo::dbMain()
{
    if (!s_main) {
        std::function<QCoro::Task<Database *>()> open = []() -> QCoro::Task<Database *> {
            QString path;
            try {
                path = co_await FileUtil::getCurrentDBPath();
            } catch (...) {
                const QString reason = currentExceptionText();
                qCWarning(lcStorage).noquote() << QStringLiteral("Error opening database: ") + reason;
                throw Failure(QStringLiteral("The content database could not be placed: ") + reason);
            }
            Database *db = co_await getDBFromPath(path);
            if (!db)
                throw Failure(QStringLiteral("The content database could not be opened: ") + path);
            co_return db;
        };
        s_main = co_await s_openingMain.run(std::move(open));
    }
    co_return s_main;
}

QCoro::Task<Database *> Repo::dbBookmark()
{
    if (!s_bookmark) {
        std::function<QCoro::Task<Database *>()> open = []() -> QCoro::Task<Database *> {
            const QString path = co_await FileUtil::getBookmarkDBPath();
            Database *db = co_await getDBFromPath(path, DatabaseKey::bookmark);
            if (!db)
                throw Failure(QStringLiteral("The bookmark database could not be opened: ") + path);
            co_return db;
        };
        s_bookmark = co_await s_openingBookmark.run(std::move(open));
    }
    co_return s_bookmark;
}

QCoro::Task<Database *> Repo::getDBFromPath(QString path, DatabaseKey dbKey)
{
    static const bool closesAtExit = (qAddPostRoutine(&Repo::closeAll), true);
    static_cast<void>(closesAtExit);
    auto &slot = s_databases[QFileInfo(path).absoluteFilePath()];
    if (!slot)
        slot = std::make_unique<Database>(path);
    Database *db = slot.get();
    try {
        auto probe = [](QSqlDatabase &) {}; // opening the connection is the test
        co_await db->run(probe);
    } catch (...) {
        qCWarning(lcStorage).noquote() << QStringLiteral("Error opening database: ") + currentExceptionText();
        co_return nullptr;
    }
    if (dbKey == DatabaseKey::bookmark) {
        try {
            co_await _onOpenBookmark(db);
        } catch (...) {
            // The handle is still usable for whatever tables exist.
            qCWarning(lcStorage).noquote() << QStringLiteral("Error opening database: ") + currentExceptionText();
        }
    }
    co_return db;
}

QCoro::Task<void> Repo::_onOpenBookmark(Database *db)
{
    qCInfo(lcStorage).noquote() << QStringLiteral("_onOpenBookmark, _versionBookmark: %1").arg(_versionBookmark);
    auto createTables = [](QSqlDatabase &sql) {
        for (const QString &statement : bookmarkTables)
            Sql::exec(sql, statement);
    };
    co_await db->run(createTables);
}

QCoro::Task<std::optional<qint64>> Repo::queryRowCount(
    Database *db, QString table, QString condition, QVariantList values)
{
    auto count = [table, condition, values](QSqlDatabase &sql) -> std::optional<qint64> {
        const QString statement = QStringLiteral("SELECT COUNT(*) FROM ") + Sql::quoted(table)
            + (condition.isEmpty() ? QString() : u' ' + condition);
        const auto row = Sql::selectOne(sql, statement, values);
        if (!row || row->isEmpty())
            return std::nullopt;
        bool isInteger = false;
        const qint64 rows = row->first().toLongLong(&isInteger);
        return isInteger ? std::optional(rows) : std::nullopt;
    };
    co_return co_await db->run(std::move(count));
}

QCoro::Task<std::optional<Sql::Row>> Repo::querySingle(Database *db, QString table, QString column, QVariant value)
{
    auto select = [table, column, value](QSqlDatabase &sql) {
        return Sql::selectOne(sql,
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ? LIMIT 1").arg(Sql::quoted(table), Sql::quoted(column)),
            {value});
    };
    co_return co_await db->run(std::move(select));
}

void Repo::closeAll()
{
    s_main = nullptr;
    s_bookmark = nullptr;
    s_openingMain.reset();
    s_openingBookmark.reset();
    s_databases.clear();
}
