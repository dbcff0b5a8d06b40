#include "base/failure.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QtTest>

namespace {
const QString fixture = QStringLiteral(VELMORA_FIXTURE_DB);

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void storeVersion(std::optional<qint64> version)
{
    if (version)
        await((await(UserPref::prefs()))->setInt(UserPref::DATABASE_VERSION, *version));
}

qint64 storedVersion() { return (await(UserPref::prefs()))->getInt(UserPref::DATABASE_VERSION).value_or(1); }

// An installation from an older build: the shipped rows, one row the synchronisation added
// to each table since, and one shipped row the site changed.
void placeOldContent(const QString &path)
{
    copyFile(fixture, path);
    execOn(path,
        u"INSERT INTO posts (ID, post_title, post_type, post_author, post_date, post_name) "
        "VALUES (99999, 'synced', 'post', 1, '2030-01-01 00:00:00', 'synced')"_qs);
    execOn(path, u"INSERT INTO users (ID, display_name, user_nicename) VALUES (99998, 'new writer', 'new')"_qs);
    execOn(path, u"INSERT INTO postmeta (post_ID, meta_stringyfied) VALUES (99999, 'views=1')"_qs);
    execOn(path, u"UPDATE posts SET post_title = 'edited' WHERE ID = (SELECT MIN(ID) FROM posts)"_qs);
}
} // namespace

class TestFileUtil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<bool>("contentExists");
        QTest::addColumn<std::optional<qint64>>("version");
        QTest::addColumn<bool>("expectUpgrade");
        QTest::addRow("fresh installation") << false << std::optional<qint64>() << false;
        QTest::addRow("fresh installation, stale version stored") << false << std::optional<qint64>(1) << false;
        QTest::addRow("current") << true << std::optional<qint64>(3) << false;
        QTest::addRow("version never stored") << true << std::optional<qint64>() << true;
        QTest::addRow("older version") << true << std::optional<qint64>(2) << true;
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
        const QByteArray before = fileBytes(home.contentPath());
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
            QTRY_VERIFY(storedVersion() == 3 && !QFile::exists(fresh));
            // The new shipped rows win; what only the old file had is carried over.
            const QString p = home.contentPath();
            QCOMPARE(scalarOn(p, u"SELECT post_title FROM posts WHERE ID = 99999"_qs).toString(), u"synced"_qs);
            QCOMPARE(scalarOn(p, u"SELECT COUNT(*) FROM users WHERE ID = 99998"_qs).toInt(), 1);
            QCOMPARE(scalarOn(p, u"SELECT COUNT(*) FROM postmeta WHERE post_ID = 99999"_qs).toInt(), 1);
            QCOMPARE(scalarOn(p, u"SELECT COUNT(*) FROM posts WHERE post_title = 'edited'"_qs).toInt(), 0);
        }
        const QStringList leftovers = QDir(home.databasesDir()).entryList(QDir::Files);
        QCOMPARE(leftovers, QStringList{u"ruvo.db"_qs});
    }

    void anInterruptedUpgradeReusesItsCopy()
    {
        TestHome home;
        placeOldContent(home.contentPath());
        const QString fresh = home.databasesDir() + u"/ruvo_v3.db"_qs;
        copyFile(fixture, fresh);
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
        await(db->run([](QSqlDatabase &sql) {
            Sql::exec(sql,
                u"INSERT INTO posts (ID, post_title, post_type, post_author) VALUES (88888, 'late', 'post', 1)"_qs);
        }));
        QTRY_VERIFY(storedVersion() == 3);
        const auto rows = await(Repo::queryRowCount(db, u"posts"_qs, u"WHERE ID IN (88888, 99999)"_qs));
        QCOMPARE(rows, 2);
        const auto edited = await(Repo::queryRowCount(db, u"posts"_qs, u"WHERE post_title = 'edited'"_qs));
        QCOMPARE(edited, 0); // the handle now reads the swapped-in file
    }

    void badFilesAreNeverDeleted_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("leftoverCopy");
        QTest::addColumn<std::optional<qint64>>("version");
        const QByteArray garbage("this is not a database, but it is the user's file", 49);
        QTest::addRow("unreadable content, current version") << garbage << QByteArray() << std::optional<qint64>(3);
        QTest::addRow("unreadable content, old version") << garbage << QByteArray() << std::optional<qint64>(1);
        QTest::addRow("unreadable leftover copy") << QByteArray() << garbage << std::optional<qint64>(1);
    }
    void badFilesAreNeverDeleted()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, leftoverCopy);
        QFETCH(std::optional<qint64>, version);
        TestHome home;
        if (content.isEmpty())
            placeOldContent(home.contentPath());
        else
            writeBytes(home.contentPath(), content);
        if (!leftoverCopy.isEmpty())
            writeBytes(home.databasesDir() + u"/ruvo_v3.db"_qs, leftoverCopy);
        storeVersion(version);
        const QByteArray before = fileBytes(home.contentPath());

        LogCapture out;
        try {
            await(Repo::dbMain());
        } catch (const Failure &) {
        }
        QTRY_VERIFY(out.text().contains(u"Error opening database: "));
        QTest::qWait(100); // give a wrongly started swap the chance to show
        QCOMPARE(fileBytes(home.contentPath()), before);
        QCOMPARE(storedVersion(), version.value_or(1));
        if (!leftoverCopy.isEmpty())
            QCOMPARE(fileBytes(home.databasesDir() + u"/ruvo_v3.db"_qs), leftoverCopy);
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
        QVERIFY(out.text().contains(u", while creating directory: "_qs + home.databasesDir()));
        QCOMPARE(fileBytes(home.databasesDir()), QByteArray("not a directory"));
    }

    void theBookmarkPathCopiesNothing()
    {
        TestHome home;
        QCOMPARE(await(FileUtil::getBookmarkDBPath()), home.databasesDir() + u"/bookmark.db"_qs);
        QVERIFY(QFileInfo(home.databasesDir()).isDir());
        QCOMPARE(QDir(home.databasesDir()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFileUtil)
#include "tst_file_util.moc"
