/*
 * Anchors a mark to a passage of one body and looks for it again in a changed body. Each row gives
 * the HTML before and after, the passage marked and the outcome expected: found in place, moved,
 * edited or lost. The test turns both HTML texts into a BodyText, anchors the mark in the old one,
 * then checks what find reports on the new text and what relocated makes of the mark. A second
 * test covers the context kept at the two ends of a text.
 */
#include "components/body_text.h"
#include "components/html_blocks.h"
#include "components/mark_anchor.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using Found = MarkAnchor::Found;

namespace {
BodyText bodyOf(const QString &html) { return BodyText(HtmlBlocks::split(html)); }

// The range of the `nth` occurrence (from 0) of `passage` in the text.
TextRange occurrence(const QString &text, const QString &passage, int nth)
{
    // The search moves on by one character per step, so overlapping occurrences count too. With
    // fewer than nth + 1 occurrences the range is empty, which the caller checks.
    qsizetype at = text.indexOf(passage);
    for (int i = 0; i < nth && at >= 0; ++i)
        at = text.indexOf(passage, at + 1);
    return at < 0 ? TextRange{} : TextRange{at, at + passage.size()};
}

const QString first = u"<p>সকালে নদীর ধারে হাঁটতে গিয়ে দেখি, জেলেরা জাল গুটিয়ে ঘরে ফিরছে।</p>"_s;
const QString second = u"<p>মনে হলো, এই শহরের সবচেয়ে পুরোনো গল্পগুলো নদীটাই জানে।</p>"_s;
const QString third = u"<p>সন্ধ্যায় আবার সেই ঘাটে ফিরে এলাম, আলো তখন নিভে আসছে।</p>"_s;
// It must occur in the second paragraph code point for code point, or the row cannot be anchored
// at all.
const QString quote = u"এই শহরের সবচেয়ে পুরোনো গল্পগুলো"_s;
} // namespace

// Lets a test column carry the enum. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(MarkAnchor::Found)

