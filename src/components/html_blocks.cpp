#include "components/html_blocks.h"

#include "base/text_cut.h"

#include <QHash>
#include <QSet>
#include <QStringView>
#include <algorithm>
#include <cstdlib>
#include <gumbo.h>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
using Kind = HtmlBlock::Kind;

// Elements whose whole subtree is dropped: code, styling, embedded documents and forms.
const QSet<QByteArray> &droppedTags()
{
    static const QSet<QByteArray> tags{"script", "style", "iframe", "frame", "frameset", "object", "embed", "applet",
        "noscript", "template", "form", "input", "button", "select", "textarea", "svg", "math", "link", "meta", "base",
        "title", "head", "audio", "video", "canvas"};
    return tags;
}

// Elements kept as they are, with the attributes allowed for each.
const QHash<QByteArray, QList<QByteArray>> &keptTags()
{
    static const QHash<QByteArray, QList<QByteArray>> tags{
        {"p", {}},
        {"div", {}},
        {"span", {}},
        {"br", {}},
        {"hr", {}},
        {"b", {}},
        {"strong", {}},
        {"i", {}},
        {"em", {}},
        {"u", {}},
        {"s", {}},
        {"strike", {}},
        {"del", {}},
        {"ins", {}},
        {"sub", {}},
        {"sup", {}},
        {"small", {}},
        {"big", {}},
        {"code", {}},
        {"pre", {}},
        {"tt", {}},
        {"kbd", {}},
        {"mark", {}},
        {"cite", {}},
        {"q", {}},
        {"abbr", {}},
        {"ul", {}},
        {"ol", {"start", "type"}},
        {"li", {}},
        {"dl", {}},
        {"dt", {}},
        {"dd", {}},
        {"table", {}},
        {"thead", {}},
        {"tbody", {}},
        {"tfoot", {}},
        {"tr", {}},
        {"td", {"colspan", "rowspan"}},
        {"th", {"colspan", "rowspan"}},
        {"a", {"href"}},
        {"h5", {}},
        {"h6", {}},
        {"center", {}},
        {"address", {}},
    };
    return tags;
}

bool isVoid(const QByteArray &tag) { return tag == "br" || tag == "hr"; }

QString escaped(const QString &text) { return text.toHtmlEscaped(); }

QByteArray tagName(const GumboElement &element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QByteArray(gumbo_normalized_tagname(element.tag));
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QByteArray(piece.data, int(piece.length)).toLower();
}

QString attribute(const GumboElement &element, const char *name)
{
    const GumboAttribute *a = gumbo_get_attribute(&element.attributes, name);
    return a ? QString::fromUtf8(a->value) : QString();
}

// The parser's memory, taken in large chunks and given back all at once. Freeing the tree node
// by node would recurse once per nesting level, which a deeply nested body turns into a stack
// overflow; the chunks also go back to the system in one piece.
class ParserArena {
public:
    ParserArena() = default;
    ParserArena(const ParserArena &) = delete;
    ParserArena &operator=(const ParserArena &) = delete;
    ~ParserArena()
    {
        for (void *chunk : m_chunks)
            std::free(chunk);
#if defined(__GLIBC__)
        malloc_trim(0); // the parse of a large body should not stay resident
#endif
    }

    static void *allocate(void *userdata, size_t size) { return static_cast<ParserArena *>(userdata)->take(size); }
    static void release(void *, void *) { }

private:
    static constexpr size_t chunkSize = size_t(4) << 20;

    void *take(size_t size)
    {
        size = (std::max<size_t>(size, 1) + 15) & ~size_t(15);
        if (size > chunkSize / 4)
            return newChunk(size); // a large buffer gets a chunk of its own
        if (size > m_left) {
            m_next = static_cast<char *>(newChunk(chunkSize));
            m_left = chunkSize;
        }
        void *taken = m_next;
        m_next += size;
        m_left -= size;
        return taken;
    }

