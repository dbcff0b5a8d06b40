/*
 * Builds the result in one pass over the original text, so a replacement is never searched for
 * further matches.
 */
#include "base/replace_all.h"

QString replaceAll(const QString &text, const QRegularExpression &re,
    const std::function<QString(const QRegularExpressionMatch &)> &replacement)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += replacement(m);
        from = m.capturedEnd();
    }
    // The tail after the last match, or the whole text when nothing matched.
    out += QStringView(text).mid(from);
    return out;
}
