/*
 * Checks the two list models behind the item lists and the writers' list. Each test fills a model
 * through its setter, reads rows back by role and counts the change signals. A
 * QAbstractItemModelTester is attached before the first change, so it watches the models' own
 * signals during every replacement.
 */
#include "components/authors_model.h"
#include "components/lists_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Row i gets the title "Title i", the id 100 + i and one of three writers in turn: row 4 is "Title
// 4", 104, "Writer 1".
Content content(int rows)
{
    Content c;
    for (int i = 0; i < rows; ++i)
        c.dataArr.append({u"Title %1"_qs.arg(i), 100 + i, u"Writer %1"_qs.arg(i % 3)});
    c.contentCount = rows;
    return c;
}

Author writer(qint64 id, const QString &name, qint64 count)
{
    Author a;
    a.ID = id;
    a.displayName = name;
    a.userNicename = name.toLower();
    a.contentCount = count;
    return a;
}
} // namespace

class TestListsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Numbers count down: the newest row carries the number of rows, the oldest 1.
    void listsRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("idText");
        // The number is the row count less the row, in Bengali digits: of 12 rows, row 0 shows 12,
        // row 2 shows 10 and row 11 shows 1.
        QTest::addRow("newest") << 0 << u"১২. Title 0"_qs << u"(#100)"_qs;
        QTest::addRow("middle") << 2 << u"১০. Title 2"_qs << u"(#102)"_qs;
        QTest::addRow("oldest") << 11 << u"১. Title 11"_qs << u"(#111)"_qs;
    }
    void listsRows()
    {
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(QString, idText);
        ListsModel model;
        // Fails the test when the model's signals and its contents disagree.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setContent(content(12));
        QCOMPARE(model.rowCount(), 12);
        const QModelIndex index = model.index(row);
        QCOMPARE(index.data(ListsModel::TitleRole).toString(), title);
        QCOMPARE(index.data(ListsModel::IdTextRole).toString(), idText);
        QCOMPARE(index.data(ListsModel::PostIdRole).toLongLong(), 100 + row);
        QCOMPARE(index.data(ListsModel::AuthorNameRole).toString(), u"Writer %1"_qs.arg(row % 3));
    }

    void listsReplaceAndLoading()
    {
        ListsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy count(&model, &ListsModel::countChanged);
        QSignalSpy loading(&model, &ListsModel::loadingChanged);
        model.setLoading(true);
        // Setting the same value again must not signal, hence one signal for two calls.
        model.setLoading(true);
        QCOMPARE(loading.size(), 1);
        model.setContent(content(18000));
        QCOMPARE(model.count(), 18000);
        QCOMPARE(model.index(17999).data(ListsModel::TitleRole).toString(), u"১. Title 17999"_qs);
        model.setContent(content(0));
        QCOMPARE(model.rowCount(), 0);
        // One signal for going from 0 to 18000 rows and one for going back to 0.
        QCOMPARE(count.size(), 2);
        // An empty model gives an invalid index, whose data is an invalid QVariant.
        QVERIFY(!model.index(0).data(ListsModel::TitleRole).isValid());
    }

    void authorsRows()
    {
        AuthorsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy count(&model, &AuthorsModel::countChanged);
        model.setAuthors({writer(3, u"Amin"_qs, 7), writer(9, u"Bashir"_qs, 1234)});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(1).data(AuthorsModel::DisplayNameRole).toString(), u"Bashir"_qs);
        // Bengali digits, with no separator for the thousands.
        QCOMPARE(model.index(1).data(AuthorsModel::CountTextRole).toString(), u"১২৩৪"_qs);
        QCOMPARE(model.index(0).data(AuthorsModel::AuthorRole).value<Author>().ID, 3);
        model.setAuthors({});
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(count.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestListsModel)
#include "tst_lists_model.moc"