    void *newChunk(size_t size)
    {
        void *chunk = std::malloc(size);
        if (!chunk)
            throw std::bad_alloc();
        m_chunks.push_back(chunk);
        return chunk;
    }

    std::vector<void *> m_chunks;
    char *m_next = nullptr;
    size_t m_left = 0;
};

constexpr qsizetype maxBlockSize = HtmlBlocks::maxBlockSize;
// Past this much markup a block ends at the next element, so that rows stay quick to lay out.
constexpr qsizetype softBlockSize = maxBlockSize / 2;
constexpr qsizetype maxParseDepth = 256;
constexpr qsizetype maxOpenElements = HtmlBlocks::maxOpenElements;
constexpr qsizetype maxQuoteDepth = HtmlBlocks::maxQuoteDepth;
// Start tags are opened again in every block that cuts through them: their chain stays short.
constexpr qsizetype maxOpenMarkup = maxBlockSize / 4;
constexpr qsizetype maxAttributeSize = 1024;

bool isSentenceEnd(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u0964' /* । */ || c == u'\u0965' /* ॥ */;
}

// Where to cut `text` so that the first piece has at most `room` characters: after the last
// sentence end followed by a space, else at the last space, else where TextCut allows (never
// inside a letter with its signs or a conjunct). Always cuts after at least one character.
qsizetype cutBefore(QStringView text, qsizetype room)
{
    room = std::clamp<qsizetype>(room, 1, text.size());
    const qsizetype notBefore = room / 2; // a piece is at least half the room, so pieces stay few
    for (qsizetype i = room - 1; i > notBefore; --i)
        if (text.at(i).isSpace() && isSentenceEnd(text.at(i - 1)))
            return i + 1;
    for (qsizetype i = room - 1; i > notBefore; --i)
        if (text.at(i).isSpace())
            return i + 1;
    return std::max<qsizetype>(TextCut::before(text, room), 1);
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Elements that never hold content (or whose end tag the parser supplies): they do not nest.
bool neverNests(const QByteArray &tag)
{
    static const QSet<QByteArray> tags{"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
        "param", "source", "track", "wbr", "p", "li", "dt", "dd", "tr", "td", "th", "tbody", "thead", "tfoot", "option",
        "optgroup", "colgroup", "rb", "rt", "rp", "caption"};
    return tags.contains(tag);
}

// Drops the start tags that would nest elements deeper than maxParseDepth, with their end tags,
// keeping all text. The parser checks the stack of open elements at every tag, so an
// unbounded depth makes it quadratic; a cheap pass over the tags bounds it first.
QByteArray limitNesting(const QByteArray &in)
{
    const qsizetype n = in.size();
    QByteArray out;
    out.reserve(n);
    qsizetype depth = 0;
    qsizetype dropped = 0; // start tags dropped whose end tags are still to come
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = in.indexOf('<', i);
        if (lt < 0) {
            out.append(in.constData() + i, n - i);
            break;
        }
        out.append(in.constData() + i, lt - i);
        i = lt;
        const char next = i + 1 < n ? in.at(i + 1) : '\0';
        if (next == '!') { // a comment or a doctype, copied whole
            const bool comment = in.mid(i, 4) == "<!--";
            qsizetype end = comment ? in.indexOf("-->", i + 4) : in.indexOf('>', i);
            end = end < 0 ? n : end + (comment ? 3 : 1);
            out.append(in.constData() + i, end - i);
            i = end;
            continue;
        }
        const bool endTag = next == '/' && i + 2 < n && isAsciiLetter(in.at(i + 2));
        if (!endTag && !isAsciiLetter(next)) { // a lone "<" is text
            out.append('<');
            ++i;
            continue;
        }
        qsizetype nameEnd = i + (endTag ? 2 : 1);
        while (nameEnd < n
            && (isAsciiLetter(in.at(nameEnd)) || (in.at(nameEnd) >= '0' && in.at(nameEnd) <= '9')
                || in.at(nameEnd) == '-' || in.at(nameEnd) == ':'))
            ++nameEnd;
        const QByteArray name = in.mid(i + (endTag ? 2 : 1), nameEnd - i - (endTag ? 2 : 1)).toLower();
        // The tag ends at the first ">" outside quoted attribute values.
        qsizetype end = nameEnd;
        for (char quote = 0; end < n; ++end) {
            const char c = in.at(end);
            if (quote)
                quote = c == quote ? '\0' : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                break;
        }
        end = end < n ? end + 1 : n;
        // "<div/>" opens a div like "<div>": only void elements never nest.
        const bool nests = !neverNests(name);
        bool keep = true;
        if (endTag && nests) {
            if (dropped > 0) {
                --dropped;
                keep = false;
            } else {
                depth = std::max<qsizetype>(depth - 1, 0);
            }
        } else if (!endTag && nests) {
            if (depth >= maxParseDepth) {
                ++dropped;
                keep = false;
            } else {
                ++depth;
            }
        }
        if (keep)
            out.append(in.constData() + i, end - i);
        i = end;
    }
    return out;
}

