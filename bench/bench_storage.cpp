// Storage benchmarks: each operation of the app against the same work done by raw means
// (plain file copy, the SQLite C API) in the same run. Prints times and ratios; never fails.
#include "await.h"
#include "bench_util.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/user_pref.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <unistd.h>
#include <zstd.h>

namespace {
const QString assetOnDisk = QStringLiteral(VELMORA_ASSET_DB); // the plain database
const QString packedAsset = QStringLiteral(VELMORA_ASSET_FILE); // what is installed and placed
constexpr int runs = 15;

// Points the app at a fresh, empty data directory, as on a new installation.
void freshHome(const QTemporaryDir &root, int &n)
{
    const QString home = root.filePath(QString::number(++n));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    Repo::closeAll();
    UserPref::resetForTesting();
}

void rawOpen(const QString &path, const char *statements)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-bench"));
    QTemporaryDir root;
    int n = 0;

    QTextStream(stdout) << "Content asset: " << QFileInfo(assetOnDisk).size() / 1024 << " KiB, installed as "
                        << QFileInfo(packedAsset).size() / 1024 << " KiB, median of " << runs << " runs" << Qt::endl;

    // Placing the shipped database on a new installation vs copying the same file by hand.
    // The placement makes its file durable before renaming it into place, so the durable raw
    // copy is the same work; the plain copy skips the flush to disk.
    const auto place = [] { await(FileUtil::_copyDatabase(FileUtil::ASSET_DB_NAME, FileUtil::DB_NAME)); };
    const auto prepare = [&] {
        freshHome(root, n);
        await(FileUtil::dirDatabases());
    };
    const auto plainCopy = [&] { QFile::copy(assetOnDisk, root.filePath(QStringLiteral("copy-%1.db").arg(n))); };
    const auto durableCopy = [&] {
        const QString target = root.filePath(QStringLiteral("durable-%1.db").arg(n));
        QFile::copy(assetOnDisk, target + QStringLiteral(".tmp"));
        QFile written(target + QStringLiteral(".tmp"));
        written.open(QIODevice::ReadWrite);
        fsync(written.handle());
        written.close();
        QFile::rename(target + QStringLiteral(".tmp"), target);
    };
    // Placing the packed file by plain means: read whole, one zstd call, written, flushed, renamed.
    const auto durableUnpack = [&] {
        const QString target = root.filePath(QStringLiteral("unpacked-%1.db").arg(n));
        QFile in(packedAsset);
        in.open(QIODevice::ReadOnly);
        const QByteArray packed = in.readAll();
        QByteArray bytes(
            qsizetype(ZSTD_getFrameContentSize(packed.constData(), size_t(packed.size()))), Qt::Uninitialized);
        ZSTD_decompress(bytes.data(), size_t(bytes.size()), packed.constData(), size_t(packed.size()));
        QFile out(target + QStringLiteral(".tmp"));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.flush();
        fsync(out.handle());
        out.close();
        QFile::rename(target + QStringLiteral(".tmp"), target);
    };
    const auto [placedPacked, unpacked] = pairedMediansMs(runs, place, durableUnpack, prepare);
    report(QStringLiteral("place the content asset vs one-shot unpack"), placedPacked, unpacked);
    const auto [placed, copied] = pairedMediansMs(runs, place, plainCopy, prepare);
    report(QStringLiteral("place the content asset vs plain copy"), placed, copied, 1.2);
    const auto [placedAgain, copiedDurably] = pairedMediansMs(runs, place, durableCopy, prepare);
    report(QStringLiteral("place the content asset vs durable copy"), placedAgain, copiedDurably, 1.2);

    // First open of each database, the file already in place, vs sqlite3_open and one read.
    QString contentPath;
    const double openMain = medianMs(
        runs, [] { await(Repo::dbMain()); },
        [&] {
            freshHome(root, n);
            contentPath = await(FileUtil::getCurrentDBPath());
            Repo::closeAll();
        });
    const double rawMain = medianMs(runs, [&] { rawOpen(contentPath, "SELECT count(*) FROM sqlite_master"); });
    report(QStringLiteral("first open of the content database"), openMain, rawMain);

    QString bookmarkPath;
    const double openBookmark = medianMs(
        runs, [] { await(Repo::dbBookmark()); },
        [&] {
            freshHome(root, n);
            bookmarkPath = await(FileUtil::getBookmarkDBPath());
        });
    const char *createTables
        = R"(CREATE TABLE IF NOT EXISTS "randoms" ("id" INTEGER NOT NULL UNIQUE, "post_type" TEXT NOT NULL, "random" TEXT, "order_by" TEXT, PRIMARY KEY("id" AUTOINCREMENT));)"
          R"(CREATE TABLE IF NOT EXISTS "folders" ("id" INTEGER NOT NULL UNIQUE, "name" TEXT, "color_hex" TEXT, "is_expanded" INTEGER, "created_at" INTEGER, PRIMARY KEY("id" AUTOINCREMENT));)"
          R"(CREATE TABLE IF NOT EXISTS "items" ("id" INTEGER NOT NULL UNIQUE, "folder_id" INTEGER NOT NULL, "post_title" TEXT, "author_name" TEXT, "post_id" INTEGER NOT NULL, "created_at" INTEGER, PRIMARY KEY("id" AUTOINCREMENT));)";
    const double rawBookmark = medianMs(
        runs, [&] { rawOpen(bookmarkPath, createTables); },
        [&] { bookmarkPath = root.filePath(QStringLiteral("raw-bookmark-%1.db").arg(++n)); });
    report(QStringLiteral("first open of the bookmark database"), openBookmark, rawBookmark);
    return 0;
}
