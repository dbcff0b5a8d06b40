#include "components/folded_text.h"

#include "catalogue/search_text.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {
// Folding never reaches across these: normalisation starts afresh at each of them.
bool isStable(QChar c) { return c == u' ' || c == u'\n' || c == QChar::LineSeparator || c == u'\t'; }

QChar asciiLower(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c; }

// Whether folding kept these characters one for one.
bool foldsToItself(QStringView original, const QString &folded)
{
    return folded.size() == original.size()
        && std::equal(
            folded.cbegin(), folded.cend(), original.cbegin(), [](QChar f, QChar o) { return f == asciiLower(o); });
}
} // namespace

FoldedText::FoldedText(const QString &text) : m_folded(SearchText::folded(text))
{
    // Walk both texts together; where they differ, fold the word there on its own and map it.
    const qsizetype n = text.size();
    qsizetype i = 0; // in text
    qsizetype j = 0; // in m_folded
    qsizetype sameFrom = 0;
    while (i < n) {
        // Up to the first character that folding changed, the two agree one for one.
        if (j < m_folded.size() && asciiLower(text.at(i)) == m_folded.at(j)) {
            ++i;
            ++j;
            continue;
        }
        // The word around the difference, from the stable character before it to the next.
        qsizetype from = i;
        while (from > sameFrom && !isStable(text.at(from - 1)))
            --from;
        qsizetype to = i;
        while (to < n && !isStable(text.at(to)))
            ++to;
        if (to == from)
            to = from + 1;
        addPiece(from - sameFrom, from - sameFrom, true);
        alignWord(text, from, to);
        i = to;
        j = m_pieces.last().folded + m_pieces.last().foldedLength;
        sameFrom = to;
    }
    addPiece(n - sameFrom, n - sameFrom, true);
}

void FoldedText::addPiece(qsizetype foldedLength, qsizetype originalLength, bool same)
{
    if (foldedLength == 0 && originalLength == 0)
        return;
    const qsizetype folded = m_pieces.isEmpty() ? 0 : m_pieces.last().folded + m_pieces.last().foldedLength;
    const qsizetype original = m_pieces.isEmpty() ? 0 : m_pieces.last().original + m_pieces.last().originalLength;
    if (same && !m_pieces.isEmpty() && m_pieces.last().same) {
        m_pieces.last().foldedLength += foldedLength;
        m_pieces.last().originalLength += originalLength;
        return;
    }
    m_pieces.append({folded, original, foldedLength, originalLength, same});
}

// Maps one word whose folding changed, letter by letter (a letter with its signs) where each
// folds on its own as the word does, else as a whole.
void FoldedText::alignWord(const QString &text, qsizetype from, qsizetype to)
{
    const QStringView word = QStringView(text).sliced(from, to - from);
    const QString whole = SearchText::folded(word.toString());
    QList<std::pair<QString, qsizetype>> letters;
    QString joined;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word.constData(), word.size());
    for (qsizetype start = 0; start < word.size();) {
        qsizetype end = graphemes.toNextBoundary();
        if (end <= start)
            end = word.size();
        letters.append({SearchText::folded(word.sliced(start, end - start).toString()), end - start});
        joined += letters.last().first;
        start = end;
    }
    if (joined != whole) {
        addPiece(whole.size(), word.size(), false);
        return;
    }
    qsizetype at = 0;
    for (const auto &[folded, length] : letters) {
        addPiece(folded.size(), length, foldsToItself(word.sliced(at, length), folded));
        at += length;
    }
}

qsizetype FoldedText::originalOf(qsizetype folded, bool end) const
{
    if (m_pieces.isEmpty())
        return 0;
    auto piece = std::upper_bound(
        m_pieces.cbegin(), m_pieces.cend(), folded, [](qsizetype f, const Piece &p) { return f < p.folded; });
    if (piece != m_pieces.cbegin())
        --piece;
    // The end of a run that stops where a piece starts belongs to the piece before.
    if (end && piece != m_pieces.cbegin() && folded == piece->folded)
        --piece;
    const qsizetype into = std::clamp<qsizetype>(folded - piece->folded, 0, piece->foldedLength);
    if (piece->same)
        return piece->original + into;
    if (into == 0)
        return piece->original;
    if (into == piece->foldedLength)
        return piece->original + piece->originalLength;
    return piece->original + (end ? piece->originalLength : 0);
}

TextRange FoldedText::original(TextRange folded) const
{
    return {originalOf(folded.start, false), originalOf(folded.end, true)};
}

QList<TextRange> FoldedText::find(const QString &term) const
{
    QList<TextRange> hits;
    const QString needle = SearchText::folded(term);
    if (needle.isEmpty())
        return hits;
    for (qsizetype at = m_folded.indexOf(needle); at >= 0; at = m_folded.indexOf(needle, at + needle.size()))
        hits.append(original({at, at + needle.size()}));
    return hits;
}
