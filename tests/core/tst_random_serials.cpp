/*
 * Checks how shuffled archive pages are drawn, stored and used up. Items live in the content
 * database and stored pages in the randoms table of the bookmark database, so the helpers read
 * both files directly. getArchive with page 0 uses the oldest stored page of the type; without one
 * it draws a quick page and has whole pages stored for later visits, which may finish after the
 * call returns. The tests therefore wait for that run before they visit again.
 */
#include "base/failure.h"
#include "catalogue/methods.h"
#include "catalogue/random.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QDateTime>
#include <QSet>
#include <QtTest>

namespace {
// Replaces the items of `type` with `n` new ones, serials 1..n from the oldest.
void setTypeCount(const QString &db, const QString &type, int n)
{
    execOn(db, u"DELETE FROM posts WHERE post_type = '%1'"_qs.arg(type));
    const QDateTime start(QDate(2020, 1, 1), QTime(10, 0));
    // arg() fills the lowest marker left, so the serial goes to %3 and the date to %4 although %4
    // stands earlier in the text. For i = 1 the row gets ID 50001, serial 1 and the date
    // 2020-01-02 10:00:00.
    for (int i = 1; i <= n; ++i)
        execOn(db,
            u"INSERT INTO posts (ID, post_type, post_title, post_name, post_date, post_author, post_serial) "
            "VALUES (%1, '%2', 't', 's', '%4', 1, %3)"_qs.arg(50000 + i)
                .arg(type)
                .arg(i)
                .arg(start.addDays(i).toString(u"yyyy-MM-dd hh:mm:ss"_qs)));
}

QList<qint64> serialsOf(const QList<Post> &posts)
{
    QList<qint64> list;
    for (const Post &p : posts)
        list.append(p.postSerial.value_or(-1));
    return list;
}

int storedPages(const QString &type)
{
    const QString path = await(FileUtil::getBookmarkDBPath());
    return scalarOn(path, u"SELECT COUNT(*) FROM randoms WHERE post_type = '%1'"_qs.arg(type)).toInt();
}

// The serials of the oldest stored page of a type.
QList<qint64> oldestStoredPage(const QString &type)
{
    const QString path = await(FileUtil::getBookmarkDBPath());
    xRandom r;
    r.random = scalarOn(path, u"SELECT random FROM randoms WHERE post_type = '%1' ORDER BY id LIMIT 1"_qs.arg(type))
                   .toString();
    // If serials() has no value the result is an empty list, so the caller checks for nine serials
    // before it compares pages.
    return r.serials().value_or(QList<qint64>{});
}
} // namespace

