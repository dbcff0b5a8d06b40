/*
 * Joins the visible texts of a body's blocks into one string and converts between positions in it
 * and offsets in a block. The constructor fixes each block's start and length, and the other
 * methods read them through blockRange() and blockAt(). Word and cut searches work inside one
 * block's text and shift the result back by the block's start. Nothing changes after construction.
 */
#include "components/body_text.h"

#include "base/text_cut.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <algorithm>

namespace {
using Kind = HtmlBlock::Kind;

// Beyond this a run of joined letters is no longer looked through (as TextCut does).
constexpr qsizetype maxCutLookAhead = 64;

// Qt's rich-text document keeps its breaks as characters of their own: paragraphs (U+2029)
// and the cells and ends of tables (U+FDD0, U+FDD1) read as "\n" here.
QString richText(const QString &markup)
{
    // toRawText() keeps no-break spaces and U+2028, which toPlainText() would replace. The loop
    // swaps one character for one, so offsets still match the drawing.
    QTextDocument document;
    document.setHtml(markup);
    QString text = document.toRawText();
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1)
            c = u'\n';
    }
    return text;
}
} // namespace

QString BodyText::visibleText(const HtmlBlock &block)
{
    switch (block.kind) {
    case Kind::Rich:
    case Kind::Quote:
        return richText(block.text);
    case Kind::Ar:
    case Kind::QuoteAr:
        return block.text;
    case Kind::Sep:
        return QStringLiteral("* * *");
    case Kind::Image:
        return {};
    }
    return {};
}

BodyText::BodyText(const QList<HtmlBlock> &blocks)
{
    m_starts.reserve(blocks.size());
    m_lengths.reserve(blocks.size());
    for (const HtmlBlock &block : blocks) {
        // Tests the starts and not the text: after a leading image the text is still empty, yet
        // the next block needs its "\n". Blocks "ab", an image and "cd" give "ab\n\ncd" with
        // starts 0, 3, 4 and lengths 2, 0, 2. The "\n" keeps every start distinct, which blockAt()
        // needs.
        if (!m_starts.isEmpty())
            m_text += u'\n';
        const QString text = visibleText(block);
        m_starts.append(m_text.size());
        m_lengths.append(text.size());
        m_text += text;
    }
}

QStringView BodyText::blockText(qsizetype block) const
{
    const TextRange range = blockRange(block);
    // A view into m_text, valid only as long as this object and its text are.
    return QStringView(m_text).sliced(range.start, range.length());
}

TextRange BodyText::blockRange(qsizetype block) const
{
    if (block < 0 || block >= blockCount())
        return {};
    return {m_starts.at(block), m_starts.at(block) + m_lengths.at(block)};
}

qsizetype BodyText::position(qsizetype block, qsizetype offset) const
{
    const TextRange range = blockRange(block);
    return std::clamp(range.start + offset, range.start, range.end);
}

qsizetype BodyText::blockAt(qsizetype position) const
{
    if (m_starts.isEmpty())
        return -1;
    // Finds the first block that starts after the position and steps back one. With starts 0, 3,
    // 4, position 2 (a "\n") gives block 0 and position 3 the image, block 1. Positions below 0
    // give the first block, those past the end the last.
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), position);
    return std::max<qsizetype>(0, after - m_starts.cbegin() - 1);
}

TextRange BodyText::rangeIn(qsizetype block, TextRange range) const
{
    const TextRange own = blockRange(block);
    const qsizetype start = std::max(range.start, own.start);
    const qsizetype end = std::min(range.end, own.end);
    // Ranges that only touch the block share no character with it. The range 1 to 5 in a block at
    // 4 to 6 gives 0 to 1.
    if (end <= start)
        return {};
    return {start - own.start, end - own.start};
}

