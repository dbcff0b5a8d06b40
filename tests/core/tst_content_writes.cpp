/*
 * Exercises the writes to the content database: inserting or updating by a key column, refusing
 * rows that do not fit the table, batches, deleting what a list of ids leaves out, and comparing
 * modification stamps. Most tests first ask FileUtil::getCurrentDBPath for the file, which also
 * puts it in place, then write through Methods and read the result back with direct SQL on that
 * path. The captured debug lines tell an insert from an update, which the stored rows alone would
 * not show.
 */
#include "base/failure.h"
#include "catalogue/methods.h"
#include "storage/file_util.h"
#include "test_support.h"

#include <QtTest>

namespace {
// Names just five columns, so that an update with this row can be seen to leave the others alone.
// The fixed post_modified is the stamp that upToDate compares against.
Sql::Row postRow(qint64 id, const QString &title)
{
    return {{u"ID"_qs, id}, {u"post_title"_qs, title}, {u"post_type"_qs, u"post"_qs}, {u"post_author"_qs, 1},
        {u"post_modified"_qs, u"2024-01-02 03:04:05"_qs}};
}

// The second argument is pasted straight after FROM, so it may be a bare table name or a table
// with a WHERE clause. Pass literals only, since nothing is escaped.
qint64 countOf(const QString &db, const QString &where)
{
    return scalarOn(db, u"SELECT COUNT(*) FROM "_qs + where).toLongLong();
}
} // namespace

