/*
 * Drives a reading log and checks that the history screen's model follows it: entries are opened,
 * moved on, finished, removed and cleared, and the rows are read back through the model's roles.
 * Changes reach the model asynchronously, so rows are polled after each one. A separate table
 * checks how an opening time is written.
 */
#include "catalogue/methods.h"
#include "constants/post_types.h"
#include "page/page_history_state.h"
#include "storage/reading_log.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Gives the post ids from the top row down, so one comparison covers both which rows exist and
// their order.
QList<qint64> rowIds(PageHistoryState &state)
{
    QList<qint64> ids;
    for (const HistoryModel::Row &row : state.model()->rows())
        ids.append(row.postId);
    return ids;
}
} // namespace

class TestPageHistoryState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows follow the log, newest first; an item the content lacks leaves the rows and the
    // log. Removing a row and reading further keep the other rows (no reset), so that the view
    // keeps its place.
    void followsTheLog()
    {
        TestHome home;
        ReadingLog *log = ReadingLog::instance();
        await(log->load());
        const QList<qint64> ids = fixturePosts(3);
        // An id that fixturePosts() does not supply, opened between real ones.
        constexpr qint64 gone = 987654321;
        log->opened(ids[0]);
        log->opened(gone);
        log->opened(ids[1]);
        log->opened(ids[2]);
        log->notePlace(ids[1], 2, 0.1, 0.4);
        log->noteFinished(ids[2]);

        PageHistoryState state;
        // Watches the model through all later changes and fails the test on inconsistent signals
        // or indexes.
        QAbstractItemModelTester tester(state.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        await(state.reloadAsync());
        QTRY_COMPARE(rowIds(state), (QList<qint64>{ids[2], ids[1], ids[0]}));
        QVERIFY(!state.loading());
        QCOMPARE(log->markOf(gone), ReadingLog::Mark::Unread);

        const std::optional<Post> post = await(Methods::getSingleByID(ids[1]));
        QVERIFY(post);
        const QModelIndex started = state.model()->index(1);
        QCOMPARE(started.data(HistoryModel::TitleRole).toString(), post->postTitle);
        QCOMPARE(started.data(HistoryModel::ArchiveNameRole).toString(), PostTypes::find(post->postType)->displayName);
        // The last argument of notePlace(), 0.4, is the share shown.
        QCOMPARE(started.data(HistoryModel::ProgressTextRole).toString(), u"৪০%"_s);
        QCOMPARE(state.model()->index(0).data(HistoryModel::ProgressTextRole).toString(), u"পড়া হয়েছে"_s);

        QSignalSpy removed(state.model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(state.model(), &QAbstractItemModel::modelReset);
        state.remove(ids[1]);
        QTRY_COMPARE(rowIds(state), (QList<qint64>{ids[2], ids[0]}));
        QCOMPARE(removed.size(), 1);
        log->notePlace(ids[0], 5, 0, 0.7);
        QTRY_COMPARE(state.model()->index(1).data(HistoryModel::ProgressTextRole).toString(), u"৭০%"_s);
        QCOMPARE(reset.size(), 0);

        // Opening a listed post moves its row to the top instead of adding a second one.
        log->opened(ids[0]);
        QTRY_COMPARE(rowIds(state), (QList<qint64>{ids[0], ids[2]}));
        state.clearAll();
        QTRY_COMPARE(state.model()->count(), 0);
        // Lets the log finish its pending work before TestHome goes away.
        await(log->settle());
    }

    void openedText_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        QTest::addRow("afternoon") << QDateTime(QDate(2026, 3, 5), QTime(14, 5)) << u"March 5, 2026, 14:05"_s;
        QTest::addRow("midnight, two-digit day")
            << QDateTime(QDate(2025, 12, 31), QTime(0, 0)) << u"December 31, 2025, 00:00"_s;
    }
    // The moment is built in local time and passed as milliseconds since the epoch, so the
    // expected text holds in any time zone.
    void openedText()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        QCOMPARE(HistoryModel::openedText(moment.toMSecsSinceEpoch()), text);
    }
};

QTEST_MAIN(TestPageHistoryState)
#include "tst_page_history_state.moc"
