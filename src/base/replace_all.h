#pragma once

#include <QRegularExpression>
#include <QString>
#include <functional>

// Every match of `re` in `text` replaced by what `replacement` makes of it, like JavaScript's
// String.replace with a global pattern and a function.
[[nodiscard]] QString replaceAll(const QString &text, const QRegularExpression &re,
    const std::function<QString(const QRegularExpressionMatch &)> &replacement);
