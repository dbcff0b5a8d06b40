#include "storage/repo.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "base/single_flight.h"
#include "storage/file_util.h"
#include "storage/sql.h"
#include "storage/storage_notice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <map>
#include <memory>

namespace {
std::map<QString, std::unique_ptr<Database>> s_databases; // by absolute path
Database *s_main = nullptr;
Database *s_bookmark = nullptr;
Database *s_reading = nullptr;
Database *s_marks = nullptr;
SingleFlight<Database *> s_openingMain;
SingleFlight<Database *> s_openingBookmark;
SingleFlight<Database *> s_openingReading;
SingleFlight<Database *> s_openingMarks;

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

// The one Database of a file, made on first use.
Database *databaseAt(const QString &path)
{
    static const bool closesAtExit = (qAddPostRoutine(&Repo::closeAll), true);
    static_cast<void>(closesAtExit);
    auto &slot = s_databases[QFileInfo(path).absoluteFilePath()];
    if (!slot)
        slot = std::make_unique<Database>(path);
    return slot.get();
}

// Counts closeAll() calls: a database whose opening was still under way when the databases
// were closed (a test's profile ending, the app quitting) is gone by the time the opening
// ends, so its requests fail instead of reaching freed memory.
int s_closings = 0;

Database *stillOpen(Database *db, int closingsBefore)
{
    if (closingsBefore != s_closings)
        throw Failure(QStringLiteral("the databases were closed while this one was being opened"));
    return db;
}

const QString readingTable = QStringLiteral(
    R"(CREATE TABLE IF NOT EXISTS "reading" ("post_id" INTEGER PRIMARY KEY, "first_opened" INTEGER NOT NULL, )"
    R"("last_opened" INTEGER NOT NULL, "block" INTEGER NOT NULL DEFAULT 0, "block_share" REAL NOT NULL DEFAULT 0, )"
    R"("progress" REAL NOT NULL DEFAULT 0, "finished" INTEGER NOT NULL DEFAULT 0))");

bool isBookmarkFile(const QString &path) { return QFileInfo(path).fileName() == FileUtil::BOOKMARK_DB_NAME; }
bool isReadingFile(const QString &path) { return QFileInfo(path).fileName() == FileUtil::READING_DB_NAME; }
bool isMarksFile(const QString &path) { return QFileInfo(path).fileName() == FileUtil::MARKS_DB_NAME; }

// The search index's file beside the content database, as the catalogue names it.
QString searchIndexPath(const QString &contentPath)
{
    const QFileInfo info(contentPath);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("_search.db");
}

// How the Bengali texts for the user name a file.
QString titleInBengali(const QString &path)
{
    if (isBookmarkFile(path))
        return QStringLiteral("বুকমার্কের ফাইল");
    if (isReadingFile(path))
        return QStringLiteral("পড়ার ইতিহাসের ফাইল");
    if (isMarksFile(path))
        return QStringLiteral("হাইলাইট ও নোটের ফাইল");
    if (QFileInfo(path).fileName().endsWith(QStringLiteral("_search.db")))
        return QStringLiteral("খোঁজার সূচির ফাইল");
    return QStringLiteral("কনটেন্টের ডেটাবেস");
}

// A folder where a database file should be (made by hand, or by a tool gone wrong) fails
// every open of every start: it is moved aside under a dated name, as a damaged file is, so
// that a new file can start at its place, and the user is told once. True when it was moved;
// a folder that cannot be moved is told with what to do, and false.
bool setAsideFolder(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return false;
    try {
        const QString aside = FileUtil::setAside(path);
        qCWarning(lcStorage).noquote() << QStringLiteral("A folder stood at %1; it was moved to %2").arg(path, aside);
        StorageNotice::raise(
            QStringLiteral("%1 (%2) একটি ফোল্ডার, ফাইল নয়। ফোল্ডারটি %3 নামে সরিয়ে রাখা হয়েছে, আর তার জায়গায় নতুন "
                           "ফাইল শুরু হয়েছে।")
                .arg(titleInBengali(path), path, aside));
        return true;
    } catch (...) {
        StorageNotice::raise(
            QStringLiteral("%1 (%2) একটি ফোল্ডার, ফাইল নয়, আর সেটি সরানো যায়নি: %3। ফোল্ডারটি সরিয়ে দিয়ে অ্যাপটি "
                           "আবার খুলুন।")
                .arg(titleInBengali(path), path, currentExceptionText()));
        return false;
    }
}

// The text printed and told when one of the two files cannot be opened at all; the request
// fails, and the next one tries again.
QString cannotOpen(const QString &path, const QString &reason)
{
    qCWarning(lcStorage).noquote() << QStringLiteral("Error opening database: ") + reason;
    QString message = QStringLiteral("%1 (%2) খোলা যায়নি (%3)। %4 ফোল্ডারে লেখার অনুমতি আর খালি জায়গা আছে কি না "
                                     "দেখে নিয়ে আবার চেষ্টা করুন।")
                          .arg(titleInBengali(path), path, reason, QFileInfo(path).absolutePath());
    StorageNotice::raise(message);
    return message;
}

// Opens the file on its own thread: why it is damaged, or nothing. Throws a Failure when it
// cannot be opened at all.
QCoro::Task<std::optional<QString>> damageOf(Database *db, bool needsTables)
{
    auto check = [needsTables](Connection &connection) { return connection.damage(needsTables); };
    const std::optional<QString> damage = co_await db->runOnConnection(std::move(check));
    co_return damage;
}

// Moves a damaged file aside (closed first, on its own thread) and tells the user where it is,
// so that a new one can be started at its place; true when it was moved. A file that cannot
// be opened at all is left where it is. A damaged file that cannot be moved fails the request.
QCoro::Task<bool> setAsideWhenDamaged(QString path, bool needsTables)
{
    if (!QFileInfo::exists(path))
        co_return false;
    if (QFileInfo(path).isDir()) {
        if (!setAsideFolder(path))
            throw Failure(QStringLiteral("%1 is a folder that could not be moved aside").arg(path));
        co_return true;
    }
    Database *db = databaseAt(path);
    std::optional<QString> damage;
    try {
        const std::optional<QString> found = co_await damageOf(db, needsTables);
        damage = found;
    } catch (...) {
        co_return false; // the open that follows reports it
    }
    if (!damage)
        co_return false;
    qCWarning(lcStorage).noquote() << QStringLiteral("Error opening database: ") + *damage;
    QString aside;
    QString failure;
    try {
        auto move = [](Connection &connection) {
            connection.close();
            return FileUtil::setAside(connection.path());
        };
        const QString movedTo = co_await db->runOnConnection(std::move(move));
        aside = movedTo;
    } catch (...) {
        failure = currentExceptionText();
    }
    if (!failure.isEmpty()) {
        const QString message = QStringLiteral("%1 (%2) নষ্ট হয়ে গেছে (%3), আর সেটি সরিয়ে রাখা যায়নি: %4। "
                                               "%5 ফোল্ডারে লেখার অনুমতি আছে কি না দেখে নিয়ে আবার চেষ্টা করুন।")
                                    .arg(titleInBengali(path), path, *damage, failure, QFileInfo(path).absolutePath());
        StorageNotice::raise(message);
        throw Failure(message);
    }
    if (isReadingFile(path))
        StorageNotice::raise(QStringLiteral("পড়ার ইতিহাসের ফাইলটি নষ্ট হয়ে গিয়েছিল। সেটি %1 নামে রাখা আছে; "
                                            "নতুন একটি ফাইল শুরু হয়েছে, তাই পড়ার জায়গা আর পড়া শেষের চিহ্ন নতুন করে "
                                            "শুরু হবে।")
                                 .arg(aside));
    else if (isMarksFile(path))
        StorageNotice::raise(QStringLiteral("হাইলাইট ও নোটের ফাইলটি নষ্ট হয়ে গিয়েছিল। সেটি %1 নামে রাখা আছে; "
                                            "নতুন একটি ফাইল শুরু হয়েছে।")
                                 .arg(aside));
    else if (isBookmarkFile(path))
        StorageNotice::raise(QStringLiteral("বুকমার্কের ফাইলটি নষ্ট হয়ে গিয়েছিল। সেটি %1 নামে রাখা আছে; নতুন "
                                            "একটি ফাইল শুরু হয়েছে। আপনার কাছে এক্সপোর্ট টেক্সট থাকলে বুকমার্ক স্ক্রিনে "
                                            "সেটি ইমপোর্ট করুন।")
                                 .arg(aside));
    else
        StorageNotice::raise(QStringLiteral("কনটেন্টের ডেটাবেসটি নষ্ট হয়ে গিয়েছিল। সেটি %1 নামে রাখা আছে; "
                                            "তার জায়গায় অ্যাপের সঙ্গে আসা কনটেন্ট ব্যবহার হবে।")
                                 .arg(aside));
    co_return true;
}

// WAL: a write never rewrites the pages a reader needs, and a process killed mid-write leaves
// the file readable with the last committed record.
QCoro::Task<void> prepareReading(Database *db)
{
    auto prepare = [](QSqlDatabase &sql) {
        Sql::selectOne(sql, QStringLiteral("PRAGMA journal_mode=WAL"));
        Sql::exec(sql, QStringLiteral("PRAGMA synchronous=NORMAL"));
        Sql::exec(sql, readingTable);
    };
    co_await db->run(prepare);
}

const QString marksTable = QStringLiteral(
    R"(CREATE TABLE IF NOT EXISTS "marks" ("id" INTEGER PRIMARY KEY, "post_id" INTEGER NOT NULL, )"
    R"("post_title" TEXT NOT NULL DEFAULT '', "colour" TEXT NOT NULL, "note" TEXT NOT NULL DEFAULT '', )"
    R"("created" INTEGER NOT NULL, "changed" INTEGER NOT NULL, "block" INTEGER NOT NULL, )"
    R"("start" INTEGER NOT NULL, "end" INTEGER NOT NULL, "quote" TEXT NOT NULL, "before" TEXT NOT NULL, )"
    R"("after" TEXT NOT NULL, "lost" INTEGER NOT NULL DEFAULT 0))");

// As the reading record, but a mark is the user's own writing: each commit is synced.
QCoro::Task<void> prepareMarks(Database *db)
{
    auto prepare = [](QSqlDatabase &sql) {
        Sql::selectOne(sql, QStringLiteral("PRAGMA journal_mode=WAL"));
        Sql::exec(sql, QStringLiteral("PRAGMA synchronous=FULL"));
        Sql::exec(sql, marksTable);
        Sql::exec(sql, QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "marks_post" ON "marks" ("post_id"))"));
    };
    co_await db->run(prepare);
}

// One of the user's own files (bookmarks, reading history): a damaged one is moved aside and a
// new one started at the same place, then `prepare` creates its tables. A store without its
// tables serves nothing: it is not kept, so that the next request creates them (once the disk
// has room, say); the failure is told and thrown.
QCoro::Task<Database *> openUserFile(QString path, QCoro::Task<void> (*prepare)(Database *))
{
    const bool setAside = co_await setAsideWhenDamaged(path, false);
    Q_UNUSED(setAside); // a new file is started at the same place either way
    Database *db = databaseAt(path);
    QString failure;
    try {
        co_await prepare(db);
    } catch (...) {
        failure = currentExceptionText();
    }
    if (!failure.isEmpty())
        throw Failure(cannotOpen(path, failure));
    co_return db;
}
} // namespace

