/*
 * Tests what is built on MarkStore: ItemMarks, which ties marks to an open body, MarksModel, which
 * lists them for a screen, and MarkTransfer, which exports and imports them. Most tests change the
 * store or a selection and then read the result through one of these, as the views follow the
 * shared store by themselves. Tests that use the store build a MarksHome before they call
 * freshStore(), because its destructor finishes the writes and closes the file. Offsets are
 * counted by hand in the small body below.
 */
#include "built_body_text.h"
#include "components/body_text_state.h"
#include "components/item_marks.h"
#include "components/mark_transfer.h"
#include "components/marks_model.h"
#include "constants/const.h"
#include "storage/mark_store.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;
using Kind = HtmlBlock::Kind;
using Blocks = QList<HtmlBlock>;
using Colour = MarkColour::Colour;

namespace {
// "এক দুই\nতিন" (0-10), an image (11), "হয় ভা\u09DF। Hay" (12-24).
const Blocks body{
    {Kind::Rich, u"<p>এক দুই</p><p>তিন</p>"_s}, {Kind::Image, u"a.jpg"_s}, {Kind::Quote, u"হয় ভা\u09DF। Hay"_s}};

// A user directory whose marks file is closed, its writes done, before it goes.
struct MarksHome : TestHome {
    // Runs before the destructor of TestHome, so the directory still exists while the last writes
    // finish.
    ~MarksHome()
    {
        // Comes first because a test's clock may refer to a local variable, which is already gone
        // when the home is destroyed.
        MarkStore::instance()->setClockForTesting(nullptr);
        await(MarkStore::instance()->settle());
        Repo::closeAll();
    }
};

MarkStore *freshStore()
{
    MarkStore *store = MarkStore::instance();
    store->resetForTesting();
    await(store->load());
    return store;
}

// One entry as marksIn returns it, with offsets counted within the block. Whole maps are compared,
// so a key added there has to be added here too.
QVariantMap range(qint64 id, int start, int end, Colour colour, bool hasNote)
{
    return {{u"id"_s, id}, {u"start"_s, start}, {u"end"_s, end}, {u"colour"_s, QVariant::fromValue(colour)},
        {u"hasNote"_s, hasNote}};
}

// The end is derived from the quote because an import refuses a mark whose quote does not fit its
// range.
Mark made(qint64 postId, const QString &quote, const QString &note, qint64 start = 0)
{
    Mark mark;
    mark.postId = postId;
    mark.postTitle = u"লেখা %1"_s.arg(postId);
    mark.quote = quote;
    mark.note = note;
    mark.start = start;
    mark.end = start + quote.size();
    return mark;
}

// Reads one role from every row, so a single comparison covers the number of rows and their order.
QList<qint64> column(const MarksModel &model, int role)
{
    QList<qint64> values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.data(model.index(row), role).toLongLong());
    return values;
}
} // namespace

class TestMarksViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A selection becomes a mark that each block draws its part of; a click finds it.
    void highlightedSelectionIsDrawnPerBlock()
    {
        MarksHome home;
        MarkStore *store = freshStore();
        auto state = builtBodyText(body);
        ItemMarks marks;
        marks.setPostId(7);
        marks.setPostTitle(u"সাত"_s);
        marks.setBody(state.get());
        // With no selection no mark is made, and the id returned is 0.
        QVERIFY(marks.highlightSelection(Colour::Green) == 0); // nothing selected

        state->select(3, 16); // "দুই\nতিন", the image, "হয় "
        QSignalSpy changed(&marks, &ItemMarks::marksChanged);
        const qint64 id = marks.highlightSelection(Colour::Green, u"নোট"_s);
        QVERIFY(id != 0);
        QVERIFY(!state->hasSelection());
        QVERIFY(changed.count() >= 1);
        QCOMPARE(marks.count(), 1);
        // The selection runs from 3 to 16. The first block ends at 10 and gets 3 to 10; the third
        // begins at 12 and gets 0 to 4, which is 16 - 12. The image between them has no text to
        // draw on and gets nothing.
        QCOMPARE(marks.marksIn(0), QVariantList{range(id, 3, 10, Colour::Green, true)});
        QCOMPARE(marks.marksIn(1), QVariantList{});
        QCOMPARE(marks.marksIn(2), QVariantList{range(id, 0, 4, Colour::Green, true)});
        QCOMPARE(marks.markAt(0, 5), id);
        // Position 1 lies before the mark, and 0 stands for no mark.
        QCOMPARE(marks.markAt(0, 1), 0);
        const Mark stored = store->mark(id);
        QCOMPARE(stored.quote, u"দুই\nতিন\n\nহয় "_s); // the image block is an empty line
        QCOMPARE(stored.postTitle, u"সাত"_s);
        QCOMPARE(stored.block, 0);

        // A later mark over the same place wins the click.
        state->select(4, 6);
        const qint64 later = marks.highlightSelection(Colour::Pink);
        // Position 5 lies in both marks, the older from 3 to 10 and the newer from 4 to 6.
        QCOMPARE(marks.markAt(0, 5), later);
        store->remove(later);
        // The removal was made on the store directly, and the view already answers with the older
        // mark again.
        QCOMPARE(marks.markAt(0, 5), id);
    }

    // A body that changed since: the marks are found again when it is ready, and one that is
    // gone is kept, lost, drawn nowhere.
    void marksFollowAChangedBody()
    {
        MarksHome home;
        MarkStore *store = freshStore();
        {
            // This view and its body are gone at the end of the block, so only the store carries
            // the marks to the changed body.
            auto before = builtBodyText(body);
            ItemMarks marks;
            marks.setBody(before.get());
            marks.setPostId(9);
            before->select(12, 24);
            QVERIFY(marks.highlightSelection(Colour::Blue) != 0);
            before->select(7, 10);
            QVERIFY(marks.highlightSelection(Colour::Yellow) != 0);
        }
        const Blocks changed{{Kind::Rich, u"<p>নতুন ভূমিকা</p>"_s}, {Kind::Quote, u"হয় ভা\u09DF। Hay"_s}};
        auto after = builtBodyText(changed);
        ItemMarks marks;
        // Above, the body was set before the item's id; here it is the other way round. Both
        // orders must work.
        marks.setPostId(9);
        marks.setBody(after.get());
        // The lost mark is still counted.
        QCOMPARE(marks.count(), 2);
        QCOMPARE(marks.lostCount(), 1);
        const QList<Mark> now = store->marksOf(9);
        // The check does not rely on where a lost mark is sorted, so it takes whichever of the two
        // was found.
        const Mark &moved = now.first().lost ? now.last() : now.first();
        // The new opening has 11 characters and a line break follows, so the quote starts at 12,
        // just as before. Only its block changes, from 2 to 1, because the image is gone.
        QCOMPARE(moved.start, 12);
        QCOMPARE(moved.block, 1);
        QCOMPARE(marks.marksIn(1).size(), 1);
        QCOMPARE(marks.marksIn(0), QVariantList{});
    }

    // All marks, the item marked last first and its newest mark first, with a count per item;
    // the filter matches quotes and notes as search does.
    void screenRowsGroupAndFilter()
    {
        MarksHome home;
        MarkStore *store = freshStore();
        qint64 clock = 1000;
        // Each reading is 10 later than the last, so no two times are equal and the order of the
        // rows is certain.
        store->setClockForTesting([&clock] { return clock += 10; });
        const qint64 a1 = store->add(made(1, u"প্রথম লেখার কথা"_s, {}));
        const qint64 b1 = store->add(made(2, u"দ্বিতীয় লেখা"_s, u"মনে রাখার মতো"_s));
        const qint64 a2 = store->add(made(1, u"আবার প্রথম"_s, u"ভা\u09DF"_s, 40));

        MarksModel model;
        // Watches the model through all the changes below and fails the test if its signals and
        // its rows disagree.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!model.loading());
        // Item 1 holds the newest mark, so both its marks come first, newest before older. The
        // item's count is repeated on each of its rows.
        QCOMPARE(column(model, MarksModel::MarkIdRole), (QList<qint64>{a2, a1, b1}));
        QCOMPARE(column(model, MarksModel::ItemCountRole), (QList<qint64>{2, 2, 1}));
        QCOMPARE(model.data(model.index(2), MarksModel::NoteRole).toString(), u"মনে রাখার মতো"_s);

        // A change to the older item brings it first.
        store->setNote(b1, u"নতুন নোট"_s);
        QCOMPARE(column(model, MarksModel::MarkIdRole), (QList<qint64>{b1, a2, a1}));

        // The expected rows follow the order after the note was changed. The second filter matches
        // only that new note, and a filter of blanks acts as none.
        const QList<std::pair<QString, QList<qint64>>> filters = {
            {u"প্রথম"_s, {a2, a1}},
            {u"নতুন"_s, {b1}},
            // A letter with a nukta finds its precomposed form.
            {u"ভা\u09AF\u09BC"_s, {a2}},
            {u"  "_s, {b1, a2, a1}},
        };
        for (const auto &[filter, ids] : filters) {
            // The same model is used throughout, so each filter has to replace the one before and
            // not narrow its result.
            model.setFilter(filter);
            QCOMPARE(column(model, MarksModel::MarkIdRole), ids);
        }
        model.setFilter(u"প্রথম"_s);
        QCOMPARE(column(model, MarksModel::ItemCountRole), (QList<qint64>{2, 2}));
        store->clear();
        // The clear reaches the model while a filter is still set.
        QCOMPARE(model.rowCount(), 0);
    }

    // Export and import give back every mark as it was, and a second import adds nothing.
    void jsonRoundTrip()
    {
        MarksHome home;
        MarkStore *store = freshStore();
        // Holds what could suffer on the way through JSON: quotation marks, a line separator, and
        // a nukta both as a character of its own and within a precomposed letter. The note adds a
        // plain line break.
        Mark lost = made(3, u"\"উদ্ধৃতি\" য\u09BC ও \u09DF\u2028নতুন লাইন"_s, u"নোট\nদুই লাইন"_s, 12);
        lost.colour = Colour::Pink;
        lost.before = u"আগে"_s;
        lost.after = u"পরে"_s;
        lost.block = 2;
        lost.lost = true;
        store->add(lost);
        store->add(made(4, u"আরেকটি"_s, {}));
        // Taken before the clear, to compare with what comes back. The comparison leaves out the
        // id but includes the time of creation.
        const QList<Mark> before = store->all();
        const QByteArray json = MarkTransfer::toJson(before);

        store->clear();
        QCOMPARE(MarkTransfer::importInto(store, json), u"২টি হাইলাইট ও নোট যোগ হলো।"_s);
        QCOMPARE(store->count(), 2);
        const Mark back = store->marksOf(3).first();
        for (const Mark &mark : before) {
            if (mark.postId != 3)
                continue;
            QCOMPARE(back.quote, mark.quote);
            QCOMPARE(back.note, mark.note);
            QCOMPARE(back.colour, mark.colour);
            QCOMPARE(back.before, mark.before);
            QCOMPARE(back.after, mark.after);
            QCOMPARE(back.block, mark.block);
            QCOMPARE(back.start, mark.start);
            QCOMPARE(back.end, mark.end);
            QCOMPARE(back.created, mark.created);
            QCOMPARE(back.postTitle, mark.postTitle);
            QVERIFY(back.lost);
        }
        // Everything is already stored, so the message changes and the count stays at 2.
        QCOMPARE(MarkTransfer::importInto(store, json), u"নতুন কোনো হাইলাইট বা নোট নেই: সবগুলো আগে থেকেই আছে।"_s);
        QCOMPARE(store->count(), 2);
    }

    void badImportChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        // A valid mark: the quote has 3 characters and the range is 0 to 3. The bad entries below
        // are made from it by one replacement each.
        const QByteArray good = "{\"post_id\":5,\"colour\":\"blue\",\"created\":1,\"changed\":2,\"block\":0,\"start\":"
                                "0,\"end\":3,\"quote\":\"abc\"}";
        // Puts a valid mark in front of the bad one. The messages must therefore name mark number
        // 2, and the valid one must not be kept either.
        const auto with = [&](const QByteArray &entry) {
            return "{\"format\":\"velmora-marks\",\"version\":1,\"marks\":[" + good + ',' + entry + "]}";
        };
        const QString notAnExport = u"হাইলাইট ও নোট আমদানি করা গেল না: এটি হাইলাইট ও নোটের রপ্তানি করা ফাইল নয়।"_s;
        QTest::addRow("not JSON") << QByteArray("{\"format\":") << notAnExport;
        QTest::addRow("the bookmark export")
            << QByteArray("[{\"name\":\"A\",\"color_hex\":\"#fff44336\",\"items\":[1]}]") << notAnExport;
        // The list of marks is empty, so the version alone is the reason for the refusal.
        QTest::addRow("a newer version")
            << QByteArray("{\"format\":\"velmora-marks\",\"version\":2,\"marks\":[]}")
            << u"হাইলাইট ও নোট আমদানি করা গেল না: ফাইলটি অ্যাপের নতুন কোনো সংস্করণের; অ্যাপটি হালনাগাদ করে আবার চেষ্টা করুন।"_s;
        QTest::addRow("an unknown colour")
            << with(QByteArray(good).replace("blue", "red"))
            << u"হাইলাইট ও নোট আমদানি করা গেল না: ২ নম্বর চিহ্নটি পড়া যায় না (\"colour\")।"_s;
        // The range is now 4 long and the quote still 3.
        QTest::addRow("a quote that does not fit its range")
            << with(QByteArray(good).replace("\"end\":3", "\"end\":4"))
            << u"হাইলাইট ও নোট আমদানি করা গেল না: ২ নম্বর চিহ্নটি পড়া যায় না (\"quote\")।"_s;
        // The digit 5 occurs only in post_id, so the replacement touches no other field.
        QTest::addRow("an id that is text")
            << with(QByteArray(good).replace("5", "\"5\""))
            << u"হাইলাইট ও নোট আমদানি করা গেল না: ২ নম্বর চিহ্নটি পড়া যায় না (\"post_id\")।"_s;
        // The entry is not an object, so the message can give its number but no field.
        QTest::addRow("a mark that is a number")
            << with("7") << u"হাইলাইট ও নোট আমদানি করা গেল না: ২ নম্বর চিহ্নটি পড়া যায় না।"_s;
    }
    void badImportChangesNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        MarksHome home;
        MarkStore *store = freshStore();
        store->add(made(1, u"আগের"_s, {}));
        // Created after the first mark is added, so it counts only signals from the import.
        QSignalSpy changed(store, &MarkStore::marksChanged);
        QCOMPARE(MarkTransfer::importInto(store, text), message);
        // An import is all or nothing: only the earlier mark is there, and no change was
        // signalled.
        QCOMPARE(store->count(), 1);
        QCOMPARE(changed.count(), 0);
    }

    // Markdown: per item its title, link and date (when the content has it), then the quotes
    // in text order as block quotes with their notes.
    void markdownPerItem()
    {
        Mark second = made(8, u"দ্বিতীয়"_s, u"একটি নোট"_s, 50);
        Mark first = made(8, u"প্রথম লাইন\u2028দ্বিতীয় লাইন"_s, {}, 5);
        Mark gone = made(9, u"হারিয়ে গেছে"_s, {});
        gone.lost = true;
        Post item;
        item.ID = 8;
        item.postTitle = u"আজকের শিরোনাম"_s;
        item.postDate = u"2021-03-05 09:15:00"_s;
        // The marks come out of order, and only item 8 has a Post. Its current title is used
        // instead of the one kept in the marks, and its date is written without the time. Item 9
        // falls back on the title in its mark and has no date line.
        const QString text = MarkTransfer::toMarkdown({second, gone, first}, {{8, item}});
        const QString link = Const::siteBaseUrl();
        // The line separator inside the first quote starts a new quoted line, a lost mark is
        // followed by a remark in brackets, and the text ends with a single line break.
        QCOMPARE(text,
            u"## আজকের শিরোনাম\n\n"_s + link + u"/id/8\n\nMarch 5, 2021\n\n"_s
                + u"> প্রথম লাইন\n> দ্বিতীয় লাইন\n\n> দ্বিতীয়\n\nএকটি নোট\n\n"_s + u"## লেখা 9\n\n"_s + link
                + u"/id/9\n\n> হারিয়ে গেছে\n\n(লেখায় আর নেই)\n"_s);
    }
};

QTEST_MAIN(TestMarksViews)
#include "tst_marks_views.moc"
