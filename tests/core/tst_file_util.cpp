/*
 * Checks how the shipped content database reaches the user's databases directory and what happens
 * to a file that is already there: current, older, newer or damaged. The tests first build a state
 * on disk in a TestHome, then start the placement through FileUtil or Repo, and finally look at
 * the content file, the stored version, the names left in the directory and the notices. An update
 * may go on after the call has returned, so its results are polled with QTRY macros. Assets, files
 * and versions must be set up before that call, since it acts on what it finds.
 */
#include "base/failure.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/sql.h"
#include "storage/storage_notice.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QtTest>

namespace {
const QString fixture = QStringLiteral(VELMORA_FIXTURE_DB);
const QString DB = QStringLiteral("ruvo.db");
// The name of the asset in its folder and also of the working copy that an update keeps beside
// ruvo.db.
const QString COPY = QStringLiteral("ruvo_v3.db");

// Opening for writing empties an existing file, so a damaged version replaces the old bytes
// completely.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// No value means that nothing is written, which is how an installation without a stored version is
// set up.
void storeVersion(std::optional<qint64> version)
{
    if (version)
        await((await(UserPref::prefs()))->setInt(UserPref::DATABASE_VERSION, *version));
}

// An absent version counts as 1, which is below the shipped version 3.
qint64 storedVersion() { return (await(UserPref::prefs()))->getInt(UserPref::DATABASE_VERSION).value_or(1); }

// An installation from an older build: rows older than the shipped ones, one row the
// synchronisation added to each table since, and one shipped row the site changed.
void placeOldContent(const QString &path)
{
    copyFile(fixture, path);
    // Runs before the insert, so it dates the shipped rows only and leaves them all older than the
    // asset's.
    execOn(path, u"UPDATE posts SET post_modified = '2001-01-01 00:00:00'"_qs);
    // The date in 2030 is post_date; post_modified is not set. It does not make the file count as
    // newer than the asset: with no version stored, placement still expects an upgrade.
    execOn(path,
        u"INSERT INTO posts (ID, post_title, post_type, post_author, post_date, post_name) "
        "VALUES (99999, 'synced', 'post', 1, '2030-01-01 00:00:00', 'synced')"_qs);
    execOn(path, u"INSERT INTO users (ID, display_name, user_nicename) VALUES (99998, 'new writer', 'new')"_qs);
    // Belongs to the added post 99999, so the update has to carry both tables for the pair to stay
    // together.
    execOn(path, u"INSERT INTO postmeta (post_ID, meta_stringyfied) VALUES (99999, 'views=1')"_qs);
    // This row also exists in the asset, so its edited title must lose to the shipped one.
    execOn(path, u"UPDATE posts SET post_title = 'edited' WHERE ID = (SELECT MIN(ID) FROM posts)"_qs);
}
} // namespace

