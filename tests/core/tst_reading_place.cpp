// The reader's place arithmetic on laid-out bodies: where the view's top lies in a block, how
// much of the body has been on screen at each position and width, and when an item opened
// again goes back to its place.
#include "components/reading_place.h"

#include <QtTest>
#include <vector>

namespace {
// A body as the reader's list lays it out: the lines above it, its blocks' heights, the lines
// below it, and a view `height` high whose top is at `top`. The probes are those the reader
// makes: the row under the view's top, and the row under its bottom (or the last row, when the
// view ends below it).
struct Layout {
    double header = 0;
    std::vector<double> rows;
    double footer = 0;
    double height = 0;

    [[nodiscard]] double rowY(int index) const
    {
        double y = header;
        for (int i = 0; i < index; ++i)
            y += rows[size_t(i)];
        return y;
    }
    [[nodiscard]] int rowAt(double y) const
    {
        for (int i = 0; i < int(rows.size()); ++i)
            if (y >= rowY(i) && y < rowY(i) + rows[size_t(i)])
                return i;
        return -1;
    }
    [[nodiscard]] double progressAt(double top) const
    {
        const double bottom = top + height;
        int index = rowAt(bottom - 1);
        const int last = int(rows.size()) - 1;
        if (index < 0 && last >= 0 && rowY(last) + rows.back() <= bottom)
            index = last;
        if (index < 0)
            return ReadingPlace::progress(int(rows.size()), bottom, header, -1, 0, 0);
        return ReadingPlace::progress(int(rows.size()), bottom, header, index, rowY(index), rows[size_t(index)]);
    }
};
} // namespace

class TestReadingPlace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void progress_data()
    {
        QTest::addColumn<double>("header");
        QTest::addColumn<QList<double>>("rows");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("expected");
        const QList<double> four{200, 400, 100, 300}; // rows from 300 to 1300
        QTest::addRow("view ends in the header lines") << 300.0 << four << 200.0 << 0.0 << 0.0;
        QTest::addRow("top in the header, bottom halfway into the first block")
            << 300.0 << four << 400.0 << 0.0 << 0.125;
        QTest::addRow("top in a block, bottom at the end of the third") << 300.0 << four << 400.0 << 600.0 << 0.75;
        QTest::addRow("last block partly on screen") << 300.0 << four << 400.0 << 700.0 << (3 + 0.1 / 0.3) / 4;
        QTest::addRow("top in the footer") << 300.0 << four << 400.0 << 1400.0 << 1.0;
        QTest::addRow("bottom just below the last block") << 300.0 << four << 400.0 << 901.0 << 1.0;
        QTest::addRow("a body that fits the window") << 300.0 << QList<double>{100, 100} << 900.0 << 0.0 << 1.0;
        // Item 1299 at 900 wide: three blocks, the view ends inside the third.
        QTest::addRow("a short body ending below the window")
            << 0.0 << QList<double>{200, 200, 600} << 800.0 << 0.0 << (2 + 400.0 / 600) / 3;
        // Item 7075 after eight pages at 1300 wide, then laid out at 500 (blocks 2.6 times as
        // high) and at 900 wide: the view's top stays in block 23 of 147.
        QList<double> wide(147, 120);
        QList<double> narrow(147, 312);
        QTest::addRow("long body, 1300 wide")
            << 400.0 << wide << 844.0 << 400 + 23.1 * 120 << (23.1 * 120 + 844) / 120 / 147;
        QTest::addRow("long body, resized to 500 wide")
            << 400.0 << narrow << 844.0 << 400 + 23.1 * 312 << (23.1 * 312 + 844) / 312 / 147;
    }

    void progress()
    {
        QFETCH(double, header);
        QFETCH(QList<double>, rows);
        QFETCH(double, height);
        QFETCH(double, top);
        QFETCH(double, expected);
        const Layout layout{header, std::vector<double>(rows.begin(), rows.end()), 500, height};
        const double measured = layout.progressAt(top);
        QVERIFY2(qAbs(measured - expected) < 1e-9, qPrintable(QString::number(measured)));
        QVERIFY(measured < 1 || expected == 1);
    }

    // A row the list has not laid out yet, or one without height, measures nothing: a resize
    // or the first frames of an opening never read as the whole body seen.
    void progress_unlaidRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("rowHeight");
        QTest::addRow("no row under the bottom") << -1 << 100.0;
        QTest::addRow("a row past the body's blocks") << 5 << 100.0;
        QTest::addRow("a row without height") << 2 << 0.0;
    }

    void progress_unlaidRows()
    {
        QFETCH(int, index);
        QFETCH(double, rowHeight);
        QCOMPARE(ReadingPlace::progress(5, 900, 300, index, 800, rowHeight), ReadingPlace::notMeasured);
        QCOMPARE(ReadingPlace::progress(0, 900, 300, index, 800, rowHeight), 0.0);
    }

    // The share of a block above the view's top, and back: the same block and share at any
    // height of the block (another width or text size).
    void shareRoundTrip_data()
    {
        QTest::addColumn<double>("rowY");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<double>("viewTop");
        QTest::addColumn<double>("share");
        QTest::addRow("top at the block's start") << 300.0 << 200.0 << 300.0 << 0.0;
        QTest::addRow("a quarter in") << 300.0 << 200.0 << 350.0 << 0.25;
        QTest::addRow("view top above the block") << 300.0 << 200.0 << 100.0 << 0.0;
        QTest::addRow("view top below the block") << 300.0 << 200.0 << 900.0 << 1.0;
        QTest::addRow("a block without height") << 300.0 << 0.0 << 350.0 << 0.0;
    }

    void shareRoundTrip()
    {
        QFETCH(double, rowY);
        QFETCH(double, rowHeight);
        QFETCH(double, viewTop);
        QFETCH(double, share);
        QCOMPARE(ReadingPlace::shareInto(viewTop, rowY, rowHeight), share);
        QCOMPARE(ReadingPlace::viewTopFor(1000, 2.6 * rowHeight, share), 1000 + share * 2.6 * rowHeight);
    }

    void returnsTo_data()
    {
        QTest::addColumn<qint64>("postId");
        QTest::addColumn<int>("block");
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("fromStart");
        QTest::addColumn<bool>("returns");
        QTest::addRow("left in a block") << qint64(7) << 12 << 0.3 << false << false << true;
        QTest::addRow("left a little into the first block") << qint64(7) << 0 << 0.2 << false << false << true;
        QTest::addRow("never opened") << qint64(0) << 12 << 0.3 << false << false << false;
        QTest::addRow("opened from search") << qint64(7) << 12 << 0.3 << false << true << false;
        QTest::addRow("read to the end") << qint64(7) << 12 << 0.3 << true << false << false;
        QTest::addRow("left at the top") << qint64(7) << 0 << 0.01 << false << false << false;
        QTest::addRow("the body has fewer blocks now") << qint64(7) << 40 << 0.3 << false << false << false;
    }

    void returnsTo()
    {
        QFETCH(qint64, postId);
        QFETCH(int, block);
        QFETCH(double, share);
        QFETCH(bool, finished);
        QFETCH(bool, fromStart);
        QFETCH(bool, returns);
        ReadingRecord record;
        record.postId = postId;
        record.block = block;
        record.blockShare = share;
        record.finished = finished;
        QCOMPARE(ReadingPlace::returnsTo(record, fromStart, 40), returns);
    }
};

QTEST_GUILESS_MAIN(TestReadingPlace)
#include "tst_reading_place.moc"
