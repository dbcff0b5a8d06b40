/*
 * Follows Methods::search from a typed term to the SearchData it returns: the page of posts, the
 * counts, the list of pages and the term as searched. Each test makes a TestHome, calls prepare()
 * to write its items straight into the content database, and only then searches. The made-up words
 * keep the fixture's own posts out of the results, so totals can be exact.
 */
#include "catalogue/methods.h"
#include "storage/file_util.h"
#include "test_support.h"

#include <QSet>
#include <QtTest>

namespace {
// Ten types for 23 items: the first three get three items each and the others two. The type page
// is left out, as a search must not find it.
const QStringList types = {u"post"_qs, u"poster"_qs, u"history"_qs, u"gallery"_qs, u"pearl"_qs, u"series"_qs,
    u"episode"_qs, u"parenting"_qs, u"poem"_qs, u"drive"_qs};

// 23 items that contain "Zqxwv" (in title, body or slug, over every searchable type), one
// plain page that contains "onlyonpage", and one item titled with both kinds of quote.
QString prepare()
{
    const QString db = await(FileUtil::getCurrentDBPath());
    for (int i = 0; i < 23; ++i) {
        // Title and body get eight items each and the slug seven, so a search that skipped one of
        // the columns would miss the total of 23.
        const QString column = QStringList{u"post_title"_qs, u"post_content"_qs, u"post_name"_qs}[i % 3];
        execOn(db,
            u"INSERT INTO posts (ID, post_type, post_author, %1) VALUES (%2, '%3', 1, 'a Zqxwv b')"_qs.arg(column)
                .arg(60000 + i)
                .arg(types[i % types.size()]));
    }
    execOn(db, u"UPDATE posts SET post_content = post_content || ' onlyonpage' WHERE post_type = 'page'"_qs);
    // A doubled quote is how SQL writes one inside a string; the stored title is Ali's "best" day.
    execOn(db,
        u"INSERT INTO posts (ID, post_type, post_author, post_title) VALUES (61000, 'post', 1, 'Ali''s \"best\" day')"_qs);
    return db;
}
} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // 23 items at nine a page make pages of 9, 9 and 5. The totals and the page list describe the
    // whole result and are the same on each page.
    void resultsComeInPagesOfNine_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addRow("as written") << u"Zqxwv"_qs;
        QTest::addRow("other letter case") << u"zQXWV"_qs;
    }
    void resultsComeInPagesOfNine()
    {
        QFETCH(QString, term);
        TestHome home;
        prepare();
        QSet<qint64> seen;
        const QList<int> sizes{9, 9, 5};
        // Pages count from 1 and the list of sizes from 0, hence page - 1 below.
        for (int page = 1; page <= 3; ++page) {
            const SearchData data = await(Methods::search(term, page));
            QCOMPARE(data.searchTxt, term);
            const Archive &a = data.archive;
            QVERIFY(a.archivePage == ArchivePage::search);
            QCOMPARE(a.posts.size(), sizes[page - 1]);
            QCOMPARE(a.currentPagePostsCount, sizes[page - 1]);
            QCOMPARE(a.currentPage, page);
            QCOMPARE(a.totalPosts, 23);
            QCOMPARE(a.maxPage, 3);
            QCOMPARE(a.pages, (QList<int>{1, 2, 3}));
            for (const Post &p : a.posts) {
                QVERIFY(p.ID >= 60000 && p.ID < 60023);
                seen.insert(p.ID);
            }
        }
        QCOMPARE(seen.size(), 23); // the pages do not overlap
    }

    // Nothing found means no pages at all, with maxPage 0 and an empty list, not one blank page.
    // The term still comes back for display.
    void termsFoundNowhere_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addRow("nothing contains it") << u"no such words here"_qs;
        QTest::addRow("only a plain page contains it") << u"onlyonpage"_qs;
    }
    void termsFoundNowhere()
    {
        QFETCH(QString, term);
        TestHome home;
        prepare();
        const SearchData data = await(Methods::search(term, 1));
        QVERIFY(data.archive.posts.isEmpty());
        QCOMPARE(data.archive.totalPosts, 0);
        QCOMPARE(data.archive.maxPage, 0);
        QVERIFY(data.archive.pages.isEmpty());
        QCOMPARE(data.searchTxt, term);
    }

    // White space is never part of a term: around it, it is dropped (no-break spaces too, as
    // pasted text brings them); a term of white space alone is no term and finds nothing.
    void whiteSpaceAroundATermIsDropped_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("searched");
        QTest::addRow("spaces alone") << u"   "_qs << 0 << QString();
        QTest::addRow("a tab") << u"\t"_qs << 0 << QString();
        QTest::addRow("no-break spaces") << u"\u00A0\u00A0"_qs << 0 << QString();
        QTest::addRow("all of them, and a line break") << u" \u00A0\t\n\u2003"_qs << 0 << QString();
        QTest::addRow("a leading space") << u" Zqxwv"_qs << 23 << u"Zqxwv"_qs;
        QTest::addRow("a trailing space") << u"Zqxwv "_qs << 23 << u"Zqxwv"_qs;
        QTest::addRow("no-break space and tab around") << u"\u00A0Zqxwv\t"_qs << 23 << u"Zqxwv"_qs;
        // The run inside stays as typed in the returned term, yet it matches the single space in
        // "a Zqxwv b", so matching and display use different forms of the term.
        QTest::addRow("a run inside is one space") << u" a \t Zqxwv\u00A0"_qs << 23 << u"a \t Zqxwv"_qs;
    }
    void whiteSpaceAroundATermIsDropped()
    {
        QFETCH(QString, term);
        QFETCH(int, total);
        QFETCH(QString, searched);
        TestHome home;
        prepare();
        const SearchData data = await(Methods::search(term, 1));
        QCOMPARE(data.archive.totalPosts, total);
        // The total counts every match while the posts are one page: 23 matches give 9 posts, and
        // none give 0.
        QCOMPARE(data.archive.posts.size(), std::min(total, 9));
        QCOMPARE(data.searchTxt, searched);
    }

    // The last term starts at one kind of quote and runs over the other, so neither may end a
    // string in the query.
    void quotesAreOrdinaryCharacters_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addRow("single quote") << u"Ali's"_qs;
        QTest::addRow("double quotes") << u"\"best\""_qs;
        QTest::addRow("both") << u"'s \"best"_qs;
    }
    void quotesAreOrdinaryCharacters()
    {
        QFETCH(QString, term);
        TestHome home;
        prepare();
        const SearchData data = await(Methods::search(term, 1));
        // Comes before first(), which must not be called on an empty list.
        QCOMPARE(data.archive.totalPosts, 1);
        QCOMPARE(data.archive.posts.first().ID, 61000);
    }
};

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
