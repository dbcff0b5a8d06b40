/*
 * Checks that a search returns ranges of the stored text even where folding changes its length.
 * Each row gives a text, a term and the expected ranges, compared as a whole list, so order and
 * count matter too.
 */
#include "components/folded_text.h"

#include <QtTest>

using Ranges = QList<TextRange>;

class TestFoldedText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Hits are found as search matches (NFC, ASCII case-blind, a nukta in either form) and
    // come back as ranges of the text as stored.
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<Ranges>("hits");
        // Ranges are half-open, in UTF-16 units: the first word fills units 0 to 3, giving {0, 4}.
        QTest::addRow("plain bengali") << u"আমরা সবাই, আমরা"_qs << u"আমরা"_qs << Ranges{{0, 4}, {11, 15}};
        QTest::addRow("ascii case-blind")
            << u"Hello HELLO hello"_qs << u"hELLo"_qs << Ranges{{0, 5}, {6, 11}, {12, 17}};
        // NFC turns U+09DF into U+09AF U+09BC, so the term matches both spellings: one stored unit
        // at {2, 3}, two at {5, 7}.
        QTest::addRow("precomposed letter in the text, letter and nukta in the term")
            << u"ভা\u09DF হয়"_qs << u"\u09AF\u09BC"_qs << Ranges{{2, 3}, {5, 7}};
        QTest::addRow("letter and nukta in the text, precomposed in the term")
            << u"হয় ভা\u09DF"_qs << u"\u09DF"_qs << Ranges{{1, 3}, {6, 7}};
        // After a word that folding lengthened, later hits still land where they are.
        QTest::addRow("positions after a changed word")
            << u"\u09DF\u09DF\u09DF কথা কথা"_qs << u"কথা"_qs << Ranges{{4, 7}, {8, 11}};
        QTest::addRow("a vowel sign in two parts matches its one form")
            << u"বো বো"_qs.replace(u"ো"_qs, u"\u09C7\u09BE"_qs) << u"বো"_qs << Ranges{{0, 3}, {4, 7}};
        // The term matches three of four folded units, stopping before the nukta; stored U+09DF is
        // one unit, so the hit ends at 3.
        QTest::addRow("a term ending inside a changed letter takes all of it")
            << u"ভা\u09DF"_qs << u"ভায"_qs << Ranges{{0, 3}};
        // {1, 3} matches as well, but overlaps the first hit.
        QTest::addRow("hits do not overlap") << u"aaaa"_qs << u"aa"_qs << Ranges{{0, 2}, {2, 4}};
        QTest::addRow("across a line") << u"এক\nদুই"_qs << u"এক দুই"_qs << Ranges{};
        QTest::addRow("empty term") << u"এক"_qs << QString() << Ranges{};
        QTest::addRow("empty text") << QString() << u"এক"_qs << Ranges{};
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(Ranges, hits);
        QCOMPARE(FoldedText(text).find(term), hits);
    }
};

QTEST_MAIN(TestFoldedText)
#include "tst_folded_text.moc"
