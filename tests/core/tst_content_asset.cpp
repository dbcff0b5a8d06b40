// The shipped content database as a file beside the program: finding it, unpacking it into
// place, and what a missing, damaged or interrupted placement leaves.
#include "base/failure.h"
#include "storage/content_asset.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/storage_notice.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QProcess>
#include <QtTest>
#include <zstd.h>

namespace {
// The smaller content database that most cases below compare with or damage; the two tests that
// pass an empty asset folder compare with `shipped` instead.
const QString fixture = QStringLiteral(VELMORA_FIXTURE_DB);
const QString shipped = QStringLiteral(VELMORA_ASSET_DB); // the plain file the build compressed
const QString NAME = QStringLiteral("ruvo_v3.db");

// Creates the parent folders first, so a test can name a path such as share/velmora/x in an empty
// folder. A failed QVERIFY here returns from this helper only; the calling test is marked failed
// but runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Packs bytes into one zstd frame. The buffer starts at ZSTD_compressBound, the largest size the
// result can have, so the compression cannot run out of room, and is then cut to the size written.
QByteArray compressed(const QByteArray &bytes)
{
    QByteArray out(qsizetype(ZSTD_compressBound(size_t(bytes.size()))), Qt::Uninitialized);
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), &ZSTD_freeCCtx);
    // The checksum at the end of the frame lets the decoder notice content that unpacks but
    // differs, which the changed-byte rows count on.
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
    const size_t size = ZSTD_compress2(context.get(), out.data(), size_t(out.size()), bytes.constData(), bytes.size());
    out.resize(qsizetype(size));
    return out;
}

// A version that was never stored reads as 1, so comparing with 1 also holds when nothing has been
// written.
qint64 storedVersion() { return (await(UserPref::prefs()))->getInt(UserPref::DATABASE_VERSION).value_or(1); }

// Hidden files are listed too, so a temporary file with a leading dot cannot slip past the checks
// on what is left behind.
QStringList filesIn(const QString &dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }
} // namespace

