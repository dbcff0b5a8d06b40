// How content texts are shown: where they may be cut, their left-to-right base with Arabic
// runs, and shortening to a width.
#include "base/ltr_text.h"
#include "base/text_cut.h"
#include "components/display_text.h"
#include "provider/fonts.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtTest>

namespace {
bool endsJoined(QStringView text)
{
    return !text.isEmpty() && (text.back() == u'\u09CD' || text.back() == u'\u200C' || text.back() == u'\u200D');
}

bool isGraphemeBoundary(const QString &text, qsizetype at)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(at);
    return graphemes.isAtBoundary();
}

// The text laid out as a Text item lays it out: design metrics, wrapped to `width`.
struct Laid {
    explicit Laid(const QString &text, const QFont &font, qreal width) : layout(text, font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
    }
    QTextLayout layout;
};

QFont contentFont()
{
    Fonts::ensure(u"NotoSans"_qs);
    QFont font(Fonts::familyOf(u"NotoSans"_qs));
    font.setPixelSize(18);
    return font;
}

const QString arabic = u"بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ"_qs;
} // namespace

class TestDisplayText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every position of each shape: the cut goes back to the last place the text may end,
    // which is never inside a letter with its signs and never after a joining sign.
    void cutsNeverBreakAConjunct_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("cuts"); // where the text may end
        QTest::addRow("consonant, hasanta, consonant") << u"রক্ত"_qs << QList<qsizetype>{0, 1, 4};
        QTest::addRow("reph") << u"কর্ম"_qs << QList<qsizetype>{0, 1, 4};
        QTest::addRow("ya-phala") << u"বাক্য"_qs << QList<qsizetype>{0, 2, 5};
        QTest::addRow("two conjuncts in a row") << u"উজ্জ্বল"_qs << QList<qsizetype>{0, 1, 6, 7};
        QTest::addRow("zero-width joiner") << u"র‍্যাব"_qs << QList<qsizetype>{0, 5, 6};
        QTest::addRow("zero-width non-joiner") << u"ক্‌ষ"_qs << QList<qsizetype>{0, 4};
        QTest::addRow("vowel signs stay with their letter") << u"কি কে"_qs << QList<qsizetype>{0, 2, 3, 5};
    }
    void cutsNeverBreakAConjunct()
    {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, cuts);
        for (qsizetype at = 0; at <= text.size(); ++at) {
            const qsizetype cut = TextCut::before(text, at);
            qsizetype expected = 0;
            for (qsizetype c : cuts)
                expected = c <= at ? c : expected;
            QCOMPARE(cut, expected);
            QCOMPARE(TextCut::isCut(text, at), cuts.contains(at));
            QVERIFY(!endsJoined(QStringView(text).first(cut)));
            QVERIFY(isGraphemeBoundary(text, cut));
        }
    }

    void ltr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addRow("no right-to-left letter: as it is") << u"বাংলা লেখা..."_qs << u"বাংলা লেখা..."_qs;
        QTest::addRow("Arabic first") << arabic + u" বাংলা লেখা..."_qs
                                      << u"\u200E\u2067"_qs + arabic + u"\u2069 বাংলা লেখা..."_qs;
        QTest::addRow("Arabic last, then dots")
            << u"বাংলা "_qs + arabic + u"..."_qs << u"\u200Eবাংলা \u2067"_qs + arabic + u"\u2069..."_qs;
        QTest::addRow("two runs, digits after the second stay outside")
            << u"قُلْ এবং هُوَ ১২"_qs << u"\u200E\u2067قُلْ\u2069 এবং \u2067هُوَ\u2069 ১২"_qs;
        QTest::addRow("Hebrew is right to left too") << u"שלום বন্ধু"_qs << u"\u200E\u2067שלום\u2069 বন্ধু"_qs;
    }
    void ltr()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(LtrText::ltr(text), shown);
        QCOMPARE(DisplayText::ltr(text), shown);
    }

    // An Arabic-led excerpt laid out by Qt: as it is, its base is right to left (the dots at
    // the left end, the quotation on the right); for display, the quotation starts the first
    // line on the left, the Bengali words follow it and the dots end the last line.
    void anArabicLedExcerptReadsLeftToRight()
    {
        const QString excerpt
            = arabic + u" তাই আমার বিশাল নীরব মেলা সংক্ষিপ্ত ঈমানের খোঁজে। পড়ে ছোট আকাশের জীবন নেয়..."_qs;
        const qreal width = 300;

        const Laid stored(excerpt, contentFont(), width);
        QVERIFY(stored.layout.lineCount() > 1);
        QVERIFY2(stored.layout.lineAt(0).cursorToX(0) > width / 2, "the fixture shows the fault: a right-to-left base");

        const QString shown = DisplayText::ltr(excerpt);
        const Laid laid(shown, contentFont(), width);
        QCOMPARE(laid.layout.lineCount(), stored.layout.lineCount());
        const QTextLine first = laid.layout.lineAt(0);
        QCOMPARE(first.cursorToX(0), 0.0);
        const qsizetype bengali = shown.indexOf(u'ত');
        QVERIFY(first.cursorToX(bengali) > first.cursorToX(shown.indexOf(arabic.at(0))));
        const QTextLine last = laid.layout.lineAt(laid.layout.lineCount() - 1);
        const qreal dotsFrom = last.cursorToX(shown.size() - 3);
        QVERIFY2(dotsFrom > last.cursorToX(last.textStart()), "the dots come after the last words");
        QVERIFY(qAbs(last.cursorToX(shown.size()) - last.naturalTextWidth()) < 0.5);
    }

    // Shortened to 1 or 2 lines at many widths: it fits, ends in "…" after a place where the
    // text may end, and keeps everything before the last line.
    void elideFitsWithoutBreakingAConjunct()
    {
        const QFont font = contentFont();
        const QString text = u"উজ্জ্বল কর্মক্ষেত্রে বাক্যের রক্তিম স্বপ্ন উজ্জ্বলতর"_qs;
        int shortened = 0;
        for (int lines : {1, 2}) {
            for (qreal width = 30; width < 700; width += 7) {
                const QString shown = DisplayText::elide(text, font, width, lines);
                const Laid laid(shown, font, width);
                QVERIFY2(laid.layout.lineCount() <= lines, qPrintable(shown));
                if (shown == text)
                    continue;
                ++shortened;
                QVERIFY(shown.endsWith(DisplayText::ellipsis));
                const QString kept = shown.chopped(1);
                QVERIFY2(text.startsWith(kept), qPrintable(shown));
                QVERIFY2(TextCut::isCut(text, kept.size()), qPrintable(shown));
                QVERIFY2(!endsJoined(kept), qPrintable(shown));
                if (lines == 1)
                    QVERIFY(Laid(shown, font, 1e6).layout.lineAt(0).naturalTextWidth() <= width);
            }
        }
        QVERIFY(shortened > 0);
        QCOMPARE(DisplayText::elide(text, font, 1e6, 1), text);
    }
};

QTEST_MAIN(TestDisplayText)
#include "tst_display_text.moc"
