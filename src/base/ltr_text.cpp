#include "base/ltr_text.h"

namespace {
constexpr QChar leftToRightMark = u'\u200E';
constexpr QChar rightToLeftIsolate = u'\u2067';
constexpr QChar popDirectionalIsolate = u'\u2069';

bool isRtlLetter(QChar::Direction d) { return d == QChar::DirR || d == QChar::DirAL; }

// A character that belongs to a right-to-left run when it follows one of its letters: Arabic
// digits and the signs on a letter.
bool continuesRtl(QChar::Direction d) { return isRtlLetter(d) || d == QChar::DirAN || d == QChar::DirNSM; }

// Where the right-to-left run that starts at `from` ends: after its last right-to-left
// character before the next left-to-right letter. Spaces and punctuation between two Arabic
// words belong to the run; those after its last word do not.
qsizetype runEnd(QStringView text, qsizetype from)
{
    qsizetype end = from + 1;
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        const QChar::Direction d = QChar::direction(text.at(i).unicode());
        if (d == QChar::DirL)
            break;
        if (continuesRtl(d))
            end = i + 1;
    }
    return end;
}
} // namespace

bool LtrText::hasRtl(const QString &text)
{
    for (QChar c : text)
        if (isRtlLetter(c.direction()))
            return true;
    return false;
}

QString LtrText::ltr(const QString &text)
{
    if (!hasRtl(text))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    out += leftToRightMark;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isRtlLetter(text.at(i).direction())) {
            out += text.at(i++);
            continue;
        }
        const qsizetype end = runEnd(text, i);
        out += rightToLeftIsolate;
        out += QStringView(text).sliced(i, end - i);
        out += popDirectionalIsolate;
        i = end;
    }
    return out;
}
