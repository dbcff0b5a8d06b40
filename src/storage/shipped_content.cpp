/*
 * Compares two SQLite files, structure first and newest post second, and answers true only when
 * both checks pass. Extra tables or columns in the placed file do not matter, since the loop walks
 * the shipped file's schema.
 */
#include "storage/shipped_content.h"

#include "storage/connection.h"
#include "storage/sql.h"

namespace {
QStringList tables(QSqlDatabase &db)
{
    QStringList names;
    for (const Sql::Row &row : Sql::select(
             db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}

// MAX over an empty posts table still gives one row, holding NULL, which becomes an empty text.
QString newestStamp(QSqlDatabase &db)
{
    const auto row = Sql::selectOne(db, QStringLiteral("SELECT MAX(post_modified) AS newest FROM posts"));
    return row ? row->value(QStringLiteral("newest")).toString() : QString();
}
} // namespace

bool holdsShippedContent(const QString &placedPath, const QString &shippedPath)
{
    try {
        Connection placed(placedPath);
        Connection shipped(shippedPath);
        for (const QString &table : tables(shipped.sql())) {
            // A table the placed file lacks yields an empty list here, so the first shipped column
            // ends the check with false.
            const QStringList have = Sql::columns(placed.sql(), table);
            for (const QString &column : Sql::columns(shipped.sql(), table))
                if (!have.contains(column))
                    return false;
        }
        const QString shippedNewest = newestStamp(shipped.sql());
        // The stamps are "YYYY-MM-DD HH:MM:SS" texts: their order is their time's.
        return !shippedNewest.isEmpty() && newestStamp(placed.sql()) >= shippedNewest;
    } catch (...) {
        return false;
    }
}
