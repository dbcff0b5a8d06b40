#pragma once

#include <QStringList>

// Vocabulary of real Bengali words that titles and bodies are built from. Words with a
// nukta letter are written here precomposed (U+09DC, U+09DD, U+09DF); BengaliScript turns
// them into letter + nukta for writers whose keyboard types them that way.
namespace BengaliWords {

const QStringList &nouns();
const QStringList &genitives(); // nouns in the possessive, "...র"/"...এর"
const QStringList &adjectives();
const QStringList &finiteVerbs(); // end a sentence
const QStringList &participles(); // join two clauses
const QStringList &connectors();
const QStringList &openers(); // start a sentence
const QStringList &questionWords();
const QStringList &readMorePhrases(); // lead-in of a link to another item

} // namespace BengaliWords
