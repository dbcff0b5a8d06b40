#include "components/masonry_layout.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

// Placement of the masonry grid, built from QML as the archive list builds it (a Repeater
// of cards) but without a window, so that the layout happens at once.
class TestMasonryLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qmlRegisterType<MasonryLayout>("VelmoraTest", 1, 0, "MasonryLayout"); }

    void eachChildGoesToTheShortestColumn()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import VelmoraTest
            MasonryLayout {
                width: 210; columns: 2; columnSpacing: 10; rowSpacing: 10
                Repeater {
                    model: [100, 50, 80, 30]
                    Item { required property int modelData; height: modelData }
                }
            })",
            QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *layout = qobject_cast<MasonryLayout *>(root.get());
        QList<QQuickItem *> cards;
        for (QQuickItem *child : layout->childItems())
            if (!child->inherits("QQuickRepeater"))
                cards.append(child);
        QCOMPARE(cards.size(), 4);

        // 100 left; 50 right; 80 under it (60 < 110); 30 left at 110, where both stacks meet.
        const QList<QPointF> expected{{0, 0}, {110, 0}, {110, 60}, {0, 110}};
        for (int i = 0; i < cards.size(); ++i) {
            QCOMPARE(cards[i]->position(), expected[i]);
            QCOMPARE(cards[i]->width(), 100.0);
        }
        QCOMPARE(layout->implicitHeight(), 140.0);

        // A card that grows pushes the next ones down; a hidden one takes no place.
        cards[1]->setHeight(200);
        QCOMPARE(cards[2]->position(), QPointF(0, 110));
        QCOMPARE(cards[3]->position(), QPointF(0, 200));
        QCOMPARE(layout->implicitHeight(), 230.0);
        cards[0]->setVisible(false);
        QCOMPARE(cards[1]->position(), QPointF(0, 0));
        QCOMPARE(cards[2]->position(), QPointF(110, 0));
        QCOMPARE(cards[3]->position(), QPointF(110, 90));

        // One column: a plain stack at full width.
        cards[0]->setVisible(true);
        layout->setColumns(1);
        QCOMPARE(cards[3]->position(), QPointF(0, 100 + 10 + 200 + 10 + 80 + 10));
        QCOMPARE(cards[3]->width(), 210.0);
    }

    // In rows, seven cards of uneven heights read in their order at any number of columns: row
    // by row from the top, left to right within a row, each row as high as its tallest card.
    void rowsReadInOrder_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<QPointF>>("positions");
        // Heights 100, 50, 80, 30, 120, 40, 60; columns 100 wide, 10 apart, rows 10 apart.
        QTest::addRow("one column") << 1
                                    << QList<QPointF>{
                                           {0, 0}, {0, 110}, {0, 170}, {0, 260}, {0, 300}, {0, 430}, {0, 480}};
        QTest::addRow("two columns") << 2
                                     << QList<QPointF>{
                                            {0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 200}, {110, 200}, {0, 330}};
        QTest::addRow("three columns") << 3
                                       << QList<QPointF>{
                                              {0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}, {220, 110}, {0, 240}};
    }
    void rowsReadInOrder()
    {
        QFETCH(int, columns);
        QFETCH(QList<QPointF>, positions);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import VelmoraTest
            MasonryLayout {
                columnSpacing: 10; rowSpacing: 10; inRows: true
                Repeater {
                    model: [100, 50, 80, 30, 120, 40, 60]
                    Item { required property int modelData; height: modelData }
                }
            })",
            QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *layout = qobject_cast<MasonryLayout *>(root.get());
        layout->setColumns(columns);
        layout->setWidth(columns * 110 - 10);
        QList<QPointF> placed;
        for (QQuickItem *child : layout->childItems())
            if (!child->inherits("QQuickRepeater"))
                placed.append(child->position());
        QCOMPARE(placed, positions);
        QCOMPARE(layout->implicitHeight(), positions.last().y() + 60);
    }

    // A card bound to columnWidth has its final width when it completes, so its texts are
    // laid out once instead of again when the layout places it.
    void boundCardsCompleteAtTheirWidth()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import VelmoraTest
            MasonryLayout {
                id: wall
                property var widthsAtCompletion: []
                width: 320; columns: 3; columnSpacing: 10
                Repeater {
                    model: 2
                    Item {
                        width: wall.columnWidth
                        height: 10
                        Component.onCompleted: wall.widthsAtCompletion.push(width)
                    }
                }
            })",
            QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *layout = qobject_cast<MasonryLayout *>(root.get());
        QCOMPARE(root->property("widthsAtCompletion").toList(), (QVariantList{100.0, 100.0}));
        layout->setColumns(1);
        QCOMPARE(layout->columnWidth(), 320.0);
        layout->setWidth(0);
        QCOMPARE(layout->columnWidth(), 0.0);
    }

    // ~QQuickItem unparents the cards after ~MasonryLayout has run; a card whose visibility
    // changes then must not reach the layout (the sanitizer build reports the call).
    void aCardOutlivingItsLayoutReachesNothing()
    {
        QObject owner; // keeps the card beyond its layout
        auto *layout = new MasonryLayout;
        auto *card = new QQuickItem;
        card->setParentItem(layout);
        card->setParent(&owner);
        card->setHeight(10);
        layout->setVisible(false); // the card shows again once it has no parent item
        delete layout;
        QVERIFY(card->isVisible());
        QCOMPARE(card->parentItem(), nullptr);
    }
};

QTEST_MAIN(TestMasonryLayout)
#include "tst_masonry_layout.moc"
