#pragma once

#include "storage/database.h"
#include "storage/sql_row.h"

#include <QCoroTask>
#include <QString>
#include <QVariantList>
#include <optional>

enum class DatabaseKey { main, bookmark };

// The one door to the content and bookmark databases. Each file is opened once, on first
// use, and kept open for the rest of the run; overlapping first requests share one opening.
class Repo {
public:
    static constexpr int _versionBookmark = 1;

    // The content database; places the content file first when needed. A damaged file (not a
    // database, cut short, emptied) is moved aside under a dated name and the shipped one
    // placed again. Throws a Failure when it cannot be placed or opened (the next call tries
    // again); what the user must know is told through StorageNotice.
    [[nodiscard]] static QCoro::Task<Database *> dbMain();
    // The bookmark database, created with its tables when missing. A damaged file is moved
    // aside and a new one started; a failure is told and thrown, and the next call tries again.
    [[nodiscard]] static QCoro::Task<Database *> dbBookmark();
    // The reading record, in WAL mode, created with its table when missing. A damaged file is
    // moved aside and a new one started, as with the bookmarks.
    [[nodiscard]] static QCoro::Task<Database *> dbReading();
    // The highlights and notes, opened as the reading record is (WAL, a damaged file moved
    // aside); each write reaches the disk before it resolves.
    [[nodiscard]] static QCoro::Task<Database *> dbMarks();

    // The database at `path`, or nullptr (with "Error opening database: " printed) when it
    // cannot be opened. With DatabaseKey::bookmark the bookmark tables are created too.
    [[nodiscard]] static QCoro::Task<Database *> getDBFromPath(QString path, DatabaseKey dbKey = DatabaseKey::main);
    static QCoro::Task<void> _onOpenBookmark(Database *db);

    // COUNT(*) of `table` with `condition` (a WHERE clause or empty) after it; `values` bind
    // the condition's placeholders. Absent when the count is not an integer.
    [[nodiscard]] static QCoro::Task<std::optional<qint64>> queryRowCount(
        Database *db, QString table, QString condition = {}, QVariantList values = {});
    // The first row of `table` whose `column` equals `value`, or absent.
    [[nodiscard]] static QCoro::Task<std::optional<Sql::Row>> querySingle(
        Database *db, QString table, QString column, QVariant value);

    // Closes every database and forgets the cached handles. Runs by itself when the application
    // object goes away: a connection must not outlive Qt's SQL registry, which static
    // destruction may tear down first.
    static void closeAll();
};
