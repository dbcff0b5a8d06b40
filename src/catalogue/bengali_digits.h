#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Writes a number (or any value's text) with Bengali digits: "1234" -> "১২৩৪".
[[nodiscard]] QString t_num(const QString &text);
[[nodiscard]] QString t_num(qint64 value);
[[nodiscard]] QString t_num(const QVariant &value);

// The whole number a text writes in Latin or Bengali digits (mixed too), with spaces around it
// allowed: "১২" -> 12. Absent for an empty text, any other character (a sign, a point) or more
// than `maxDigits` digits.
[[nodiscard]] std::optional<qint64> numberOfDigits(QStringView text, int maxDigits = 18);
