/*
 * Draws words from the Bengali lists and joins them into titles, phrases, sentences and verse
 * lines. Nothing is kept between calls except one cached list of long words, so the text depends
 * on the state of the random source passed in. Most places are filled by one weighted word picker,
 * while the places that give a line its shape, such as a closing noun or verb, draw from a single
 * list.
 */
#include "text_builder.h"

#include "bengali_script.h"
#include "bengali_words.h"
#include "random_source.h"

#include <QStringList>

namespace {
const QString dari = QStringLiteral("\u0964");

// Out of ten draws about four give a noun, two an adjective, two a genitive, one an opener and one
// a participle.
QString anyWord(RandomSource &random)
{
    switch (random.below(10)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return random.pick(BengaliWords::nouns());
    case 4:
    case 5:
        return random.pick(BengaliWords::adjectives());
    case 6:
    case 7:
        return random.pick(BengaliWords::genitives());
    case 8:
        return random.pick(BengaliWords::openers());
    default:
        return random.pick(BengaliWords::participles());
    }
}

// Redraws until a word has a nukta, so it returns only if the lists used by `anyWord` hold such a
// word.
QString nuktaWord(RandomSource &random)
{
    for (;;) {
        QString word = anyWord(random);
        if (BengaliScript::hasNukta(word))
            return word;
    }
}

// `size()` counts UTF-16 units, so vowel signs count as well as letters. Eight words of at least 6
// units and seven spaces make at least 55.
const QStringList &longWords()
{
    static const QStringList words = [] {
        QStringList list;
        for (const QStringList *source :
            {&BengaliWords::nouns(), &BengaliWords::genitives(), &BengaliWords::adjectives()})
            for (const QString &w : *source)
                if (w.size() >= 6)
                    list.append(w);
        return list;
    }();
    return words;
}
} // namespace

QString TextBuilder::title(RandomSource &random, bool withNukta, int maxWords)
{
    // A `maxWords` of 1 is raised to 2 and one of 20 is cut to 8.
    const int most = qBound(2, maxWords, 8);
    const auto count = random.between(2, most);
    QStringList words;
    // Titles read as phrases: mostly "<possessive> <adjective> <noun>"-like, now and then a question.
    if (random.chance(500))
        words.append(random.pick(BengaliWords::genitives()));
    // Stops one short to leave the last place for the noun; with a count of 2 and a genitive
    // already there, it adds nothing.
    while (words.size() + 1 < count)
        words.append(random.chance(300) ? random.pick(BengaliWords::adjectives()) : anyWord(random));
    words.append(random.pick(BengaliWords::nouns()));
    if (withNukta) {
        bool has = false;
        for (const QString &w : std::as_const(words))
            has = has || BengaliScript::hasNukta(w);
        // The replaced place may be any one, the closing noun included. Replacing instead of
        // appending keeps the word count.
        if (!has)
            words[qsizetype(random.below(std::uint64_t(words.size())))] = nuktaWord(random);
    }
    QString text = words.join(u' ');
    if (count < most && random.chance(80)) // the question word is one more
        text = random.pick(BengaliWords::questionWords()) + u' ' + text + u'?';
    else if (random.chance(60))
        text = words.first() + u": "_qs + QStringList(words.mid(1)).join(u' ');
    return text;
}

QString TextBuilder::longTitle(RandomSource &random)
{
    QStringList words;
    for (int i = 0; i < 8; ++i)
        words.append(random.pick(longWords()));
    return words.join(u' ');
}

QString TextBuilder::phrase(RandomSource &random, int minWords, int maxWords)
{
    const auto count = random.between(minWords, maxWords);
    QStringList words;
    for (qint64 i = 0; i < count; ++i)
        words.append(anyWord(random));
    return words.join(u' ');
}

QString TextBuilder::sentence(RandomSource &random)
{
    const auto count = random.between(5, 14);
    QStringList words;
    if (random.chance(250))
        words.append(random.pick(BengaliWords::connectors()));
    words.append(random.chance(400) ? random.pick(BengaliWords::openers()) : anyWord(random));
    // Leaves one place for the closing verb. A comma is taken off the previous word before the
    // lookup, because a connector stored as "word," would not be found and a second connector
    // could be drawn right after it.
    while (words.size() + 1 < count) {
        QString previous = words.last();
        if (previous.endsWith(u','))
            previous.chop(1);
        const bool afterConnector = BengaliWords::connectors().contains(previous);
        QString word = !afterConnector && random.chance(80) ? random.pick(BengaliWords::connectors()) : anyWord(random);
        if (random.chance(70))
            word += u',';
        words.append(word);
    }
    words.append(random.pick(BengaliWords::finiteVerbs()));
    // Of the 20 values, 0 to 16 give a dari, 17 and 18 a question mark and 19 an exclamation mark.
    const auto end = random.below(20);
    return words.join(u' ') + (end < 17 ? dari : end < 19 ? u"?"_qs : u"!"_qs);
}

QString TextBuilder::sentences(RandomSource &random, int minCount, int maxCount)
{
    const auto count = random.between(minCount, maxCount);
    QStringList list;
    for (qint64 i = 0; i < count; ++i)
        list.append(sentence(random));
    return list.join(u' ');
}

QString TextBuilder::verseLine(RandomSource &random)
{
    QString line = phrase(random, 2, 6) + u' ' + random.pick(BengaliWords::finiteVerbs());
    return random.chance(300) ? line + u',' : line;
}