// Walks the parse tree without recursion, so that no nesting depth can exhaust the stack.
class Splitter {
public:
    explicit Splitter(const QByteArray &source) : m_source(limitNesting(source)) { }

    QList<HtmlBlock> run()
    {
        ParserArena arena;
        GumboOptions options = kGumboDefaultOptions;
        options.allocator = &ParserArena::allocate;
        options.deallocator = &ParserArena::release;
        options.userdata = &arena;
        // The errors are never read; recording them copies the stack of open elements each time.
        options.max_errors = 0;
        const GumboOutput *output = gumbo_parse_with_options(&options, m_source.constData(), size_t(m_source.size()));
        walk(output->root);
        flush();
        return m_blocks;
    }

private:
    // What leaving an element does once its children are done.
    enum class Exit { Nothing, Close, CloseItem, EndQuote };

    struct Frame {
        const GumboVector *children;
        unsigned next = 0;
        Exit exit = Exit::Nothing;
    };
    struct Open {
        QByteArray tag;
        QString startTag;
    };
    // What a block quote sets aside and takes up again after it.
    struct Outside {
        QList<Open> open;
        QStringList closers;
        Kind kind;
        qsizetype openMarkup;
    };

    void walk(const GumboNode *root)
    {
        visit(root);
        while (!m_frames.empty()) {
            Frame &frame = m_frames.back();
            if (frame.next < frame.children->length) {
                visit(static_cast<const GumboNode *>(frame.children->data[frame.next++])); // may add a frame
                continue;
            }
            const Exit exit = frame.exit;
            m_frames.pop_back();
            leave(exit);
        }
    }

    void enter(const GumboVector &children, Exit exit) { m_frames.push_back({&children, 0, exit}); }

