#include "base/failure.h"
#include "constants/site.h"
#include "page/my_home_page_state.h"
#include "provider/theme_provider.h"
#include "read_only_file.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/storage_notice.h"
#include "storage/user_pref.h"
#include "test_support.h"
#include "tmpfs_mount.h"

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

// What stands where the bookmarks file should be.
enum class Bookmarks { Damaged, Folder, ReadOnly };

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

    // Retry asks again for the page that failed, with the post type it was asked for.
    void retryAsksForTheFailedPageAgain()
    {
        TestHome home;
        QTRY_VERIFY(ThemeProvider::instance()->isLoaded()); // no first page of its own meanwhile
        MyHomePageState state;
        const QString db = await(FileUtil::getCurrentDBPath());
        execOn(db, u"ALTER TABLE posts RENAME TO posts_away"_qs);
        QVERIFY_THROWS_EXCEPTION(Failure, await(state._loadAsync(3, u"post"_qs, true)));
        QVERIFY(state.error().startsWith(u"no such table: posts"_qs));
        execOn(db, u"ALTER TABLE posts_away RENAME TO posts"_qs);
        state.retry();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.error(), QString());
        QCOMPARE(state.archive().currentPage, 3);
        QCOMPARE(state.title(), pageTitle(u"\u09E9"_qs, u"post"_qs));
    }

    // Content works whatever the state of the bookmarks file, which holds the shuffled pages:
    // a damaged one (or a folder in its place) is set aside and replaced, and when none can be
    // had the first page is page 1.
    void theFirstPageNeedsNoBookmarksFile_data()
    {
        QTest::addColumn<int>("bookmarks");
        QTest::addColumn<int>("page");
        QTest::addRow("first 4 KiB overwritten") << int(Bookmarks::Damaged) << 0;
        QTest::addRow("a folder in its place") << int(Bookmarks::Folder) << 0;
        QTest::addRow("empty and read-only") << int(Bookmarks::ReadOnly) << 1;
    }
    void theFirstPageNeedsNoBookmarksFile()
    {
        QFETCH(int, bookmarks);
        QFETCH(int, page);
        TestHome home;
        StorageNotice::instance()->resetForTesting();
        const QString path = home.databasesDir() + u"/bookmark.db"_qs;
        std::unique_ptr<ReadOnlyFile> readOnly;
        if (Bookmarks(bookmarks) == Bookmarks::Damaged) {
            await(Repo::dbBookmark());
            execOn(path, u"INSERT INTO randoms (post_type, random, order_by) VALUES ('post', '1', 'x')"_qs);
            Repo::closeAll();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(QByteArray(4096, '\0')), 4096);
        } else if (Bookmarks(bookmarks) == Bookmarks::Folder) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QDir().mkpath(home.databasesDir()));
            QVERIFY(QFile(path).open(QIODevice::WriteOnly));
            readOnly = std::make_unique<ReadOnlyFile>(path);
            if (!readOnly->error().isEmpty())
                QSKIP(qPrintable(u"no read-only file: "_qs + readOnly->error()));
        }
        settleTheme(true);

        MyHomePageState state;
        state.maybeLoadFirstPage();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.error(), QString());
        QCOMPARE(state.archive().currentPage, page);
        QVERIFY(!state.archive().posts.isEmpty());
        QTRY_COMPARE(StorageNotice::instance()->messages().size(), 1);
        QVERIFY(StorageNotice::instance()->messages().first().contains(home.databasesDir()));
    }

    // Where the content database cannot be placed, the first page ends in an error that names
    // the folder instead of an endless progress indicator, and the user is told the same once.
    // Root passes every permission check, so the folder is made unwritable for real: a file in
    // its place, or a small tmpfs mounted over it, read-only or too small for the file.
    void anUnplaceableContentFileEndsInAnError_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addRow("a file in the folder's place") << u"file"_qs;
        QTest::addRow("a read-only folder") << u"read-only"_qs;
        QTest::addRow("a folder too small") << u"small"_qs;
    }
    void anUnplaceableContentFileEndsInAnError()
    {
        QFETCH(QString, folder);
        TestHome home;
        StorageNotice::instance()->resetForTesting();
        settleTheme(false);
        const QString dir = home.databasesDir();
        std::unique_ptr<TmpfsMount> mount;
        if (folder == u"file"_qs) {
            QDir().mkpath(QFileInfo(dir).absolutePath());
            QFile file(dir);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            const auto access
                = folder == u"read-only"_qs ? TmpfsMount::Access::ReadOnly : TmpfsMount::Access::ReadWrite;
            mount = std::make_unique<TmpfsMount>(dir, u"size=64k"_qs, access);
            if (!mount->mounted())
                QSKIP(qPrintable(u"mounting a tmpfs failed: "_qs + mount->error()));
        }

        MyHomePageState state;
        state.maybeLoadFirstPage();
        QTRY_VERIFY(!state.error().isEmpty());
        QVERIFY2(state.error().contains(dir), qPrintable(state.error()));
        QCOMPARE(state.archive(), Archive::dummy());
        QTRY_COMPARE(StorageNotice::instance()->messages(), QStringList{state.error()});
        if (mount)
            QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList()); // nothing half-written

        // Once the folder can take the file, asking again (a tap on the title) shows the page.
        if (mount)
            mount->unmount();
        else
            QVERIFY(QFile::remove(dir));
        state._loadFirstPage(u"post"_qs, true);
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.error(), QString());
        QCOMPARE(state.archive().currentPage, 1);
    }
};

QTEST_MAIN(TestHomeState)
#include "tst_home_state.moc"
