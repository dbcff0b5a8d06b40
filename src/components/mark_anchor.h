#pragma once

#include "components/body_text.h"
#include "components/text_range.h"
#include "storage/mark.h"

#include <QString>

// Where a mark lies in an item's body, and finding it again after the body changed.
namespace MarkAnchor {
// `mark` anchored on `range` of `body`: the block the range starts in, its positions, the
// quoted text and up to Mark::contextLength characters on either side. Not lost.
[[nodiscard]] Mark anchored(Mark mark, const BodyText &body, TextRange range);

enum class Found {
    InPlace, // the stored range still holds the quote
    Moved, // the quote itself, elsewhere
    Edited, // a text that differs from the quote by a few edits
    Lost, // not in the text any more
};

struct Placement {
    Found found = Found::Lost;
    TextRange range;
};

// At the stored range if the text there is the quote; else the quote exactly, the context
// choosing between several and the nearest to the stored start between equals; else the
// closest text within a few percent of edits (quotes of a dozen characters or more), first near
// the stored place, then anywhere.
[[nodiscard]] Placement find(const Mark &mark, const QString &text);

// The mark with its anchor for `body`: anchored afresh where it was found (the quote then
// reads as the body does now), else kept as it was and flagged lost.
[[nodiscard]] Mark relocated(const Mark &mark, const BodyText &body);

// The most edits an approximate match of a quote of `length` characters may need; 0 when a
// quote is too short to be matched approximately.
[[nodiscard]] int allowedEdits(qsizetype length);
} // namespace MarkAnchor
