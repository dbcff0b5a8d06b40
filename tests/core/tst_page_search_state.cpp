#include "base/detach.h"
#include "base/failure.h"
#include "catalogue/search_index.h"
#include "page/page_search_state.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QElapsedTimer>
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
// Only fetching the database is awaited; the sleep is detached, so the caller can make its
// requests while it lasts. Awaiting the sleep too would leave nothing for them to wait behind.
void holdDatabase(int ms) { detach(sleepOn(await(Repo::dbMain()), ms), QStringLiteral("holding the database")); }

// Twelve items that hold "Qzvyx", of three post types, and one that holds "Qzvyy".
void prepare()
{
    const QString db = await(FileUtil::getCurrentDBPath());
    const QStringList types{u"post"_qs, u"poem"_qs, u"episode"_qs};
    // i % 3 deals the items out evenly, four to each type, so a total of 12 needs a search across
    // types. The first arg() fills both places of %1: i = 0 gives ID 70000, type 'post' and title
    // 'x Qzvyx 70000'.
    for (int i = 0; i < 12; ++i)
        execOn(db,
            u"INSERT INTO posts (ID, post_type, post_author, post_title) VALUES (%1, '%2', 1, 'x Qzvyx %1')"_qs
                .arg(70000 + i)
                .arg(types[i % 3]));
    // Differs from the other word in its last letter only, and matches one item instead of twelve,
    // so the two answers can't be mistaken for each other.
    execOn(db, u"INSERT INTO posts (ID, post_type, post_author, post_title) VALUES (70100, 'post', 1, 'Qzvyy')"_qs);
}

const QString searchTitle = u"Search"_qs;

// The texts searched, in the order the queries started.
QStringList startedTerms(const QSignalSpy &spy)
{
    QStringList terms;
    for (const QList<QVariant> &args : spy)
        terms.append(args.at(0).toString());
    return terms;
}
} // namespace

