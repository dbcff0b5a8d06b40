#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

// Pieces of statements that the files of Methods (catalogue/methods_*.cpp) share; nothing
// outside the catalogue includes this header.

// A piece of WHERE clause with the values for its placeholders, in order.
struct SqlCondition {
    QString text;
    QVariantList values;
};

namespace MethodsSql {
// The condition that finds the neighbour of nextPost (isNext) or prevPost; absent without a
// serial or a slug.
[[nodiscard]] std::optional<SqlCondition> _queryOfNextAndPrevPost(
    std::optional<qint64> postSerial, const QString &postType, const std::optional<QString> &postName, bool isNext);
} // namespace MethodsSql
