/*
 * Pins the layout numbers that xSize gives for a window width, on both sides of the widths where
 * they change. The grid table feeds one row at a time to the comparison, so a moved limit fails
 * under that row's name.
 */
#include "components/width_rules.h"

#include <QtTest>

class TestSize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gridBands_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("crossSpacing");
        QTest::addColumn<double>("mainSpacing");
        QTest::addColumn<double>("sidePadding");
        QTest::addRow("450: one column") << 450.0 << 1 << 450.0 << 10.0 << 0.0 << 0.0;
        QTest::addRow("500: one column") << 500.0 << 1 << 500.0 << 10.0 << 0.0 << 0.0;
        QTest::addRow("639: still one") << 639.0 << 1 << 639.0 << 10.0 << 0.0 << 0.0;
        // Side padding is half of what maxWidth leaves over: (640 - 600) / 2 = 20 here, and (1200
        // - 1000) / 2 = 100 in the last row.
        QTest::addRow("640: two in 600") << 640.0 << 2 << 600.0 << 20.0 << 25.0 << 20.0;
        QTest::addRow("700") << 700.0 << 2 << 600.0 << 20.0 << 25.0 << 50.0;
        QTest::addRow("800 exactly") << 800.0 << 2 << 800.0 << 25.0 << 25.0 << 0.0;
        QTest::addRow("900") << 900.0 << 2 << 800.0 << 30.0 << 25.0 << 50.0;
        // The third column comes before the wider grid: 960 still uses 800, and 1000 is the first
        // row to use 1000.
        QTest::addRow("960: three in 800") << 960.0 << 3 << 800.0 << 30.0 << 25.0 << 80.0;
        QTest::addRow("1000") << 1000.0 << 3 << 1000.0 << 25.0 << 25.0 << 0.0;
        QTest::addRow("1200") << 1200.0 << 3 << 1000.0 << 25.0 << 25.0 << 100.0;
    }
    void gridBands()
    {
        QFETCH(double, width);
        const SizeGrid g = xSize::getSpaceGrid(width);
        QTEST(g.columns, "columns");
        QTEST(g.maxWidth, "maxWidth");
        QTEST(g.crossSpacing, "crossSpacing");
        QTEST(g.mainSpacing, "mainSpacing");
        QTEST(g.sidePadding, "sidePadding");
        QCOMPARE(g.LRPadding(), QMarginsF(g.sidePadding, 0, g.sidePadding, 0));
    }

    void singleColumn()
    {
        // Width is capped at 550 and the rest is split between the sides: (1200 - 550) / 2 = 325.
        // Up to 550 the width passes through with no padding.
        QCOMPARE(xSize::getSpaceSingle(1200), (SizeSingle{550, 325}));
        QCOMPARE(xSize::getSpaceSingle(550), (SizeSingle{550, 0}));
        QCOMPARE(xSize::getSpaceSingle(500), (SizeSingle{500, 0}));
    }
};

QTEST_GUILESS_MAIN(TestSize)
#include "tst_width_rules.moc"
