/*
 * Checks how an archive is cut into pages of nine: which page links it offers, which items a page
 * holds and how its count line reads. The first tests build Archive values directly from numbers
 * and need no database. The later ones create a TestHome, change or count rows through a separate
 * connection, and compare them with what Methods::getArchive returns. Throughout, page 0 is the
 * shuffled page, which author and search archives do not have, and -1 in a page list marks a gap.
 */
#include "base/failure.h"
#include "catalogue/archive.h"
#include "catalogue/methods.h"
#include "catalogue/search_data.h"
#include "constants/site.h"
#include "shell/util.h"
#include "storage/file_util.h"
#include "test_support.h"

#include <QDateTime>
#include <QtTest>

using Pages = QList<int>;

namespace {
// Replaces the items of `type` with `n` new ones, serials 1..n from the oldest; item i is
// dated i days after 2020-01-01 and has the id 50000 + i.
void setTypeCount(const QString &db, const QString &type, int n, int author = 1)
{
    // With n = 0 only this delete runs, which leaves the type empty. The ids depend on i alone, so
    // filling a second type in the same database would use the same ids again.
    execOn(db, u"DELETE FROM posts WHERE post_type = '%1'"_qs.arg(type));
    const QDateTime start(QDate(2020, 1, 1), QTime(10, 0));
    for (int i = 1; i <= n; ++i)
        execOn(db,
            u"INSERT INTO posts (ID, post_type, post_title, post_name, post_date, post_author, post_serial) "
            "VALUES (%1, '%2', 'title %3', '%2-%3', '%4', %5, %3)"_qs.arg(50000 + i)
                .arg(type)
                .arg(i)
                .arg(start.addDays(i).toString(u"yyyy-MM-dd hh:mm:ss"_qs))
                .arg(author));
}

// Keeps the order of the posts, so comparing two id lists checks the sorting as well as the
// content.
QList<qint64> ids(const QList<Post> &posts)
{
    QList<qint64> list;
    for (const Post &p : posts)
        list.append(p.ID);
    return list;
}
} // namespace

