/*
 * Checks that the text and offsets BodyText derives from HTML blocks are the ones Qt itself uses.
 * The first tests take Qt as the reference: the same markup goes through BodyText, a QTextDocument
 * and, for the small samples, a live TextEdit, and the results are compared after comparable() has
 * levelled the break characters. The later tests need no drawing; they build small bodies by hand
 * and check ranges, words, paragraphs and cuts against offsets counted in UTF-16 units. The
 * helpers in the unnamed namespace share one cached style sheet.
 */
#include "components/body_text.h"
#include "provider/theme_provider.h"
#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTextDocument>
#include <QtTest>
#include <memory>

using Kind = HtmlBlock::Kind;
using Blocks = QList<HtmlBlock>;

// Lets a TextRange travel in a QTest data column: plainText_data() stores ranges and plainText()
// fetches them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TextRange)

namespace {
// The form in which Qt's plain text and the model's text compare: Qt gives no-break spaces as
// spaces and every break as "\n".
QString comparable(QString text)
{
    // Each replacement is one unit for one unit, so the length and all offsets survive and single
    // positions can still be compared afterwards.
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u == QChar::Nbsp)
            c = u' ';
        else if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1)
            c = u'\n';
    }
    return text;
}

QString styleSheet()
{
    // Built once, on the first call, and kept for the whole run. The temporary home is needed only
    // while the theme loads; it is declared before the provider, so it is destroyed after it.
    static const QString sheet = [] {
        TestHome home;
        std::unique_ptr<ThemeProvider> p(ThemeProvider::createUnloadedForTesting(nullptr));
        await(p->_load());
        return p->htmlStyleSheet();
    }();
    return sheet;
}

// A read-only rich-text TextEdit as a reader block would show `markup`, with the theme's style
// sheet in front as the reader puts it.
std::unique_ptr<QQuickItem> textEdit(QQmlEngine &engine, const QString &markup)
{
    // The item is null when the QML cannot be created, which callers must check. It belongs to the
    // caller and must go before the engine, so declare the engine first.
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextEdit { textFormat: TextEdit.RichText; readOnly: true; width: 300 }", {});
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
    // Set as a property rather than written into the QML source, so quotes and line breaks in the
    // markup need no escaping.
    if (item)
        item->setProperty("text", styleSheet() + markup);
    return item;
}

QString editText(QQuickItem *edit, int start, int end)
{
    // Calls TextEdit's getText by name through the meta-object, which needs no C++ type for the
    // item. If the call fails the text stays empty, and a comparison with non-empty text fails.
    QString text;
    QMetaObject::invokeMethod(edit, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, start), Q_ARG(int, end));
    return text;
}