class TestRandomSerials : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function, so a fixed seed does not carry over into the next one's
    // draws.
    void cleanup() { xRandom::setSeedForTesting(std::nullopt); }

    void textsOfAPage()
    {
        const xRandom r = xRandom::fromSerials({12, 3, 40});
        QCOMPARE(r.ID, -1);
        QCOMPARE(r.random, u"12, 3, 40"_qs);
        // Each serial is mapped to its position, so 12 sorts before 3. The text stops before END,
        // which the statement that uses it has to add.
        QCOMPARE(r.orderBy, u"CASE post_serial WHEN 12 THEN 0 WHEN 3 THEN 1 WHEN 40 THEN 2"_qs);
        QVERIFY(r.isWellFormed());
        xRandom forged = r;
        // Inside a bracketed list this text would close the bracket and add a condition true for
        // each row, so a valid start must not be enough.
        forged.random = u"12, 3, 40) OR (1=1"_qs;
        QVERIFY(!forged.isWellFormed());
        // Back to the good page, so that orderBy alone is wrong: both texts have to be checked.
        forged = r;
        forged.orderBy += u" WHEN (SELECT 1) THEN 3"_qs;
        QVERIFY(!forged.isWellFormed());
    }

    void quickSerialsAreNineInRange()
    {
        // Totals of 1 and 5 cannot supply nine different serials, so repeats are allowed: for 1
        // the draw is nine times 1.
        for (const qint64 total : {1, 5, 20}) {
            const QList<qint64> drawn = xRandom::_quickPostSerials(total);
            QCOMPARE(drawn.size(), 9);
            for (const qint64 s : drawn)
                QVERIFY(s >= 1 && s <= total);
        }
    }

    void aRunStoresWholePagesOnly_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        // A page holds nine serials and the remainder is dropped: 20 items give two pages and
        // leave two serials out.
        QTest::addRow("8 items: none") << 8 << 0;
        QTest::addRow("9 items: one") << 9 << 1;
        QTest::addRow("20 items: two") << 20 << 2;
        QTest::addRow("27 items: three") << 27 << 3;
    }
    void aRunStoresWholePagesOnly()
    {
        QFETCH(int, items);
        QFETCH(int, pages);
        TestHome home;
        await(xRandom::_insertNewRandomPostSerials(u"poem"_qs, items));
        QCOMPARE(storedPages(u"poem"_qs), pages);
        // Together the pages show each serial at most once, all well formed.
        const QString path = await(FileUtil::getBookmarkDBPath());
        QSet<qint64> seen;
        for (int i = 0; i < pages; ++i) {
            xRandom r;
            r.random = scalarOn(path, u"SELECT random FROM randoms ORDER BY id LIMIT 1 OFFSET %1"_qs.arg(i)).toString();
            r.orderBy
                = scalarOn(path, u"SELECT order_by FROM randoms ORDER BY id LIMIT 1 OFFSET %1"_qs.arg(i)).toString();
            QVERIFY(r.isWellFormed());
            const QList<qint64> serials = r.serials().value_or(QList<qint64>{});
            QCOMPARE(serials.size(), 9);
            for (const qint64 s : serials) {
                QVERIFY(s >= 1 && s <= items);
                QVERIFY(!seen.contains(s));
                seen.insert(s);
            }
        }
        QCOMPARE(seen.size(), pages * 9);
    }

    // 20 items: a quick page and a run of two pages; the next two visits use the stored pages
    // oldest first; the fourth visit is a quick page again and starts a new run.
    void shuffledVisitsUseTheRunThenStartAnother()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        setTypeCount(db, u"poem"_qs, 20);

        const Archive first = await(Methods::getArchive(0, u"poem"_qs));
        QCOMPARE(first.currentPage, 0);
        // A quick draw can name a serial twice, and a repeat shows no second item, so fewer than
        // nine posts are a valid result.
        QVERIFY(first.posts.size() >= 1 && first.posts.size() <= 9);
        QCOMPARE(first.pages, (QList<int>{0, 1, 2, 3}));
        // Storing may still be under way when the archive arrives; going on too early could turn
        // the second visit into another quick one.
        QTRY_COMPARE(storedPages(u"poem"_qs), 2);

        for (int visit = 2; visit <= 3; ++visit) {
            // Read before the visit, because the visit removes the page it uses.
            const QList<qint64> expected = oldestStoredPage(u"poem"_qs);
            QCOMPARE(expected.size(), 9);
            const Archive archive = await(Methods::getArchive(0, u"poem"_qs));
            QCOMPARE(serialsOf(archive.posts), expected); // all nine, in the stored order
            // One page is left after visit 2 and none after visit 3. There is no waiting here: the
            // page must be gone once the archive is delivered.
            QCOMPARE(storedPages(u"poem"_qs), 3 - visit);
        }

        const Archive fourth = await(Methods::getArchive(0, u"poem"_qs));
        QVERIFY(!fourth.posts.isEmpty());
        QTRY_COMPARE(storedPages(u"poem"_qs), 2);
    }

    void aRepeatedSerialShowsOneItemFewer()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        setTypeCount(db, u"poem"_qs, 20);
        // Serial 3 is named twice, so nine serials stand for eight items. The first matching WHEN
        // of a CASE counts, which keeps item 3 in front.
        const xRandom page = xRandom::fromSerials({3, 3, 5, 7, 9, 11, 13, 15, 17});
        const QString bookmarks = await(FileUtil::getBookmarkDBPath());
        // Opening the database creates its tables; without this the insert below would find no
        // randoms table.
        await(Repo::dbBookmark());
        execOn(bookmarks,
            u"INSERT INTO randoms (post_type, random, order_by) VALUES ('poem', '%1', '%2')"_qs.arg(
                page.random, page.orderBy));

        const Archive archive = await(Methods::getArchive(0, u"poem"_qs));
        QCOMPARE(serialsOf(archive.posts), (QList<qint64>{3, 5, 7, 9, 11, 13, 15, 17}));
        QCOMPARE(archive.currentPagePostsCount, 8);
    }

    void aForgedStoredPageIsRefused()
    {
        TestHome home;
        await(FileUtil::getCurrentDBPath());
        const QString bookmarks = await(FileUtil::getBookmarkDBPath());
        await(Repo::dbBookmark());
        execOn(bookmarks,
            u"INSERT INTO randoms (post_type, random, order_by) VALUES "
            "('post', '1) OR (1=1', 'CASE post_serial WHEN 1 THEN 0')"_qs);
        // The visit must fail rather than show a page. The row has to go all the same, or the next
        // visit would fail on it too.
        QVERIFY_THROWS_EXCEPTION(Failure, await(Methods::getArchive(0, u"post"_qs)));
        // Used once like any stored page: the next visit goes on.
        const Archive next = await(Methods::getArchive(0, u"post"_qs));
        QVERIFY(!next.posts.isEmpty());
        QCOMPARE(next.totalPosts, 120);
    }

    // Five items: all shown, those whose serial was not drawn first, then the drawn ones in
    // the order of their first draw.
    void fewItemsAreAllShownInDrawOrder()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        setTypeCount(db, u"poem"_qs, 5);
        xRandom::setSeedForTesting(424242);
        // With a fixed seed each draw yields the same serials, so this one equals the draw
        // getArchive makes below. A draw of 4, 2, 4, 1, 2, 1, 4, 2, 1 would give the order 4, 2,
        // 1.
        const QList<qint64> drawn = xRandom::_quickPostSerials(5);
        QList<qint64> drawOrder;
        for (const qint64 s : drawn)
            if (!drawOrder.contains(s))
                drawOrder.append(s);

        const Archive archive = await(Methods::getArchive(0, u"poem"_qs));
        QCOMPARE(archive.posts.size(), 5);
        QCOMPARE(archive.currentPage, 0);
        QCOMPARE(archive.maxPage, 1);
        QCOMPARE(archive.pages, (QList<int>{0, 1}));
        const QList<qint64> shown = serialsOf(archive.posts);
        // In that example items 3 and 5 take the first two places, in either order, and 4, 2, 1
        // follow. A CASE without ELSE gives NULL for undrawn serials, and SQLite sorts NULL before
        // numbers.
        const qsizetype undrawn = 5 - drawOrder.size();
        for (qsizetype i = 0; i < undrawn; ++i)
            QVERIFY(!drawOrder.contains(shown[i]));
        QCOMPARE(shown.mid(undrawn), drawOrder);
        // Gives a run stored after the reply time to show up; five items fill no page of nine, so
        // the count must stay 0.
        QTest::qWait(50);
        QCOMPARE(storedPages(u"poem"_qs), 0);
    }

    void updatePostSerialsNumbersByDate()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        execOn(db,
            u"UPDATE posts SET post_serial = NULL, post_title = 'x', post_name = 'x' WHERE post_type IN ('poster', 'post')"_qs);
        // 77 is a marker: series is not numbered by updatePostSerials, so the value must survive.
        execOn(db, u"UPDATE posts SET post_serial = 77 WHERE post_type = 'series'"_qs);
        await(Methods::updatePostSerials());

        const QVariant oldestPoster
            = scalarOn(db, u"SELECT ID FROM posts WHERE post_type = 'poster' ORDER BY post_date LIMIT 1"_qs);
        const std::optional<Post> poster = await(Methods::getSingleByID(oldestPoster.toLongLong()));
        QVERIFY(poster);
        QCOMPARE(poster->postSerial.value_or(-1), 1);
        // A poster is also retitled: the title becomes its serial in Bengali digits, the name the
        // same number in ASCII digits.
        QCOMPARE(poster->postTitle, u"\u09E7"_qs);
        QCOMPARE(poster->postName, u"1"_qs);
        for (const QString &type : {u"post"_qs, u"poster"_qs, u"gallery"_qs, u"drive"_qs}) {
            // Serials run 1..N by date: the serial of each item counts the items not newer than it.
            const QString mismatched
                = u"SELECT COUNT(*) FROM posts p WHERE post_type = '%1' AND post_serial IS NOT "
                  "(SELECT COUNT(*) FROM posts q WHERE q.post_type = p.post_type AND q.post_date <= p.post_date)"_qs;
            // IS NOT treats NULL as a value, so an item left without a serial counts as a
            // mismatch, where <> would pass over it. The check relies on dates that differ within
            // a type.
            QCOMPARE(scalarOn(db, mismatched.arg(type)).toInt(), 0);
        }
        // Posts are numbered but not retitled, so each one still has the title x.
        QCOMPARE(scalarOn(db, u"SELECT COUNT(*) FROM posts WHERE post_type = 'post' AND post_title = 'x'"_qs).toInt(),
            scalarOn(db, u"SELECT COUNT(*) FROM posts WHERE post_type = 'post'"_qs).toInt());
        QCOMPARE(
            scalarOn(db, u"SELECT COUNT(*) FROM posts WHERE post_type = 'series' AND post_serial <> 77"_qs).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRandomSerials)
#include "tst_random_serials.moc"
