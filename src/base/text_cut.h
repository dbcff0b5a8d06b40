#pragma once

#include <QStringView>

// Where a text may be shortened. A cut never splits a letter from its signs (a grapheme), and
// never falls after a hasanta (U+09CD), a zero-width joiner or non-joiner: those join the
// letters before and after them into a conjunct, and a text ending in them shows a bare sign
// ("উজ্…"). Such a cut moves back to the start of the conjunct.
namespace TextCut {

// Whether `text` may end at `at` (0 and text.size() always may).
[[nodiscard]] bool isCut(QStringView text, qsizetype at);
// The last position at or before `at` where `text` may end: 0 when there is none. A run of
// joined letters longer than anything a script writes (64 characters) is cut 64 back.
[[nodiscard]] qsizetype before(QStringView text, qsizetype at);

} // namespace TextCut