QCoro::Task<Database *> Repo::dbMain()
{
    if (!s_main) {
        std::function<QCoro::Task<Database *>()> open = []() -> QCoro::Task<Database *> {
            const QString dir = co_await FileUtil::dirDatabases();
            const QString contentPath = dir + u'/' + FileUtil::DB_NAME;
            // A damaged file in use is kept aside first, so that the shipped one is placed anew.
            if (QFileInfo::exists(contentPath))
                co_await setAsideWhenDamaged(contentPath, true);
            QString failure;
            QString path;
            try {
                const QString placed = co_await FileUtil::getCurrentDBPath();
                path = placed;
            } catch (...) {
                failure = currentExceptionText();
            }
            if (!failure.isEmpty()) {
                // The reason says where and what to do (an unreadable shipped file, a full or
                // read-only folder).
                qCWarning(lcStorage).noquote() << QStringLiteral("Error opening database: ") + failure;
                StorageNotice::raise(failure);
                throw Failure(failure);
            }
            setAsideFolder(searchIndexPath(path)); // the index is made again at its place
            Database *db = databaseAt(path);
            std::optional<QString> damage;
            try {
                const std::optional<QString> found = co_await damageOf(db, true);
                damage = found;
            } catch (...) {
                failure = currentExceptionText();
            }
            if (!failure.isEmpty())
                throw Failure(cannotOpen(path, failure));
            if (damage) {
                // Damaged since it was looked at: kept aside, and placed anew by the next request.
                co_await setAsideWhenDamaged(path, true);
                throw Failure(QStringLiteral("কনটেন্টের ডেটাবেস নষ্ট হয়ে গিয়েছিল (%1)। আবার চেষ্টা করুন।").arg(*damage));
            }
            co_return db;
        };
        const int closings = s_closings;
        s_main = stillOpen(co_await s_openingMain.run(std::move(open)), closings);
    }
    co_return s_main;
}

