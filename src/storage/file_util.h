#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>

class QSqlDatabase;

// Where the database files live, and placing the shipped content database there.
class FileUtil {
public:
    static inline const QString DB_NAME = QStringLiteral("ruvo.db");
    static inline const QString ASSET_DB_NAME = QStringLiteral("ruvo_v3.db");
    static constexpr int ASSET_DB_VERSION = 3;
    static inline const QString BOOKMARK_DB_NAME = QStringLiteral("bookmark.db");
    // What the reader remembers of each item: kept beside the bookmarks, never exported.
    static inline const QString READING_DB_NAME = QStringLiteral("reading.db");
    // The reader's highlights and notes, beside the reading history.
    static inline const QString MARKS_DB_NAME = QStringLiteral("marks.db");

    [[nodiscard]] static QCoro::Task<QString> dirAppSupport();
    // The subdirectory `name` of the application-support directory, created when missing.
    [[nodiscard]] static QCoro::Task<QString> getADirInAppSupportDir(QString name);
    [[nodiscard]] static QCoro::Task<QString> dirDatabases();
    // Creates the directory with its parents; a failure is printed, not passed on.
    static QCoro::Task<void> createDirIfNotExists(QString path);
    [[nodiscard]] static QCoro::Task<QStringList> dirContents(QString directory);

    [[nodiscard]] static QCoro::Task<QString> getBookmarkDBPath();
    [[nodiscard]] static QCoro::Task<QString> getReadingDBPath();
    // Places the content database when needed (copyDatabases), then yields its path.
    [[nodiscard]] static QCoro::Task<QString> getCurrentDBPath();
    static QCoro::Task<void> copyDatabases();

    // Copies the asset to the databases directory unless the target exists; the copy is
    // written to a temporary file and renamed into place, so it is whole or absent. An asset
    // that is missing or not a whole SQLite database is refused before the target exists.
    [[nodiscard]] static QCoro::Task<QString> _copyDatabase(QString assetName, QString targetName);
    static QCoro::Task<void> _updateDatabaseVersion();

    // Moves a damaged database file, with its journal files, to "<path>.damaged-<date>-<time>"
    // beside it and yields that name. Nothing is overwritten or deleted; throws a Failure when
    // the file cannot be moved. The file must not be open.
    static QString setAside(const QString &path);

    // Copies the rows that only the database in use has into the fresh copy at `newPath`;
    // false leaves the database in use as it is. The catalogue sets it at start-up: storage
    // does not know the content tables.
    using RowCarrier = std::function<bool(QSqlDatabase &inUse, const QString &newPath)>;
    static void setRowCarrier(RowCarrier carrier);

    // Where the shipped database is read from: beside the program (ContentAsset::searchDirs)
    // unless a test names a folder.
    static void setAssetDirForTesting(const QString &dir);

private:
    // Carries the rows of the database in use over into the fresh copy, then swaps the files
    // on the content database's own thread, and stores the version last.
    static QCoro::Task<void> _upgradeAndSwap(QString contentPath, QString newPath);
};
