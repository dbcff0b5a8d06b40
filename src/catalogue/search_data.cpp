#include "catalogue/search_data.h"

#include "base/text_cut.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {
// A card's title is cut at this many characters, with "..." after it.
constexpr qsizetype titleLength = 50;

bool joins(QChar c) { return c == QChar(0x09CD) || c == QChar(0x200C) || c == QChar(0x200D); }

// The match widened to whole letters: a vowel sign or a conjunct split by the mark would be
// drawn apart from its consonant.
std::pair<int, int> wholeLetters(const QString &text, int start, int end)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(start);
    if (!finder.isAtBoundary())
        start = int(finder.toPreviousBoundary());
    // A grapheme boundary can still fall after a joining character, so the start steps back over
    // it to the letter it belongs to, again for each further join.
    while (start > 0 && joins(text[start - 1])) {
        finder.setPosition(start - 1);
        start = int(finder.toPreviousBoundary());
    }
    finder.setPosition(end);
    if (!finder.isAtBoundary())
        end = int(finder.toNextBoundary());
    while (end > 0 && end < text.size() && joins(text[end - 1])) {
        finder.setPosition(end);
        end = int(finder.toNextBoundary());
    }
    // The finder returns -1 when it has no boundary left; that becomes the start or the end of the
    // text.
    return {std::max(0, start), end < 0 ? int(text.size()) : end};
}

QString marked(const QString &text, int start, int length, const QColor &accent)
{
    if (start < 0)
        return text.toHtmlEscaped();
    const auto [from, to] = wholeLetters(text, start, start + length);
    start = from;
    length = to - from;
    // Cut first, escaped after: the positions count raw characters, and "&" alone grows to five
    // when escaped.
    return text.left(start).toHtmlEscaped() + QStringLiteral("<b><font color=\"%1\">").arg(accent.name())
        + text.mid(start, length).toHtmlEscaped() + QStringLiteral("</font></b>")
        + text.mid(start + length).toHtmlEscaped();
}
} // namespace

QString SearchHit::markedTitle(const QColor &accent) const
{
    if (title.size() <= titleLength)
        return marked(title, titleMatchStart, matchLength, accent);
    // Cut where a Bengali letter is whole; a match past the cut leaves no mark.
    const QString shown = title.left(TextCut::before(title, titleLength));
    const int start = titleMatchStart < shown.size() ? titleMatchStart : -1;
    const int length = start < 0 ? 0 : std::min(matchLength, int(shown.size()) - start);
    return marked(shown, start, length, accent) + QStringLiteral("...");
}

QString SearchHit::markedSnippet(const QColor &accent) const
{
    return marked(snippet, snippetMatchStart, matchLength, accent);
}

QString SearchHit::markedSlug(const QColor &accent) const { return marked(slug, slugMatchStart, matchLength, accent); }

QString SearchHit::markedLine(const QColor &accent) const
{
    if (snippetMatchStart >= 0)
        return markedSnippet(accent);
    if (slugMatchStart >= 0 && titleMatchStart < 0)
        return QStringLiteral("লিংক: ") + markedSlug(accent);
    return {};
}
