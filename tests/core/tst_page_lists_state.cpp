#include "base/detach.h"
#include "catalogue/bengali_digits.h"
#include "catalogue/search_text.h"
#include "page/page_lists_state.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/sql.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {
// Keeps the content database's one thread busy for `ms`, so that the requests made meanwhile
// wait behind it, however fast the machine.
QCoro::Task<void> sleepOn(Database *db, int ms)
{
    auto sleep = [ms](QSqlDatabase &) { QThread::msleep(ms); };
    co_await db->run(std::move(sleep));
}
void holdDatabase(int ms) { detach(sleepOn(await(Repo::dbMain()), ms), QStringLiteral("holding the database")); }

// The rows of a post type in the content database, under a filter like the lists query's.
// The rows of a type whose title, visible text or slug holds `word`, read by a plain scan.
int rowsOf(const QString &postType, const QString &word = {})
{
    const QString db = await(FileUtil::getCurrentDBPath());
    if (word.isEmpty())
        return scalarOn(db, u"SELECT COUNT(*) FROM posts WHERE post_type = '%1'"_qs.arg(postType)).toInt();
    const QString term = SearchText::folded(word);
    const auto read = [postType](QSqlDatabase &sql) {
        return Sql::select(
            sql, u"SELECT post_title, post_content, post_name FROM posts WHERE post_type = ?"_qs, {postType});
    };
    int n = 0;
    for (const Sql::Row &row : await(await(Repo::dbMain())->run(read))) {
        const QString text = row.value(u"post_title"_qs).toString() + u'\n' + row.value(u"post_name"_qs).toString()
            + u'\n' + SearchText::visible(row.value(u"post_content"_qs).toString());
        n += SearchText::folded(text).contains(term) ? 1 : 0;
    }
    return n;
}

QList<QStringList> started(const QSignalSpy &spy)
{
    QList<QStringList> loads;
    for (const QList<QVariant> &args : spy)
        loads.append({args.at(0).toString(), args.at(1).toString()});
    return loads;
}

QString titleAt(PageListsState &state, int row)
{
    return state.model()->index(row).data(ListsModel::TitleRole).toString();
}
} // namespace

class TestPageListsState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstBuildLoadsPostsOnce()
    {
        TestHome home;
        PageListsState state;
        QSignalSpy spy(&state, &PageListsState::loadStarted);
        holdDatabase(100);
        state.componentComplete();
        state.start(); // a second build while the first list is coming
        QVERIFY(state.loading());
        QTRY_VERIFY(!state.loading());
        QCOMPARE(started(spy), (QList<QStringList>{{u"post"_qs, QString()}}));
        QCOMPARE(state.postType(), u"post"_qs);
        QCOMPARE(state.model()->count(), rowsOf(u"post"_qs));
        state.start(); // later builds find the list there
        QCOMPARE(spy.size(), 1);
    }

    void chipShowsEveryItemOfItsType()
    {
        TestHome home;
        PageListsState state;
        await(state._loadAsync(u"post"_qs, QString()));
        holdDatabase(100);
        state.chooseType(u"poem"_qs);
        QVERIFY(state.loading());
        QCOMPARE(state.postType(), u"post"_qs); // the chip moves only once the list is there
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.postType(), u"poem"_qs);
        const int poems = rowsOf(u"poem"_qs);
        QVERIFY(poems > 9);
        QCOMPARE(state.model()->count(), poems);
        QVERIFY(titleAt(state, 0).startsWith(t_num(qint64(poems)) + u". "_qs));
        QVERIFY(titleAt(state, poems - 1).startsWith(u"১. "_qs));
    }

    void filterFollowsToAnotherType_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addRow("a word some items hold") << u"bijoy"_qs;
        QTest::addRow("a word no item holds") << u"no such words"_qs;
    }
    void filterFollowsToAnotherType()
    {
        QFETCH(QString, word);
        TestHome home;
        PageListsState state;
        state.setLoadWhileTyping(false);
        QSignalSpy spy(&state, &PageListsState::loadStarted);
        state.submitted(word);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.filter(), word);
        QCOMPARE(state.model()->count(), rowsOf(u"post"_qs, word));
        state.chooseType(u"episode"_qs);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(started(spy).last(), (QStringList{u"episode"_qs, word}));
        QCOMPARE(state.model()->count(), rowsOf(u"episode"_qs, word));
        QCOMPARE(state.postType(), u"episode"_qs);
    }

    // Loads asked for while one runs: only the newest starts and shows; the filter a chip
    // applies afterwards is the newest one's.
    void supersededLoadsNeverStart()
    {
        TestHome home;
        PageListsState state;
        QSignalSpy spy(&state, &PageListsState::loadStarted);
        holdDatabase(100);
        state._load(u"post"_qs, u"a"_qs);
        state._load(u"poem"_qs, u"b"_qs);
        state._load(u"drive"_qs, QString());
        QTRY_VERIFY(!state.loading());
        QCOMPARE(started(spy), (QList<QStringList>{{u"post"_qs, u"a"_qs}, {u"drive"_qs, QString()}}));
        QCOMPARE(state.postType(), u"drive"_qs);
        QCOMPARE(state.filter(), QString());
        QCOMPARE(state.model()->count(), rowsOf(u"drive"_qs));
    }

    // Desktop: quick edits load once, the type last asked for under the last text.
    void typingLoadsOnce()
    {
        TestHome home;
        PageListsState state;
        state.setLoadWhileTyping(true);
        await(state._loadAsync(u"post"_qs, QString()));
        QSignalSpy spy(&state, &PageListsState::loadStarted);
        state.chooseType(u"episode"_qs);
        for (const QString &text : {u"s"_qs, u"sh"_qs, u"sho"_qs, u"shoh"_qs, u"shohoj"_qs}) {
            state.textEdited(text);
            QTest::qWait(30);
        }
        state.submitted(u"ignored"_qs); // a submit does nothing more here
        QTRY_VERIFY(!state.loading());
        QTest::qWait(PageListsState::TYPING_DELAY_MS + 100);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(started(spy), (QList<QStringList>{{u"episode"_qs, QString()}, {u"episode"_qs, u"shohoj"_qs}}));
        QCOMPARE(state.model()->count(), rowsOf(u"episode"_qs, u"shohoj"_qs));
    }
};

QTEST_MAIN(TestPageListsState)
#include "tst_page_lists_state.moc"