QString BodyText::plainText(TextRange range) const
{
    range.start = std::clamp<qsizetype>(range.start, 0, length());
    // The clamped start is the lower bound of the end, so a reversed range comes out empty.
    range.end = std::clamp<qsizetype>(range.end, range.start, length());
    QString out;
    if (range.isEmpty())
        return out;
    out.reserve(range.length());
    bool first = true;
    for (qsizetype block = blockAt(range.start); block < blockCount(); ++block) {
        const TextRange own = blockRange(block);
        if (own.start >= range.end && !first)
            break;
        const TextRange part = rangeIn(block, range);
        // An image is passed over before its line break is written: all of "ab\n\ncd" is copied as
        // "ab\ncd".
        if (part.isEmpty())
            continue;
        if (!first)
            out += u'\n';
        first = false;
        out += blockText(block).sliced(part.start, part.length());
    }
    out.replace(QChar::LineSeparator, u'\n');
    return out;
}

TextRange BodyText::wordAt(qsizetype position) const
{
    const qsizetype block = blockAt(position);
    const TextRange own = blockRange(block);
    if (own.isEmpty())
        return {own.start, own.start};
    const QStringView text = blockText(block);
    const qsizetype at = std::clamp(position - own.start, qsizetype(0), text.size());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text.constData(), text.size());
    words.setPosition(at);
    qsizetype start = at;
    qsizetype end = at;
    const auto reasons = words.boundaryReasons();
    // A position that ends a word and starts none takes the word behind it: in "ab cd", offset 2
    // gives "ab", while offset 3 starts "cd" and goes to the branch below.
    if (words.isAtBoundary() && !(reasons & QTextBoundaryFinder::StartOfItem)
        && (reasons & QTextBoundaryFinder::EndOfItem)) {
        start = words.toPreviousBoundary(); // just after a word: that word
    } else if (words.isAtBoundary()) {
        end = at < text.size() ? words.toNextBoundary() : at; // a word, spaces or a sign from here
        if (end < 0)
            end = text.size();
        // Nothing follows here, so a closing sign that is no word is found by looking back.
        if (at == text.size()) { // the end of the block: what ends there
            words.setPosition(at);
            start = std::max<qsizetype>(0, words.toPreviousBoundary());
        }
    } else {
        start = words.toPreviousBoundary();
        // The search backwards moved the finder, so it is put back before looking ahead.
        words.setPosition(at);
        end = words.toNextBoundary();
    }
    start = std::max<qsizetype>(0, start);
    end = end < 0 ? text.size() : end;
    // A word boundary may still fall inside a cluster that must stay whole, so both ends are
    // widened.
    return {cutBefore(own.start + start), cutAfter(own.start + end)};
}

TextRange BodyText::paragraphAt(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, length());
    // Searching from `position - 1` lets a "\n" at the position itself end the paragraph before
    // it. At 0 that would be -1, which lastIndexOf() takes as the last character.
    const qsizetype start = position > 0 ? m_text.lastIndexOf(u'\n', position - 1) + 1 : 0;
    const qsizetype end = m_text.indexOf(u'\n', position);
    return {start, end < 0 ? length() : end};
}

qsizetype BodyText::cutBefore(qsizetype position) const
{
    const qsizetype block = blockAt(position);
    const TextRange own = blockRange(block);
    // The edges of a block are kept as they are; only positions strictly inside it are looked at.
    if (position >= own.end || position <= own.start)
        return std::clamp<qsizetype>(position, 0, length());
    return own.start + TextCut::before(blockText(block), position - own.start);
}

qsizetype BodyText::cutAfter(qsizetype position) const
{
    const qsizetype block = blockAt(position);
    const TextRange own = blockRange(block);
    if (position >= own.end || position <= own.start)
        return std::clamp<qsizetype>(position, 0, length());
    const QStringView text = blockText(block);
    const qsizetype from = position - own.start;
    // When no cut turns up within 64 characters or before the block ends, the place where the
    // search stopped is the answer.
    const qsizetype stop = std::min(text.size(), from + maxCutLookAhead);
    for (qsizetype at = from; at < stop; ++at)
        if (TextCut::isCut(text, at))
            return own.start + at;
    return own.start + stop;
}