class TestArchive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void setPagesFollowsTheCurrentPage_data()
    {
        QTest::addColumn<int>("kind"); // -1: no kind
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("maxPage");
        QTest::addColumn<Pages>("expected");
        const int post = int(ArchivePage::post);
        // The list joins the shuffled page, page 1, the pages up to two away from the current one,
        // and the last page. For page 10 of 20 the middle part is 8 to 12, with a gap on either
        // side. For page 3 it is 1 to 5, which already touches page 1, so only the gap before 20
        // remains.
        QTest::addRow("first of 20") << post << 1 << 20 << Pages{0, 1, 2, 3, -1, 20};
        QTest::addRow("middle of 20") << post << 10 << 20 << Pages{0, 1, -1, 8, 9, 10, 11, 12, -1, 20};
        QTest::addRow("next to last of 20") << post << 19 << 20 << Pages{0, 1, -1, 17, 18, 19, 20};
        QTest::addRow("last of 20") << post << 20 << 20 << Pages{0, 1, -1, 18, 19, 20};
        QTest::addRow("third: no gap before 1") << post << 3 << 20 << Pages{0, 1, 2, 3, 4, 5, -1, 20};
        QTest::addRow("shuffled page of 20") << post << 0 << 20 << Pages{0, 1, 2, -1, 20};
        // Page 3 is both the end of the window and the last page, so it appears once and without a
        // gap.
        QTest::addRow("first of 3") << post << 1 << 3 << Pages{0, 1, 2, 3};
        QTest::addRow("only page") << post << 1 << 1 << Pages{0, 1};
        QTest::addRow("search: no shuffled page") << int(ArchivePage::search) << 1 << 20 << Pages{1, 2, 3, -1, 20};
        QTest::addRow("author: no shuffled page")
            << int(ArchivePage::author) << 10 << 20 << Pages{1, -1, 8, 9, 10, 11, 12, -1, 20};
        // An archive without a kind still offers the shuffled page, unlike search and author.
        QTest::addRow("no kind counts as neither") << -1 << 2 << 3 << Pages{0, 1, 2, 3};
    }
    void setPagesFollowsTheCurrentPage()
    {
        QFETCH(int, kind);
        QFETCH(int, current);
        QFETCH(int, maxPage);
        QFETCH(Pages, expected);
        const std::optional<ArchivePage> page = kind < 0 ? std::nullopt : std::optional(ArchivePage(kind));
        // The total fits the page count: 20 pages give 20 * 9 - 4 = 176 items, which is more than
        // 19 full pages (171) and less than 20 (180).
        const Archive archive(page, {}, current, 0, maxPage, qint64(maxPage) * 9 - 4);
        QCOMPARE(archive.pages, expected);
    }

    void noItemsMeansNoPages()
    {
        // With a maximum of 0 even the shuffled page is left out, although the kind would
        // otherwise offer it.
        const Archive archive(ArchivePage::post, {}, 0, 0, 0, 0, u"post"_qs);
        QVERIFY(archive.pages.isEmpty());
        const Archive &dummy = Archive::dummy();
        QVERIFY(dummy.archivePage == ArchivePage::post);
        QCOMPARE(dummy.currentPage, 1);
        QCOMPARE(dummy.totalPosts, 0);
        QCOMPARE(dummy.postType.value_or(QString()), u"post"_qs);
        QVERIFY(dummy.pages.isEmpty() && dummy.posts.isEmpty() && !dummy.author);
        QCOMPARE(SearchData::dummy().archive, dummy);
        QVERIFY(SearchData::dummy().searchTxt.isEmpty());
    }

    void getPageAndOffset_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("toFirstPage");
        QTest::addColumn<int>("effective");
        QTest::addColumn<int>("offset");
        // A numbered page starts at (page - 1) * 9, so page 3 skips 18 items. Page 0 would give a
        // negative offset by that formula and is treated as page 1; random mode does the same with
        // whatever page is passed.
        QTest::addRow("shuffled page") << 0 << false << 1 << 0;
        QTest::addRow("page 1") << 1 << false << 1 << 0;
        QTest::addRow("page 2") << 2 << false << 2 << 9;
        QTest::addRow("page 3") << 3 << false << 3 << 18;
        QTest::addRow("random mode, page 5") << 5 << true << 1 << 0;
        QTest::addRow("random mode, page 0") << 0 << true << 1 << 0;
    }
    void getPageAndOffset()
    {
        QFETCH(int, page);
        QFETCH(bool, toFirstPage);
        QFETCH(int, effective);
        QFETCH(int, offset);
        const Archive::PageAndOffset expected{effective, offset};
        QCOMPARE(Archive::getPageAndOffset(page, toFirstPage), expected);
    }

    void contentCountStr_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("postType");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("expected");
        // The ending shared by the rows with a total of 12. Those rows differ only in what the
        // kind puts in front of it.
        const QString plain12
            = u"\u09B8\u09B0\u09CD\u09AC\u09AE\u09CB\u099F \u0995\u09A8\u099F\u09C7\u09A8\u09CD\u099F\u0983 "
              u"\u09E7\u09E8\u099F\u09BF"_qs;
        QTest::addRow("poem") << int(ArchivePage::poem) << u"poem"_qs << 12
                              << u"\u0995\u09AC\u09BF\u09A4\u09BE\u09DF "_qs + plain12;
        QTest::addRow("parenting") << int(ArchivePage::parenting) << u"parenting"_qs << 12
                                   << Site::postTypeName(u"parenting"_qs) + u"-\u098F "_qs + plain12;
        QTest::addRow("gallery") << int(ArchivePage::gallery) << u"gallery"_qs << 12
                                 << Site::postTypeName(u"gallery"_qs) + u"\u09A4\u09C7 "_qs + plain12;
        // An episode archive has wording of its own instead of a prefix before the common line.
        QTest::addRow("episode")
            << int(ArchivePage::episode) << QString() << 3
            << u"\u09B8\u09B0\u09CD\u09AC\u09AE\u09CB\u099F \u09AA\u09B0\u09CD\u09AC\u0983 \u09E9\u099F\u09BF"_qs;
        QTest::addRow("author") << int(ArchivePage::author) << QString() << 12 << plain12;
        QTest::addRow("search") << int(ArchivePage::search) << QString() << 12 << plain12;
        // The prefix follows the kind and not the post type: a type is given here, yet the line
        // stays plain.
        QTest::addRow("no kind") << -1 << u"page"_qs << 12 << plain12;
    }
    void contentCountStr()
    {
        QFETCH(int, kind);
        QFETCH(QString, postType);
        QFETCH(int, total);
        QFETCH(QString, expected);
        const std::optional<ArchivePage> page = kind < 0 ? std::nullopt : std::optional(ArchivePage(kind));
        // The page count is derived from the total, so the two cannot disagree. An empty postType
        // cell stands for an archive without a type.
        const Archive archive(page, {}, 1, 0, Archive::maxPageFor(total), total,
            postType.isEmpty() ? std::nullopt : std::optional(postType));
        QCOMPARE(archive.contentCountStr(), expected);
    }

    void numberedPagesOfATwentyItemType_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<qint64>>("expectedIds");
        QTest::addColumn<Pages>("expectedPages");
        // Newest first: item 20 is the newest, so page 2 holds items 11 down to 3.
        QList<qint64> second, third;
        for (int i = 11; i >= 3; --i)
            second.append(50000 + i);
        // Pages 1 and 2 take 18 of the 20 items, which leaves the two oldest for the last page.
        third = {50002, 50001};
        QTest::addRow("page 2") << 2 << second << Pages{0, 1, 2, 3};
        QTest::addRow("page 3") << 3 << third << Pages{0, 1, 2, 3};
    }
    void numberedPagesOfATwentyItemType()
    {
        QFETCH(int, page);
        QFETCH(QList<qint64>, expectedIds);
        QFETCH(Pages, expectedPages);
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        // Replaces the fixture's poems, so the expected ids and the total of 20 do not depend on
        // what the fixture holds.
        setTypeCount(db, u"poem"_qs, 20);

        const Archive archive = await(Methods::getArchive(page, u"poem"_qs));
        QCOMPARE(ids(archive.posts), expectedIds);
        QCOMPARE(archive.currentPage, page);
        QCOMPARE(archive.currentPagePostsCount, expectedIds.size());
        QCOMPARE(archive.maxPage, 3);
        QCOMPARE(archive.totalPosts, 20);
        QCOMPARE(archive.pages, expectedPages);
        QVERIFY(archive.archivePage == ArchivePage::poem);
        QCOMPARE(archive.postType.value_or(QString()), u"poem"_qs);
        // Each post carries its writer, as a single lookup would.
        const std::optional<Post> single = await(Methods::getSingleByID(expectedIds.first()));
        QVERIFY(single);
        QCOMPARE(archive.posts.first(), *single);
        // Writer 1 is the default author that setTypeCount gives its rows.
        QCOMPARE(archive.posts.first().author.ID, 1);
    }

    void authorPageZeroIsPageOne()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        const Author writer = await(Methods::getAuthor(3));
        // Counted by plain SQL, so the expected total does not come from the code under test.
        const qint64 total = scalarOn(db, u"SELECT COUNT(*) FROM posts WHERE post_author = 3"_qs).toLongLong();
        // The checks below expect a full first page of nine and would fail for a writer with fewer
        // items.
        QVERIFY(total > 9);

        const Archive archive = await(Methods::getArchive(0, std::nullopt, writer));
        QVERIFY(archive.archivePage == ArchivePage::author);
        QCOMPARE(archive.currentPage, 1);
        QCOMPARE(archive.totalPosts, total);
        QCOMPARE(archive.posts.size(), 9);
        QVERIFY(!archive.pages.contains(0));
        QCOMPARE(archive.pages.first(), 1);
        QVERIFY(archive.author == writer);
        for (qsizetype i = 0; i < archive.posts.size(); ++i) {
            QCOMPARE(archive.posts[i].author, writer);
            // Neighbours may share a date, so the order is checked as not rising instead of
            // strictly falling.
            if (i > 0)
                QVERIFY(archive.posts[i - 1].postDate >= archive.posts[i].postDate);
        }
        // Page 1 must list the same items in the same order, which shows that page 0 was not
        // shuffled for a writer.
        const Archive again = await(Methods::getArchive(1, std::nullopt, writer));
        QCOMPARE(ids(again.posts), ids(archive.posts));
    }

    void typeWithoutKindHasPlainCountLine()
    {
        TestHome home;
        const Archive archive = await(Methods::getArchive(1, u"page"_qs));
        QVERIFY(!archive.archivePage);
        // The fixture holds three items of this type; they fit on one page, so the list is the
        // shuffled page and page 1.
        QCOMPARE(archive.totalPosts, 3);
        QCOMPARE(archive.pages, (Pages{0, 1}));
        QVERIFY(archive.contentCountStr().startsWith(u"\u09B8\u09B0\u09CD\u09AC\u09AE\u09CB\u099F"_qs));
    }

    void emptyArchiveInBothModes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addRow("shuffled") << 0;
        QTest::addRow("numbered") << 1;
    }
    void emptyArchiveInBothModes()
    {
        QFETCH(int, page);
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        setTypeCount(db, u"drive"_qs, 0);
        const Archive archive = await(Methods::getArchive(page, u"drive"_qs));
        QVERIFY(archive.posts.isEmpty());
        QCOMPARE(archive.maxPage, 0);
        QVERIFY(archive.pages.isEmpty());
        // The requested mode survives an empty result: page 0 stays 0 and is not turned into page
        // 1, even though there is nothing to shuffle.
        QCOMPARE(archive.currentPage, page == 0 ? 0 : 1);
        // The shuffled page of an empty type does not prepare a run.
        QTest::qWait(50);
        const QString bookmarks = await(FileUtil::getBookmarkDBPath());
        // A bookmark database that was not created is as good as one without stored runs. The
        // existence test comes first because opening a missing file with SQLite would create an
        // empty one, and the query would then fail for want of the table.
        QVERIFY(!QFile::exists(bookmarks) || scalarOn(bookmarks, u"SELECT COUNT(*) FROM randoms"_qs).toInt() == 0);
    }

    void neitherTypeNorWriterFails()
    {
        TestHome home;
        // The exception is thrown inside the coroutine and has to come out of await as a Failure.
        QVERIFY_THROWS_EXCEPTION(Failure, await(Methods::getArchive(1, std::nullopt)));
    }
};

// These tests need no GUI, so a core application is enough and no display is required.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