// The vowel signs are combining characters with units of their own, so offsets into this text
// count more than its visible letters.
const QString ar = u"بِسْمِ اللَّهِ"_qs;
} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the table for its
// namesake, which then runs once per row.
class TestBodyText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each rich block's text, position for position, as Qt's rich-text document and a reader's
    // TextEdit hold it: so a position from a mouse hit in a block is an offset into its text.
    void richTextMatchesQtsDocument_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("expected");
        QTest::addRow("paragraphs") << u"<p>এক</p>\n<p>দুই</p>"_qs << u"এক\nদুই"_qs;
        // The leading run vanishes, inner runs shrink to one space even across a tag or newline,
        // and the trailing run leaves one space.
        QTest::addRow("white space runs") << u"  আমরা  <b>সবাই</b>\n  মিলে  "_qs << u"আমরা সবাই মিলে "_qs;
        QTest::addRow("line break") << u"<p>প্রথম<br>দ্বিতীয়</p>"_qs << u"প্রথম\u2028দ্বিতীয়"_qs;
        QTest::addRow("nested lists") << u"<ul><li>এক</li><li>দুই<ol start=\"3\"><li>তিন</li></ol></li></ul>"_qs
                                      << u"এক\nদুই\nতিন"_qs;
        // The table puts a break before its first cell, so "a" sits at offset 1, not 0.
        QTest::addRow("table") << u"<table><tr><td>a</td><td>b</td></tr></table>c"_qs << u"\na\nb\nc"_qs;
        QTest::addRow("entities and no-break space")
            << u"<p>a&nbsp;b &amp; &lt;c&gt; &quot;d&quot;</p>"_qs << u"a\u00a0b & <c> \"d\""_qs;
        // Both spellings must come through unnormalised: letter plus dot takes two units and
        // U+09DF one, so converting either would shift every later offset.
        QTest::addRow("nukta forms as stored") << u"<p>য়\u09DF ড়\u09DC</p>"_qs << u"য়\u09DF ড়\u09DC"_qs;
        QTest::addRow("heading and caption classes")
            << u"<p class=\"h2\"><b>শিরোনাম</b></p><p class=\"figcaption\">ছবি</p>"_qs << u"শিরোনাম\nছবি"_qs;
        // The rule takes an empty paragraph of its own, hence two breaks between x and y.
        QTest::addRow("rule between paragraphs") << u"<p>x</p><hr><p>y</p>"_qs << u"x\n\ny"_qs;
        QTest::addRow("nested division") << u"<div>a<div>b</div>c</div>"_qs << u"a\nbc"_qs;
        QTest::addRow("an image keeps its place") << u"x<img src=\"a.png\">y"_qs << u"x\ufffcy"_qs;
        QTest::addRow("link") << u"<p>দেখুন <a href=\"https://ruvo.example/id/3/\">এখানে</a>।</p>"_qs
                              << u"দেখুন এখানে।"_qs;
        QTest::addRow("arabic inside rich text")
            << u"<p>বলুন, <i>"_qs + ar + u"</i> এবং</p>"_qs << u"বলুন, "_qs + ar + u" এবং"_qs;
    }
    void richTextMatchesQtsDocument()
    {
        QFETCH(QString, markup);
        QFETCH(QString, expected);
        const QString text = BodyText::visibleText({Kind::Rich, markup});
        QCOMPARE(text, expected);

        QTextDocument document;
        document.setHtml(styleSheet() + markup);
        QCOMPARE(comparable(text), document.toPlainText());

        QQmlEngine engine;
        const auto edit = textEdit(engine, markup);
        QVERIFY(edit);
        // Also shows that the style sheet put in front adds no characters to the document.
        QCOMPARE(edit->property("length").toInt(), text.size());
        QCOMPARE(comparable(editText(edit.get(), 0, int(text.size()))), comparable(text));
        // A range that reaches into a table cell selects whole cells: compared as a whole above.
        if (markup.contains(u"<table"))
            return;
        // Goes unit by unit, since a mouse hit gives a single position: in the image row, offset 1
        // must be the U+FFFC between x and y.
        for (int i = 0; i < text.size(); ++i)
            QCOMPARE(comparable(editText(edit.get(), i, i + 1)), comparable(text.mid(i, 1)));
    }

    // Every block of the longest shipped item and of the items quoting Arabic matches Qt's
    // drawing of it.
    void shippedItemsMatchQtsDocument_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addRow("the longest item") << qint64(2326);
        // The limit sits in the inner query because group_concat folds all rows into one; outside,
        // it would no longer bound the ids. If nothing matches, the split yields one empty string,
        // which becomes id 0.
        const QString withAr = scalarOn(QStringLiteral(VELMORA_ASSET_DB),
            u"SELECT group_concat(ID) FROM (SELECT ID FROM posts WHERE post_content LIKE '%<ar>%' LIMIT 3)"_qs)
                                   .toString();
        for (const QString &id : withAr.split(u','))
            QTest::addRow("item %s, quoting arabic", qPrintable(id)) << id.toLongLong();
    }
    void shippedItemsMatchQtsDocument()
    {
        QFETCH(qint64, id);
        const QString html = scalarOn(
            QStringLiteral(VELMORA_ASSET_DB), u"SELECT post_content FROM posts WHERE ID = "_qs + QString::number(id))
                                 .toString();
        // An id that finds no item gives an empty string; this stops the test from going on with
        // nothing to compare.
        QVERIFY(!html.isEmpty());
        const Blocks blocks = HtmlBlocks::split(html);
        const BodyText body(blocks);
        QCOMPARE(body.blockCount(), blocks.size());
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            const HtmlBlock &block = blocks.at(i);
            QTextDocument document;
            // Rich and Quote blocks hold markup, while the text of Ar and QuoteAr is taken
            // literally. Blocks of other kinds are not compared.
            if (block.kind == Kind::Rich || block.kind == Kind::Quote)
                document.setHtml(styleSheet() + block.text);
            else if (block.kind == Kind::Ar || block.kind == Kind::QuoteAr)
                document.setPlainText(block.text); // drawn as plain text
            else
                continue;
            QCOMPARE(comparable(body.blockText(i).toString()), document.toPlainText());
        }
    }

    void wholeTextAndPositions()
    {
        // One "\n" joins neighbouring blocks, even around the image, whose text is empty. The
        // blocks thus cover 0 to 6, 7 to 7 and 8 to 13, and the Arabic starts at 14.
        const BodyText body(Blocks{
            {Kind::Rich, u"<p>এক</p><p>দুই</p>"_qs}, {Kind::Image, u"a.jpg"_qs}, {Kind::Sep, {}}, {Kind::Ar, ar}});
        QCOMPARE(body.text(), u"এক\nদুই\n\n* * *\n"_qs + ar);
        QCOMPARE(body.blockRange(0), (TextRange{0, 6}));
        QCOMPARE(body.blockRange(1), (TextRange{7, 7}));
        QCOMPARE(body.blockRange(2), (TextRange{8, 13}));
        QCOMPARE(body.blockText(3), QStringView(ar));
        QCOMPARE(body.position(2, 2), 10);
        QCOMPARE(body.position(0, 99), 6); // kept inside its block
        QCOMPARE(body.blockAt(6), 0); // the "\n" after a block is its end
        QCOMPARE(body.blockAt(7), 1);
        QCOMPARE(body.blockAt(8), 2);
        QCOMPARE(body.blockAt(body.length()), 3);
        // The result counts from the block's own start: 4 to 10 meets block 2 at 8 to 10, which
        // becomes 0 to 2. Block 3 starts past 10, so it gets an empty range.
        QCOMPARE(body.rangeIn(2, {4, 10}), (TextRange{0, 2}));
        QCOMPARE(body.rangeIn(3, {4, 10}), TextRange{});
        QCOMPARE(BodyText().blockAt(0), -1);
    }

    void plainText_data()
    {
        QTest::addColumn<TextRange>("range");
        QTest::addColumn<QString>("expected");
        QTest::addRow("inside a block") << TextRange{1, 5} << u"ক\nদু"_qs;
        QTest::addRow("line break as newline") << TextRange{15, 18} << u"খ\nগ"_qs;
        // Offsets 3 to 5 are the word, 6 and 7 the breaks on either side of the empty image block,
        // 8 to 10 the start of the separator. The two breaks come out as one.
        QTest::addRow("across an image and a separator: no empty line") << TextRange{3, 11} << u"দুই\n* *"_qs;
        QTest::addRow("ending at a block's start") << TextRange{0, 8} << u"এক\nদুই"_qs;
        QTest::addRow("clamped to the text") << TextRange{-5, 999} << u"এক\nদুই\n* * *\nকখ\nগঘ"_qs;
        QTest::addRow("empty") << TextRange{3, 3} << QString();
    }
    void plainText()
    {
        QFETCH(TextRange, range);
        QFETCH(QString, expected);
        const BodyText body(Blocks{{Kind::Rich, u"<p>এক</p><p>দুই</p>"_qs}, {Kind::Image, u"a.jpg"_qs}, {Kind::Sep, {}},
            {Kind::Rich, u"কখ<br>গঘ"_qs}});
        QCOMPARE(body.plainText(range), expected);
    }

    void wordAt_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("word");
        const QString line = u"আমরা ক্ষমা চাই, য়ে\u09DF hello-world।"_qs;
        QTest::addRow("inside a word") << line << 2 << u"আমরা"_qs;
        QTest::addRow("at a word's start") << line << 5 << u"ক্ষমা"_qs;
        QTest::addRow("inside a conjunct") << line << 7 << u"ক্ষমা"_qs;
        // Offset 4 is the space itself, yet the word ending there wins. At offset 15 the unit
        // before is a comma, so the space is returned instead.
        QTest::addRow("just after a word") << line << 4 << u"আমরা"_qs;
        QTest::addRow("before a comma") << line << 14 << u"চাই"_qs;
        QTest::addRow("on the space after a comma") << line << 15 << u" "_qs;
        QTest::addRow("both nukta forms in one word") << line << 17 << u"য়ে\u09DF"_qs;
        QTest::addRow("latin, at a hyphen") << line << 26 << u"hello"_qs;
        QTest::addRow("the end of the block") << line << int(line.size()) << u"।"_qs;
        QTest::addRow("empty text") << QString() << 0 << QString();
    }
    void wordAt()
    {
        QFETCH(QString, markup);
        QFETCH(int, at);
        QFETCH(QString, word);
        // A block before it, so positions are whole-text positions.
        const BodyText body(Blocks{{Kind::Sep, {}}, {Kind::Rich, markup}});
        // The separator's five units and one break put the block at 6, so row offset 2 is asked
        // for as 8. The empty row asks at the body's very end and must not pick up the separator.
        const qsizetype offset = body.blockRange(1).start;
        const TextRange range = body.wordAt(offset + at);
        QCOMPARE(body.text().mid(range.start, range.length()), word);
    }

    void paragraphAt()
    {
        const BodyText body(Blocks{{Kind::Rich, u"<p>এক দুই</p><p>তিন<br>চার</p>"_qs}, {Kind::Ar, ar}});
        const auto paragraph = [&](qsizetype at) {
            const TextRange r = body.paragraphAt(at);
            return body.text().mid(r.start, r.length());
        };
        QCOMPARE(paragraph(0), u"এক দুই"_qs);
        QCOMPARE(paragraph(6), u"এক দুই"_qs); // at its end
        QCOMPARE(paragraph(7), u"তিন\u2028চার"_qs); // a line break does not end a paragraph
        QCOMPARE(paragraph(body.length()), ar);
    }

    // A selection's ends never fall inside a conjunct or between a letter and its sign.
    void cutsKeepConjuncts()
    {
        const BodyText body(Blocks{{Kind::Rich, u"ক্ষমা"_qs}}); // ক ্ ষ ম া
        // Offset 2 lies between the joining sign and its second consonant, so the cut moves back
        // to 0 or forward to 3, the two ends of the conjunct. Offset 3 is already a boundary and
        // stays put.
        QCOMPARE(body.cutBefore(2), 0);
        QCOMPARE(body.cutAfter(2), 3);
        QCOMPARE(body.cutAfter(4), 5); // not before the vowel sign
        QCOMPARE(body.cutBefore(3), 3);
    }
};

// Creates the application object before the slots run; the TextEdit items need a GUI application.
QTEST_MAIN(TestBodyText)
#include "tst_body_text.moc"
