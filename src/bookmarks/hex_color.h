#pragma once

#include <QColor>
#include <QString>

// The text form in which the bookmark store keeps colours: "#" and alpha, red, green, blue as
// two lower-case hexadecimal digits each ("#fff44336"). Both directions are pure.
namespace HexColor {
[[nodiscard]] QString toHex(quint32 argb);
[[nodiscard]] QString toHex(const QColor &color);

// Reads "#f44336", "F44336", "#fff44336" or "fff44336". A text of exactly 6 or 7 characters
// gets full opacity ("ff") in front; any other length is read as it stands, so "#FFF" is the
// fully transparent 00000FFF. Only the first "#" is dropped, wherever it stands. The value is
// cut to its low 32 bits. A Failure when what remains is empty or not hexadecimal.
[[nodiscard]] QColor fromHex(const QString &text);
} // namespace HexColor
