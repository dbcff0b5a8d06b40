#include "components/html_blocks.h"

#include <QHash>
#include <QSet>
#include <gumbo.h>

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

class Splitter {
public:
    explicit Splitter(QByteArray source) : m_source(std::move(source)) { }

    QList<HtmlBlock> run()
    {
        GumboOutput *output
            = gumbo_parse_with_options(&kGumboDefaultOptions, m_source.constData(), size_t(m_source.size()));
        walk(output->root);
        flush();
        gumbo_destroy_output(&kGumboDefaultOptions, output);
        return m_blocks;
    }

private:
    struct Open {
        QByteArray tag;
        QString startTag;
    };

    void walk(const GumboNode *node)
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
            walkChildren(node->v.document.children);
            return;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            element(node->v.element);
            return;
        }
    }

    void walkChildren(const GumboVector &children)
    {
        for (unsigned i = 0; i < children.length; ++i)
            walk(static_cast<const GumboNode *>(children.data[i]));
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
            special({Kind::Ar, innerSource(e).trimmed()});
            return;
        }
        if (tag == "blockquote") {
            quote(e);
            return;
        }
        if (tag == "h1" || tag == "h2" || tag == "h3" || tag == "h4") {
            // The renderer's own heading size would override the theme's: a block of the
            // heading's class, bold as headings are.
            wrap(e, "p", u"<p class=\""_qs + QString::fromLatin1(tag) + u"\"><b>"_qs, u"</b></p>"_qs);
            return;
        }
        if (tag == "figcaption") {
            wrap(e, "p", u"<p class=\"figcaption\">"_qs, u"</p>"_qs);
            return;
        }
        const auto kept = keptTags().constFind(tag);
        if (kept == keptTags().constEnd()) {
            walkChildren(e.children); // html, body, figure, unknown elements: their content only
            return;
        }
        QString start = u'<' + QString::fromLatin1(tag);
        for (const QByteArray &name : *kept) {
            const GumboAttribute *a = gumbo_get_attribute(&e.attributes, name.constData());
            if (a)
                start += u' ' + QString::fromLatin1(name) + u"=\""_qs + escaped(QString::fromUtf8(a->value)) + u'"';
        }
        start += u'>';
        if (isVoid(tag)) {
            m_html += start;
            m_hasContent = true;
            return;
        }
        wrap(e, tag, start, u"</"_qs + QString::fromLatin1(tag) + u'>');
    }

    void wrap(const GumboElement &e, const QByteArray &tag, const QString &start, const QString &end)
    {
        m_html += start;
        m_open.append({tag, start});
        m_closers.append(end);
        walkChildren(e.children);
        m_open.removeLast();
        m_closers.removeLast();
        m_html += end;
        if (tag == "li")
            m_hasContent = true;
    }

    void quote(const GumboElement &e)
    {
        flush();
        // The quote's content is its own block; the elements around it close before it and
        // open again after it.
        const QList<Open> outerOpen = std::exchange(m_open, {});
        const QStringList outerClosers = std::exchange(m_closers, {});
        const Kind outerKind = std::exchange(m_kind, Kind::Quote);
        walkChildren(e.children);
        flush();
        m_kind = outerKind;
        m_open = outerOpen;
        m_closers = outerClosers;
        reopen();
    }

    void special(const HtmlBlock &block)
    {
        flush();
        m_blocks.append(block);
        reopen();
    }

    void appendText(const QString &text, bool counts)
    {
        m_html += escaped(text);
        if (counts && !text.trimmed().isEmpty())
            m_hasContent = true;
    }

    // Ends the rich block so far (closing what is open); a block without content is dropped.
    void flush()
    {
        for (qsizetype i = m_closers.size() - 1; i >= 0; --i)
            m_html += m_closers.at(i);
        if (m_hasContent)
            m_blocks.append({m_kind, m_html.trimmed()});
        m_html.clear();
        m_hasContent = false;
    }

    void reopen()
    {
        for (const Open &open : m_open)
            m_html += open.startTag;
    }

    // The element's content as written in the source, markup and all.
    QString innerSource(const GumboElement &e) const
    {
        const qsizetype from = qsizetype(e.start_pos.offset + e.original_tag.length);
        qsizetype to = qsizetype(e.end_pos.offset);
        if (e.original_end_tag.length == 0) {
            // Unclosed: up to the end of its last child.
            to = from;
            if (e.children.length > 0) {
                const auto *last = static_cast<const GumboNode *>(e.children.data[e.children.length - 1]);
                to = lastOffset(last);
            }
        }
        if (from < 0 || to < from || to > m_source.size())
            return {};
        return QString::fromUtf8(m_source.mid(from, to - from));
    }

    qsizetype lastOffset(const GumboNode *node) const
    {
        if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboElement &e = node->v.element;
            if (e.original_end_tag.length > 0)
                return qsizetype(e.end_pos.offset + e.original_end_tag.length);
            if (e.children.length > 0)
                return lastOffset(static_cast<const GumboNode *>(e.children.data[e.children.length - 1]));
            return qsizetype(e.start_pos.offset + e.original_tag.length);
        }
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA)
            return qsizetype(node->v.text.start_pos.offset + node->v.text.original_text.length);
        return m_source.size();
    }

    QByteArray m_source;
    QList<HtmlBlock> m_blocks;
    QString m_html;
    bool m_hasContent = false;
    Kind m_kind = Kind::Rich; // what the markup being collected becomes
    QList<Open> m_open;
    QStringList m_closers;
};
} // namespace

QList<HtmlBlock> HtmlBlocks::split(const QString &html) { return Splitter(html.toUtf8()).run(); }
