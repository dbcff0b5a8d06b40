#pragma once

#include "components/body_text.h"
#include "components/text_range.h"

#include <QList>
#include <QString>

// One stretch of a body that a voice reads as one utterance.
struct Sentence {
    TextRange range; // in the body's whole text, without spaces at either end
    bool arabic = false; // mostly Arabic letters: read by an Arabic voice, or not at all

    friend bool operator==(const Sentence &, const Sentence &) = default;
};

// Splits a body's text into sentences for reading aloud.
//
// A sentence ends after "।" or "॥", and after "?", "!" or "." followed by a space or the end
// of its line; closing quotes and brackets (and further marks, "?!") after the mark stay with
// it. "।" and "॥" never occur inside a word, so they end a sentence even when the next word
// follows without a space. A "." ends one only after a word of three letters or more: "ড.",
// "মো.", "সা.", "Dr." are abbreviations, "১." numbers a list, "৩.৫" and an ellipsis ("...",
// "…") go on. Line breaks and the ends of blocks end a sentence too, and no sentence spans
// two blocks.
//
// A sentence longer than maxLength is cut into pieces of at most that length: after the last
// comma (or "،", ";", ":", a dash) in its second half, else at the last space, else where no
// letter is split from its signs. Stretches without a letter or digit ("* * *") are left out.
namespace SentenceSplit {

constexpr qsizetype maxLength = 300;

[[nodiscard]] QList<Sentence> split(const BodyText &text);

// What a voice says for a sentence: its text, where in a Bengali sentence each run of Arabic
// script is left out (a Bengali voice spells it letter by letter). Empty when nothing is left
// to say.
[[nodiscard]] QString spokenText(const BodyText &text, const Sentence &sentence);

} // namespace SentenceSplit
