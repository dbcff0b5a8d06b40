/*
 * Checks HtmlBlocks::split, which turns the HTML of an item's body into a list of typed blocks.
 * Small bodies are compared with exact block lists. Huge or malformed bodies are checked by what
 * must hold for any input: the visible text survives, blocks stay bounded and output grows in
 * proportion to input. The last two tests look at where a long paragraph is cut and at a body of a
 * million characters. Nothing is shared between tests but the string helpers, so they can run in
 * any order.
 */
#include "components/html_blocks.h"

#include <QRegularExpression>
#include <QtTest>

using Kind = HtmlBlock::Kind;
using Blocks = QList<HtmlBlock>;

namespace {
// Leaves out the two flags that the quote rows set after the text, so they keep their defaults.
HtmlBlock rich(const QString &html) { return {Kind::Rich, html}; }

QString repeated(const QString &piece, int times)
{
    QString text;
    // Some rows repeat a piece 100000 times; reserving the final length avoids regrowing the
    // string on the way.
    text.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The text a reader sees, without markup or white space: what must survive the split.
QString visibleText(const QString &html)
{
    // A tag ends at the first >, so a raw <span title="a>b"> would leave b"> behind. The callers
    // pass block texts and expected texts, not the raw body.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(tags);
    text.replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs).replace(u"&quot;"_qs, u"\""_qs);
    // Must come after the other entities: &amp;lt; has to end as the text &lt;, but decoding &amp;
    // first would turn it into <.
    text.replace(u"&amp;"_qs, u"&"_qs);
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// A Bengali sentence with a danda, as the site writes them.
const QString sentence = u"আমরা সবাই মিলে একটি লম্বা বাক্য লিখি। "_qs;
} // namespace

class TestHtmlBlocks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<Blocks>("blocks");

