/*
 * Checks how the text of an HTML body is cut into sentences and what of a sentence is left for
 * speaking. Each HTML sample is split into blocks and wrapped in a BodyText, and SentenceSplit
 * then returns ranges into that body's text. The boundary table compares those ranges as one
 * joined string, the second test checks the pieces of overlong sentences, and the last compares
 * the spoken form of a first sentence.
 */
#include "base/text_cut.h"
#include "components/html_blocks.h"
#include "components/sentence_split.h"

#include <QtTest>

namespace {
BodyText bodyOf(const QString &html) { return BodyText(HtmlBlocks::split(html)); }

// The sentences as their texts joined by " | ", an Arabic one marked by a leading "ar:".
QString sentencesOf(const BodyText &body)
{
    QStringList out;
    // The ranges count characters of body.text(), not of the HTML, so each sentence is sliced from
    // the same body that was split.
    for (const Sentence &s : SentenceSplit::split(body))
        out.append((s.arabic ? QStringLiteral("ar:") : QString()) + body.text().mid(s.range.start, s.range.length()));
    return out.join(QStringLiteral(" | "));
}

// Words alternate between 4 and 8 UTF-16 units, joined by single spaces: words(30) has 15 of each,
// 209 units with its 29 spaces.
QString words(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(i % 2 ? QStringLiteral("স্বপ্নের") : QStringLiteral("আকাশ"));
    return out.join(u' ');
}
} // namespace

class TestSentenceSplit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs each test with the slot of the same name plus "_data", so the two must be
    // renamed together.
    void boundaries_data();
    void boundaries();
    void longSentencesAreCut_data();
    void longSentencesAreCut();
    void spokenText_data();
    void spokenText();
};

void TestSentenceSplit::boundaries_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("sentences");
    QTest::addRow("danda") << "<p>আমি যাই। তুমি এসো।</p>"
                           << "আমি যাই। | তুমি এসো।";
    QTest::addRow("double danda of a verse") << "<p>প্রথম চরণ॥ দ্বিতীয় চরণ॥</p>"
                                             << "প্রথম চরণ॥ | দ্বিতীয় চরণ॥";
    // A danda ends the sentence even when a letter follows at once, unlike the question mark
    // inside an address below.
    QTest::addRow("danda without a space after it") << "<p>এক কথা।আর এক কথা।</p>"
                                                    << "এক কথা। | আর এক কথা।";
    QTest::addRow("closing quote stays with the mark") << "<p>সে বলল, “তুমি কি আসবে?” আমি বললাম না!</p>"
                                                       << "সে বলল, “তুমি কি আসবে?” | আমি বললাম না!";
    QTest::addRow("closing bracket stays with the mark") << "<p>(এটা সত্য।) পরের কথা।</p>"
                                                         << "(এটা সত্য।) | পরের কথা।";
    QTest::addRow("marks together") << "<p>কী?! সত্যি বলছ।</p>"
                                    << "কী?! | সত্যি বলছ।";
    // Straight quotes look the same at both ends, so position decides: the one right after the
    // mark closes, the one after the space opens.
    QTest::addRow("opening quote goes with the next sentence") << "<p>সে বলল 'হ্যাঁ!' \"তারপর\" গেল।</p>"
                                                               << "সে বলল 'হ্যাঁ!' | \"তারপর\" গেল।";
    QTest::addRow("question mark inside a word or address") << "<p>দেখুন site.example/?id=৫ এখানে। শেষ।</p>"
                                                            << "দেখুন site.example/?id=৫ এখানে। | শেষ।";
    QTest::addRow("abbreviations") << "<p>ড. রহমান এলেন। হযরত মুহাম্মদ (সা.) বলেছেন। মো. করিম।</p>"
                                   << "ড. রহমান এলেন। | হযরত মুহাম্মদ (সা.) বলেছেন। | মো. করিম।";
    QTest::addRow("decimal number") << "<p>দাম ৩.৫ টাকা। ঠিক আছে।</p>"
                                    << "দাম ৩.৫ টাকা। | ঠিক আছে।";
    // Neither the stop after the number nor the missing end mark matters: the block yields one
    // sentence.
    QTest::addRow("numbered line") << "<p>১. প্রথম কথা</p>"
                                   << "১. প্রথম কথা";
    QTest::addRow("ellipsis goes on") << "<p>তারপর... সে গেল… আর এলো না।</p>"
                                      << "তারপর... সে গেল… আর এলো না।";
    QTest::addRow("full stop of Latin text") << "<p>This is good. Dr. Khan agrees.</p>"
                                             << "This is good. | Dr. Khan agrees.";
    // A line break ends a sentence with or without a comma before it.
    QTest::addRow("line breaks of a poem") << "<p>আকাশের নিচে,<br>নদীর ধারে<br>বসে থাকি</p>"
                                           << "আকাশের নিচে, | নদীর ধারে | বসে থাকি";
    QTest::addRow("block ends") << "<p>শেষ নেই</p><h4>শিরোনাম</h4><ul><li>এক</li><li>দুই</li></ul>"
                                << "শেষ নেই | শিরোনাম | এক | দুই";
    QTest::addRow("separator and image say nothing")
        << "<p>ক।</p><sep></sep><img src=\"https://example.com/a.jpg\"><p>খ।</p>"
        << "ক। | খ।";
    QTest::addRow("Arabic block") << "<p>তিনি বলেন:</p><ar>إِنَّ مَعَ الْعُسْرِ يُسْرًا</ar><p>অর্থ: কষ্টের সাথে স্বস্তি।</p>"
                                  << "তিনি বলেন: | ar:إِنَّ مَعَ الْعُسْرِ يُسْرًا | অর্থ: কষ্টের সাথে স্বস্তি।";
    // No "ar:" is expected, since a phrase does not make the whole sentence Arabic.
    QTest::addRow("Arabic phrase inside a Bengali sentence") << "<p>তিনি বললেন بِسْمِ اللَّهِ এবং শুরু করলেন।</p>"
                                                             << "তিনি বললেন بِسْمِ اللَّهِ এবং শুরু করলেন।";
    QTest::addRow("spaces around") << "<p>  আমি   যাই।   </p>"
                                   << "আমি যাই।"; // the renderer keeps one of the inner spaces
}

