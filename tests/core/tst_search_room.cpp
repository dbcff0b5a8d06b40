#include "catalogue/methods.h"
#include "catalogue/search_build.h"
#include "catalogue/search_index.h"
#include "small_disk.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/storage_notice.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QtTest>

namespace {
constexpr qint64 MiB = 1024 * 1024;

qint64 freeBytes(const QString &dir)
{
    QStorageInfo info(dir);
    info.refresh();
    return info.bytesAvailable();
}

// A file that takes the disk's space down to about `left` bytes.
void leaveFree(const QString &dir, qint64 left)
{
    QFile filler(dir + u"/filler"_qs);
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(MiB, 'x');
    for (qint64 toWrite = freeBytes(dir) - left; toWrite > 0; toWrite -= block.size())
        QVERIFY(filler.write(block.constData(), std::min<qint64>(toWrite, block.size())) > 0);
    QVERIFY(filler.flush());
}

// What a build leaves beside the content database, if anything.
QStringList indexFiles(const QString &dir) { return QDir(dir).entryList({u"ruvo_search.db*"_qs}, QDir::Files); }

const QString noRoomText = u"ডিস্কে জায়গা কম, তাই সার্চের সূচি তৈরি হয়নি"_qs;

int noRoomNotices()
{
    const QStringList told = StorageNotice::instance()->messages();
    return int(std::count_if(told.cbegin(), told.cend(), [](const QString &m) { return m.startsWith(noRoomText); }));
}

// What a search finds, whether by the index or by scan.
qint64 found(const QString &term) { return await(Methods::search(term, 1)).archive.totalPosts; }
} // namespace

// The search index is derived data: it never takes the user's last free space.
class TestSearchRoom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        StorageNotice::instance()->resetForTesting();
        SearchBuild::setRoomNeededForTesting(-1);
    }
    void cleanup()
    {
        SearchBuild::setRoomNeededForTesting(-1);
        Repo::closeAll();
    }

    // Without room for the index and a margin no build starts: nothing is written, the user is
    // told once, and search answers by scan. Once there is room, the next preparation builds.
    void anIndexThatDoesNotFitIsNotMade()
    {
        TestHome home;
        const QString dir = home.databasesDir();
        SmallDisk disk(dir, 48 * MiB);
        SKIP_UNLESS_MOUNTED(disk);
        await(FileUtil::getCurrentDBPath());
        const qint64 expected = found(u"আমার"_qs);
        QVERIFY(expected > 0);
        leaveFree(dir, 2 * MiB);
        const qint64 before = freeBytes(dir);

        for (int start = 0; start < 2; ++start) {
            await(SearchIndex::prepare());
            QTRY_COMPARE(noRoomNotices(), 1); // told once in a run, however often it is tried
            QCOMPARE(indexFiles(dir), QStringList());
            QVERIFY2(freeBytes(dir) > before - 256 * 1024, qPrintable(QString::number(before - freeBytes(dir))));
            QVERIFY(!await(SearchIndex::find(u"আমার"_qs, {u"post"_qs}, 0, 9)));
            QCOMPARE(found(u"আমার"_qs), expected);
        }
        QVERIFY(StorageNotice::instance()->messages().first().contains(u"MB"_qs));

        QVERIFY(QFile::remove(dir + u"/filler"_qs));
        await(SearchIndex::prepare());
        QCOMPARE(indexFiles(dir), QStringList{u"ruvo_search.db"_qs});
        QVERIFY(await(SearchIndex::find(u"আমার"_qs, {u"post"_qs}, 0, 9)));
        QCOMPARE(found(u"আমার"_qs), expected);
        QCOMPARE(noRoomNotices(), 1);
    }

    // A build that meets a full disk all the same (the disk filled up meanwhile) leaves no
    // file and no journal behind, and the space it took is free again.
    void aBuildThatFailsLeavesNothing()
    {
        TestHome home;
        const QString dir = home.databasesDir();
        SmallDisk disk(dir, 48 * MiB);
        SKIP_UNLESS_MOUNTED(disk);
        await(FileUtil::getCurrentDBPath());
        const qint64 expected = found(u"আমার"_qs);
        leaveFree(dir, 64 * 1024); // the index of the test content takes about 0.3 MB
        const qint64 before = freeBytes(dir);
        SearchBuild::setRoomNeededForTesting(0); // the check lets the build start

        await(SearchIndex::prepare());
        QCOMPARE(indexFiles(dir), QStringList());
        QVERIFY2(freeBytes(dir) > before - 256 * 1024, qPrintable(QString::number(before - freeBytes(dir))));
        QTRY_COMPARE(noRoomNotices(), 1);
        QCOMPARE(found(u"আমার"_qs), expected);
    }
};

QTEST_GUILESS_MAIN(TestSearchRoom)
#include "tst_search_room.moc"