// Version 3 is the one the asset brings. Reaching it means the placement or update finished; a
// reading of 1 after a refused asset means nothing was stored.
class TestFileUtil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<bool>("contentExists");
        QTest::addColumn<std::optional<qint64>>("version");
        QTest::addColumn<bool>("expectUpgrade");
        QTest::addRow("fresh installation") << false << std::optional<qint64>() << false;
        // A stored version without a content file must not lead to an update, as there is nothing
        // to carry over.
        QTest::addRow("fresh installation, stale version stored") << false << std::optional<qint64>(1) << false;
        QTest::addRow("current") << true << std::optional<qint64>(3) << false;
        QTest::addRow("version never stored") << true << std::optional<qint64>() << true;
        QTest::addRow("older version") << true << std::optional<qint64>(2) << true;
        // A higher number triggers the update too and ends at 3: the test is for a different
        // version, not for a lower one.
        QTest::addRow("newer version") << true << std::optional<qint64>(5) << true;
    }
    void placement()
    {
        QFETCH(bool, contentExists);
        QFETCH(std::optional<qint64>, version);
        QFETCH(bool, expectUpgrade);
        TestHome home;
        if (contentExists)
            placeOldContent(home.contentPath());
        storeVersion(version);
        // Used only by the "current" row, to show that the file was not touched.
        const QByteArray before = fileBytes(home.contentPath());
        // Pointing at a folder that does not exist turns an attempt to read the asset into a
        // failure.
        if (contentExists && !expectUpgrade)
            FileUtil::setAssetDirForTesting(home.path() + u"/no-assets-here"_qs); // the asset is not read

        QCOMPARE(await(FileUtil::getCurrentDBPath()), home.contentPath());

        const QString fresh = home.databasesDir() + u"/ruvo_v3.db"_qs;
        if (!contentExists) {
            QCOMPARE(fileBytes(home.contentPath()), fileBytes(fixture));
            QCOMPARE(storedVersion(), 3);
        } else if (!expectUpgrade) {
            QCOMPARE(fileBytes(home.contentPath()), before);
            QCOMPARE(storedVersion(), 3);
        } else {
            // Both conditions are polled together, since storing the version and removing the copy
            // are separate steps.
            QTRY_VERIFY(storedVersion() == 3 && !QFile::exists(fresh));
            // The new shipped rows win; what only the old file had is carried over.
            const QString p = home.contentPath();
            QCOMPARE(scalarOn(p, u"SELECT post_title FROM posts WHERE ID = 99999"_qs).toString(), u"synced"_qs);
            QCOMPARE(scalarOn(p, u"SELECT COUNT(*) FROM users WHERE ID = 99998"_qs).toInt(), 1);
            QCOMPARE(scalarOn(p, u"SELECT COUNT(*) FROM postmeta WHERE post_ID = 99999"_qs).toInt(), 1);
            // The shipped row replaced the edited one.
            QCOMPARE(scalarOn(p, u"SELECT COUNT(*) FROM posts WHERE post_title = 'edited'"_qs).toInt(), 0);
        }
        const QStringList leftovers = QDir(home.databasesDir()).entryList(QDir::Files);
        QCOMPARE(leftovers, QStringList{u"ruvo.db"_qs});
    }

    // A stored version lost with the preferences is not taken for an old installation when
    // the placed file is as new as the shipped one: what a sync wrote there stays, and only
    // the version is stored again.
    void aLostVersionKeepsNewerContent_data()
    {
        QTest::addColumn<QByteArray>("preferences");
        const QByteArray whole = R"({"version": 1, "values": {"database_version": {"type": "int", "value": 3}}})";
        // Forty bytes end inside the key, after "database_vers, so the text is no longer valid
        // JSON.
        QTest::addRow("preferences cut short") << whole.left(40);
        QTest::addRow("preferences not JSON") << QByteArray("\x01\x02 not a preferences file");
        // The number is there, but as text; it must count as absent instead of being converted.
        QTest::addRow("version of the wrong type")
            << QByteArray(R"({"version": 1, "values": {"database_version": {"type": "text", "value": "3"}}})");
        QTest::addRow("version absent") << QByteArray(R"({"version": 1, "values": {}})");
    }
    void aLostVersionKeepsNewerContent()
    {
        QFETCH(QByteArray, preferences);
        TestHome home;
        copyFile(fixture, home.contentPath());
        // A post_modified in 2030 is later than those in the asset and marks the content as newer.
        execOn(home.contentPath(),
            u"UPDATE posts SET post_title = 'synced', post_modified = '2030-01-01 00:00:00' "
            "WHERE ID = (SELECT MIN(ID) FROM posts)"_qs);
        // Has to be in place before the first use of UserPref, or the damaged file would not be
        // what gets read.
        writeBytes(home.prefsPath(), preferences);

        QCOMPARE(await(FileUtil::getCurrentDBPath()), home.contentPath());
        QTRY_COMPARE(storedVersion(), 3);
        // An update would have put the shipped title back, so a count of 1 shows that none ran.
        QCOMPARE(scalarOn(home.contentPath(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'synced'"_qs).toInt(), 1);
        QCOMPARE(QDir(home.databasesDir()).entryList(QDir::Files), QStringList{u"ruvo.db"_qs});
    }

    void anInterruptedUpgradeReusesItsCopy()
    {
        TestHome home;
        placeOldContent(home.contentPath());
        const QString fresh = home.databasesDir() + u"/ruvo_v3.db"_qs;
        copyFile(fixture, fresh);
        // Marks the leftover copy, so that its reuse can be seen: a copy made anew from the asset
        // would lack this title. The highest ID is used because placeOldContent edits the lowest.
        execOn(fresh,
            u"UPDATE posts SET post_title = 'from the earlier attempt' WHERE ID = (SELECT MAX(ID) FROM posts)"_qs);

        await(FileUtil::copyDatabases());
        QTRY_VERIFY(storedVersion() == 3 && !QFile::exists(fresh));
        QCOMPARE(
            scalarOn(home.contentPath(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'from the earlier attempt'"_qs)
                .toInt(),
            1);
    }

    void theSwapKeepsRowsWrittenWhileTheFileIsOpen()
    {
        TestHome home;
        placeOldContent(home.contentPath());
        Database *db = await(Repo::dbMain()); // opens the old file while the upgrade runs
        // The write may land before or after the files are swapped; in both cases the row must be
        // in the file that remains.
        await(db->run([](QSqlDatabase &sql) {
            Sql::exec(sql,
                u"INSERT INTO posts (ID, post_title, post_type, post_author) VALUES (88888, 'late', 'post', 1)"_qs);
        }));
        QTRY_VERIFY(storedVersion() == 3);
        // Row 99999 was in the old file from the start and 88888 was written during the update, so
        // both kinds make 2.
        const auto rows = await(Repo::queryRowCount(db, u"posts"_qs, u"WHERE ID IN (88888, 99999)"_qs));
        QCOMPARE(rows, 2);
        const auto edited = await(Repo::queryRowCount(db, u"posts"_qs, u"WHERE post_title = 'edited'"_qs));
        QCOMPARE(edited, 0); // the handle now reads the swapped-in file
    }

    // A file that SQLite cannot use is never deleted: it is kept byte for byte under a dated
    // name beside the new one, and the user is told where, once.
    void damagedFilesAreSetAside_data()
    {
        QTest::addColumn<QString>("damagedName");
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<std::optional<qint64>>("version");
        const QByteArray garbage("this is not a database, but it is the user's file", 49);
        const QByteArray shipped = fileBytes(fixture);
        // The current version calls for no update and the old one does; both routes must notice
        // the damage.
        QTest::addRow("content not a database, current version") << DB << garbage << std::optional<qint64>(3);
        QTest::addRow("content not a database, old version") << DB << garbage << std::optional<qint64>(1);
        // The first half still has a valid SQLite header, so looking at the header alone would
        // accept it.
        QTest::addRow("content cut in half") << DB << shipped.left(shipped.size() / 2) << std::optional<qint64>(3);
        // SQLite opens a file of zero bytes as an empty database, so this damage raises no error
        // when the file is opened.
        QTest::addRow("content emptied") << DB << QByteArray() << std::optional<qint64>(3);
        QTest::addRow("leftover copy of an update not a database") << COPY << garbage << std::optional<qint64>(1);
    }
    void damagedFilesAreSetAside()
    {
        QFETCH(QString, damagedName);
        QFETCH(QByteArray, damaged);
        QFETCH(std::optional<qint64>, version);
        TestHome home;
        StorageNotice::instance()->resetForTesting();
        const QString dir = home.databasesDir();
        // A leftover copy matters only when an update is due, so it needs usable older content
        // beside it.
        if (damagedName == COPY)
            placeOldContent(home.contentPath());
        writeBytes(dir + u'/' + damagedName, damaged);
        storeVersion(version);

        Database *db = await(Repo::dbMain());
        QVERIFY(await(Repo::queryRowCount(db, u"posts"_qs)) > 0);
        QTRY_COMPARE(storedVersion(), 3);
        // Damaged content has no rows to carry over and is replaced by the plain asset.
        if (damagedName == DB) {
            QCOMPARE(fileBytes(home.contentPath()), fileBytes(fixture));
        } else {
            // The update ran on a fresh copy and carried the rows over.
            QTRY_VERIFY(!QFile::exists(dir + u'/' + COPY));
            QCOMPARE(scalarOn(home.contentPath(), u"SELECT post_title FROM posts WHERE ID = 99999"_qs).toString(),
                u"synced"_qs);
        }
        const QStringList aside = QDir(dir).entryList({damagedName + u".damaged-*"_qs}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        // Eight digits, a dash and four digits must end the name, as in
        // ruvo.db.damaged-20300101-0930.
        QVERIFY2(QRegularExpression(u"\\.damaged-\\d{8}-\\d{4}$"_qs).match(aside.first()).hasMatch(),
            qPrintable(aside.first()));
        QCOMPARE(QFileInfo(dir + u'/' + aside.first()).size(), damaged.size());
        QCOMPARE(fileBytes(dir + u'/' + aside.first()), damaged);
        // The list is sorted by name, and ruvo.db comes before both possible names of the file set
        // aside. Hidden files are included to catch temporary ones.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{DB, aside.first()}));
        QTRY_COMPARE(StorageNotice::instance()->messages().size(), 1);
        QVERIFY(StorageNotice::instance()->messages().first().contains(dir + u'/' + aside.first()));
    }

    // A shipped file that cannot be used is refused before it replaces anything: a fresh
    // installation gets a failure that says so, an older one keeps the content it has. Nothing
    // is left behind, and each start says it once.
    void aBadShippedFileLeavesTheContentInUse_data()
    {
        QTest::addColumn<QByteArray>("asset");
        QTest::addColumn<bool>("olderInstallation");
        const QByteArray shipped = fileBytes(fixture);
        QByteArray firstPageOverwritten = shipped;
        // The first 100 bytes are the SQLite header, and 100 + 3996 = 4096, so the damage runs to
        // byte 4096. Header and file size still look right; only reading the content reveals it.
        firstPageOverwritten.replace(100, 3996, QByteArray(3996, 'x')); // the header stays whole
        const QByteArray cutShort = shipped.left(shipped.size() / 2);
        const QByteArray notSqlite("not a database at all", 21);
        QTest::addRow("cut short, fresh installation") << cutShort << false;
        QTest::addRow("first page overwritten, fresh installation") << firstPageOverwritten << false;
        // Empty bytes mean that no asset is written at all, not an empty file.
        QTest::addRow("missing, older installation") << QByteArray() << true;
        QTest::addRow("not SQLite, older installation") << notSqlite << true;
        QTest::addRow("cut short, older installation") << cutShort << true;
        QTest::addRow("first page overwritten, older installation") << firstPageOverwritten << true;
    }
    void aBadShippedFileLeavesTheContentInUse()
    {
        QFETCH(QByteArray, asset);
        QFETCH(bool, olderInstallation);
        TestHome home;
        // Reset once, before both starts, so the count below covers the two together.
        StorageNotice::instance()->resetForTesting();
        const QString assets = home.path() + u"/assets"_qs;
        QDir().mkpath(assets);
        if (!asset.isEmpty())
            writeBytes(assets + u'/' + COPY, asset);
        FileUtil::setAssetDirForTesting(assets);
        if (olderInstallation)
            placeOldContent(home.contentPath()); // no version stored: an update is due

        for (int start = 0; start < 2; ++start) {
            // Closes the open handles, so that the next dbMain goes through the placement again
            // like a new start.
            Repo::closeAll();
            if (olderInstallation) {
                Database *db = await(Repo::dbMain());
                QCOMPARE(await(Repo::queryRowCount(db, u"posts"_qs, u"WHERE ID = 99999"_qs)), 1);
                // The refused asset must leave no working copy beside the content.
                QCOMPARE(QDir(home.databasesDir()).entryList(QDir::Files | QDir::Hidden), QStringList{DB});
            } else {
                QVERIFY_THROWS_EXCEPTION(Failure, await(Repo::dbMain()));
                QCOMPARE(QDir(home.databasesDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
            }
            // The version must not move on, or a later start would take the old content for
            // current.
            QCOMPARE(storedVersion(), 1);
            // Still 1 after the second start: the same message is not added again.
            QTRY_COMPARE(StorageNotice::instance()->messages().size(), 1);
            QVERIFY(StorageNotice::instance()->messages().first().contains(u"পড়া যায়নি"_qs));
        }
    }

    void aMissingAssetPlacesNothing()
    {
        TestHome home;
        FileUtil::setAssetDirForTesting(home.path() + u"/no-assets-here"_qs);
        QVERIFY_THROWS_EXCEPTION(Failure, await(Repo::dbMain()));
        QCOMPARE(QDir(home.databasesDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(storedVersion(), 1);
    }

    void anUnwritableDatabasesDirectoryIsReported()
    {
        TestHome home;
        // A file where the directory should be: creating it fails, even for root.
        writeBytes(home.databasesDir(), "not a directory");
        LogCapture out;
        QVERIFY_THROWS_EXCEPTION(Failure, await(Repo::dbMain()));
        // The log has to name the directory that could not be created.
        QVERIFY(out.text().contains(u", while creating directory: "_qs + home.databasesDir()));
        // The file in the way belongs to the user and must not be removed to make room.
        QCOMPARE(fileBytes(home.databasesDir()), QByteArray("not a directory"));
    }

    void theBookmarkPathCopiesNothing()
    {
        TestHome home;
        // The path is returned although no file exists there yet; only the directory is created.
        QCOMPARE(await(FileUtil::getBookmarkDBPath()), home.databasesDir() + u"/bookmark.db"_qs);
        QVERIFY(QFileInfo(home.databasesDir()).isDir());
        QCOMPARE(QDir(home.databasesDir()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFileUtil)
#include "tst_file_util.moc"
