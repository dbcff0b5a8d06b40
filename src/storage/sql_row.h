#pragma once

#include <QVariantMap>

// One database row, column name to value: all that records built from rows (Author::fromMap,
// RowReader) need of storage/sql.h, which only the code that runs statements includes.
namespace Sql {
using Row = QVariantMap;
} // namespace Sql
