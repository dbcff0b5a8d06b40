#include "storage/file_util.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "constants/os.h"
#include "storage/repo.h"
#include "storage/user_pref.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent>

namespace {
QString s_assetDir = QStringLiteral(":/assets/");

FileUtil::RowCarrier &rowCarrier()
{
    static FileUtil::RowCarrier carrier;
    return carrier;
}

// The whole asset in memory. An embedded, uncompressed resource already is: its bytes are
// used where they lie instead of being read through a file (which costs more than the write).
QByteArray assetBytes(const QString &source)
{
    const QResource resource(source);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
    QFile asset(source);
    if (!asset.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Could not read the asset %1: %2").arg(source, asset.errorString()));
    return asset.readAll();
}

void copyWhole(const QString &source, const QString &target)
{
    const QByteArray bytes = assetBytes(source);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() || !out.commit())
        throw Failure(QStringLiteral("Could not write %1: %2").arg(target, out.errorString()));
}
} // namespace

void FileUtil::setRowCarrier(RowCarrier carrier) { rowCarrier() = std::move(carrier); }

void FileUtil::setAssetDirForTesting(const QString &dir) { s_assetDir = dir.endsWith(u'/') ? dir : dir + u'/'; }

QCoro::Task<QString> FileUtil::dirAppSupport()
{
    // On Android the app's private data directory serves as its documents directory.
    co_return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QCoro::Task<QString> FileUtil::getADirInAppSupportDir(QString name)
{
    const QString appSupport = co_await dirAppSupport();
    const QString path = appSupport + u'/' + name;
    co_await createDirIfNotExists(path);
    co_return path;
}

QCoro::Task<QString> FileUtil::dirDatabases()
{
    const QString dir = co_await getADirInAppSupportDir(QStringLiteral("databases"));
    co_return dir;
}

QCoro::Task<void> FileUtil::createDirIfNotExists(QString path)
{
    if (QFileInfo(path).isDir())
        co_return;
    if (!QDir().mkpath(path))
        logFailure(lcStorage(), u"could not create the directory", QStringLiteral("creating directory: ") + path);
}

QCoro::Task<QStringList> FileUtil::dirContents(QString directory)
{
    co_return QDir(directory).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
}

QCoro::Task<QString> FileUtil::getBookmarkDBPath()
{
    const QString dir = co_await dirDatabases();
    co_return dir + u'/' + BOOKMARK_DB_NAME;
}

QCoro::Task<QString> FileUtil::getCurrentDBPath()
{
    co_await copyDatabases();
    const QString dir = co_await dirDatabases();
    co_return dir + u'/' + DB_NAME;
}

QCoro::Task<void> FileUtil::copyDatabases()
{
    const QString dir = co_await dirDatabases();
    const QString contentPath = dir + u'/' + DB_NAME;
    if (!QFileInfo::exists(contentPath)) {
        co_await _copyDatabase(ASSET_DB_NAME, DB_NAME);
        co_await _updateDatabaseVersion();
        co_return;
    }
    const qint64 storedVersion = co_await UserPref::dbVersion();
    if (storedVersion == ASSET_DB_VERSION)
        co_return;
    qCInfo(lcStorage).noquote()
        << QStringLiteral("syncedVersion: %1, ASSET_DB_VERSION: %2").arg(storedVersion).arg(ASSET_DB_VERSION);
    const QString newPath = co_await _copyDatabase(ASSET_DB_NAME, ASSET_DB_NAME);
    detach(_upgradeAndSwap(contentPath, newPath), QStringLiteral("upgrading the content database"));
}

QCoro::Task<void> FileUtil::_upgradeAndSwap(QString contentPath, QString newPath)
{
    Database *inUse = co_await Repo::getDBFromPath(contentPath);
    if (!inUse)
        co_return; // the database in use stays as it is; the next start tries again
    // One job on the content database's thread: no statement of this run can touch the old
    // file between the carrying over and the swap, so no row written meanwhile is lost.
    auto carryOverAndSwap = [newPath, carrier = rowCarrier()](Connection &connection) {
        if (!carrier) {
            qCInfo(lcStorage).noquote() << QStringLiteral("No row carrier set: the content database is not upgraded");
            return false;
        }
        if (!carrier(connection.sql(), newPath))
            return false;
        connection.replaceFileWith(newPath);
        return true;
    };
    const bool swapped = co_await inUse->runOnConnection(std::move(carryOverAndSwap));
    if (swapped)
        co_await _updateDatabaseVersion();
}

QCoro::Task<QString> FileUtil::_copyDatabase(QString assetName, QString targetName)
{
    const QString dir = co_await dirDatabases();
    const QString target = dir + u'/' + targetName;
    if (QFileInfo::exists(target))
        co_return target;
    const QString source = s_assetDir + assetName;
    auto copy = [source, target] { copyWhole(source, target); };
    auto copied = QtConcurrent::run(std::move(copy));
    co_await copied;
    const QStringList contents = co_await dirContents(dir);
    qCInfo(lcStorage).noquote()
        << QStringLiteral("After Copying %1 to %2, dir contents: [%3]").arg(assetName, target, contents.join(u", "));
    co_return target;
}

QCoro::Task<void> FileUtil::_updateDatabaseVersion()
{
    PrefStore *prefs = co_await UserPref::prefs();
    co_await prefs->setInt(UserPref::DATABASE_VERSION, ASSET_DB_VERSION);
}
