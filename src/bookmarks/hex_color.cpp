#include "bookmarks/hex_color.h"

#include "base/failure.h"

namespace {
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
} // namespace

namespace HexColor {
QString toHex(quint32 argb) { return u'#' + QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')); }

QString toHex(const QColor &color) { return toHex(quint32(color.rgba())); }

QColor fromHex(const QString &text)
{
    // The 6/7 rule looks at the length of the whole text, "#" included, so "#fffff" (six
    // characters, five digits) also gets "ff" in front: that is how stored colours were read.
    QString digits = (text.size() == 6 || text.size() == 7) ? QStringLiteral("ff") : QString();
    QString rest = text;
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0)
        rest.remove(hash, 1);
    digits += rest;

    // Signs and blanks are refused too: a stored colour never has them.
    const Failure notHex(QStringLiteral("Not a hexadecimal colour: \"%1\"").arg(text));
    if (rest.isEmpty())
        throw notHex;
    quint32 value = 0; // keeps the low 32 bits however long the text is
    for (const QChar c : std::as_const(digits)) {
        const int digit = hexDigit(c);
        if (digit < 0)
            throw notHex;
        value = (value << 4) | quint32(digit);
    }
    return QColor::fromRgba(value);
}
} // namespace HexColor
