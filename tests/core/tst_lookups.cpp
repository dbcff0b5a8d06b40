/*
 * Checks the catalogue lookups of Methods against the fixture database: single items, headings,
 * neighbours, authors, episodes of a series and filtered lists. Each test builds its own TestHome
 * before it awaits a lookup. Expected values are either facts of the fixture, written as literals,
 * or the answers of plain SQL that scalarOn runs on the database file, so a lookup is compared
 * with a second, simpler way to the same result. The slots whose names end in _data supply rows,
 * and the slot of the same name runs once for each row.
 */
#include "catalogue/methods.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QtTest>

// The fixture (300 items, seed 7) has three series: "shohoj" (episodes 1-13, serials 1-13),
// "bijoy-sadaqah-shomadhan" (serials 14-15) and "shomoy" (serials 16-24).
class TestLookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An unknown id or slug gives an empty optional. Item 172 is then reached by id, by type and
    // slug, and by converting its row, and the three results must be equal.
    void singleItems()
    {
        TestHome home;
        QVERIFY(!await(Methods::getSingleByID(987654)));
        QVERIFY(!await(Methods::getSingle(u"post"_qs, u"no-such-slug"_qs)));
        const std::optional<Post> episode = await(Methods::getSingleByID(172));
        // QVERIFY leaves the slot when it fails, so the dereferences below are reached only with a
        // value.
        QVERIFY(episode);
        QCOMPARE(episode->postName, u"shohoj-7"_qs);
        const std::optional<Post> bySlug = await(Methods::getSingle(u"episode"_qs, u"shohoj-7"_qs));
        QVERIFY(bySlug);
        QCOMPARE(*bySlug, *episode);
        // The same as the conversion of the row by Post::fromMap.
        const std::optional<Sql::Row> row = await(Repo::querySingle(await(Repo::dbMain()), u"posts"_qs, u"ID"_qs, 172));
        QVERIFY(row);
        QCOMPARE(*episode, await(Post::fromMap(*row)));
    }

    // Headings for many items at once: each stored id once with what getSingleByID says of it,
    // unknown ids absent, whatever the list's size, order or repeats.
    void headings()
    {
        TestHome home;
        QVERIFY(await(Methods::getHeadings({})).isEmpty());
        QList<qint64> every = fixturePosts(300);
        std::reverse(every.begin(), every.end());
        // Three ids that match no item and two repeats of one that does. The result must still
        // have exactly one entry per stored id, so its size is that of the list before these five
        // were added.
        const QList<qint64> asked = every + QList<qint64>{987654, -1, 0, every.first(), every.first()};
        const QHash<qint64, PostHeading> headings = await(Methods::getHeadings(asked));
        QCOMPARE(headings.size(), every.size());
        for (const qint64 id : {every.first(), every.last(), qint64(172)}) {
            const std::optional<Post> post = await(Methods::getSingleByID(id));
            QVERIFY(post);
            QCOMPARE(headings.value(id), (PostHeading{id, post->postTitle, post->postType}));
        }
        QVERIFY(!headings.contains(987654));
        // A list made up only of unknown ids gives an empty hash, as the empty list does.
        QCOMPARE(await(Methods::getHeadings({987654})).size(), 0);
    }

    void neighbours_data()
    {
        QTest::addColumn<bool>("isNext");
        QTest::addColumn<qint64>("serial"); // -1: no serial
        QTest::addColumn<QString>("postType");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<qint64>("expectedId"); // 0: none
        // Episode 7 is item 172, its next is 179 and its previous 171. The gap above 172 shows
        // that the step follows serials and not ids.
        QTest::addRow("next episode in its series")
            << true << qint64(7) << u"episode"_qs << u"shohoj-7"_qs << qint64(179);
        QTest::addRow("previous episode in its series")
            << false << qint64(7) << u"episode"_qs << u"shohoj-7"_qs << qint64(171);
        // Serial 14 exists but opens another series, so a lookup by serial alone would wrongly
        // return an item here. The row below checks the same border from the other side.
        QTest::addRow("no next across series") << true << qint64(13) << u"episode"_qs << u"shohoj-13"_qs << qint64(0);
        QTest::addRow("no previous across series")
            << false << qint64(14) << u"episode"_qs << u"bijoy-sadaqah-shomadhan-1"_qs << qint64(0);
        // For the type post the slug names no item; the serial alone decides that nothing comes
        // before.
        QTest::addRow("previous of serial 1") << false << qint64(1) << u"post"_qs << u"any"_qs << qint64(0);
        QTest::addRow("next of the highest serial") << true << qint64(120) << u"post"_qs << u"any"_qs << qint64(0);
        QTest::addRow("no serial") << true << qint64(-1) << u"post"_qs << u"any"_qs << qint64(0);
    }
    void neighbours()
    {
        QFETCH(bool, isNext);
        QFETCH(qint64, serial);
        QFETCH(QString, postType);
        QFETCH(QString, slug);
        QFETCH(qint64, expectedId);
        TestHome home;
        // The lookups take an optional serial, so the -1 of the table becomes an empty one here.
        const std::optional<qint64> s = serial < 0 ? std::nullopt : std::optional(serial);
        const std::optional<Post> found
            = isNext ? await(Methods::nextPost(s, postType, slug)) : await(Methods::prevPost(s, postType, slug));
        // A missing neighbour is turned into 0, the value the table uses for none.
        QCOMPARE(found ? found->ID : 0, expectedId);
    }

    void neighboursOfAPostFollowSerials()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        const qint64 sixth
            = scalarOn(db, u"SELECT ID FROM posts WHERE post_type = 'post' AND post_serial = 6"_qs).toLongLong();
        const qint64 fourth
            = scalarOn(db, u"SELECT ID FROM posts WHERE post_type = 'post' AND post_serial = 4"_qs).toLongLong();
        // The slug "x" belongs to no item, yet serial 5 finds its neighbours 6 and 4: for a post
        // the slug's content does not matter. The last check shows that it must still be given,
        // since an empty optional finds nothing.
        QCOMPARE(await(Methods::nextPost(5, u"post"_qs, u"x"_qs))->ID, sixth);
        QCOMPARE(await(Methods::prevPost(5, u"post"_qs, u"x"_qs))->ID, fourth);
        QVERIFY(!await(Methods::nextPost(5, u"post"_qs, std::nullopt)));
    }

    void writersWithItems()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        // A user with no posts, who must appear neither in the full list nor under a filter that
        // fits the name.
        execOn(db, u"INSERT INTO users (ID, display_name, user_nicename) VALUES (77, 'Aaron Idle', 'idle')"_qs);

        // The null string means no filter.
        const QList<Author> all = await(Methods::getAuthors(QString()));
        const int withItems = scalarOn(db,
            u"SELECT COUNT(*) FROM users u WHERE EXISTS "
            "(SELECT 1 FROM posts p WHERE p.post_author = u.ID)"_qs)
                                  .toInt();
        QCOMPARE(all.size(), withItems);
        for (qsizetype i = 0; i < all.size(); ++i) {
            QVERIFY(all[i].ID != 77);
            const qint64 count
                = scalarOn(db, u"SELECT COUNT(*) FROM posts WHERE post_author = %1"_qs.arg(all[i].ID)).toLongLong();
            // A COUNT is never negative, so a missing contentCount, turned into -1, fails the
            // comparison.
            QCOMPARE(all[i].contentCount.value_or(-1), count);
            if (i > 0)
                QVERIFY(all[i - 1].displayName <= all[i].displayName);
        }

        // A filter matches either name, ASCII letters in any case.
        const QList<Author> haque = await(Methods::getAuthors(u"HAQUE"_qs));
        QCOMPARE(haque.size(), 2);
        for (const Author &a : haque)
            QVERIFY(a.userNicename.endsWith(u"haque"_qs));
        // The user added above matches by both names and is still left out, because the rule about
        // having items applies under a filter too.
        QVERIFY(await(Methods::getAuthors(u"idle"_qs)).isEmpty());
    }

    void episodesOfASeries()
    {
        TestHome home;
        // An unknown series is answered with the dummy archive and not with an empty list of
        // episodes.
        QCOMPARE(await(Methods::getEpisodes(u"no-such-series"_qs)), Archive::dummy());

        const Archive series = await(Methods::getEpisodes(u"bijoy-sadaqah-shomadhan"_qs));
        QVERIFY(series.archivePage == ArchivePage::episode);
        QCOMPARE(series.posts.size(), 2);
        QCOMPARE(series.posts[0].postName, u"bijoy-sadaqah-shomadhan-1"_qs);
        QCOMPARE(series.posts[1].postName, u"bijoy-sadaqah-shomadhan-2"_qs);
        QCOMPARE(series.totalPosts, 2);
        QCOMPARE(series.currentPagePostsCount, 2);
        QCOMPARE(series.maxPage, 1);
        QCOMPARE(series.pages, (QList<int>{0, 1}));
        QVERIFY(!series.postType && !series.author);

        const Archive shohoj = await(Methods::getEpisodes(u"shohoj"_qs));
        // All 13 episodes come in one result, oldest first. The dates are text that begins with
        // the year, so comparing them as strings compares them in time.
        QCOMPARE(shohoj.posts.size(), 13);
        for (qsizetype i = 1; i < shohoj.posts.size(); ++i)
            QVERIFY(shohoj.posts[i - 1].postDate < shohoj.posts[i].postDate);
    }

    void lists_data()
    {
        QTest::addColumn<QString>("filter");
        // SQL appended to the reference query. It begins with a space because it follows the
        // closing quote of 'episode', and it is empty when there is no filter.
        QTest::addColumn<QString>("where");
        QTest::addRow("no filter") << QString() << QString();
        // The filter is in capitals and the pattern in small letters; LIKE in SQLite ignores the
        // case of ASCII letters, so both select the same rows.
        QTest::addRow("filter on the slug, any case") << u"SHOMOY"_qs << u" AND post_name LIKE '%shomoy%'"_qs;
        QTest::addRow("filter that matches nothing") << u"zzqqxx"_qs << u" AND 0"_qs;
    }
    void lists()
    {
        QFETCH(QString, filter);
        QFETCH(QString, where);
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        const Content content = await(Methods::getContentForLists(u"episode"_qs, filter));
        const int expected = scalarOn(db, u"SELECT COUNT(*) FROM posts WHERE post_type = 'episode'"_qs + where).toInt();
        QCOMPARE(content.contentCount, expected);
        QCOMPARE(content.dataArr.size(), expected);
        // With no matches there is no first entry to look at, so the row that finds nothing ends
        // here.
        if (expected == 0)
            return;
        // Newest first, each with its title and writer's name.
        const qint64 newest = scalarOn(
            db, u"SELECT ID FROM posts WHERE post_type = 'episode'%1 ORDER BY post_date DESC LIMIT 1"_qs.arg(where))
                                  .toLongLong();
        QCOMPARE(content.dataArr.first().ID, newest);
        for (const ContentData &line : content.dataArr) {
            const std::optional<Post> post = await(Methods::getSingleByID(line.ID));
            QCOMPARE(line.title, post->postTitle);
            QCOMPARE(line.authorName, post->author.displayName);
        }
    }
};

QTEST_GUILESS_MAIN(TestLookups)
#include "tst_lookups.moc"
