#pragma once

#include <QString>

// The text that search matches against: what a reader sees of an item, in one Unicode form.
namespace SearchText {
// What a reader sees of an HTML body: tags and the content of script and style elements
// dropped, character references decoded (every one of HTML5), every run of white space as one
// space and none at either end.
[[nodiscard]] QString visible(const QString &html);
// What a reader sees of a title: its character references decoded, white space as in visible().
// A title is text, not markup: a '<' in it stays.
[[nodiscard]] QString title(const QString &title);
// The form that matching compares: Unicode NFC with ASCII letters in lower case. Lengths and
// positions are those of the NFC text, so a match found here can be shown in it.
[[nodiscard]] QString folded(const QString &text);
// `text` in Unicode NFC: a letter with a nukta and its precomposed letter are one.
[[nodiscard]] QString nfc(const QString &text);

// The part of `text` (NFC) around the first match of `foldedTerm`, with where the match sits
// in it; absent match when the term is not in the text.
struct Snippet {
    QString text;
    qsizetype matchStart = -1;
    qsizetype matchLength = 0;
};
// Cuts at spaces, so no word and no conjunct is split; "…" marks a cut.
[[nodiscard]] Snippet around(const QString &text, const QString &foldedTerm, qsizetype context = 80);
} // namespace SearchText
