#include "catalogue/search_references.h"

#include <QHash>
#include <gumbo.h>

namespace {
// The longest name of a named reference is 32 letters; a longer run of letters can only
// start with one (a name of the older set that needs no semicolon).
constexpr qsizetype longestName = 32;

bool isAsciiAlnum(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }
bool isHexDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// How many characters from `at` ('&') a parser may read as one reference.
qsizetype candidateLength(QStringView text, qsizetype at)
{
    qsizetype end = at + 1;
    if (end < text.size() && text[end] == u'#') {
        ++end;
        const bool hex = end < text.size() && (text[end] == u'x' || text[end] == u'X');
        if (hex)
            ++end;
        while (end < text.size() && (hex ? isHexDigit(text[end]) : text[end].isDigit() && text[end].unicode() < 128))
            ++end;
    } else {
        while (end < text.size() && end - at <= longestName && isAsciiAlnum(text[end]))
            ++end;
    }
    if (end < text.size() && text[end] == u';')
        ++end;
    return end - at;
}

void appendText(const GumboNode *node, QByteArray &out)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE) {
        out.append(node->v.text.text);
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT)
        return;
    const GumboVector &children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        appendText(static_cast<const GumboNode *>(children.data[i]), out);
}

// The text the parser makes of `source` (a reference and nothing else) inside an element.
QString parsed(const QString &source)
{
    const QByteArray utf8 = source.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.fragment_context = GUMBO_TAG_DIV;
    options.max_errors = 0;
    GumboOutput *output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    QByteArray text;
    appendText(output->root, text);
    gumbo_destroy_output(&options, output);
    return QString::fromUtf8(text);
}
} // namespace

SearchReferences::Decoded SearchReferences::at(QStringView text, qsizetype at)
{
    const qsizetype length = candidateLength(text, at);
    if (length == 1)
        return {QStringLiteral("&"), 1};
    // A body repeats the same few references: each is parsed once per thread.
    thread_local QHash<QString, QString> known;
    const QString source = text.mid(at, length).toString();
    auto found = known.constFind(source);
    if (found == known.constEnd()) {
        if (known.size() >= 4096)
            known.clear();
        found = known.insert(source, parsed(source));
    }
    return {*found, length};
}
