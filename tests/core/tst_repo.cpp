/*
 * Opens, reopens and closes the app's database files through Repo, each test with its own TestHome
 * for the directories. Requests are answered later and waited for with await(), so a test can put
 * a second request or Repo::closeAll() between a request and its answer. Queries run inside a
 * function handed to Database::run, which gives them the connection. Repo gives the same handle
 * again until closeAll(), so a test that wants a fresh opening calls that first and then asks for
 * a new handle. Where a file's state matters, the tests look at the disk as well as at Repo's
 * answer.
 */
#include "base/failure.h"
#include "catalogue/search_index.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/sql.h"
#include "storage/storage_notice.h"
#include "test_support.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// The names keep the order Sql::columns gives them, and the callers compare whole lists, so a
// table with the same columns in another order fails too.
QStringList columnsOf(Database *db, const QString &table)
{
    return await(db->run([table](QSqlDatabase &sql) { return Sql::columns(sql, table); }));
}
} // namespace

class TestRepo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both requests are made before either is waited for, so the second comes while the first may
    // still be opening the file. Equal pointers alone would not rule out a second copying; the
    // single log line does.
    void overlappingFirstRequestsOpenOnce()
    {
        TestHome home;
        // Made before the first request, or the copying line could be logged before anything
        // captures it.
        LogCapture out(LogCapture::Lines::WithDebug);
        auto first = Repo::dbMain();
        auto second = Repo::dbMain();
        Database *a = await(std::move(first));
        Database *b = await(std::move(second));
        QCOMPARE(a, b);
        QCOMPARE(await(Repo::dbMain()), a);
        QCOMPARE(out.text().count(u"After Copying ruvo_v3.db to "_qs), 1);
    }

    // A profile closed while its files are still being opened (a test's home ending, the app
    // quitting): the requests that waited fail, and none is handed a database that is gone.
    void openingsOutlivedByClosingFail()
    {
        TestHome home;
        auto marks = Repo::dbMarks();
        auto reading = Repo::dbReading();
        // Comes before either request is waited for, which is what makes them outlived; awaiting
        // them first would only test an ordinary closing.
        Repo::closeAll();
        QVERIFY_THROWS_EXCEPTION(Failure, await(std::move(marks)));
        QVERIFY_THROWS_EXCEPTION(Failure, await(std::move(reading)));
        // Closing is not final: a later request opens the file anew, and the query below shows
        // that its connection works, not only that a pointer came back.
        Database *reopened = await(Repo::dbMarks());
        QVERIFY(reopened);
        QVERIFY(await(reopened->run([](QSqlDatabase &sql) { return sql.isOpen(); })));
    }

    void bookmarkTablesOnFirstUse()
    {
        TestHome home;
        Database *db = await(Repo::dbBookmark());
        QVERIFY(QFile::exists(home.databasesDir() + u"/bookmark.db"_qs));
        QVERIFY(!QFile::exists(home.contentPath())); // the content file is not placed for bookmarks
        QCOMPARE(columnsOf(db, u"randoms"_qs), (QStringList{u"id"_qs, u"post_type"_qs, u"random"_qs, u"order_by"_qs}));
        QCOMPARE(columnsOf(db, u"folders"_qs),
            (QStringList{u"id"_qs, u"name"_qs, u"color_hex"_qs, u"is_expanded"_qs, u"created_at"_qs}));
        QCOMPARE(columnsOf(db, u"items"_qs),
            (QStringList{
                u"id"_qs, u"folder_id"_qs, u"post_title"_qs, u"author_name"_qs, u"post_id"_qs, u"created_at"_qs}));
        // SQLite keeps the text of each CREATE statement in sqlite_master, so this compares the
        // spelling, quotes included. AUTOINCREMENT matters because it keeps the id of a deleted
        // row from being given out again.
        const auto sql = await(Repo::querySingle(db, u"sqlite_master"_qs, u"name"_qs, u"items"_qs));
        QVERIFY(sql->value(u"sql"_qs).toString().contains(uR"(PRIMARY KEY("id" AUTOINCREMENT))"_qs));
    }

    // The row is written through one opening and read through the next. A count of 1 shows that
    // making the tables on opening neither empties nor refills them.
    void reopeningKeepsBookmarkRows()
    {
        TestHome home;
        Database *db = await(Repo::dbBookmark());
        await(db->run([](QSqlDatabase &sql) {
            Sql::exec(sql, u"INSERT INTO folders (name, color_hex, is_expanded, created_at) VALUES (?, ?, 1, 5)"_qs,
                {u"Ali's"_qs, u"#fff44336"_qs});
        }));
        Repo::closeAll(); // closes the file, as a restart would
        db = await(Repo::dbBookmark());
        QCOMPARE(await(Repo::queryRowCount(db, u"folders"_qs)), 1);
        // A value with an apostrophe is bound, not spliced.
        const auto row = await(Repo::querySingle(db, u"folders"_qs, u"name"_qs, u"Ali's"_qs));
        // Checked before it is dereferenced below; a failing QVERIFY returns from the test.
        QVERIFY(row);
        QCOMPARE(row->value(u"color_hex"_qs).toString(), u"#fff44336"_qs);
    }

    // Runs a separate program, because what is tested happens while a process ends. A crash shows
    // in the exit status and an orderly failure in the exit code, so both are compared. The file
    // check proves that the child did create a database in this home.
    void exitWithOpenDatabasesIsClean()
    {
        TestHome home; // its user directories pass to the child
        QProcess child;
        child.start(QStringLiteral(VELMORA_EXIT_PROBE), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(QFile::exists(home.databasesDir() + u"/bookmark.db"_qs));
    }

    // Each condition stands beside the same count as plain SQL, so the expected numbers come from
    // the content file itself and need no change when its rows do.
    void rowCounts_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expectedSql");
        QTest::addRow("every row") << QString() << QVariantList() << u"SELECT COUNT(*) FROM posts"_qs;
        QTest::addRow("bound type") << u"WHERE post_type = ?"_qs << QVariantList{u"poem"_qs}
                                    << u"SELECT COUNT(*) FROM posts WHERE post_type = 'poem'"_qs;
        // Bound as one string, the value equals no post_name and the count is 0. Spliced into the
        // statement, its OR would be true for every row.
        QTest::addRow("nothing matches") << u"WHERE post_name = ?"_qs << QVariantList{u"x' OR '1'='1"_qs}
                                         << u"SELECT 0"_qs;
    }
    void rowCounts()
    {
        QFETCH(QString, condition);
        QFETCH(QVariantList, values);
        QFETCH(QString, expectedSql);
        TestHome home;
        Database *db = await(Repo::dbMain());
        const auto count = await(Repo::queryRowCount(db, u"posts"_qs, condition, values));
        QCOMPARE(count, scalarOn(home.contentPath(), expectedSql).toLongLong());
    }

    // A folder where a database file should be is moved aside whole, once, and told; the
    // file starts afresh at its place, and the next start finds nothing to tell.
    void aFolderInPlaceOfAFileIsSetAside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("reading history") << u"reading.db"_qs;
        QTest::addRow("search index") << u"ruvo_search.db"_qs;
        QTest::addRow("bookmarks") << u"bookmark.db"_qs;
        QTest::addRow("content") << u"ruvo.db"_qs;
    }
    void aFolderInPlaceOfAFileIsSetAside()
    {
        QFETCH(QString, name);
        TestHome home;
        const QString folder = home.databasesDir() + u'/' + name;
        // The folder must be there before the first request, so that the opening meets it where it
        // wants its file.
        QVERIFY(QDir().mkpath(folder));
        QFile kept(folder + u"/kept.txt"_qs);
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
        kept.close();
        // The notices belong to one shared instance, so those of an earlier row would be counted
        // here without this.
        StorageNotice::instance()->resetForTesting();
        const auto start = [&name] {
            if (name == u"reading.db")
                static_cast<void>(await(Repo::dbReading()));
            else if (name == u"bookmark.db")
                static_cast<void>(await(Repo::dbBookmark()));
            else
                await(SearchIndex::prepare()); // opens the content first
        };
        start();
        // Polls for a while, so the notice may also arrive shortly after start() has returned.
        QTRY_COMPARE(StorageNotice::instance()->messages().size(), 1);
        QVERIFY2(StorageNotice::instance()->messages().first().contains(u"একটি ফোল্ডার, ফাইল নয়।"_s),
            qPrintable(StorageNotice::instance()->messages().first()));
        QVERIFY(QFileInfo(folder).isFile());
        // For reading.db the pattern is reading.db.damaged-*, and QDir::Dirs lets only folders
        // through: what was moved is still a folder, and there is one.
        const QStringList aside = QDir(home.databasesDir()).entryList({name + u".damaged-*"_qs}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileBytes(home.databasesDir() + u'/' + aside.first() + u"/kept.txt"_qs), QByteArray("kept"));

        // The next start.
        Repo::closeAll();
        StorageNotice::instance()->resetForTesting();
        start();
        QCOMPARE(StorageNotice::instance()->messages(), QStringList());
    }

    // A failure is not kept as the answer for later requests: once the assets can be found, the
    // same call in the same process succeeds.
    void aFailedOpenIsTriedAgain()
    {
        TestHome home;
        FileUtil::setAssetDirForTesting(home.path() + u"/none"_qs);
        QVERIFY_THROWS_EXCEPTION(Failure, await(Repo::dbMain()));
        FileUtil::setAssetDirForTesting(QStringLiteral(VELMORA_FIXTURE_DIR));
        QVERIFY(await(Repo::dbMain()) != nullptr);
    }
};

QTEST_GUILESS_MAIN(TestRepo)
#include "tst_repo.moc"