QCoro::Task<Database *> Repo::dbBookmark()
{
    if (!s_bookmark) {
        std::function<QCoro::Task<Database *>()> open = []() -> QCoro::Task<Database *> {
            const QString path = co_await FileUtil::getBookmarkDBPath();
            co_return co_await openUserFile(path, &Repo::_onOpenBookmark);
        };
        const int closings = s_closings;
        s_bookmark = stillOpen(co_await s_openingBookmark.run(std::move(open)), closings);
    }
    co_return s_bookmark;
}

QCoro::Task<Database *> Repo::dbReading()
{
    if (!s_reading) {
        std::function<QCoro::Task<Database *>()> open = []() -> QCoro::Task<Database *> {
            const QString path = co_await FileUtil::getReadingDBPath();
            co_return co_await openUserFile(path, &prepareReading);
        };
        const int closings = s_closings;
        s_reading = stillOpen(co_await s_openingReading.run(std::move(open)), closings);
    }
    co_return s_reading;
}

QCoro::Task<Database *> Repo::dbMarks()
{
    if (!s_marks) {
        std::function<QCoro::Task<Database *>()> open = []() -> QCoro::Task<Database *> {
            const QString dir = co_await FileUtil::dirDatabases();
            co_return co_await openUserFile(dir + u'/' + FileUtil::MARKS_DB_NAME, &prepareMarks);
        };
        const int closings = s_closings;
        s_marks = stillOpen(co_await s_openingMarks.run(std::move(open)), closings);
    }
    co_return s_marks;
}

QCoro::Task<Database *> Repo::getDBFromPath(QString path, DatabaseKey dbKey)
{
    Database *db = databaseAt(path);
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
    qCDebug(lcStorage).noquote() << QStringLiteral("_onOpenBookmark, _versionBookmark: %1").arg(_versionBookmark);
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
    ++s_closings;
    s_main = nullptr;
    s_bookmark = nullptr;
    s_reading = nullptr;
    s_marks = nullptr;
    s_openingMain.reset();
    s_openingBookmark.reset();
    s_openingReading.reset();
    s_openingMarks.reset();
    s_databases.clear();
}
