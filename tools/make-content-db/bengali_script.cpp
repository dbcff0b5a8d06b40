/*
 * Rewrites and checks Bengali text one UTF-16 unit at a time, without any state.
 */
#include "bengali_script.h"

namespace {
constexpr char16_t nukta = 0x09BC;
}

QString BengaliScript::withDecomposedNukta(QString text)
{
    static const struct {
        char16_t precomposed;
        char16_t letter;
    } pairs[] = {{0x09DC, 0x09A1}, {0x09DD, 0x09A2}, {0x09DF, 0x09AF}};
    // Each match grows from one unit to two. Text already decomposed has no match, so a second run
    // changes nothing.
    for (const auto &p : pairs) {
        const QChar decomposed[] = {QChar(p.letter), QChar(nukta)};
        text.replace(QChar(p.precomposed), QString(decomposed, 2));
    }
    return text;
}

bool BengaliScript::hasNukta(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == nukta || u == 0x09DC || u == 0x09DD || u == 0x09DF)
            return true;
    }
    return false;
}

QString BengaliScript::digits(qint64 number)
{
    QString text = QString::number(number);
    for (QChar &c : text)
        if (c >= u'0' && c <= u'9')
            c = QChar(char16_t(0x09E6 + (c.unicode() - u'0')));
    return text;
}
