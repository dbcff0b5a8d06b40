#include "base/text_cut.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {
// Signs that join the letter before them to the letter after them.
bool joinsOn(QChar c) { return c == u'\u09CD' || c == u'\u200C' || c == u'\u200D'; }

// A grapheme never runs long, but a text may hold anything: a run of joining signs longer than
// this is cut anywhere rather than looked through.
constexpr qsizetype maxLookBack = 64;
} // namespace

bool TextCut::isCut(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return true;
    if (joinsOn(text.at(at - 1)))
        return false;
    // Only the letters around the position decide a boundary.
    const qsizetype from = std::max<qsizetype>(0, at - maxLookBack);
    const QStringView around = text.sliced(from, std::min(text.size(), at + maxLookBack) - from);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, around.constData(), around.size());
    graphemes.setPosition(at - from);
    return graphemes.isAtBoundary();
}

qsizetype TextCut::before(QStringView text, qsizetype at)
{
    at = std::clamp<qsizetype>(at, 0, text.size());
    const qsizetype stop = std::max<qsizetype>(0, at - maxLookBack);
    for (qsizetype i = at; i > stop; --i)
        if (isCut(text, i))
            return i;
    return stop;
}
