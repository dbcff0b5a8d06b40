/*
 * Turns HTML into the plain text a reader would see, brings text to one comparable form, and cuts
 * a snippet around a match. visible() walks the markup once from left to right, with helpers for
 * tag names and character references. around() folds the text but not the term, so its caller must
 * pass a term that has been through folded(). Nothing is kept between calls but constant tables
 * built on first use.
 */
#include "catalogue/search_text.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {
const QHash<QString, char32_t> &namedReferences()
{
    // The references the site's editor writes; an unknown one stays as it is.
    static const QHash<QString, char32_t> table{
        {QStringLiteral("amp"), U'&'},
        {QStringLiteral("lt"), U'<'},
        {QStringLiteral("gt"), U'>'},
        {QStringLiteral("quot"), U'"'},
        {QStringLiteral("apos"), U'\''},
        {QStringLiteral("nbsp"), U'\u00A0'},
        {QStringLiteral("hellip"), U'\u2026'},
        {QStringLiteral("ndash"), U'\u2013'},
        {QStringLiteral("mdash"), U'\u2014'},
        {QStringLiteral("lsquo"), U'\u2018'},
        {QStringLiteral("rsquo"), U'\u2019'},
        {QStringLiteral("ldquo"), U'\u201C'},
        {QStringLiteral("rdquo"), U'\u201D'},
        {QStringLiteral("zwj"), U'\u200D'},
        {QStringLiteral("zwnj"), U'\u200C'},
        {QStringLiteral("copy"), U'\u00A9'},
    };
    return table;
}

// The character of the reference that starts at `at` ('&'), and its length; 0 when there is none.
std::pair<char32_t, qsizetype> reference(const QString &html, qsizetype at)
{
    const qsizetype end = html.indexOf(u';', at + 1);
    // At most eleven characters may stand between '&' and ';', so a stray '&' does not pair with a
    // distant ';'. In "&#x2014;" the ';' is 7 after the '&', which passes and gives a length of 8.
    if (end < 0 || end - at > 12)
        return {0, 0};
    const QStringView name = QStringView(html).mid(at + 1, end - at - 1);
    if (name.startsWith(u'#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return {0, 0};
        return {char32_t(code), end - at + 1};
    }
    const auto found = namedReferences().constFind(name.toString());
    if (found == namedReferences().constEnd())
        return {0, 0};
    return {*found, end - at + 1};
}

// The tag's name, lower case, without a leading '/'.
QString tagName(QStringView tag)
{
    if (tag.startsWith(u'/'))
        tag = tag.mid(1);
    // An attribute or the slash in "br/" ends the name. A comment or doctype starts with '!', so
    // its name is empty, which isInline() does not hold, and it breaks the text.
    qsizetype end = 0;
    while (end < tag.size() && (tag[end].isLetterOrNumber() || tag[end] == u'-'))
        ++end;
    return tag.left(end).toString().toLower();
}

// Tags that sit inside a line of text: they join the words on either side as the reader sees
// them. Every other tag breaks the text as a block does.
bool isInline(const QString &name)
{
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
    QString out;
    out.reserve(html.size());
    bool pendingSpace = false;
    auto append = [&](QChar c) {
        if (c.isSpace()) {
            // White space is only noted here and written before the next visible character, so the
            // result neither starts nor ends with a space. A decoded no-break space counts as
            // white space too.
            pendingSpace = !out.isEmpty();
            return;
        }
        if (pendingSpace) {
            out.append(u' ');
            pendingSpace = false;
        }
        out.append(c);
    };
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i + 1);
            if (close < 0) { // a lone '<' is text
                append(c);
                ++i;
                continue;
            }
            const QStringView tag = QStringView(html).mid(i + 1, close - i - 1);
            const QString name = tagName(tag);
            i = close + 1;
            if (!tag.startsWith(u'/') && (name == u"script" || name == u"style")) {
                // Their content is never shown.
                const qsizetype end = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                // Without an end tag, the rest of the input is dropped.
                const qsizetype endClose = end < 0 ? -1 : html.indexOf(u'>', end);
                i = endClose < 0 ? n : endClose + 1;
            }
            // With a b tag between them, "a" and "b" come out as "ab"; with a p tag, as "a b".
            if (!isInline(name))
                pendingSpace = !out.isEmpty();
            continue;
        }
        if (c == u'&') {
            const auto [code, length] = reference(html, i);
            if (length > 0) {
                // Decoded characters go straight to the output and are not scanned again, so
                // "&lt;b&gt;" stays text and is not taken for a tag. A character above U+FFFF
                // arrives as two code units.
                const QString decoded = QString::fromUcs4(&code, 1);
                for (QChar d : decoded)
                    append(d);
                i += length;
                continue;
            }
        }
        append(c);
        ++i;
    }
    return out;
}

QString SearchText::nfc(const QString &text) { return text.normalized(QString::NormalizationForm_C); }

QString SearchText::folded(const QString &text)
{
    QString out = nfc(text);
    for (QChar &c : out) {
        // One code unit replaces one, so lengths hold; full Unicode lowering can change them and
        // would shift the positions around() relies on.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return out;
}

SearchText::Snippet SearchText::around(const QString &text, const QString &foldedTerm, qsizetype context)
{
    Snippet snippet;
    const qsizetype at = foldedTerm.isEmpty() ? -1 : folded(text).indexOf(foldedTerm);
    if (at < 0) {
        // A text of up to twice the context is given whole; a longer one is cut at the last space
        // within that span, or left whole if there is none.
        const qsizetype cut = text.size() <= 2 * context ? text.size() : text.lastIndexOf(u' ', 2 * context);
        snippet.text = cut > 0 && cut < text.size() ? text.left(cut) + u'…' : text;
        return snippet;
    }
    qsizetype from = std::max<qsizetype>(0, at - context);
    if (from > 0) {
        const qsizetype space = text.indexOf(u' ', from);
        // Without a space in the leading context, the snippet starts right at the match.
        from = space >= 0 && space < at ? space + 1 : at;
    }
    qsizetype to = std::min(text.size(), at + foldedTerm.size() + context);
    if (to < text.size()) {
        const qsizetype space = text.lastIndexOf(u' ', to);
        to = space >= at + foldedTerm.size() ? space : at + foldedTerm.size();
    }
    const QString head = from > 0 ? QStringLiteral("…") : QString();
    snippet.text = head + text.mid(from, to - from) + (to < text.size() ? QStringLiteral("…") : QString());
    // With the match at 200, context 80 and the first space at 124, from is 125, and the
    // one-character head makes this 1 + 200 - 125 = 76.
    snippet.matchStart = head.size() + at - from;
    snippet.matchLength = foldedTerm.size();
    return snippet;
}
