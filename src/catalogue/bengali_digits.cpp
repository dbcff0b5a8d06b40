/*
 * Shifts ASCII digits to the block at 0x09E6, so '3' becomes 0x09E9; other characters, such as a
 * minus sign, stay as they are.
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