class TestMarkAnchor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsTheMarkAgain_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("marked"); // marked in `before`
        QTest::addColumn<int>("markedNth");
        QTest::addColumn<QString>("after");
        QTest::addColumn<Found>("found");
        QTest::addColumn<QString>("expected"); // what the mark covers in `after`
        QTest::addColumn<int>("expectedNth");

        const QString body = first + second + third;
        QTest::addRow("unchanged") << body << quote << 0 << body << Found::InPlace << quote << 0;
        // The words stay the same and only the offsets shift, which counts as moved and not as
        // edited.
        QTest::addRow("text inserted before")
            << body << quote << 0 << u"<h2>নতুন শিরোনাম</h2><p>একটি নতুন অনুচ্ছেদ।</p>"_s + body << Found::Moved << quote
            << 0;
        QTest::addRow("blocks reordered") << body << quote << 0 << third + first + second << Found::Moved << quote << 0;
        // One vowel sign differs, and the mark must then cover the new wording. The body is copied
        // first because replace changes the string it is called on.
        QTest::addRow("the quote edited slightly")
            << body << quote << 0 << QString(body).replace(u"গল্পগুলো"_s, u"গল্পগুলি"_s) << Found::Edited
            << u"এই শহরের সবচেয়ে পুরোনো গল্পগুলি"_s << 0;
        // The same words twice: the context chooses the second, though the first now lies
        // nearer the stored place.
        const QString twice = first + u"<p>নদীটাই জানে।</p>"_s + second;
        // The short paragraph holds occurrence 0 and the end of the second paragraph holds
        // occurrence 1, the one marked.
        QTest::addRow("the quote repeated")
            << twice << u"নদীটাই জানে।"_s << 1 << u"<p>ভূমিকা।</p>"_s + twice << Found::Moved << u"নদীটাই জানে।"_s << 1;
        QTest::addRow("the quote removed") << body << quote << 0 << first + third << Found::Lost << QString() << 0;
        // The words on both sides of the quote are unchanged, but nearly all of the quote is not:
        // matching surroundings alone must not bring a mark back.
        QTest::addRow("the quote rewritten")
            << body << quote << 0 << first + u"<p>মনে হলো, এ নগরের প্রাচীনতম কাহিনিগুলো নদীটাই জানে।</p>"_s + third
            << Found::Lost << QString() << 0;
        // Too short for an approximate match: one edit in a few letters is another word.
        QTest::addRow("a short quote edited")
            << body << u"জাল"_s << 0 << QString(body).replace(u"জাল"_s, u"জাহাজ"_s) << Found::Lost << QString() << 0;
        // A letter with a nukta written as two characters, and its precomposed form: not the
        // same text, so only the approximate match finds it.
        QTest::addRow("nukta written otherwise")
            << u"<p>সে বলল, \u09AF\u09BC\u09BE হবার তা হবেই, আমরা চেষ্টা করে যাব।</p>"_s
            << u"\u09AF\u09BC\u09BE হবার তা হবেই, আমরা চেষ্টা"_s << 0
            << u"<p>সে বলল, \u09DF\u09BE হবার তা হবেই, আমরা চেষ্টা করে যাব।</p>"_s << Found::Edited
            << u"\u09DF\u09BE হবার তা হবেই, আমরা চেষ্টা"_s << 0;
    }
    void findsTheMarkAgain()
    {
        QFETCH(QString, before);
        QFETCH(QString, marked);
        QFETCH(int, markedNth);
        QFETCH(QString, after);
        QFETCH(Found, found);
        QFETCH(QString, expected);
        QFETCH(int, expectedNth);

        const BodyText old = bodyOf(before);
        // Offsets count characters of the text taken from the blocks, not of the HTML.
        const TextRange range = occurrence(old.text(), marked, markedNth);
        // Catches a row whose marked passage does not occur in its own starting text.
        QVERIFY(!range.isEmpty());
        Mark mark;
        mark.id = 1;
        // Set before anchoring, to show that the note is carried through both anchoring and
        // relocating.
        mark.note = u"নোট"_s;
        mark = MarkAnchor::anchored(mark, old, range);
        QCOMPARE(mark.quote, marked);
        QCOMPARE(mark.block, int(old.blockAt(range.start)));

        const BodyText now = bodyOf(after);
        const MarkAnchor::Placement placement = MarkAnchor::find(mark, now.text());
        QCOMPARE(placement.found, found);
        // find needs only the text, while relocated takes the whole body because it also sets the
        // mark's block.
        const Mark moved = MarkAnchor::relocated(mark, now);
        QCOMPARE(moved.note, mark.note);
        if (found == Found::Lost) {
            // Kept as it was, flagged.
            QVERIFY(moved.lost);
            QCOMPARE(moved.quote, mark.quote);
            QCOMPARE(moved.start, mark.start);
            return;
        }
        // The expected place is worked out from the new text, so the table holds no offsets that
        // an edit to a paragraph would make wrong.
        const TextRange want = occurrence(now.text(), expected, expectedNth);
        QCOMPARE(placement.range, want);
        QVERIFY(!moved.lost);
        QCOMPARE(moved.quote, expected);
        QCOMPARE(moved.start, want.start);
        QCOMPARE(moved.block, int(now.blockAt(want.start)));
        // Anchored afresh: found in place next time.
        QCOMPARE(MarkAnchor::find(moved, now.text()).found, Found::InPlace);
    }

    // The context kept on either side stops at the text's ends.
    void contextAtTheEdges()
    {
        const BodyText body = bodyOf(first);
        // Nothing comes before offset 0, so that side is empty, while the other side has its full
        // length.
        Mark mark = MarkAnchor::anchored({}, body, {0, 5});
        QVERIFY(mark.before.isEmpty());
        QCOMPARE(mark.after.size(), Mark::contextLength);
        // The range covers the last 3 characters and runs 10 past the end; the mark's end is cut
        // back to the text's length.
        mark = MarkAnchor::anchored({}, body, {body.length() - 3, body.length() + 10});
        QCOMPARE(mark.end, body.length());
        QVERIFY(mark.after.isEmpty());
        QCOMPARE(mark.before.size(), Mark::contextLength);
    }
};

QTEST_MAIN(TestMarkAnchor)
#include "tst_mark_anchor.moc"
