/*
 * Checks a value's stored type before converting it, so nothing is coerced on the way out. A
 * column the row lacks comes back as an invalid QVariant and takes the same path as NULL.
 */
#include "storage/row_reader.h"

#include "base/failure.h"

#include <QMetaType>

namespace {
bool isInteger(const QVariant &v)
{
    // Text "12" or a double 3.0 would convert in toLongLong(), but both are refused here.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

Failure wrongType(const QString &column, const char *expected, const QVariant &v)
{
    // The multi-argument arg() fills the places in one pass, so a column name that contains "%2"
    // is left as it is.
    return Failure(QStringLiteral("Column %1 holds %2, expected %3")
                       .arg(column, v.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(v.typeName()),
                           QLatin1String(expected)));
}
} // namespace

namespace RowReader {
qint64 integer(const Sql::Row &row, const QString &column)
{
    const QVariant v = row.value(column);
    if (v.isNull() || !isInteger(v))
        throw wrongType(column, "an integer", v);
    return v.toLongLong();
}

std::optional<qint64> optionalInteger(const Sql::Row &row, const QString &column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return std::nullopt;
    if (!isInteger(v))
        throw wrongType(column, "an integer or NULL", v);
    return v.toLongLong();
}

QString text(const Sql::Row &row, const QString &column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return {};
    if (v.typeId() != QMetaType::QString)
        throw wrongType(column, "text", v);
    return v.toString();
}
} // namespace RowReader
