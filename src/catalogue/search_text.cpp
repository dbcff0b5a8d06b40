/*
 * Turns stored markup and titles into the text a reader sees, and cuts a snippet of that text
 * around a match. visible() and title() both feed their characters through Words, which alone
 * decides where a space is written; decoded references pass through it too. folded() gives the
 * form that terms are looked for in, and around() relies on it changing no position of an NFC
 * text.
 */
#include "catalogue/search_text.h"

#include "catalogue/search_references.h"

#include <QSet>
#include <algorithm>

namespace {
// Text written out as a reader sees it: every run of white space as one space, none at either end.
class Words {
public:
    explicit Words(qsizetype size) { m_out.reserve(size); }
    void append(QChar c)
    {
        // A space is only noted here and written when the next visible character comes, so one at
        // the end is never written and one at the start is ignored: "  a \n b " gives "a b".
        // No-break spaces count as white space too.
        if (c.isSpace()) {
            m_pendingSpace = !m_out.isEmpty();
            return;
        }
        if (m_pendingSpace) {
            m_out.append(u' ');
            m_pendingSpace = false;
        }
        m_out.append(c);
    }
    void append(const QString &text)
    {
        for (QChar c : text)
            append(c);
    }
    // What a block's edge does: the words on either side are apart.
    void breakWords() { m_pendingSpace = !m_out.isEmpty(); }
    [[nodiscard]] QString take() { return std::move(m_out); }

private:
    QString m_out;
    bool m_pendingSpace = false;
};

// The tag's name, lower case, without a leading '/'.
QString tagName(QStringView tag)
{
    // "/P class" gives "p" and "br/" gives "br". A comment or doctype gives an empty name, which
    // isInline() does not know, so it breaks words.
    if (tag.startsWith(u'/'))
        tag = tag.mid(1);
    qsizetype end = 0;
    while (end < tag.size() && (tag[end].isLetterOrNumber() || tag[end] == u'-'))
        ++end;
    return tag.left(end).toString().toLower();
}

// Tags that sit inside a line of text: they join the words on either side as the reader sees
// them. Every other tag breaks the text as a block does.
bool isInline(const QString &name)
{
    // With these "a<b>b</b>" reads "ab", while "a<p>b" reads "a b".
    static const QSet<QString> names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("u"),
        QStringLiteral("s"), QStringLiteral("em"), QStringLiteral("strong"), QStringLiteral("span"),
        QStringLiteral("small"), QStringLiteral("big"), QStringLiteral("sub"), QStringLiteral("sup"),
        QStringLiteral("mark"), QStringLiteral("font"), QStringLiteral("abbr"), QStringLiteral("cite"),
        QStringLiteral("code"), QStringLiteral("q"), QStringLiteral("del"), QStringLiteral("ins")};
    return names.contains(name);
}
} // namespace

QString SearchText::visible(const QString &html)
{
    Words out(html.size());
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i + 1);
            if (close < 0) { // a lone '<' is text
                out.append(c);
                ++i;
                continue;
            }
            const QStringView tag = QStringView(html).mid(i + 1, close - i - 1);
            const QString name = tagName(tag);
            i = close + 1;
            // Only an opening tag starts a skip; a stray closing one would otherwise swallow the
            // text after it.
            if (!tag.startsWith(u'/') && (name == u"script" || name == u"style")) {
                // Their content is never shown.
                const qsizetype end = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                // The test matters because indexOf() takes -1 as the last character. An element
                // that is never closed hides the rest of the body.
                const qsizetype endClose = end < 0 ? -1 : html.indexOf(u'>', end);
                i = endClose < 0 ? n : endClose + 1;
            }
            if (!isInline(name))
                out.breakWords();
            continue;
        }
        if (c == u'&') {
            const SearchReferences::Decoded decoded = SearchReferences::at(html, i);
            out.append(decoded.text);
            // The length is at least 1, even for a '&' that starts no reference, so the loop moves
            // on.
            i += decoded.length;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out.take();
}

QString SearchText::title(const QString &title)
{
    Words out(title.size());
    for (qsizetype i = 0; i < title.size();) {
        if (title[i] == u'&') {
            const SearchReferences::Decoded decoded = SearchReferences::at(title, i);
            out.append(decoded.text);
            i += decoded.length;
        } else {
            out.append(title[i++]);
        }
    }
    return out.take();
}

QString SearchText::nfc(const QString &text) { return text.normalized(QString::NormalizationForm_C); }

QString SearchText::folded(const QString &text)
{
    // Composing comes first since it can change the length; the loop then swaps letters one for
    // one. Lower-casing all of Unicode could lengthen the text ("İ" becomes two characters) and
    // shift every match after it.
    QString out = nfc(text);
    for (QChar &c : out) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return out;
}

SearchText::Snippet SearchText::around(const QString &text, const QString &foldedTerm, qsizetype context)
{
    Snippet snippet;
    // The position found in the folded text is used in `text` itself, which holds only if `text`
    // is already NFC. An empty term would match at 0, so it counts as no match.
    const qsizetype at = foldedTerm.isEmpty() ? -1 : folded(text).indexOf(foldedTerm);
    if (at < 0) {
        // Without a match the snippet is the opening of the text, up to 160 characters at the
        // default context, cut at a space; a text with no space to cut at is given whole.
        const qsizetype cut = text.size() <= 2 * context ? text.size() : text.lastIndexOf(u' ', 2 * context);
        snippet.text = cut > 0 && cut < text.size() ? text.left(cut) + u'…' : text;
        return snippet;
    }
    qsizetype from = std::max<qsizetype>(0, at - context);
    if (from > 0) {
        const qsizetype space = text.indexOf(u' ', from);
        // The start moves forward to the next word, but never past the match: with the match at
        // 100, `from` is 20, and a space at 23 makes it 24.
        from = space >= 0 && space < at ? space + 1 : at;
    }
    qsizetype to = std::min(text.size(), at + foldedTerm.size() + context);
    if (to < text.size()) {
        const qsizetype space = text.lastIndexOf(u' ', to);
        // The end moves back to a space, but never into the match.
        to = space >= at + foldedTerm.size() ? space : at + foldedTerm.size();
    }
    const QString head = from > 0 ? QStringLiteral("…") : QString();
    snippet.text = head + text.mid(from, to - from) + (to < text.size() ? QStringLiteral("…") : QString());
    // The leading "…" counts as a character: a match at 100 in a cut from 24 starts at 77.
    snippet.matchStart = head.size() + at - from;
    snippet.matchLength = foldedTerm.size();
    return snippet;
}