class TestContentWrites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void insertThenUpdate()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        // The "inserted" and "Updated" lines are debug output, so the capture has to include debug
        // lines and be set up before the write.
        LogCapture out(LogCapture::Lines::WithDebug);
        await(Methods::insertOrUpdate(u"posts"_qs, u"ID"_qs, postRow(70001, u"first"_qs)));
        QVERIFY(out.text().contains(u"inserted 70001 in posts table\n"_qs));
        // Fills a column that postRow does not name. Replacing the whole row, as INSERT OR REPLACE
        // does, would lose this text in the second write.
        execOn(db, u"UPDATE posts SET post_content = 'kept' WHERE ID = 70001"_qs);

        await(Methods::insertOrUpdate(u"posts"_qs, u"ID"_qs, postRow(70001, u"second"_qs)));
        QVERIFY(out.text().contains(u"Updated 70001 of posts table\n"_qs));
        QCOMPARE(scalarOn(db, u"SELECT post_title FROM posts WHERE ID = 70001"_qs).toString(), u"second"_qs);
        // Columns the row does not name keep their values.
        QCOMPARE(scalarOn(db, u"SELECT post_content FROM posts WHERE ID = 70001"_qs).toString(), u"kept"_qs);

        // This table is keyed by post_ID instead of ID, which is why the caller passes the key
        // column along with the table.
        const Sql::Row meta{{u"post_ID"_qs, 70001}, {u"meta_stringyfied"_qs, u"views=1"_qs}};
        await(Methods::insertOrUpdate(u"postmeta"_qs, u"post_ID"_qs, meta));
        QVERIFY(out.text().contains(u"inserted 70001 in postmeta table\n"_qs));
    }

    // "Foreign keys" here means map keys that are not columns of the table, not SQL foreign keys.
    // The later cases cover a missing key value, a wrong key column and a wrong table name.
    void rowsWithForeignKeysAreRefusedWhole_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<Sql::Row>("row");
        Sql::Row unknown = postRow(70002, u"t"_qs);
        unknown.insert(u"no_such_column"_qs, 1);
        Sql::Row injected = postRow(70002, u"t"_qs);
        // Placed between double quotes in an UPDATE, this one key would read as two assignments,
        // to post_title and post_type. It has to be refused as a name the table does not have.
        injected.insert(u"post_title\" = 'x', \"post_type"_qs, u"page"_qs);
        Sql::Row withoutKey = postRow(70002, u"t"_qs);
        withoutKey.remove(u"ID"_qs);
        QTest::addRow("unknown column") << u"posts"_qs << u"ID"_qs << unknown;
        QTest::addRow("a statement in a key") << u"posts"_qs << u"ID"_qs << injected;
        QTest::addRow("no key value") << u"posts"_qs << u"ID"_qs << withoutKey;
        // The row itself is fine; post_ID is a column of postmeta, not of posts.
        QTest::addRow("key column not in the table") << u"posts"_qs << u"post_ID"_qs << postRow(70002, u"t"_qs);
        QTest::addRow("no such table") << u"posts; DROP TABLE users"_qs << u"ID"_qs << postRow(70002, u"t"_qs);
    }
    void rowsWithForeignKeysAreRefusedWhole()
    {
        QFETCH(QString, table);
        QFETCH(QString, keyColumn);
        QFETCH(Sql::Row, row);
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        const qint64 before = countOf(db, u"posts"_qs);
        LogCapture out(LogCapture::Lines::WithDebug);
        // Written out instead of using QVERIFY_THROWS_EXCEPTION because the message is checked
        // too. QFAIL returns from the test, so a row that was written cannot reach the checks
        // below.
        try {
            await(Methods::insertOrUpdate(table, keyColumn, row));
            QFAIL("the row was written");
        } catch (const Failure &f) {
            QVERIFY2(f.message().startsWith(u"Refused a row for the "_qs), qPrintable(f.message()));
        }
        QCOMPARE(countOf(db, u"posts"_qs), before);
        // Shows that the second statement in the table name "posts; DROP TABLE users" was not run.
        QVERIFY(countOf(db, u"users"_qs) > 0);
        QVERIFY(!out.text().contains(u"inserted"_qs));
    }

    // A batch stops at the first refused row; the rows before it stay written.
    void batchKeepsWhatWasWrittenBeforeAFailure()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        Sql::Row bad = postRow(70013, u"c"_qs);
        bad.insert(u"bogus"_qs, 1);
        const QList<Sql::Row> rows{postRow(70011, u"a"_qs), postRow(70012, u"b"_qs), bad, postRow(70014, u"d"_qs)};
        LogCapture out(LogCapture::Lines::WithDebug);
        QVERIFY_THROWS_EXCEPTION(Failure, await(Methods::insertOrUpdateRows(u"posts"_qs, u"ID"_qs, rows)));
        // Of the four ids only 70011 and 70012 are stored: 70013 was refused and 70014 was not
        // reached.
        QCOMPARE(countOf(db, u"posts WHERE ID BETWEEN 70011 AND 70014"_qs), 2);
        QVERIFY(out.text().contains(u"inserted 70011 in posts table\ninserted 70012 in posts table\n"_qs));

        // One answer of the synchronisation: item, writer and extra data of each element.
        const QList<RowWrite> answer{
            {u"posts"_qs, u"ID"_qs, postRow(70012, u"b2"_qs)},
            {u"users"_qs, u"ID"_qs, {{u"ID"_qs, 1}, {u"display_name"_qs, u"W"_qs}}},
            {u"postmeta"_qs, u"post_ID"_qs, {{u"post_ID"_qs, 70012}, {u"meta_stringyfied"_qs, u"x=1"_qs}}},
        };
        // Each element carries its own table and key column, and the log follows the list's order.
        // Post 70012 is updated because the failed batch had already stored it, user 1 because the
        // fixture has that row; the postmeta row is new and is inserted.
        await(Methods::insertOrUpdateAll(answer));
        const QString log = out.text();
        QVERIFY(log.contains(
            u"Updated 70012 of posts table\nUpdated 1 of users table\ninserted 70012 in postmeta table\n"_qs));
        QCOMPARE(scalarOn(db, u"SELECT post_title FROM posts WHERE ID = 70012"_qs).toString(), u"b2"_qs);
    }

    void deleteKeepsTheListedItemsAndRenumbers_data()
    {
        QTest::addColumn<bool>("keepAll");
        QTest::addRow("every id listed") << true;
        QTest::addRow("two posts missing") << false;
    }
    void deleteKeepsTheListedItemsAndRenumbers()
    {
        QFETCH(bool, keepAll);
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        const qint64 all = countOf(db, u"posts"_qs);
        // The fourth and fifth oldest posts. Leaving them out opens a gap in the middle of the
        // serials, which renumbering then has to close.
        const QString missing
            = u"(SELECT ID FROM posts WHERE post_type = 'post' ORDER BY post_date LIMIT 2 OFFSET 3)"_qs;
        const QString kept
            = keepAll ? u"SELECT ID FROM posts"_qs : u"SELECT ID FROM posts WHERE ID NOT IN "_qs + missing;
        // Builds one text of quoted ids such as '1', '2', '3', the form deleteNonExistingIds
        // takes. In SQL, '''' is a literal holding a single quote.
        const QString list
            = scalarOn(db, u"SELECT group_concat('''' || ID || '''', ', ') FROM ("_qs + kept + u")"_qs).toString();
        // Damages the numbering on purpose. With every id kept, the highest serial could otherwise
        // equal the number of posts before any renumbering, and the wait below would prove
        // nothing.
        execOn(db, u"UPDATE posts SET post_serial = 999 WHERE post_type = 'post' AND post_serial = 1"_qs);

        await(Methods::deleteNonExistingIds(list));
        QCOMPARE(countOf(db, u"posts"_qs), keepAll ? all : all - 2);
        const qint64 posts = countOf(db, u"posts WHERE post_type = 'post'"_qs);
        // Renumbered in the background: serials 1..N again.
        QTRY_COMPARE(
            scalarOn(db, u"SELECT MAX(post_serial) FROM posts WHERE post_type = 'post'"_qs).toLongLong(), posts);
        // The highest serial alone does not show that numbering starts at 1 again; this also rules
        // out a doubled 1.
        QCOMPARE(countOf(db, u"posts WHERE post_type = 'post' AND post_serial = 1"_qs), 1);
    }

    void aMalformedIdListDeletesNothing()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        const qint64 all = countOf(db, u"posts"_qs);
        // Pasted into NOT IN (...), this text would close the list early and add a condition that
        // holds for each row, so every post would go. The list's form has to be checked before any
        // delete runs.
        QVERIFY_THROWS_EXCEPTION(Failure, await(Methods::deleteNonExistingIds(u"'1', '2') OR (1=1"_qs)));
        QCOMPARE(countOf(db, u"posts"_qs), all);
    }

    // Stamps are compared as text, not as times: one extra space makes the stored stamp differ
    // although the moment is the same. An id that is not stored gives false, not a failure.
    void upToDate_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<bool>("expected");
        QTest::addRow("same stamp") << qint64(70020) << u"2024-01-02 03:04:05"_qs << true;
        QTest::addRow("other spacing") << qint64(70020) << u"2024-01-02  03:04:05"_qs << false;
        QTest::addRow("other stamp") << qint64(70020) << u"2024-01-02 03:04:06"_qs << false;
        QTest::addRow("not stored") << qint64(70021) << u"2024-01-02 03:04:05"_qs << false;
    }
    void upToDate()
    {
        QFETCH(qint64, id);
        QFETCH(QString, stamp);
        QFETCH(bool, expected);
        TestHome home;
        await(Methods::insertOrUpdate(u"posts"_qs, u"ID"_qs, postRow(70020, u"t"_qs)));
        QCOMPARE(await(Methods::isPostUpdateToDate(id, stamp)), expected);
    }
};

QTEST_GUILESS_MAIN(TestContentWrites)
#include "tst_content_writes.moc"
