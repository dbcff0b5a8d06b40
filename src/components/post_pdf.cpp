/*
 * Turns a post into a paginated A4 PDF. html() builds one HTML text from title, author, date and
 * the content split into blocks; write() lays that text out with QTextDocument, prints it into
 * memory and hands the finished bytes to replaceFile().
 */
#include "components/post_pdf.h"

#include "components/html_blocks.h"
#include "provider/color_palette.h"
#include "provider/fonts.h"
#include "storage/replace_file.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace {
using Kind = HtmlBlock::Kind;

// Sizes are given in logical pixels, as on screen, and written in points (at 96 pixels to the
// inch), which keep their size on the PDF's page.
QString points(double pixels) { return QString::number(pixels * 0.75, 'f', 1) + u"pt"_qs; }

// Takes text that is already HTML, so callers escape plain text first. A pixelSize of 20 is
// written as 15.0pt.
QString centred(const QString &text, double pixelSize, bool bold = false)
{
    return u"<p align=\"center\" style=\"font-size: "_qs + points(pixelSize)
        + (bold ? u"; font-weight: 700"_qs : QString()) + u";\">"_qs + text + u"</p>"_qs;
}

// An "ar" element's text: escaped, its line breaks kept.
QString plainHtml(const QString &text) { return text.toHtmlEscaped().replace(QChar::LineSeparator, u"<br>"_qs); }

QString bodyHtml(const QList<HtmlBlock> &blocks)
{
    QString html;
    for (const HtmlBlock &block : blocks) {
        switch (block.kind) {
        case Kind::Rich:
            // Rich and Quote text goes in as markup, unescaped, unlike the Ar kinds, which pass
            // through plainHtml().
            html += block.text;
            break;
        case Kind::Quote:
            html += u"<blockquote>"_qs + block.text + u"</blockquote>"_qs;
            break;
        case Kind::Ar:
            html += centred(plainHtml(block.text), 20);
            break;
        case Kind::QuoteAr:
            html += u"<blockquote>"_qs + centred(plainHtml(block.text), 20) + u"</blockquote>"_qs;
            break;
        case Kind::Sep:
            html += centred(u"* * *"_qs, 25);
            break;
        // Images add nothing to the PDF.
        case Kind::Image:
            break;
        }
    }
    return html;
}
} // namespace

QString PostPdf::html(const Post &post, double fontSize)
{
    // The light palette is used whatever theme the app shows, as the page is white.
    const ColorPalette light = xColor::PALETTES().value(u"LIGHT"_qs);
    QString html = u"<style>a { color: "_qs + light.link.name()
        + u"; text-decoration: none; } p { margin: 0px 0px 20px 0px; }"
          u" li { margin: 0px 0px 10px 0px; }</style>"_qs;
    // A fontSize of 20 gives a title of 26 pixels, written as 19.5pt.
    html += centred(post.postTitle.toHtmlEscaped(), fontSize * 1.3, true);
    if (!post.authorHidden())
        html += centred(post.author.displayName.toHtmlEscaped(), 16);
    if (const QString date = post.readablePostDateOrEmpty(); !date.isEmpty())
        html += centred(date.toHtmlEscaped(), 12);
    return html + bodyHtml(HtmlBlocks::split(post.postContent));
}

bool PostPdf::write(const Post &post, const QString &path, const QString &contentFont, double fontSize, QString *why)
{
    // Laid out in memory first: an item's PDF is small, and the file is written in one piece.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(post.postTitle);
    pdf.setCreator(u"Velmora"_qs);
    // The margins are in points, the unit QPageLayout assumes when none is given.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15)));

    const ColorPalette light = xColor::PALETTES().value(u"LIGHT"_qs);
    Fonts::ensure(contentFont);
    QFont font(Fonts::familyOf(contentFont));
    // The same factor as in points(), so body text and the sizes set in the HTML keep their
    // proportions.
    font.setPointSizeF(fontSize * 0.75);
    QTextDocument document;
    // Font and style sheet come before setHtml(), because a default style sheet does not affect
    // content that is already in the document.
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(u"body { color: "_qs + light.text.name() + u"; }"_qs);
    document.setHtml(html(post, fontSize));
    // Printing ends its painter before it returns, which completes the PDF, so the bytes are whole
    // when they are passed on.
    document.print(&pdf);
    buffer.close();
    // The result, and the reason put in why, come from replacing the file.
    return replaceFile(path, bytes, why);
}
