#include "storage/file_util.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "constants/os.h"
#include "storage/connection.h"
#include "storage/repo.h"
#include "storage/shipped_content.h"
#include "storage/storage_notice.h"
#include "storage/user_pref.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent>
#include <QtEndian>
#include <cstring>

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

// Why the bytes are not a whole SQLite database, by its header: the magic text, a valid page
// size, and room for every page the header counts (a copy cut short is refused before it is
// written, where SQLite would find it only when it reads a missing page).
std::optional<QString> wholeDatabaseFault(const QByteArray &bytes)
{
    static constexpr char magic[] = "SQLite format 3"; // 16 bytes with its terminating zero
    if (bytes.size() < 100 || std::memcmp(bytes.constData(), magic, sizeof magic) != 0)
        return QStringLiteral("it is not a SQLite database");
    const auto *header = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 storedPageSize = qFromBigEndian<quint16>(header + 16);
    const qint64 pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("its header is damaged");
    // The page count at 28 is valid only while the change counter (24) matches the number at 92.
    const bool countIsValid = qFromBigEndian<quint32>(header + 24) == qFromBigEndian<quint32>(header + 92);
    const qint64 pages = qFromBigEndian<quint32>(header + 28);
    if (bytes.size() % pageSize != 0 || (countIsValid && pages * pageSize > bytes.size()))
        return QStringLiteral("it is cut short");
    return std::nullopt;
}

QString unreadableAsset(const QString &reason)
{
    return QStringLiteral(
        "The content database that came with the app could not be read (%1). Reinstalling the app should mend this.")
        .arg(reason);
}

void copyWhole(const QString &source, const QString &target)
{
    QByteArray bytes;
    try {
        bytes = assetBytes(source);
    } catch (const Failure &failure) {
        throw Failure(unreadableAsset(failure.message()));
    }
    if (const auto fault = wholeDatabaseFault(bytes))
        throw Failure(unreadableAsset(*fault));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() || !out.commit()) {
        const QString dir = QFileInfo(target).absolutePath();
        throw Failure(QStringLiteral("Could not write %1 (%2). Make room in %3 or make that folder writable, then try "
                                     "again.")
                          .arg(target, out.errorString(), dir));
    }
}

// Why the copy at `path` is not a sound content database, or nothing. It is opened for a
// moment on a worker thread; a file that cannot be opened at all is left to the upgrade.
QCoro::Task<std::optional<QString>> damageOfCopy(QString path)
{
    auto check = [path]() -> std::optional<QString> {
        try {
            return Connection::damageOf(path, true);
        } catch (...) {
            return std::nullopt;
        }
    };
    auto checked = QtConcurrent::run(std::move(check));
    const std::optional<QString> damage = co_await checked;
    co_return damage;
}
QCoro::Task<bool> holdsShippedContentAsync(QString placedPath, QString shippedPath)
{
    auto check = [placedPath, shippedPath] { return holdsShippedContent(placedPath, shippedPath); };
    auto checked = QtConcurrent::run(std::move(check));
    const bool holds = co_await checked;
    co_return holds;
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

QCoro::Task<QString> FileUtil::getReadingDBPath()
{
    const QString dir = co_await dirDatabases();
    co_return dir + u'/' + READING_DB_NAME;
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
        const std::optional<QString> damage = co_await damageOfCopy(contentPath);
        if (damage) {
            // The shipped bytes themselves are bad; the copy holds nothing else, so it goes.
            QFile::remove(contentPath);
            throw Failure(unreadableAsset(*damage));
        }
        co_await _updateDatabaseVersion();
        co_return;
    }
    const qint64 storedVersion = co_await UserPref::dbVersion();
    if (storedVersion == ASSET_DB_VERSION)
        co_return;
    // Absent or of the wrong type: a damaged preferences file loses it while the content
    // stays, so the placed file is asked before the shipped one replaces it.
    const bool versionLost = !(co_await UserPref::prefs())->getInt(UserPref::DATABASE_VERSION).has_value();
    qCDebug(lcStorage).noquote()
        << QStringLiteral("syncedVersion: %1, ASSET_DB_VERSION: %2").arg(storedVersion).arg(ASSET_DB_VERSION);

    // A copy left by an earlier attempt is used again, unless it is damaged: then it is kept
    // aside and a fresh copy made, instead of failing the same way at every start. Whatever
    // happens to the update, the content database in use stays in use.
    const QString newPath = dir + u'/' + ASSET_DB_NAME;
    QString failure;
    bool copyNow = true;
    if (QFileInfo::exists(newPath)) {
        const std::optional<QString> damage = co_await damageOfCopy(newPath);
        copyNow = damage.has_value();
        if (damage) {
            try {
                const QString aside = setAside(newPath);
                StorageNotice::raise(QStringLiteral("An unfinished content update was damaged (%1). It was kept as "
                                                    "%2; the update was started again.")
                                         .arg(*damage, aside));
            } catch (...) {
                failure = currentExceptionText();
            }
        }
    }
    if (copyNow && failure.isEmpty()) {
        try {
            const QString copied = co_await _copyDatabase(ASSET_DB_NAME, ASSET_DB_NAME);
            Q_UNUSED(copied);
        } catch (...) {
            failure = currentExceptionText();
        }
    }
    if (copyNow && failure.isEmpty()) {
        const std::optional<QString> damage = co_await damageOfCopy(newPath);
        if (damage) {
            // As above: the shipped bytes themselves are bad.
            QFile::remove(newPath);
            failure = unreadableAsset(*damage);
        }
    }
    if (!failure.isEmpty()) {
        qCWarning(lcStorage).noquote() << QStringLiteral("Error: ") + failure + QStringLiteral(", while upgrading");
        StorageNotice::raise(failure + QStringLiteral(" The content you have stays in use."));
        co_return;
    }
    if (versionLost && co_await holdsShippedContentAsync(contentPath, newPath)) {
        // Carrying over keeps only the rows the shipped file lacks: items a sync updated would
        // go back to their shipped state. The placed file is current; only its version is stored.
        QFile::remove(newPath);
        qCInfo(lcStorage).noquote() << QStringLiteral(
            "The stored content version was lost; %1 already holds the shipped content and stays in use")
                                           .arg(contentPath);
        detach(_updateDatabaseVersion(), QStringLiteral("storing the content database's version"));
        co_return;
    }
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
    qCDebug(lcStorage).noquote()
        << QStringLiteral("After Copying %1 to %2, dir contents: [%3]").arg(assetName, target, contents.join(u", "));
    co_return target;
}

QString FileUtil::setAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
    static const QStringList sideSuffixes
        = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
    const auto taken = [](const QString &name) {
        if (QFileInfo::exists(name))
            return true;
        for (const QString &suffix : sideSuffixes)
            if (QFileInfo::exists(name + suffix))
                return true;
        return false;
    };
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; taken(aside); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(n);

    // The journal files first, so that the file never meets a journal that is not its own;
    // QFile::rename never replaces an existing file.
    const auto move = [](const QString &from, const QString &to) {
        QFile file(from);
        if (!file.rename(to))
            throw Failure(QStringLiteral("Could not move %1 to %2: %3").arg(from, to, file.errorString()));
    };
    for (const QString &suffix : sideSuffixes)
        if (QFileInfo::exists(path + suffix))
            move(path + suffix, aside + suffix);
    move(path, aside);
    return aside;
}

QCoro::Task<void> FileUtil::_updateDatabaseVersion()
{
    PrefStore *prefs = co_await UserPref::prefs();
    co_await prefs->setInt(UserPref::DATABASE_VERSION, ASSET_DB_VERSION);
}