void TestSentenceSplit::boundaries()
{
    QFETCH(QString, html);
    QFETCH(QString, sentences);
    QCOMPARE(sentencesOf(bodyOf(html)), sentences);
}

void TestSentenceSplit::longSentencesAreCut_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("firstEnd"); // how the first piece ends
    // The comma is the 210th unit of 491, so this row needs a maxLength from 210 to 490.
    QTest::addRow("at a comma") << words(30) + QStringLiteral(", ") + words(40) + QStringLiteral("।") << ",";
    // Which of the two words comes last before the cut depends on maxLength, so a new limit may
    // change the expected ending.
    QTest::addRow("at a space") << words(90) + QStringLiteral("।") << "আকাশ";
    // Each repeat is a three-unit conjunct, 600 units in all, and the cut must fall between two of
    // them.
    QTest::addRow("in a run without spaces") << QString(QStringLiteral("ক্ষ")).repeated(200) << "ক্ষ";
}

void TestSentenceSplit::longSentencesAreCut()
{
    QFETCH(QString, sentence);
    QFETCH(QString, firstEnd);
    const BodyText body = bodyOf(QStringLiteral("<p>") + sentence + QStringLiteral("</p>"));
    const QList<Sentence> pieces = SentenceSplit::split(body);
    QVERIFY(pieces.size() > 1);
    QString joined;
    qsizetype from = 0;
    for (const Sentence &piece : pieces) {
        QVERIFY(piece.range.length() <= SentenceSplit::maxLength);
        QVERIFY2(TextCut::isCut(body.text(), piece.range.end), "a piece splits a letter from its signs");
        // Slicing from the previous end, not from the piece's own start, takes in a space that
        // lies outside both ranges.
        joined += body.text().mid(from, piece.range.end - from);
        from = piece.range.end;
    }
    QCOMPARE(joined, sentence); // nothing lost between the pieces
    const Sentence &first = pieces.first();
    QVERIFY(body.text().mid(first.range.start, first.range.length()).endsWith(firstEnd));
}

void TestSentenceSplit::spokenText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("spoken"); // of the first sentence
    QTest::addRow("Bengali as it stands") << "<p>আমার সোনার বাংলা ১২৩ টাকা।</p>"
                                          << "আমার সোনার বাংলা ১২৩ টাকা।";
    // Where the phrase is dropped, one space remains between its neighbours, not two.
    QTest::addRow("Arabic left out of a Bengali sentence") << "<p>তিনি বললেন بِسْمِ اللَّهِ এবং শুরু করলেন।</p>"
                                                           << "তিনি বললেন এবং শুরু করলেন।";
    QTest::addRow("Arabic sentence kept") << "<ar>إِنَّ مَعَ الْعُسْرِ يُسْرًا</ar>"
                                          << "إِنَّ مَعَ الْعُسْرِ يُسْرًا";
}

void TestSentenceSplit::spokenText()
{
    QFETCH(QString, html);
    QFETCH(QString, spoken);
    const BodyText body = bodyOf(html);
    const QList<Sentence> sentences = SentenceSplit::split(body);
    // Stops the test here when nothing was found, because first() must not be called on an empty
    // list.
    QVERIFY(!sentences.isEmpty());
    QCOMPARE(SentenceSplit::spokenText(body, sentences.first()), spoken);
}

QTEST_MAIN(TestSentenceSplit)
#include "tst_sentence_split.moc"
