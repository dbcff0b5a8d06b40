#include "catalogue/search_data.h"

namespace {
QString marked(const QString &text, int start, int length, const QColor &accent)
{
    if (start < 0)
        return text.toHtmlEscaped();
    return text.left(start).toHtmlEscaped() + QStringLiteral("<b><font color=\"%1\">").arg(accent.name())
        + text.mid(start, length).toHtmlEscaped() + QStringLiteral("</font></b>")
        + text.mid(start + length).toHtmlEscaped();
}
} // namespace

QString SearchHit::markedTitle(const QColor &accent) const
{
    return marked(title, titleMatchStart, matchLength, accent);
}

QString SearchHit::markedSnippet(const QColor &accent) const
{
    return marked(snippet, snippetMatchStart, matchLength, accent);
}
