#include "components/html_blocks.h"

#include <QtTest>

using Kind = HtmlBlock::Kind;
using Blocks = QList<HtmlBlock>;

namespace {
HtmlBlock rich(const QString &html) { return {Kind::Rich, html}; }
} // namespace

class TestHtmlBlocks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<Blocks>("blocks");

        QTest::addRow("plain paragraphs") << u"<p>এক</p>\n<p>দুই</p>"_qs << Blocks{rich(u"<p>এক</p>\n<p>দুই</p>"_qs)};
        QTest::addRow("separator between paragraphs")
            << u"<p>a</p><sep></sep><p>b</p>"_qs << Blocks{rich(u"<p>a</p>"_qs), {Kind::Sep, {}}, rich(u"<p>b</p>"_qs)};
        QTest::addRow("markup inside ar stays text")
            << u"<ar>بِسْمِ <b>اللَّهِ</b> &amp;</ar>"_qs << Blocks{{Kind::Ar, u"بِسْمِ <b>اللَّهِ</b> &amp;"_qs}};
        QTest::addRow("unclosed ar runs to the end")
            << u"<p>x</p><ar>قُلْ <i>هُوَ"_qs << Blocks{rich(u"<p>x</p>"_qs), {Kind::Ar, u"قُلْ <i>هُوَ"_qs}};
        QTest::addRow("image inside a paragraph splits it")
            << u"<p>before <b>bold <img src=\"https://x.example/a.jpg\"> after</b></p>"_qs
            << Blocks{rich(u"<p>before <b>bold </b></p>"_qs), {Kind::Image, u"https://x.example/a.jpg"_qs},
                   rich(u"<p><b> after</b></p>"_qs)};
        QTest::addRow("img without src is dropped") << u"<p>a<img alt=\"x\">b</p>"_qs << Blocks{rich(u"<p>ab</p>"_qs)};
        QTest::addRow("block quote is its own block")
            << u"<p>a</p><blockquote><p>quoted <a href=\"https://ruvo.example/id/3/\">link</a></p></blockquote>"_qs
            << Blocks{rich(u"<p>a</p>"_qs),
                   {Kind::Quote, u"<p>quoted <a href=\"https://ruvo.example/id/3/\">link</a></p>"_qs}};
        QTest::addRow("nested lists") << u"<ul><li>a<ol start=\"3\"><li>b</li></ol></li></ul>"_qs
                                      << Blocks{rich(u"<ul><li>a<ol start=\"3\"><li>b</li></ol></li></ul>"_qs)};
        QTest::addRow("headings become classed blocks")
            << u"<h2>শিরোনাম</h2><figure><figcaption>cap</figcaption></figure>"_qs
            << Blocks{rich(u"<p class=\"h2\"><b>শিরোনাম</b></p><p class=\"figcaption\">cap</p>"_qs)};
        QTest::addRow("scripts, styles, frames and event attributes never pass")
            << u"<p onclick=\"steal()\" style=\"color:red\">a<script>alert(1)</script></p><style>p{}</style>"
               u"<iframe src=\"https://evil.example\"></iframe><a href=\"javascript:x()\" onmouseover=\"y()\">l</a>"_qs
            << Blocks{rich(u"<p>a</p><a href=\"javascript:x()\">l</a>"_qs)};
        QTest::addRow("unclosed tags are closed")
            << u"<p>a <b>b <i>c"_qs << Blocks{rich(u"<p>a <b>b <i>c</i></b></p>"_qs)};
        QTest::addRow("text is escaped again")
            << u"<p>1 &lt; 2 &amp; 3</p>"_qs << Blocks{rich(u"<p>1 &lt; 2 &amp; 3</p>"_qs)};
        QTest::addRow("empty body") << QString() << Blocks{};
    }
    void split()
    {
        QFETCH(QString, html);
        QFETCH(Blocks, blocks);
        const Blocks actual = HtmlBlocks::split(html);
        if (actual != blocks) {
            for (const HtmlBlock &b : actual)
                qWarning() << int(b.kind) << b.text;
        }
        QCOMPARE(actual, blocks);
    }

    void aMegabyteBodySplits()
    {
        QString body;
        while (body.size() < 1'000'000)
            body += u"<p>অনেক লম্বা লেখা <b>মোটা</b> <a href=\"https://ruvo.example/id/12/\">লিংক</a></p><sep></sep>"_qs;
        const Blocks blocks = HtmlBlocks::split(body);
        QVERIFY(blocks.size() > 1000);
        QCOMPARE(blocks.at(1).kind, Kind::Sep);
    }
};

QTEST_GUILESS_MAIN(TestHtmlBlocks)
#include "tst_html_blocks.moc"