    void visit(const GumboNode *node)
    {
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
            appendText(QString::fromUtf8(node->v.text.text), true);
            return;
        case GUMBO_NODE_WHITESPACE:
            appendText(QString::fromUtf8(node->v.text.text), false);
            return;
        case GUMBO_NODE_COMMENT:
            return;
        case GUMBO_NODE_DOCUMENT:
            enter(node->v.document.children, Exit::Nothing);
            return;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            element(node->v.element);
            return;
        }
    }

    void element(const GumboElement &e)
    {
        const QByteArray tag = tagName(e);
        if (droppedTags().contains(tag))
            return;
        if (tag == "img") {
            const QString src = attribute(e, "src").trimmed();
            if (!src.isEmpty())
                special({Kind::Image, src});
            return;
        }
        if (tag == "sep") {
            special({Kind::Sep, {}});
            return;
        }
        if (tag == "ar") {
            arBlocks(e);
            return;
        }
        // Past these depths the structure is dropped and the text kept: no block carries more
        // than a bounded chain of open elements, and the renderer never nests without end.
        const bool tooDeep = m_open.size() >= maxOpenElements || m_openMarkup >= maxOpenMarkup;
        if (tag == "blockquote") {
            if (m_outside.size() >= maxQuoteDepth)
                enter(e.children, Exit::Nothing);
            else
                quote(e);
            return;
        }
        const auto kept = keptTags().constFind(tag);
        const bool heading = tag == "h1" || tag == "h2" || tag == "h3" || tag == "h4";
        if (tooDeep || (!heading && tag != "figcaption" && kept == keptTags().constEnd())) {
            enter(e.children, Exit::Nothing); // html, body, figure, unknown elements: their content only
            return;
        }
        if (heading) {
            // The renderer's own heading size would override the theme's: a block of the
            // heading's class, bold as headings are.
            open(e, "p", u"<p class=\""_qs + QString::fromLatin1(tag) + u"\"><b>"_qs, u"</b></p>"_qs);
            return;
        }
        if (tag == "figcaption") {
            open(e, "p", u"<p class=\"figcaption\">"_qs, u"</p>"_qs);
            return;
        }
        QString start = u'<' + QString::fromLatin1(tag);
        for (const QByteArray &name : *kept) {
            const GumboAttribute *a = gumbo_get_attribute(&e.attributes, name.constData());
            if (a && qstrlen(a->value) <= size_t(maxAttributeSize))
                start += u' ' + QString::fromLatin1(name) + u"=\""_qs + escaped(QString::fromUtf8(a->value)) + u'"';
        }
        start += u'>';
        if (isVoid(tag)) {
            m_html += start;
            m_hasContent = true;
            return;
        }
        open(e, tag, start, u"</"_qs + QString::fromLatin1(tag) + u'>');
    }

    void open(const GumboElement &e, const QByteArray &tag, const QString &start, const QString &end)
    {
        if (m_html.size() >= softBlockSize)
            cut(); // runs of elements, a long table or list: rows of bounded size
        m_html += start;
        m_open.append({tag, start});
        m_openMarkup += start.size();
        m_closers.append(end);
        enter(e.children, tag == "li" ? Exit::CloseItem : Exit::Close);
    }

    void leave(Exit exit)
    {
        switch (exit) {
        case Exit::Nothing:
            return;
        case Exit::Close:
        case Exit::CloseItem:
            m_openMarkup -= m_open.takeLast().startTag.size();
            m_html += m_closers.takeLast();
            if (exit == Exit::CloseItem)
                m_hasContent = true;
            return;
        case Exit::EndQuote: {
            flush();
            Outside outside = m_outside.takeLast();
            m_kind = outside.kind;
            m_open = std::move(outside.open);
            m_closers = std::move(outside.closers);
            m_openMarkup = outside.openMarkup;
            reopen();
            return;
        }
        }
    }

    void quote(const GumboElement &e)
    {
        flush();
        if (m_outside.isEmpty())
            m_lastQuoted = -1; // a new quote: its bar starts afresh
        // The quote's content is its own block; the elements around it close before it and
        // open again after it.
        m_outside.append({std::exchange(m_open, {}), std::exchange(m_closers, {}), std::exchange(m_kind, Kind::Quote),
            std::exchange(m_openMarkup, 0)});
        enter(e.children, Exit::EndQuote);
    }

    void special(const HtmlBlock &block)
    {
        flush();
        add(block);
        reopen();
    }

    // An "ar" element shows its text: in blocks of bounded size, in the quote's bar when it
    // stands in a block quote.
    void arBlocks(const GumboElement &e)
    {
        const Kind kind = m_outside.isEmpty() ? Kind::Ar : Kind::QuoteAr;
        const QString text = textOf(e);
        QStringView rest(text);
        while (!rest.isEmpty()) {
            const qsizetype at
                = rest.size() > maxBlockSize ? cutBefore(rest.first(maxBlockSize + 1), maxBlockSize) : rest.size();
            if (const QStringView piece = rest.first(at).trimmed(); !piece.isEmpty())
                special({kind, piece.toString()});
            rest = rest.sliced(at);
        }
    }

    // Adds a finished block. Consecutive blocks of one block quote join their bars.
    void add(HtmlBlock block)
    {
        const bool quoted = block.kind == Kind::Quote || block.kind == Kind::QuoteAr;
        if (quoted && m_lastQuoted >= 0 && m_lastQuoted == m_blocks.size() - 1) {
            m_blocks.last().quoteBelow = true;
            block.quoteAbove = true;
        }
        m_blocks.append(std::move(block));
        if (quoted)
            m_lastQuoted = m_blocks.size() - 1;
    }

    // Ends the block so far and goes on in a new one with the same elements open.
    void cut()
    {
        flush();
        reopen();
    }

    void appendText(const QString &text, bool counts)
    {
        QStringView rest(text);
        // A text too long for one block goes into several, cut between sentences or words.
        while (m_html.size() + rest.size() > maxBlockSize) {
            const qsizetype room = maxBlockSize - m_html.size();
            if (room < maxBlockSize / 4 && m_hasContent) {
                cut();
                continue;
            }
            const qsizetype at = cutBefore(rest, std::max<qsizetype>(room, maxBlockSize / 4));
            appendPiece(rest.first(at), counts);
            rest = rest.sliced(at);
            cut();
        }
        appendPiece(rest, counts);
    }

    void appendPiece(QStringView text, bool counts)
    {
        m_html += escaped(text.toString());
        if (counts && !text.trimmed().isEmpty())
            m_hasContent = true;
    }

    // Ends the rich block so far (closing what is open); a block without content is dropped.
    void flush()
    {
        for (qsizetype i = m_closers.size() - 1; i >= 0; --i)
            m_html += m_closers.at(i);
        if (m_hasContent)
            add({m_kind, m_html.trimmed()});
        m_html.clear();
        m_hasContent = false;
    }

    void reopen()
    {
        for (const Open &open : m_open)
            m_html += open.startTag;
    }

    // The text of an element: markup dropped, entities decoded (by the parser), each run of
    // white space one space, <br> a line break. Walked without recursion, like the body.
    static QString textOf(const GumboElement &element)
    {
        QString text;
        bool space = false;
        std::vector<std::pair<const GumboVector *, unsigned>> stack{{&element.children, 0}};
        while (!stack.empty()) {
            const GumboVector *children = stack.back().first;
            if (stack.back().second >= children->length) {
                stack.pop_back();
                continue;
            }
            const auto *node = static_cast<const GumboNode *>(children->data[stack.back().second++]);
            if (node->type == GUMBO_NODE_ELEMENT) {
                const QByteArray tag = tagName(node->v.element);
                if (tag == "br") {
                    text += QChar::LineSeparator;
                    space = false;
                } else if (!droppedTags().contains(tag)) {
                    stack.emplace_back(&node->v.element.children, 0);
                }
                continue;
            }
            if (node->type != GUMBO_NODE_TEXT && node->type != GUMBO_NODE_WHITESPACE && node->type != GUMBO_NODE_CDATA)
                continue;
            for (QChar c : QString::fromUtf8(node->v.text.text)) {
                if (c.isSpace()) {
                    space = true;
                    continue;
                }
                if (space && !text.isEmpty() && text.back() != QChar::LineSeparator)
                    text += u' ';
                space = false;
                text += c;
            }
        }
        return text;
    }

    QByteArray m_source;
    QList<HtmlBlock> m_blocks;
    QString m_html;
    bool m_hasContent = false;
    Kind m_kind = Kind::Rich; // what the markup being collected becomes
    QList<Open> m_open;
    qsizetype m_openMarkup = 0; // the length of the open elements' start tags
    QStringList m_closers;
    QList<Outside> m_outside;
    qsizetype m_lastQuoted = -1; // the last block of the current outermost quote, -1 for none
    std::vector<Frame> m_frames;
};
} // namespace

QList<HtmlBlock> HtmlBlocks::split(const QString &html) { return Splitter(html.toUtf8()).run(); }
