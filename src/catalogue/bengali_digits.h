#pragma once

#include <QString>
#include <QVariant>

// Writes a number (or any value's text) with Bengali digits: "1234" -> "১২৩৪".
[[nodiscard]] QString t_num(const QString &text);
[[nodiscard]] QString t_num(qint64 value);
[[nodiscard]] QString t_num(const QVariant &value);
