/*
 * Converts between numbers and Bengali digit text; the t_num overloads all end in the QString one,
 * which leaves other characters, such as a minus sign, untouched.
 */
#include "catalogue/bengali_digits.h"

QString t_num(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'0' && c <= u'9')
            c = QChar(0x09E6 + (c.unicode() - u'0'));
    return out;
}

QString t_num(qint64 value) { return t_num(QString::number(value)); }

QString t_num(const QVariant &value) { return t_num(value.toString()); }

std::optional<qint64> numberOfDigits(QStringView text, int maxDigits)
{
    const QStringView digits = text.trimmed();
    // Eighteen digits always fit in a qint64, so the loop needs no overflow check; a larger limit
    // is refused outright.
    if (digits.isEmpty() || digits.size() > maxDigits || maxDigits > 18)
        return std::nullopt;
    qint64 number = 0;
    for (const QChar c : digits) {
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c.unicode() >= 0x09E6 && c.unicode() <= 0x09EF)
            digit = c.unicode() - 0x09E6;
        if (digit < 0)
            return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}
