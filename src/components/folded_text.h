#pragma once

#include "components/text_range.h"

#include <QList>
#include <QString>

// A text in the form search compares (SearchText::folded: Unicode NFC, ASCII letters in lower
// case), with the way back from a position in the folded form to the text as stored. NFC
// changes lengths: a precomposed letter with a nukta (U+09DF) becomes two characters, a vowel
// sign written in two parts (U+09C7 U+09BE) becomes one.
class FoldedText {
public:
    FoldedText() = default;
    explicit FoldedText(const QString &text);

    [[nodiscard]] const QString &folded() const { return m_folded; }
    // Where a run of the folded text lies in the original: a run that begins or ends inside a
    // character that folding changed takes in the whole of it.
    [[nodiscard]] TextRange original(TextRange folded) const;
    // Every match of `term` (folded here) in the text, as ranges of the original, in order.
    // Matches do not overlap.
    [[nodiscard]] QList<TextRange> find(const QString &term) const;

private:
    // A stretch that folding keeps one for one, or a changed one that is mapped as a whole.
    struct Piece {
        qsizetype folded;
        qsizetype original;
        qsizetype foldedLength;
        qsizetype originalLength;
        bool same;
    };
    void addPiece(qsizetype foldedLength, qsizetype originalLength, bool same);
    void alignWord(const QString &text, qsizetype from, qsizetype to);
    [[nodiscard]] qsizetype originalOf(qsizetype folded, bool end) const;

    QString m_folded;
    QList<Piece> m_pieces;
};
