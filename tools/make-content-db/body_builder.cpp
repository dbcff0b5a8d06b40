/*
 * Assembles the HTML bodies of generated posts from random blocks joined by newlines. The public
 * builders decide which blocks appear and in what order, while the private ones return a single
 * block or an inline link for them to place. After construction the builder itself does not
 * change; what moves is the caller's RandomSource, so adding, dropping or reordering a draw shifts
 * whatever is drawn later from the same source. Posts must already have their date, title and
 * slug, because figures and links are built from them.
 */
#include "body_builder.h"

#include "arabic_quotes.h"
#include "bengali_words.h"
#include "content_model.h"
#include "gen_types.h"
#include "latin_words.h"
#include "random_source.h"
#include "text_builder.h"
#include "timestamps.h"

#include <QStringList>

namespace {
// Counts bytes, not UTF-16 units: two Bengali letters have a QString size of 2 but take 6 bytes
// here.
qint64 utf8Size(const QString &text) { return text.toUtf8().size(); }

QString joinBlocks(const QStringList &blocks) { return blocks.join(u'\n'); }
} // namespace

BodyBuilder::BodyBuilder(QString siteBaseUrl, const QList<LinkTarget> &targets)
    : m_site(std::move(siteBaseUrl)), m_targets(targets)
{
    // Pages stay in m_targets alone, so a link to a page takes the ID form.
    for (const LinkTarget &t : targets)
        if (t.type != GenTypes::page)
            m_slugTargets.append(t);
}

// The chance is drawn before the empty check, so a target list made only of pages uses the same
// number of draws here and then falls back to the ID form. That form needs at least one target.
QString BodyBuilder::internalLink(RandomSource &random) const
{
    // Editors paste either the short /id/N/ address or the full permalink.
    if (random.chance(500) || m_slugTargets.isEmpty()) {
        const LinkTarget &t = random.pick(m_targets);
        return u"<a href=\"%1/id/%2/\">%3</a>"_qs.arg(m_site, QString::number(t.id), t.title);
    }
    const LinkTarget &t = random.pick(m_slugTargets);
    return u"<a href=\"%1/%2/%3/\">%4</a>"_qs.arg(m_site, t.type, t.name, t.title);
}

QString BodyBuilder::externalLink(RandomSource &random) const
{
    // Both hosts are domains reserved for examples, so generated links name no real site.
    const QString host = random.chance(700) ? u"https://example.org"_qs : u"https://www.example.net"_qs;
    const QString path = random.pick(LatinWords::slugWords()) + u'/' + random.pick(LatinWords::slugWords()) + u'-'
        + QString::number(random.between(1, 999));
    const QString extra = random.chance(400) ? u" target=\"_blank\" rel=\"noopener\""_qs : QString();
    return u"<a href=\"%1/%2\"%3>%4</a>"_qs.arg(host, path, extra, TextBuilder::phrase(random, 1, 4));
}

// Each decoration has its own draw, so a paragraph may carry none of them or several at once. The
// bold phrase goes in front; the others are appended in the order of the checks.
QString BodyBuilder::paragraph(RandomSource &random) const
{
    QString text = TextBuilder::sentences(random, 2, 6);
    if (random.chance(150))
        text = u"<strong>"_qs + TextBuilder::phrase(random, 2, 4) + u"</strong> "_qs + text;
    if (random.chance(100))
        text += u" <em>"_qs + TextBuilder::sentence(random) + u"</em>"_qs;
    if (random.chance(20))
        text += u" <strong><em>"_qs + TextBuilder::phrase(random, 1, 3) + u"</em></strong>"_qs;
    if (random.chance(110))
        text += u' ' + random.pick(BengaliWords::readMorePhrases()) + u' ' + internalLink(random);
    if (random.chance(40))
        text += u' ' + externalLink(random);
    return u"<p>"_qs + text + u"</p>"_qs;
}

QString BodyBuilder::heading(RandomSource &random) const
{
    // Levels start at 2, so a body holds no top-level heading. The level fills both the opening
    // and the closing tag, since arg() replaces every occurrence of a placeholder.
    const int level = int(random.between(2, 4));
    return u"<h%1>%2</h%1>"_qs.arg(QString::number(level), TextBuilder::phrase(random, 2, 6));
}

