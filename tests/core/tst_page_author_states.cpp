/*
 * Drives the state objects behind the list of writers and a single writer's archive, and compares
 * what they show with counts read straight from the content database. Each test starts with a
 * TestHome and then builds its own state. Loads run asynchronously on the database's one thread,
 * so a test either awaits the load or polls loading() until it falls. Where a test must catch a
 * load still in progress, it first puts a sleep on that thread and then makes its requests.
 */
#include "base/detach.h"
#include "page/page_author_list_state.h"
#include "page/page_single_author_state.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {
// Keeps the content database's one thread busy for `ms`, so that the requests made meanwhile
// wait behind it, however fast the machine.
QCoro::Task<void> sleepOn(Database *db, int ms)
{
    // The sleep runs as a database job, so it blocks the database thread and not the test's own.
    // It captures ms by value because it may run after this function has suspended.
    auto sleep = [ms](QSqlDatabase &) { QThread::msleep(ms); };
    co_await db->run(std::move(sleep));
}
void holdDatabase(int ms) { detach(sleepOn(await(Repo::dbMain()), ms), QStringLiteral("holding the database")); }

// A writer with ten items, each a day apart.
Author tenItemWriter()
{
    const QString db = await(FileUtil::getCurrentDBPath());
    execOn(db, u"INSERT INTO users (ID, user_nicename, display_name) VALUES (900, 'ten-items', 'Ten Items')"_qs);
    // The day is 10 + i, so the dates run from 2020-01-10 to 2020-01-19 with two digits and no
    // padding. Item 0 is the oldest, which the paging test relies on.
    for (int i = 0; i < 10; ++i)
        execOn(db,
            u"INSERT INTO posts (ID, post_type, post_author, post_title, post_date) "
            "VALUES (%1, 'post', 900, 'Item %2', '2020-01-%3 10:00:00')"_qs.arg(80000 + i)
                .arg(i)
                .arg(10 + i));
    Author a;
    a.ID = 900;
    a.displayName = u"Ten Items"_qs;
    a.userNicename = u"ten-items"_qs;
    return a;
}

// The extra condition is pasted onto the end of the WHERE clause, so it has to begin with " AND"
// and name the users table as u.
int writersWithItems(const QString &extra = {})
{
    return scalarOn(await(FileUtil::getCurrentDBPath()),
        u"SELECT COUNT(*) FROM users u WHERE EXISTS (SELECT 1 FROM posts p WHERE p.post_author = u.ID)"_qs + extra)
        .toInt();
}
} // namespace

class TestPageAuthorStates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Writers with items, each with its count in Bengali digits; the placeholder writer is
    // not among them.
    void writersWithTheirCounts()
    {
        TestHome home;
        PageAuthorListState state;
        // The hold comes before componentComplete(), so that loading() is still true when it is
        // checked on the next line.
        holdDatabase(100);
        state.componentComplete();
        QVERIFY(state.loading());
        QTRY_VERIFY(!state.loading());
        const AuthorsModel *model = state.model();
        QVERIFY(writersWithItems(u" AND u.user_nicename = 'not-found'"_qs) == 1); // the fixture has one
        QCOMPARE(model->count(), writersWithItems(u" AND u.user_nicename <> 'not-found'"_qs));
        for (const Author &a : model->authors()) {
            QVERIFY(!a.isUnknown());
            QVERIFY(a.contentCount.value_or(0) > 0);
        }
        const QString count = model->index(0).data(AuthorsModel::CountTextRole).toString();
        QVERIFY(!count.isEmpty());
        // U+09E6 to U+09EF are the Bengali digits zero to nine. The loop would pass on an empty
        // text, hence the check before it.
        for (const QChar c : count)
            QVERIFY(c >= QChar(0x09E6) && c <= QChar(0x09EF));
    }

    void filterAndClear()
    {
        TestHome home;
        PageAuthorListState state;
        state.setLoadWhileTyping(false);
        await(state.getAuthorsAsync(QString()));
        const int all = state.model()->count();
        state.textEdited(u"idle"_qs); // nothing until submitted here
        // The wait outlasts the typing delay by 50 ms, so a load wrongly set off by the edit would
        // have had time to start.
        QTest::qWait(PageAuthorListState::TYPING_DELAY_MS + 50);
        QCOMPARE(state.model()->count(), all);
        state.submitted(u"idle"_qs);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.model()->count(), 0);
        state.submitted(QString());
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.model()->count(), all);
    }

    // Loads asked for while one runs: only the newest starts. Quick edits on desktop load once.
    void supersededLoadsNeverStart()
    {
        TestHome home;
        PageAuthorListState state;
        state.setLoadWhileTyping(true);
        QSignalSpy spy(&state, &PageAuthorListState::loadStarted);
        holdDatabase(100);
        state.getAuthors(u"a"_qs);
        state.getAuthors(u"b"_qs);
        state.getAuthors(u"haq"_qs);
        QTRY_VERIFY(!state.loading());
        // Three requests give two starts: the load already running, and the newest of those that
        // waited. The request for "b" is replaced by "haq" before its turn.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toString(), u"haq"_qs);

        for (const QString &text : {u"H"_qs, u"HA"_qs, u"HAQ"_qs, u"HAQU"_qs, u"HAQUE"_qs}) {
            state.textEdited(text);
            QTest::qWait(20);
        }
        state.submitted(u"ignored"_qs); // a submit does nothing more here
        QTest::qWait(PageAuthorListState::TYPING_DELAY_MS + 50);
        QTRY_VERIFY(!state.loading());
        // Five edits 20 ms apart add one start to the earlier two, and it carries the last text.
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy.at(2).at(0).toString(), u"HAQUE"_qs);
        QCOMPARE(state.model()->count(), 2);
    }

    void writerArchiveTitles()
    {
        TestHome home;
        const Author writer = tenItemWriter();
        PageSingleAuthorState state;
        state.setAuthor(QVariant::fromValue(writer));
        QCOMPARE(state.archive(), Archive::dummy());
        state.componentComplete();
        QCOMPARE(state.title(), u"Ten Items"_qs);
        // Ten items at nine to a page leave one for page 2, hence the pages 1 and 2 below and the
        // single post after the second load.
        QTRY_VERIFY(state.archive().posts.size() == 9);
        QCOMPARE(state.title(), u"লেখক - Ten Items"_qs);
        QCOMPARE(state.archive().pages, (QList<int>{1, 2}));

        Author other = writer;
        other.displayName = u"Someone Else"_qs;
        state.setAuthor(QVariant::fromValue(other)); // the argument is read once
        await(state._loadAsync(2));
        QCOMPARE(state.archive().posts.size(), 1);
        QCOMPARE(state.archive().posts.first().postTitle, u"Item 0"_qs); // the oldest
        QCOMPARE(state.title(), u"পৃষ্ঠা ২, লেখক - Ten Items"_qs);
    }
};

QTEST_MAIN(TestPageAuthorStates)
#include "tst_page_author_states.moc"
