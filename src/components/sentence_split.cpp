/*
 * Cuts a body into utterances for reading aloud and turns one back into the text to say. split()
 * walks each block's characters; line ends and the marks that sentenceEnd() accepts close a
 * stretch, which a Splitter trims, cuts to length and appends. Offsets count from the block's
 * start until Splitter::push() adds the block's place in the body. push() also sets the Arabic
 * flag for each piece, and spokenText() filters by that flag.
 */
#include "components/sentence_split.h"

#include "base/text_cut.h"

namespace {

bool isArabicScript(char16_t c)
{
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF)
        || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool isLineEnd(char16_t c) { return c == u'\n' || c == QChar::LineSeparator; }

bool isSpace(QChar c) { return c.isSpace() || isLineEnd(c.unicode()); }

// Marks that end a sentence wherever they stand.
bool isDanda(char16_t c) { return c == u'।' || c == u'॥'; }

bool isMark(char16_t c) { return isDanda(c) || c == u'?' || c == u'!' || c == u'.' || c == u'؟'; }

bool isCloser(char16_t c)
{
    switch (c) {
    case u'”':
    case u'’':
    case u'"':
    case u'\'':
    case u'»':
    case u'›':
    case u')':
    case u']':
    case u'}':
        return true;
    default:
        return false;
    }
}

bool isPause(char16_t c) { return c == u',' || c == u'،' || c == u';' || c == u':' || c == u'—' || c == u'–'; }

// A "." ends a sentence only after a word of three letters or more (not "ড.", "১."), and
// never as part of an ellipsis "...".
bool dotEndsWord(QStringView text, qsizetype dot)
{
    if ((dot > 0 && text.at(dot - 1) == u'.') || (dot + 1 < text.size() && text.at(dot + 1) == u'.'))
        return false;
    // Vowel signs are marks, not letters, so "মো." counts one letter and "Dr." two; both fall
    // short of three.
    int letters = 0;
    for (qsizetype at = dot - 1; at >= 0 && !isSpace(text.at(at)); --at)
        if (text.at(at).isLetter())
            ++letters;
    return letters >= 3;
}

// Where a sentence whose mark is at `at` ends, or -1 when the mark ends none.
qsizetype sentenceEnd(QStringView text, qsizetype at)
{
    const char16_t mark = text.at(at).unicode();
    if (mark == u'.' && !dotEndsWord(text, at))
        return -1;
    qsizetype end = at + 1;
    // Takes in the whole tail, so that in "what?!” Then" the end falls after the quote and the
    // next sentence starts clean.
    while (end < text.size() && (isMark(text.at(end).unicode()) || isCloser(text.at(end).unicode())))
        ++end;
    // The size test must come before at(end). In "example.com" the dot follows a long word, but
    // the "c" after it keeps the sentence open.
    if (isDanda(mark) || end == text.size() || isSpace(text.at(end)))
        return end;
    return -1;
}

bool hasLetterOrDigit(QStringView text)
{
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

bool mostlyArabic(QStringView text)
{
    qsizetype arabic = 0;
    qsizetype other = 0;
    for (const QChar c : text) {
        if (!c.isLetter())
            continue;
        if (isArabicScript(c.unicode()))
            ++arabic;
        else
            ++other;
    }
    // A tie, or text with digits but no letters, counts as not Arabic.
    return arabic > other;
}

// Where a piece of a too long sentence [start, start + maxLength + …) ends.
qsizetype pieceEnd(QStringView text, qsizetype start)
{
    // add() calls this only with more than maxLength characters left, so `limit` is a valid index.
    // From start 0, pauses are sought from 299 down to 150, then spaces from 300 down to 76.
    const qsizetype limit = start + SentenceSplit::maxLength;
    for (qsizetype at = limit - 1; at >= start + SentenceSplit::maxLength / 2; --at)
        if (isPause(text.at(at).unicode()))
            return at + 1;
    for (qsizetype at = limit; at > start + SentenceSplit::maxLength / 4; --at)
        if (isSpace(text.at(at)))
            return at;
    const qsizetype cut = TextCut::before(text, limit);
    // The result must lie beyond `start`, or the loop in add() would never end.
    return cut > start ? cut : limit;
}

class Splitter {
public:
    Splitter(QStringView text, qsizetype base, QList<Sentence> *out) : m_text(text), m_base(base), m_out(out) { }

    // Adds [start, end) of the block, without its spaces, cut into pieces when too long.
    void add(qsizetype start, qsizetype end)
    {
        while (true) {
            // Trimming comes before the length test on every turn, so a piece cut at a space does
            // not pass that space on to the next.
            while (start < end && isSpace(m_text.at(start)))
                ++start;
            while (end > start && isSpace(m_text.at(end - 1)))
                --end;
            if (end - start <= SentenceSplit::maxLength)
                break;
            const qsizetype piece = pieceEnd(m_text, start);
            push(start, piece);
            start = piece;
        }
        push(start, end);
    }

private:
    void push(qsizetype start, qsizetype end)
    {
        // A cut inside a run of spaces leaves some at the end of the piece; add() has trimmed only
        // its start.
        while (end > start && isSpace(m_text.at(end - 1)))
            --end;
        const QStringView part = m_text.sliced(start, end - start);
        if (part.isEmpty() || !hasLetterOrDigit(part))
            return;
        // With a base of 100, characters 5 to 20 of the block become 105 to 120 of the body.
        m_out->append({{m_base + start, m_base + end}, mostlyArabic(part)});
    }

    QStringView m_text;
    qsizetype m_base;
    QList<Sentence> *m_out;
};

} // namespace

QList<Sentence> SentenceSplit::split(const BodyText &text)
{
    QList<Sentence> sentences;
    for (qsizetype block = 0; block < text.blockCount(); ++block) {
        const QStringView own = text.blockText(block);
        Splitter splitter(own, text.blockRange(block).start, &sentences);
        qsizetype from = 0;
        for (qsizetype at = 0; at < own.size(); ++at) {
            const char16_t c = own.at(at).unicode();
            if (isLineEnd(c)) {
                splitter.add(from, at);
                from = at + 1;
            } else if (isMark(c)) {
                const qsizetype end = sentenceEnd(own, at);
                if (end < 0)
                    continue;
                splitter.add(from, end);
                from = end;
                // The loop's ++at then lands on `end`, so marks already taken into this sentence
                // are not looked at again.
                at = end - 1;
            }
        }
        // The rest after the last mark or line end; when nothing is left, push() drops the empty
        // stretch.
        splitter.add(from, own.size());
    }
    return sentences;
}

QString SentenceSplit::spokenText(const BodyText &text, const Sentence &sentence)
{
    QString spoken = text.plainText(sentence.range);
    // Compacts the string in place: `kept` never passes `at`, so no unread character is
    // overwritten. In "ক", space, Arabic word, space, "খ", the first space is kept and the second
    // skipped, giving "ক খ".
    if (!sentence.arabic) {
        // Each run of Arabic (with the spaces between its words) becomes one space.
        qsizetype kept = 0;
        bool dropped = false;
        for (qsizetype at = 0; at < spoken.size(); ++at) {
            const QChar c = spoken.at(at);
            const bool afterSpace = kept > 0 && spoken.at(kept - 1) == u' ';
            if (isArabicScript(c.unicode())) {
                dropped = true;
                if (kept > 0 && !afterSpace)
                    spoken[kept++] = u' ';
                continue;
            }
            if (dropped && c == u' ' && afterSpace)
                continue;
            dropped = dropped && c == u' ';
            spoken[kept++] = c;
        }
        spoken.truncate(kept);
    }
    // A sentence that begins or ends with Arabic can leave a space at that side.
    spoken = spoken.trimmed();
    if (!hasLetterOrDigit(spoken))
        return {};
    return spoken;
}
