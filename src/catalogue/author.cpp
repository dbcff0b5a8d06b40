/*
 * Builds writer records, either from a database row or for an id that has none.
 */
#include "catalogue/author.h"

#include "storage/row_reader.h"

Author Author::fromMap(const Sql::Row &row)
{
    Author a;
    a.ID = RowReader::integer(row, QStringLiteral("ID"));
    a.displayName = RowReader::text(row, QStringLiteral("display_name"));
    a.userNicename = RowReader::text(row, QStringLiteral("user_nicename"));
    return a;
}

Author Author::unknown(qint64 id)
{
    Author a;
    a.ID = id;
    a.displayName = UNKNOWN_NAME;
    // isUnknown tests this value, not the display name or id.
    a.userNicename = NOT_FOUND;
    return a;
}
