#include "storage/file_util.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/log.h"
#include "constants/os.h"
#include "storage/connection.h"
#include "storage/content_asset.h"
#include "storage/repo.h"
#include "storage/shipped_content.h"
#include "storage/storage_notice.h"
#include "storage/user_pref.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent>

namespace {
QString s_assetDir; // empty: found beside the program

FileUtil::RowCarrier &rowCarrier()
{
    static FileUtil::RowCarrier carrier;
    return carrier;
}

QString unreadableAsset(const QString &reason) { return ContentAsset::unreadable(reason); }

// The folders the shipped file is looked for in: the one a test chose, or where the
// installation puts it.
QStringList assetDirs()
{
    if (!s_assetDir.isEmpty())
        return {s_assetDir};
    return ContentAsset::searchDirs(QCoreApplication::applicationDirPath());
}

void copyWhole(const QString &assetName, const QStringList &dirs, const QString &target)
{
    const QString source = ContentAsset::find(dirs, assetName);
    if (source.isEmpty())
        throw Failure(unreadableAsset(QStringLiteral("%1 ফোল্ডারে %2 নেই").arg(dirs.join(u" বা "), assetName)));
    ContentAsset::place(source, target);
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

void FileUtil::setAssetDirForTesting(const QString &dir) { s_assetDir = dir; }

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
                StorageNotice::raise(QStringLiteral("কনটেন্টের একটি অসমাপ্ত আপডেট নষ্ট হয়ে গিয়েছিল (%1)। সেটি "
                                                    "%2 নামে রাখা আছে; আপডেটটি আবার শুরু হয়েছে।")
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
        logFailure(lcStorage(), failure, u"upgrading");
        StorageNotice::raise(failure + QStringLiteral(" এখন যে কনটেন্ট আছে, সেটিই ব্যবহার হতে থাকবে।"));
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
    auto copy = [assetName, dirs = assetDirs(), target] { copyWhole(assetName, dirs, target); };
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
