#pragma once

#include <QString>

class RandomSource;

// Bengali titles, phrases and sentences from the word lists, in precomposed nukta form.
namespace TextBuilder {

// 2..maxWords words (at most 8); with `withNukta`, at least one holds a nukta letter.
QString title(RandomSource &random, bool withNukta = false, int maxWords = 8);
// 8 long words, well over 50 characters.
QString longTitle(RandomSource &random);
// A few words without end punctuation: headings, list items, captions.
QString phrase(RandomSource &random, int minWords, int maxWords);
// 5..14 words ending in a dari, a question mark or an exclamation mark.
QString sentence(RandomSource &random);
QString sentences(RandomSource &random, int minCount, int maxCount);
// A line of verse, 3..7 words.
QString verseLine(RandomSource &random);

} // namespace TextBuilder