QString BodyBuilder::list(RandomSource &random) const
{
    const QString tag = random.chance(200) ? u"ol"_qs : u"ul"_qs;
    const auto items = random.between(3, 6);
    // With -1 no index matches and the list stays flat; with 5 items a nested list lands on an
    // index from 0 to 4.
    const auto nestedAt = random.chance(300) ? random.between(0, items - 1) : -1;
    QStringList lines{u'<' + tag + u'>'};
    for (qint64 i = 0; i < items; ++i) {
        QString item = TextBuilder::phrase(random, 2, 7);
        // The link replaces a phrase that has already been drawn. The nested list is added
        // afterwards, so a link item can carry one too.
        if (random.chance(80))
            item = internalLink(random);
        if (i == nestedAt) {
            QStringList inner{u"<ul>"_qs};
            for (qint64 k = random.between(2, 3); k > 0; --k)
                inner.append(u"<li>"_qs + TextBuilder::phrase(random, 2, 5) + u"</li>"_qs);
            inner.append(u"</ul>"_qs);
            // The inner list goes inside the item, before its closing tag, because HTML allows
            // only list items directly under a list.
            item += u'\n' + inner.join(u'\n') + u'\n';
        }
        lines.append(u"<li>"_qs + item + u"</li>"_qs);
    }
    lines.append(u"</"_qs + tag + u'>');
    return lines.join(u'\n');
}

// May return two lines, the quotation and its translation, which article() still counts as one
// block.
QString BodyBuilder::arabicQuote(RandomSource &random) const
{
    const QString quote = random.pick(ArabicQuotes::all());
    QString block = random.chance(300) ? u"<ar><b>"_qs + quote + u"</b></ar>"_qs : u"<ar>"_qs + quote + u"</ar>"_qs;
    if (random.chance(600)) // the translation follows the quotation
        block += u"\n<p>"_qs + TextBuilder::sentence(random) + u"</p>"_qs;
    return block;
}

QString BodyBuilder::blockquote(RandomSource &random) const
{
    QString inner = u"<p>"_qs + TextBuilder::sentences(random, 1, 3) + u"</p>"_qs;
    if (random.chance(200))
        inner = arabicQuote(random) + u'\n' + inner;
    return u"<blockquote>\n"_qs + inner + u"\n</blockquote>"_qs;
}

// The index ends the image's file name, so a caller must pass a different index for each figure of
// a post or two figures share one address. Index 2 of a post gives its slug followed by -2.jpg.
QString BodyBuilder::figure(RandomSource &random, const Post &post, int index) const
{
    const QString src = u"%1/wp-content/uploads/%2/%3-%4.jpg"_qs.arg(
        m_site, Timestamps::uploadsFolder(post.date), post.name, QString::number(index));
    const QString img = u"<img src=\"%1\" alt=\"%2\" width=\"800\" height=\"%3\">"_qs.arg(
        src, post.title, QString::number(random.pick(QList<int>{450, 533, 600, 1000})));
    if (random.chance(120)) // some images were never captioned
        return u"<figure>"_qs + img + u"</figure>"_qs;
    return u"<figure>"_qs + img + u"<figcaption>"_qs + TextBuilder::phrase(random, 2, 8) + u"</figcaption></figure>"_qs;
}

