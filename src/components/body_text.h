#pragma once

#include "components/html_blocks.h"
#include "components/text_range.h"

#include <QList>
#include <QString>
#include <QStringView>

// The text of an item's body as the reader shows it, one piece per block of HtmlBlocks::split,
// each with its range in the body's whole text. Selection, find hits and marks are ranges of
// the whole text, so they outlast any relayout; a block draws the part that falls in it.
//
// A block's visible text matches its drawing character for character, so that a position Qt
// reports in a block's Text or TextEdit (positionAt) is an offset into it. The whole text
// joins the blocks' texts with one "\n" each; the position of a "\n" is the end of the block
// before it.
class BodyText {
public:
    BodyText() = default;
    // Lays out no text and needs no display: it may be built on a worker thread.
    explicit BodyText(const QList<HtmlBlock> &blocks);

    // What a block shows, one character per position of its drawing: for rich blocks the
    // text of Qt's rich-text document of the markup (paragraph and table breaks as "\n", a
    // line break <br> as U+2028, no-break spaces and every letter as stored); an "ar" element
    // its text; a separator "* * *"; an image nothing.
    [[nodiscard]] static QString visibleText(const HtmlBlock &block);

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] qsizetype length() const { return m_text.size(); }
    [[nodiscard]] qsizetype blockCount() const { return m_starts.size(); }
    [[nodiscard]] QStringView blockText(qsizetype block) const;
    // The block's characters in the whole text (empty for an image).
    [[nodiscard]] TextRange blockRange(qsizetype block) const;

    // The whole text's position of an offset in a block, the offset kept inside the block.
    [[nodiscard]] qsizetype position(qsizetype block, qsizetype offset) const;
    // The block a position falls in: a "\n" between blocks belongs to the block before it.
    [[nodiscard]] qsizetype blockAt(qsizetype position) const;
    // The part of `range` inside `block`, as offsets in the block's text; empty when none.
    [[nodiscard]] TextRange rangeIn(qsizetype block, TextRange range) const;

    // The text of a range for the clipboard: each block's part on its own line, line breaks
    // as "\n", blocks without text (images) leaving no empty line.
    [[nodiscard]] QString plainText(TextRange range) const;

    // The word at a position (a double click): a word a position starts or ends, else the run
    // of spaces or the sign there. Never splits a letter from its signs or a conjunct.
    [[nodiscard]] TextRange wordAt(qsizetype position) const;
    // The paragraph at a position (a triple click): the line between "\n"s, within one block.
    [[nodiscard]] TextRange paragraphAt(qsizetype position) const;

    // The nearest position at or before (or after) `position` that splits no letter from its
    // signs and no conjunct: where a selection may start (or end).
    [[nodiscard]] qsizetype cutBefore(qsizetype position) const;
    [[nodiscard]] qsizetype cutAfter(qsizetype position) const;

private:
    QString m_text;
    QList<qsizetype> m_starts; // of each block in m_text
    QList<qsizetype> m_lengths;
};
