#include "base/failure.h"
#include "constants/site.h"
#include "page/my_home_page_state.h"
#include "provider/theme_provider.h"
#include "storage/file_util.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QtTest>

namespace {
const QString homeTitle = u"মুলপাতা"_qs;
// "Page " and the Bengali digit for the number.
QString pageTitle(const QString &bengaliDigit, const QString &postType)
{
    return u"পৃষ্ঠা "_qs + bengaliDigit + u", "_qs + Site::postTypeName(postType);
}

// The theme provider, loaded, with the given first-page preference of this test's home.
void settleTheme(bool shuffleFirst)
{
    PrefStore *prefs = await(UserPref::prefs());
    await(prefs->setBool(UserPref::IS_SHUFFLE_FIRST, shuffleFirst));
    ThemeProvider *theme = ThemeProvider::instance();
    QTRY_VERIFY(theme->isLoaded());
    await(theme->changeIsShufflePage(false));
    QCOMPARE(theme->isShufflePageFirst(), shuffleFirst);
}
} // namespace

class TestHomeState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstPage_data()
    {
        QTest::addColumn<bool>("shuffleFirst");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        QTest::addRow("shuffled page first") << true << 0 << Site::postTypeName(u"post"_qs);
        QTest::addRow("page 1 first") << false << 1 << pageTitle(u"\u09E7"_qs, u"post"_qs);
    }
    void firstPage()
    {
        QFETCH(bool, shuffleFirst);
        QFETCH(int, page);
        QFETCH(QString, title);
        TestHome home;
        settleTheme(shuffleFirst);
        MyHomePageState state;
        QCOMPARE(state.title(), homeTitle);
        QVERIFY(state.loading());
        QVERIFY(!state.firstPageRequested());

        state.maybeLoadFirstPage();
        QVERIFY(state.firstPageRequested());
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.title(), title);
        QCOMPARE(state.archive().currentPage, page);
        QCOMPARE(state.archive().postTypeText(), u"post"_qs);
        // A quick shuffled page draws serials independently, so it may repeat one and show fewer.
        QVERIFY(!state.archive().posts.isEmpty());
        if (page == 1)
            QCOMPARE(state.archive().posts.size(), 9);
    }

    void drawerChoiceShowsTheNameAtOnce()
    {
        TestHome home;
        settleTheme(false);
        MyHomePageState state;
        state.onArchiveTap(u"poster"_qs);
        QCOMPARE(state.title(), Site::postTypeName(u"poster"_qs));
        QVERIFY(state.loading());
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.title(), pageTitle(u"\u09E7"_qs, u"poster"_qs));
        QCOMPARE(state.archive().postTypeText(), u"poster"_qs);
        QCOMPARE(state.archive().currentPage, 1);
    }

    void failedPageKeepsTheOldOne()
    {
        TestHome home;
        MyHomePageState state;
        await(state._loadAsync(2, u"post"_qs, true));
        const Archive before = state.archive();
        QCOMPARE(before.currentPage, 2);
        QCOMPARE(state.title(), pageTitle(u"\u09E8"_qs, u"post"_qs));
        QVERIFY(!state.loading());

        execOn(await(FileUtil::getCurrentDBPath()), u"DROP TABLE posts"_qs);
        QVERIFY_THROWS_EXCEPTION(Failure, await(state._loadAsync(3, u"post"_qs, true)));
        QVERIFY(state.loading());
        QCOMPARE(state.archive(), before);
        QCOMPARE(state.title(), pageTitle(u"\u09E8"_qs, u"post"_qs));
    }
};

QTEST_MAIN(TestHomeState)
#include "tst_home_state.moc"