// targetBytes is a floor, not a limit: the loop stops after the block that reaches it, and a
// closing paragraph may still follow. At least three blocks are written, so two blocks of 700
// bytes in total get a third even for a target of 600.
QString BodyBuilder::article(RandomSource &random, const Post &post, qint64 targetBytes) const
{
    enum Block { paragraphBlock, headingBlock, listBlock, quoteBlock, figureBlock, sepBlock, arabicBlock };
    // Entry i belongs to Block value i, because the drawn index is cast to Block; reorder both
    // together. The weights sum to 89, so they are not percentages.
    static const QList<int> weights = {50, 9, 8, 6, 7, 4, 5};

    QStringList blocks;
    qint64 bytes = 0;
    auto add = [&](const QString &block) {
        blocks.append(block);
        // The extra byte stands for the newline that joinBlocks adds. Blocks of 300 and 200 bytes
        // count as 502, one more than the joined text, as no newline follows the last.
        bytes += utf8Size(block) + 1;
    };
    if (random.chance(120))
        add(arabicQuote(random));
    add(paragraph(random));
    int figures = 0;
    Block last = paragraphBlock;
    while (bytes < targetBytes || blocks.size() < 3) {
        auto next = Block(random.weighted(weights));
        // A heading or separator right after another becomes a paragraph, and last then records
        // the paragraph, so the next draw may be a heading again.
        if ((next == headingBlock || next == sepBlock) && (last == headingBlock || last == sepBlock))
            next = paragraphBlock; // no empty sections
        switch (next) {
        case paragraphBlock:
            add(paragraph(random));
            break;
        case headingBlock:
            add(heading(random));
            break;
        case listBlock:
            add(list(random));
            break;
        case quoteBlock:
            add(blockquote(random));
            break;
        case figureBlock:
            // Incremented before use, so figures are numbered from 1 without gaps.
            add(figure(random, post, ++figures));
            break;
        case sepBlock:
            add(u"<sep></sep>"_qs);
            break;
        case arabicBlock:
            add(arabicQuote(random));
            break;
        }
        last = next;
    }
    // The size can be reached on a heading or separator; this paragraph keeps the body from ending
    // on one.
    if (last == headingBlock || last == sepBlock)
        add(paragraph(random));
    return joinBlocks(blocks);
}

QString BodyBuilder::poem(RandomSource &random) const
{
    QStringList stanzas;
    for (qint64 s = random.between(2, 6); s > 0; --s) {
        QStringList lines;
        for (qint64 l = random.between(2, 6); l > 0; --l)
            lines.append(TextBuilder::verseLine(random));
        stanzas.append(u"<p>"_qs + lines.join(u"<br>\n"_qs) + u"</p>"_qs);
    }
    // Drawn after the stanzas but placed before them, so the stanzas come out the same with or
    // without it.
    if (random.chance(150))
        stanzas.prepend(u"<p><em>"_qs + TextBuilder::phrase(random, 2, 5) + u"</em></p>"_qs);
    return joinBlocks(stanzas);
}

QString BodyBuilder::gallery(RandomSource &random, const Post &post) const
{
    QStringList blocks{u"<p>"_qs + TextBuilder::sentences(random, 1, 2) + u"</p>"_qs};
    // The count is drawn once, in the loop's initializer; a count of 5 gives figures 1 to 5.
    for (int i = 1, count = int(random.between(3, 8)); i <= count; ++i)
        blocks.append(figure(random, post, i));
    return joinBlocks(blocks);
}

QString BodyBuilder::poster(RandomSource &random, const Post &post) const
{
    QStringList blocks{figure(random, post, 1)};
    if (random.chance(800))
        blocks.append(u"<p>"_qs + TextBuilder::sentence(random) + u"</p>"_qs);
    return joinBlocks(blocks);
}

QString BodyBuilder::page(RandomSource &random, const Post &post) const
{
    // The links page is recognised by its slug, so slugs must be assigned before bodies are
    // written.
    if (post.name != u"links")
        return article(random, post, random.between(1200, 3500));

    // The links page lists the site's sections, then places elsewhere.
    QStringList blocks{
        u"<p>"_qs + TextBuilder::sentences(random, 1, 2) + u"</p>"_qs, u"<h2>বিভাগসমূহ</h2>"_qs, u"<ul>"_qs};
    // Types without a display name get no entry in the section list.
    for (const auto &info : GenTypes::all())
        if (!info.displayName.isEmpty())
            blocks.append(u"<li><a href=\"%1/%2/\">%3</a></li>"_qs.arg(m_site, info.type, info.displayName));
    blocks.append(u"</ul>"_qs);
    blocks.append(u"<h2>অন্যান্য লিংক</h2>"_qs);
    blocks.append(u"<ul>"_qs);
    for (int i = 0; i < 5; ++i)
        blocks.append(u"<li>"_qs + externalLink(random) + u"</li>"_qs);
    blocks.append(u"</ul>"_qs);
    return joinBlocks(blocks);
}

// Returns the block without a newline, so a caller adding it to a body must supply the separator.
QString BodyBuilder::revisionNote(RandomSource &random) const
{
    return u"<p><em>"_qs + TextBuilder::sentence(random) + u"</em></p>"_qs;
}