        // Neighbouring paragraphs share one block, and the line break between them is kept.
        QTest::addRow("plain paragraphs") << u"<p>এক</p>\n<p>দুই</p>"_qs << Blocks{rich(u"<p>এক</p>\n<p>দুই</p>"_qs)};
        QTest::addRow("separator between paragraphs")
            << u"<p>a</p><sep></sep><p>b</p>"_qs << Blocks{rich(u"<p>a</p>"_qs), {Kind::Sep, {}}, rich(u"<p>b</p>"_qs)};
        // The line break and two spaces between the words shrink to one space, and the script's
        // content goes with its tag. The result is plain text, so <ص> here is what the reader
        // sees, not markup.
        QTest::addRow("ar shows its text: markup dropped, entities decoded")
            << u"<ar><b>بِسْمِ</b>\n  <i>اللَّهِ</i> &amp; &lt;ص&gt;<script>x()</script></ar>"_qs
            << Blocks{{Kind::Ar, u"بِسْمِ اللَّهِ & <ص>"_qs}};
        // The break becomes U+2028, the Unicode line separator.
        QTest::addRow("a line break in ar stays") << u"<ar>قُلْ<br>هُوَ</ar>"_qs << Blocks{{Kind::Ar, u"قُلْ\u2028هُوَ"_qs}};
        QTest::addRow("unclosed ar runs to the end")
            << u"<p>x</p><ar>قُلْ <i>هُوَ"_qs << Blocks{rich(u"<p>x</p>"_qs), {Kind::Ar, u"قُلْ هُوَ"_qs}};
        // The quote's blocks around an ar element join their bars; a quote after it starts its own.
        QTest::addRow("ar in a block quote stays in its bar")
            << u"<blockquote><p>a</p><ar><b>حَسْبُنَا</b></ar><p>b</p></blockquote><blockquote>c</blockquote>"_qs
            << Blocks{{Kind::Quote, u"<p>a</p>"_qs, false, true}, {Kind::QuoteAr, u"حَسْبُنَا"_qs, true, true},
                   {Kind::Quote, u"<p>b</p>"_qs, true, false}, {Kind::Quote, u"c"_qs}};
        // As the sole content of its quote the ar block has nothing to join, so both flags stay
        // off. The ar after the quote is a plain Ar again.
        QTest::addRow("ar leading a block quote")
            << u"<p>x</p><blockquote><ar>قُلْ</ar></blockquote><ar>هُوَ</ar>"_qs
            << Blocks{rich(u"<p>x</p>"_qs), {Kind::QuoteAr, u"قُلْ"_qs}, {Kind::Ar, u"هُوَ"_qs}};
        // The open p and b are closed before the image and opened again after it, so both text
        // blocks are well formed. The image block's text is its address.
        QTest::addRow("image inside a paragraph splits it")
            << u"<p>before <b>bold <img src=\"https://x.example/a.jpg\"> after</b></p>"_qs
            << Blocks{rich(u"<p>before <b>bold </b></p>"_qs), {Kind::Image, u"https://x.example/a.jpg"_qs},
                   rich(u"<p><b> after</b></p>"_qs)};
        // No image block also means no cut: a and b stay in one paragraph.
        QTest::addRow("img without src is dropped") << u"<p>a<img alt=\"x\">b</p>"_qs << Blocks{rich(u"<p>ab</p>"_qs)};
        QTest::addRow("block quote is its own block")
            << u"<p>a</p><blockquote><p>quoted <a href=\"https://ruvo.example/id/3/\">link</a></p></blockquote>"_qs
            << Blocks{rich(u"<p>a</p>"_qs),
                   {Kind::Quote, u"<p>quoted <a href=\"https://ruvo.example/id/3/\">link</a></p>"_qs}};
        QTest::addRow("nested lists") << u"<ul><li>a<ol start=\"3\"><li>b</li></ol></li></ul>"_qs
                                      << Blocks{rich(u"<ul><li>a<ol start=\"3\"><li>b</li></ol></li></ul>"_qs)};
        // The figure tag vanishes but its caption stays. The heading gets a b element, the caption
        // just a class.
        QTest::addRow("headings become classed blocks")
            << u"<h2>শিরোনাম</h2><figure><figcaption>cap</figcaption></figure>"_qs
            << Blocks{rich(u"<p class=\"h2\"><b>শিরোনাম</b></p><p class=\"figcaption\">cap</p>"_qs)};
        QTest::addRow("scripts, styles, frames and event attributes never pass")
            << u"<p onclick=\"steal()\" style=\"color:red\">a<script>alert(1)</script></p><style>p{}</style>"
               u"<iframe src=\"https://evil.example\"></iframe><a href=\"javascript:x()\" onmouseover=\"y()\">l</a>"_qs
            << Blocks{rich(u"<p>a</p><a href=\"javascript:x()\">l</a>"_qs)};
        // Closed from the innermost outwards: i, b, then p.
        QTest::addRow("unclosed tags are closed")
            << u"<p>a <b>b <i>c"_qs << Blocks{rich(u"<p>a <b>b <i>c</i></b></p>"_qs)};
        // Were the decoded text written out as it is, "1 < 2" could be read as the start of a tag.
        QTest::addRow("text is escaped again")
            << u"<p>1 &lt; 2 &amp; 3</p>"_qs << Blocks{rich(u"<p>1 &lt; 2 &amp; 3</p>"_qs)};
        // No blocks at all, rather than one empty block.
        QTest::addRow("empty body") << QString() << Blocks{};
    }
    void split()
    {
        QFETCH(QString, html);
        QFETCH(Blocks, blocks);
        const Blocks actual = HtmlBlocks::split(html);
        // QCOMPARE on lists reports the first difference; this prints the whole result.
        if (actual != blocks) {
            for (const HtmlBlock &b : actual)
                qWarning() << int(b.kind) << b.text;
        }
        QCOMPARE(actual, blocks);
    }

    // Bodies that arrive by synchronisation can be anything: each shape keeps all its text,
    // gives blocks of bounded size and output in proportion to the input.
    void anyBodyGivesBoundedBlocks_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text"); // what the reader must still see
        const QString words = repeated(sentence, 8000);
        QTest::addRow("one giant paragraph") << u"<p>"_qs + words + u"</p>"_qs << words;
        // Each piece is three code units, so this is 120000 units without a space or danda for a
        // cut to fall on.
        QTest::addRow("one giant paragraph without spaces")
            << u"<p>"_qs + repeated(u"ক্ষ"_qs, 40000) + u"</p>"_qs << repeated(u"ক্ষ"_qs, 40000);
        // Repeating all open tags in each block would break the output limit. One round of 20000
        // <b> and </b> takes 140000 units, while the limit for these 80000 units of input is
        // 321000, so three rounds are too many.
        QTest::addRow("thousands of nested unclosed inline elements")
            << repeated(u"<b>ক"_qs, 20000) << repeated(u"ক"_qs, 20000);
        QTest::addRow("thousands of nested blocks")
            << repeated(u"<div>"_qs, 5000) + u"গভীর"_qs + repeated(u"</div>"_qs, 5000) << u"গভীর"_qs;
        // Closing and reopening 3000 i elements around each of 300 images would write 6300000
        // units; the limit for this input is 82600.
        QTest::addRow("deep nesting with images inside")
            << repeated(u"<i>"_qs, 3000) + repeated(u"<img src=\"https://x.example/a.jpg\">ছবি"_qs, 300)
            << repeated(u"ছবি"_qs, 300);
        QTest::addRow("a very long table") << u"<table>"_qs + repeated(u"<tr><td>ঘর</td><td>১</td></tr>"_qs, 5000)
                + u"</table>"_qs << repeated(u"ঘর১"_qs, 5000);
        QTest::addRow("hundreds of empty images and paragraphs")
            << repeated(u"<img><p></p><img src=\"\">"_qs, 5000) + u"<p>শেষ</p>"_qs << u"শেষ"_qs;
        QTest::addRow("deeply nested custom elements")
            << repeated(u"<x-box data-a=\"1\">"_qs, 10000) + u"ভিতরে"_qs << u"ভিতরে"_qs;
        // HTML ignores the slash on a div, so a parser may see 20000 open elements here.
        QTest::addRow("thousands of self-closed blocks") << repeated(u"<div/>"_qs, 20000) + u"নিচে"_qs << u"নিচে"_qs;
        QTest::addRow("paragraphs without end tags") << repeated(u"<p>অনুচ্ছেদ"_qs, 3000) << repeated(u"অনুচ্ছেদ"_qs, 3000);
        // The b in the comment must neither open an element nor show, and the > inside the title
        // must not end the tag.
        QTest::addRow("a comment and quoted angle brackets among deep tags")
            << u"<!-- <b> -->"_qs + repeated(u"<span title=\"a>b\">স"_qs, 3000) << repeated(u"স"_qs, 3000);
        QTest::addRow("deeply nested quotes") << repeated(u"<blockquote>উদ্ধৃতি"_qs, 2000) << repeated(u"উদ্ধৃতি"_qs, 2000);
        // Joiners and direction marks are not white space to QChar::isSpace, so they stay in the
        // compared text and losing one fails the row.
        QTest::addRow("joiners and direction overrides")
            << u"<p>"_qs + repeated(u"র‍্য ‮উল্টো‬ ​শূন্য "_qs, 3000) + u"</p>"_qs
            << repeated(u"র‍্য‮উল্টো‬​শূন্য"_qs, 3000);
        QTest::addRow("a giant ar element") << u"<ar><b>"_qs + repeated(u"قُلْ هُوَ اللَّهُ "_qs, 20000) + u"</b></ar>"_qs
                                            << repeated(u"قُلْ هُوَ اللَّهُ "_qs, 20000);
        // If the text is cut inside the link, repeating the address costs 100000 units each time,
        // which counts against both limits.
        QTest::addRow("a link with a giant address around long text")
            << u"<a href=\""_qs + repeated(u"a"_qs, 100000) + u"\">"_qs + words + u"</a>"_qs << words;
    }
    void anyBodyGivesBoundedBlocks()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        const Blocks blocks = HtmlBlocks::split(html);
        QString seen;
        qsizetype output = 0;
        for (const HtmlBlock &block : blocks) {
            // A block may pass maxBlockSize, but not twice that size.
            QVERIFY2(block.text.size() <= 2 * HtmlBlocks::maxBlockSize, qPrintable(QString::number(block.text.size())));
            output += block.text.size();
            // Ar blocks hold plain text, so visibleText would be wrong for them: it would delete
            // <ص> as a tag. Separators and images add nothing to the seen text, yet their size
            // counts as output.
            if (block.kind == Kind::Ar || block.kind == Kind::QuoteAr)
                seen += QString(block.text).removeIf([](QChar c) { return c.isSpace(); });
            else if (block.kind == Kind::Rich || block.kind == Kind::Quote)
                seen += visibleText(block.text);
        }
        // Comparing the sizes first gives a short message when text is lost or doubled.
        QCOMPARE(seen.size(), visibleText(text).size());
        QCOMPARE(seen, visibleText(text));
        // The constant leaves room for tiny bodies, where a few added tags outweigh the input.
        QVERIFY2(output <= 4 * html.size() + 1000, qPrintable(QString::number(output)));
    }

    void aCutFallsBetweenSentences()
    {
        const Blocks blocks = HtmlBlocks::split(u"<p>"_qs + repeated(sentence, 2000) + u"</p>"_qs);
        QVERIFY(blocks.size() > 1);
        // Leaves out the last block, which ends with the body and not at a cut.
        for (qsizetype i = 0; i + 1 < blocks.size(); ++i) {
            QVERIFY(blocks.at(i).text.startsWith(u"<p>"));
            // The danda must be the last thing before the closing tag, apart from white space.
            QVERIFY2(blocks.at(i).text.contains(QRegularExpression(u"।\\s*</p>$"_qs)),
                qPrintable(blocks.at(i).text.right(20)));
        }
    }

    void aMegabyteBodySplits()
    {
        QString body;
        while (body.size() < 1'000'000)
            body += u"<p>অনেক লম্বা লেখা <b>মোটা</b> <a href=\"https://ruvo.example/id/12/\">লিংক</a></p><sep></sep>"_qs;
        const Blocks blocks = HtmlBlocks::split(body);
        // Each piece gives a rich block and a separator, so index 1 holds the first separator.
        QVERIFY(blocks.size() > 1000);
        QCOMPARE(blocks.at(1).kind, Kind::Sep);
    }
};

QTEST_GUILESS_MAIN(TestHtmlBlocks)
#include "tst_html_blocks.moc"
