#pragma once

#include "storage/sql_row.h"

#include <QString>
#include <optional>

// Typed reads of one database row; a value of the wrong type is a Failure naming the column.
namespace RowReader {
[[nodiscard]] qint64 integer(const Sql::Row &row, const QString &column);
[[nodiscard]] std::optional<qint64> optionalInteger(const Sql::Row &row, const QString &column);
// NULL reads as empty text; a number is refused.
[[nodiscard]] QString text(const Sql::Row &row, const QString &column);
} // namespace RowReader