class TestPageSearchState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void beforeAnySearch()
    {
        TestHome home;
        PageSearchState state;
        QCOMPARE(state.title(), searchTitle);
        QVERIFY(!state.loading());
        QCOMPARE(state._resultTitle(), QString());
        QCOMPARE(state.searchData(), SearchData::dummy());
    }

    void twelveResultsOverTwoPages()
    {
        TestHome home;
        prepare();
        PageSearchState state;
        holdDatabase(100);
        state.submitted(u"Qzvyx"_qs);
        // The flag is set within submitted() itself, before the event loop runs again.
        QVERIFY(state.loading());
        QTRY_VERIFY(!state.loading());
        // The heading counts all matches, 12 in Bengali digits, and not the nine on the page.
        QCOMPARE(state._resultTitle(), u"'Qzvyx' - সর্বমোট ১২টি কনটেন্ট পাওয়া গিয়েছে"_qs);
        QCOMPARE(state.title(), searchTitle);
        // Nine items fill a page, so 12 make two pages: nine here and the remaining three on page
        // 2.
        QCOMPARE(state.searchData().archive.posts.size(), 9);
        QCOMPARE(state.searchData().archive.pages, (QList<int>{1, 2}));

        state.choosePage(2);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.searchData().archive.posts.size(), 3);
        QCOMPARE(state.searchData().archive.currentPage, 2);
        // choosePage() is given a number only; the term has to be carried over from the search
        // before.
        QCOMPARE(state.searchData().searchTxt, u"Qzvyx"_qs);
        // The title names the page from the second one on; page 1 above has the plain title.
        QCOMPARE(state.title(), u"পৃষ্ঠা ২ - Search"_qs);
    }

    // What the screen shows, change by change, for one search of "Qzvyx" (twelve titles hold
    // it, one item's text alone): with the index, the page first with the loading flag still
    // on and no count, then the count; before the index can answer (while it is made), the
    // titles first with the notice, then the full answer without it.
    void stepsOfOneSearch_data()
    {
        QTest::addColumn<bool>("indexMade");
        QTest::addColumn<bool>("titlesFirst");
        QTest::addRow("through the index: page, then count") << true << false;
        QTest::addRow("while the index is made: titles, then all") << false << true;
    }
    void stepsOfOneSearch()
    {
        QFETCH(bool, indexMade);
        QFETCH(bool, titlesFirst);
        TestHome home;
        prepare();
        const QString db = await(FileUtil::getCurrentDBPath());
        execOn(db,
            u"INSERT INTO posts (ID, post_type, post_author, post_title, post_content) "
            "VALUES (70200, 'post', 1, 'other', '<p>Qzvyx</p>')"_qs);
        if (indexMade) {
            await(SearchIndex::prepare());
        } else {
            holdDatabase(150); // the preparation waits for the content meanwhile
            detach(SearchIndex::prepare(), QStringLiteral("making the search index"));
            QVERIFY(SearchIndex::isPreparing());
        }
        PageSearchState state;
        struct Step {
            qsizetype posts;
            bool counting;
            bool titlesOnly;
            bool loading;
            QString notice;
            QString line;
        };
        QList<Step> steps;
        connect(&state, &PageSearchState::searchDataChanged, &state, [&] {
            const SearchData &data = state.searchData();
            steps.append({data.archive.posts.size(), data.counting, data.titlesOnly, state.loading(), state.notice(),
                state.loading() ? QString() : state._resultTitle()});
        });
        state.submitted(u"Qzvyx"_qs);
        QTRY_VERIFY(!state.loading());
        if (!indexMade)
            QTRY_VERIFY(!SearchIndex::isPreparing());
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].posts, 9);
        QVERIFY(steps[0].loading);
        QCOMPARE(steps[0].counting, !titlesFirst);
        QCOMPARE(steps[0].titlesOnly, titlesFirst);
        QCOMPARE(steps[0].notice.isEmpty(), !titlesFirst);
        QCOMPARE(state.searchData().archive.posts.size(), 9);
        QVERIFY(!state.searchData().counting);
        QVERIFY(!state.searchData().titlesOnly);
        QCOMPARE(state.notice(), QString());
        QCOMPARE(state._resultTitle(), u"'Qzvyx' - সর্বমোট ১৩টি কনটেন্ট পাওয়া গিয়েছে"_qs);
        QCOMPARE(state.searchData().archive.pages, (QList<int>{1, 2}));
    }

    // An empty term clears at once; the answer of the search still running is not shown. A
    // term of white space alone is empty.
    void emptySubmitClears_data()
    {
        QTest::addColumn<QString>("empty");
        QTest::addRow("nothing") << QString();
        QTest::addRow("white space alone") << u" \u00A0\t "_qs;
    }
    void emptySubmitClears()
    {
        QFETCH(QString, empty);
        TestHome home;
        prepare();
        PageSearchState state;
        await(state._searchAsync(u"Qzvyx"_qs, 2));
        QCOMPARE(state.title(), u"পৃষ্ঠা ২ - Search"_qs);

        holdDatabase(100);
        state.submitted(u"Qzvyy"_qs);
        QVERIFY(state.loading());
        QSignalSpy started(&state, &PageSearchState::searchStarted);
        state.submitted(empty);
        QVERIFY(!state.loading());
        QCOMPARE(state.searchData(), SearchData::dummy());
        QCOMPARE(state.title(), searchTitle);
        QCOMPARE(state._resultTitle(), QString());
        // The "Qzvyy" search answers after the clearing.
        QTest::qWait(300);
        QCOMPARE(state.searchData(), SearchData::dummy());
        QVERIFY(!state.loading());
        QCOMPARE(started.size(), 0);
    }

    // White space pasted around a term is not searched for, nor shown in the result line.
    void aPaddedTermSearchesTheTerm()
    {
        TestHome home;
        prepare();
        PageSearchState state;
        QSignalSpy started(&state, &PageSearchState::searchStarted);
        state.submitted(u"\u00A0Qzvyx \t"_qs);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(startedTerms(started), QStringList{u"Qzvyx"_qs});
        QCOMPARE(state._resultTitle(), u"'Qzvyx' - সর্বমোট ১২টি কনটেন্ট পাওয়া গিয়েছে"_qs);
    }

    void typing_data()
    {
        QTest::addColumn<bool>("whileTyping");
        QTest::addColumn<QStringList>("started");
        QTest::addRow("desktop: one search, after the last key") << true << QStringList{u"Qzvyx"_qs};
        QTest::addRow("elsewhere: only the submit searches") << false << QStringList{};
    }
    void typing()
    {
        QFETCH(bool, whileTyping);
        QFETCH(QStringList, started);
        TestHome home;
        prepare();
        PageSearchState state;
        state.setSearchWhileTyping(whileTyping);
        QSignalSpy spy(&state, &PageSearchState::searchStarted);
        QElapsedTimer sinceLastKey;
        const QString term = u"Qzvyx"_qs;
        for (int n = 1; n <= term.size(); ++n) {
            state.textEdited(term.left(n));
            sinceLastKey.start();
            // The keys follow each other about 40 ms apart. With searching while typing on, each
            // key has to restart the delay, or a prefix such as "Qzv" would be searched too.
            QTest::qWait(40);
        }
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), started.size(), 2000);
        // Catches a search too many: a second one when typing searches, or a first one when it
        // must not. In the latter case the comparison above holds at once and proves nothing yet.
        QTest::qWait(PageSearchState::TYPING_DELAY_MS + 100);
        QCOMPARE(startedTerms(spy), started);
        if (!whileTyping) {
            QCOMPARE(state.searchData(), SearchData::dummy());
            state.submitted(term);
            // Checked without waiting: with no search running, a submit starts its own at once.
            QCOMPARE(startedTerms(spy), QStringList{term});
        } else {
            QVERIFY(sinceLastKey.elapsed() >= PageSearchState::TYPING_DELAY_MS);
        }
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.searchData().archive.totalPosts, 12);
        QVERIFY(!state.typingTimerActive());
    }

    // Requests made while one runs: only the newest of them starts, and only its answer shows;
    // the loading flag stays set until that answer is there.
    void supersededSearchesNeverStart()
    {
        TestHome home;
        prepare();
        PageSearchState state;
        QSignalSpy started(&state, &PageSearchState::searchStarted);
        QSignalSpy loading(&state, &PageSearchState::loadingChanged);
        holdDatabase(100);
        // Nothing runs yet, so this one starts at once. The next three arrive while it is held,
        // and each takes the waiting place of the one before, which leaves "Qzvyx" to run second.
        state.submitted(u"Qzvy"_qs);
        state.submitted(u"Qzvyy"_qs);
        state.submitted(u"Qzv"_qs);
        state.submitted(u"Qzvyx"_qs);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(startedTerms(started), (QStringList{u"Qzvy"_qs, u"Qzvyx"_qs}));
        QCOMPARE(loading.size(), 2); // set once, cleared once
        QCOMPARE(state.searchData().searchTxt, u"Qzvyx"_qs);
        QCOMPARE(state.searchData().archive.totalPosts, 12);
    }

    void failedSearchKeepsTheResults()
    {
        TestHome home;
        prepare();
        PageSearchState state;
        await(state._searchAsync(u"Qzvyx"_qs, 1));
        // A copy taken before the failure, to compare the whole result and not just its count.
        const SearchData before = state.searchData();
        // With the table gone, the next query has to fail in the database itself.
        execOn(await(FileUtil::getCurrentDBPath()), u"DROP TABLE posts"_qs);
        // The failure reaches whoever awaits the search, yet the loading flag must still be
        // cleared on that path, or the page would seem to load for ever.
        QVERIFY_THROWS_EXCEPTION(Failure, await(state._searchAsync(u"Qzvyy"_qs, 1)));
        QVERIFY(!state.loading());
        QCOMPARE(state.searchData(), before);
    }
};

QTEST_MAIN(TestPageSearchState)
#include "tst_page_search_state.moc"