// Apart from lookup, the tests place the database in a TestHome of their own and then check the
// files in the databases directory, the stored version and, where one is due, the failure or
// notice the user gets.
class TestContentAsset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookup_data()
    {
        QTest::addColumn<QStringList>("files"); // under the test's folder, which holds bin/
        QTest::addColumn<QString>("found");
        QTest::addRow("installed, compressed")
            << QStringList{u"share/velmora/ruvo_v3.db.zst"_qs} << u"share/velmora/ruvo_v3.db.zst"_qs;
        QTest::addRow("installed, plain")
            << QStringList{u"share/velmora/ruvo_v3.db"_qs} << u"share/velmora/ruvo_v3.db"_qs;
        // Both forms are present here; the expected result fixes the order within one folder.
        QTest::addRow("compressed before plain") << QStringList{u"share/velmora/ruvo_v3.db"_qs,
            u"share/velmora/ruvo_v3.db.zst"_qs} << u"share/velmora/ruvo_v3.db.zst"_qs;
        QTest::addRow("beside the program") << QStringList{u"bin/ruvo_v3.db.zst"_qs} << u"bin/ruvo_v3.db.zst"_qs;
        QTest::addRow("share folder first")
            << QStringList{u"bin/ruvo_v3.db"_qs, u"share/velmora/ruvo_v3.db"_qs} << u"share/velmora/ruvo_v3.db"_qs;
        // Writing the file x creates a folder called ruvo_v3.db.zst, so the path exists but is no
        // regular file and must be passed over.
        QTest::addRow("a folder of that name is no file")
            << QStringList{u"share/velmora/ruvo_v3.db.zst/x"_qs} << QString();
        QTest::addRow("other names") << QStringList{u"share/velmora/ruvo_v2.db"_qs, u"bin/ruvo.db"_qs} << QString();
    }
    void lookup()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir root;
        // Rows that put nothing in bin/ still need it, because the search starts from the
        // program's folder.
        QDir().mkpath(root.filePath(u"bin"_qs));
        for (const QString &file : files)
            writeBytes(root.filePath(file), "x");
        const QStringList dirs = ContentAsset::searchDirs(root.filePath(u"bin"_qs));
        // An empty expectation stays empty; passing it through filePath would give the root folder
        // instead of "not found".
        QCOMPARE(ContentAsset::find(dirs, NAME), found.isEmpty() ? QString() : root.filePath(found));
    }

    // What the build made is what a fresh installation gets, found from the program's folder
    // as an installed reader finds it.
    void theBuiltAssetIsFoundAndPlacedWhole()
    {
        TestHome home;
        FileUtil::setAssetDirForTesting({});
        QVERIFY(ContentAsset::find(ContentAsset::searchDirs(QCoreApplication::applicationDirPath()), NAME)
                    .endsWith(u"/share/velmora/ruvo_v3.db.zst"_qs));
        QCOMPARE(await(FileUtil::getCurrentDBPath()), home.contentPath());
        QVERIFY(fileBytes(home.contentPath()) == fileBytes(shipped));
        QCOMPARE(storedVersion(), FileUtil::ASSET_DB_VERSION);
        // The single name shows that unpacking left no second file behind.
        QCOMPARE(filesIn(home.databasesDir()), QStringList{u"ruvo.db"_qs});
    }

    // A compressed asset that cannot serve is refused before anything is placed: a fresh
    // installation is told why, an older one keeps its content and is told once. A sound
    // one brings an older installation up to date.
    void compressedAssets_data()
    {
        QTest::addColumn<QByteArray>("asset");
        QTest::addColumn<bool>("olderInstallation");
        QTest::addColumn<QString>("reason"); // empty: the asset is sound
        const QByteArray sound = compressed(fileBytes(fixture));
        QByteArray flipped = sound;
        // XOR with a non-zero value changes the byte whatever it was, while the length stays the
        // same.
        flipped[flipped.size() / 2] = char(flipped.at(flipped.size() / 2) ^ 0x55);
        // Cut first and compressed afterwards, so the zstd frame itself is complete and only a
        // check of the unpacked database can refuse it. The "cut short" rows damage the frame
        // instead.
        const QByteArray halfDatabase = compressed(fileBytes(fixture).left(fileBytes(fixture).size() / 2));
        // Seven assets for each of two installations, 14 rows in all.
        for (const bool older : {false, true}) {
            const char *who = older ? "older installation" : "fresh installation";
            QTest::addRow("sound, %s", who) << sound << older << QString();
            QTest::addRow("cut short, %s", who)
                << sound.left(sound.size() - 100) << older << u"এটি অসম্পূর্ণ, মাঝপথে কাটা"_qs;
            QTest::addRow("a byte changed, %s", who) << flipped << older << u"এটি নষ্ট"_qs;
            QTest::addRow("empty, %s", who) << QByteArray() << older << u"এটি অসম্পূর্ণ, মাঝপথে কাটা"_qs;
            QTest::addRow("not zstd, %s", who) << QByteArray("plain text") << older << u"এটি নষ্ট"_qs;
            QTest::addRow("half a database, %s", who) << halfDatabase << older << u"এটি অসম্পূর্ণ, মাঝপথে কাটা"_qs;
            // Unpacks without error to 8192 bytes, but they do not start with the SQLite header.
            QTest::addRow("not a database, %s", who)
                << compressed(QByteArray(8192, 'x')) << older << u"এটি SQLite ডেটাবেস নয়"_qs;
        }
    }
    void compressedAssets()
    {
        QFETCH(QByteArray, asset);
        QFETCH(bool, olderInstallation);
        QFETCH(QString, reason);
        TestHome home;
        // The notices belong to one object shared by the whole process; without the reset,
        // messages from an earlier row would spoil the count below.
        StorageNotice::instance()->resetForTesting();
        const QString assets = home.path() + u"/share"_qs;
        writeBytes(assets + u"/ruvo_v3.db.zst"_qs, asset);
        FileUtil::setAssetDirForTesting(assets);
        // An older installation is a usable file with one row the asset lacks and no stored
        // version. Row 99999 later tells whether the user's content survived.
        if (olderInstallation) {
            copyFile(fixture, home.contentPath());
            execOn(home.contentPath(),
                u"INSERT INTO posts (ID, post_title, post_type, post_author) VALUES (99999, 'synced', 'post', 1)"_qs);
        }

        // With no content to fall back on, a bad asset has to surface as a Failure that carries
        // the reason.
        if (!olderInstallation && !reason.isEmpty()) {
            try {
                await(Repo::dbMain());
                QFAIL("a bad asset was placed");
            } catch (const Failure &failure) {
                QVERIFY2(failure.message().contains(u"অ্যাপের সঙ্গে আসা কনটেন্টের ডেটাবেস পড়া যায়নি ("_qs + reason),
                    qPrintable(failure.message()));
            }
            QCOMPARE(filesIn(home.databasesDir()), QStringList());
            QCOMPARE(storedVersion(), 1);
            return;
        }
        Database *db = await(Repo::dbMain());
        QVERIFY(await(Repo::queryRowCount(db, u"posts"_qs)) > 0);
        if (reason.isEmpty()) {
            // Polled, because an update can still be running when dbMain returns.
            QTRY_COMPARE(storedVersion(), FileUtil::ASSET_DB_VERSION);
            QTRY_COMPARE(filesIn(home.databasesDir()), QStringList{u"ruvo.db"_qs});
            // The synced row must be carried over by an update and must not appear in a fresh
            // installation.
            const int synced = olderInstallation ? 1 : 0;
            QCOMPARE(await(Repo::queryRowCount(db, u"posts"_qs, u"WHERE ID = 99999"_qs)), synced);
            // Only a fresh file equals the asset byte for byte; an updated one also holds the row
            // carried over.
            if (!olderInstallation)
                QVERIFY(fileBytes(home.contentPath()) == fileBytes(fixture));
            return;
        }
        // The asset was refused, so the handle must still read the old content.
        QCOMPARE(await(Repo::queryRowCount(db, u"posts"_qs, u"WHERE ID = 99999"_qs)), 1);
        QTRY_COMPARE(StorageNotice::instance()->messages().size(), 1);
        QVERIFY2(StorageNotice::instance()->messages().first().contains(reason),
            qPrintable(StorageNotice::instance()->messages().first()));
        QCOMPARE(filesIn(home.databasesDir()), QStringList{u"ruvo.db"_qs});
        QCOMPARE(storedVersion(), 1);
    }

    void aMissingAssetSaysWhereItWasLookedFor()
    {
        TestHome home;
        // This folder is not created, and its path must appear in the message.
        const QString assets = home.path() + u"/nothing-here"_qs;
        FileUtil::setAssetDirForTesting(assets);
        try {
            await(Repo::dbMain());
            QFAIL("placed without an asset");
        } catch (const Failure &failure) {
            QVERIFY2(failure.message().contains(assets + u" ফোল্ডারে ruvo_v3.db নেই"_qs), qPrintable(failure.message()));
        }
        QCOMPARE(filesIn(home.databasesDir()), QStringList());
    }

    // A reader killed while it places the shipped database leaves no file or the whole one,
    // and the next start places it.
    void aKillDuringPlacementLeavesNothingHalfWritten()
    {
        const QByteArray whole = fileBytes(shipped);
        int kills = 0;
        const QString countPosts = u"SELECT COUNT(*) FROM posts"_qs;
        // The spread of delays lets the kill land at different stages of the placement, on faster
        // and slower machines.
        for (int delayMs : {0, 5, 10, 20, 30, 45, 60, 90}) {
            TestHome home;
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QStringLiteral(VELMORA_PLACE_PROBE), {});
            QVERIFY(child.waitForStarted());
            // qWait keeps the event loop running, so QProcess can notice a child that ended by
            // itself and state() is current.
            QTest::qWait(delayMs);
            int killed = 0;
            if (child.state() != QProcess::NotRunning) {
                child.kill(); // SIGKILL: nothing of the child runs after it
                QVERIFY(child.waitForFinished());
                // A child that finished just before the signal reports a normal exit and does not
                // count as killed.
                killed += child.exitStatus() == QProcess::CrashExit;
            }
            kills += killed;
            // A databases directory that was not created yet gives an empty list too. Any other
            // name, even a hidden one, fails the next check.
            const QStringList files = filesIn(home.databasesDir());
            QVERIFY2(files.isEmpty() || files == QStringList{u"ruvo.db"_qs}, qPrintable(files.join(u", ")));
            if (!files.isEmpty())
                QVERIFY(fileBytes(home.contentPath()) == whole);
            // A kill after the rename but before the version was stored makes the next start
            // update the file from the asset once more: the same content either way.
            FileUtil::setAssetDirForTesting({});
            QCOMPARE(await(FileUtil::getCurrentDBPath()), home.contentPath());
            QTRY_COMPARE(storedVersion(), FileUtil::ASSET_DB_VERSION);
            QTRY_COMPARE(filesIn(home.databasesDir()), QStringList{u"ruvo.db"_qs});
            // Rows are counted instead of comparing bytes, since a file that went through an
            // update need not be laid out like the asset.
            QCOMPARE(scalarOn(home.contentPath(), countPosts), scalarOn(shipped, countPosts));
        }
        QVERIFY(kills > 0); // at least one start was cut off
    }
};

QTEST_GUILESS_MAIN(TestContentAsset)
#include "tst_content_asset.moc"
