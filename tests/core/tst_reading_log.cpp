#include "catalogue/methods.h"
#include "components/read_mark.h"
#include "read_only_file.h"
#include "small_disk.h"
#include "storage/file_util.h"
#include "storage/reading_log.h"
#include "storage/repo.h"
#include "storage/storage_notice.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {
QList<qint64> historyIds(const ReadingLog &log)
{
    QList<qint64> ids;
    for (const ReadingRecord &record : log.history())
        ids.append(record.postId);
    return ids;
}

// Reads the file again, as the next start does.
void restart(ReadingLog *log)
{
    // The order matters: settle() writes the places still waiting in memory, closing makes the
    // next access open the file anew, and the reset drops what memory holds. Without the first
    // step a recent place would be lost; without the reset, load() would prove nothing about the
    // file.
    await(log->settle());
    Repo::closeAll();
    log->resetForTesting();
    await(log->load());
}
} // namespace

class TestReadingLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placesAndMarksSurviveARestart()
    {
        TestHome home;
        ReadingLog *log = ReadingLog::instance();
        await(log->load());
        log->opened(11);
        // The arguments are the block, the share within that block and the share of the whole
        // body, so 0.4 is what percent() later reports as 40.
        log->notePlace(11, 7, 0.25, 0.4);
        log->opened(12);
        log->notePlace(12, 30, 0.5, 0.9);
        // Finishing overrides the place: the item was at 0.9 but counts as 100 percent from here
        // on.
        log->noteFinished(12);
        log->opened(13);
        restart(log);

        const ReadingRecord first = log->recordOf(11);
        QVERIFY(first.valid());
        QCOMPARE(first.block, 7);
        QCOMPARE(first.blockShare, 0.25);
        QCOMPARE(first.percent(), 40);
        QVERIFY(first.hasPlace());
        QCOMPARE(log->markOf(11), ReadingLog::Mark::Started);
        QCOMPARE(log->markOf(12), ReadingLog::Mark::Finished);
        QCOMPARE(log->recordOf(12).percent(), 100);
        QCOMPARE(log->markOf(14), ReadingLog::Mark::Unread);
        QVERIFY(!log->recordOf(13).hasPlace());
        QCOMPARE(historyIds(*log), (QList<qint64>{13, 12, 11}));
        // Item 13 was opened last and is not finished. Having no place yet does not exclude it.
        QCOMPARE(log->lastUnfinishedId(), 13);
    }

    // A place waits in memory while scrolling goes on, and is written within the delay; a
    // place never moves the share of the body seen backwards.
    void placesAreWrittenTogether()
    {
        TestHome home;
        ReadingLog *log = ReadingLog::instance();
        await(log->load());
        log->opened(21);
        // Puts the row for item 21 into the file with block 0, so the check after the scrolling
        // can tell an unwritten place from a missing row.
        await(log->settle());
        const QString file = home.databasesDir() + u"/reading.db"_s;
        for (int block = 1; block <= 50; ++block)
            log->notePlace(21, block, 0.1, block / 100.0);
        // The place itself follows the reader back to block 3, while the progress stays at the 50
        // / 100 = 0.5 reached before.
        log->notePlace(21, 3, 0, 0.03); // scrolled back up
        QTest::qWait(100);
        // Still the old block: 51 places noted in a row have caused no write within the first 100
        // ms.
        QCOMPARE(scalarOn(file, u"SELECT block FROM reading WHERE post_id = 21"_s).toInt(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(
            scalarOn(file, u"SELECT block FROM reading WHERE post_id = 21"_s).toInt(), 3, ReadingLog::flushDelayMs * 3);
        QCOMPARE(scalarOn(file, u"SELECT progress FROM reading WHERE post_id = 21"_s).toDouble(), 0.5);
    }

    // A stored "all seen" without the end reached (what earlier builds stored for items barely
    // opened) gives way to the place measured on the next reading, after a restart too; a
    // finished item keeps its figure, and a place that could not be measured changes nothing.
    void contradictoryProgressIsReplaced_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<double>("measured");
        QTest::addColumn<double>("kept");
        QTest::addRow("all seen, not finished: replaced") << 1.0 << false << 0.163 << 0.163;
        QTest::addRow("all seen, not finished, measured at the top") << 1.0 << false << 0.0 << 0.0;
        QTest::addRow("finished: kept") << 1.0 << true << 0.163 << 1.0;
        QTest::addRow("part seen: the most seen kept") << 0.4 << false << 0.163 << 0.4;
        QTest::addRow("not measured: kept") << 1.0 << false << -1.0 << 1.0;
    }

    void contradictoryProgressIsReplaced()
    {
        QFETCH(double, stored);
        QFETCH(bool, finished);
        QFETCH(double, measured);
        QFETCH(double, kept);
        TestHome home;
        ReadingLog *log = ReadingLog::instance();
        await(log->load());
        log->opened(51);
        log->notePlace(51, 23, 0.1, stored);
        if (finished)
            log->noteFinished(51);
        restart(log);
        QCOMPARE(log->recordOf(51).progress, stored);
        log->opened(51);
        log->notePlace(51, 23, 0.1, measured);
        QCOMPARE(log->recordOf(51).progress, kept);
        restart(log);
        QCOMPARE(log->recordOf(51).progress, kept);
        QCOMPARE(log->recordOf(51).block, 23);
    }

    void historyOrderRemoveAndClear()
    {
        TestHome home;
        ReadingLog *log = ReadingLog::instance();
        await(log->load());
        // With equal times the order cannot come from the clock, so the log has to keep the order
        // of opening by other means, in the file as well.
        log->setClockForTesting([] { return qint64(1000); }); // one millisecond for all
        for (qint64 id : {31, 32, 33})
            log->opened(id);
        log->opened(31); // opened again: first again
        QCOMPARE(historyIds(*log), (QList<qint64>{31, 33, 32}));
        QCOMPARE(log->recordOf(31).firstOpened, 1000);

        // Attached after the items were opened, so it counts the removal alone.
        QSignalSpy changed(log, &ReadingLog::historyChanged);
        log->remove(33);
        QCOMPARE(changed.count(), 1);
        restart(log);
        QCOMPARE(historyIds(*log), (QList<qint64>{31, 32}));

        log->clear();
        QCOMPARE(log->count(), 0);
        restart(log);
        QCOMPARE(log->count(), 0);
        QCOMPARE(log->lastUnfinishedId(), 0);
    }

    // A read mark follows the log while it is on screen.
    void readMarkFollowsTheLog()
    {
        TestHome home;
        ReadingLog *log = ReadingLog::instance();
        await(log->load());
        ReadMark mark;
        mark.setPostId(41);
        QSignalSpy changed(&mark, &ReadMark::changed);
        QCOMPARE(mark.mark(), ReadingLog::Mark::Unread);
        QCOMPARE(mark.label(), QString());
        log->opened(41);
        log->notePlace(41, 2, 0, 0.42);
        QCOMPARE(mark.mark(), ReadingLog::Mark::Started);
        QCOMPARE(mark.label(), u"৪২% পড়া হয়েছে"_s);
        log->noteFinished(41);
        QCOMPARE(mark.mark(), ReadingLog::Mark::Finished);
        QCOMPARE(mark.label(), u"পড়া হয়েছে"_s);
        log->clear();
        QCOMPARE(mark.mark(), ReadingLog::Mark::Unread);
        QCOMPARE(changed.count(), 4);
    }

    // What a synchronisation deletes leaves the history, in memory and in the file.
    void syncedDeleteLeavesTheHistory()
    {
        TestHome home;
        ReadingLog *log = ReadingLog::instance();
        await(log->load());
        const QString db = await(FileUtil::getCurrentDBPath());
        const QList<qint64> posts = fixturePosts(7);
        const qint64 gone = posts.at(5);
        log->opened(gone);
        log->opened(posts.at(6));
        // Builds the list of IDs to keep, each in single quotes, as in '1', '2'. Within an SQL
        // literal a doubled quote is one quote, so '''' is a single quote character.
        const QString kept
            = scalarOn(db, u"SELECT group_concat('''' || ID || '''', ', ') FROM posts WHERE ID != %1"_s.arg(gone))
                  .toString();
        await(Methods::deleteNonExistingIds(kept));
        QVERIFY(!log->recordOf(gone).valid());
        QCOMPARE(log->markOf(posts.at(6)), ReadingLog::Mark::Started);
        restart(log);
        QCOMPARE(historyIds(*log), QList<qint64>{posts.at(6)});
    }

    void damagedFileIsSetAsideOnce()
    {
        TestHome home;
        const QString dir = await(FileUtil::dirDatabases());
        const QString path = dir + u"/reading.db"_s;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, 'x'));
        }
        StorageNotice::instance()->resetForTesting();
        LogCapture capture;
        ReadingLog *log = ReadingLog::instance();
        await(log->load());
        QCOMPARE(log->count(), 0);
        const QStringList messages = StorageNotice::instance()->messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(u"পড়ার ইতিহাসের ফাইলটি নষ্ট হয়ে গিয়েছিল। সেটি "_s),
            qPrintable(messages.first()));
        const QStringList aside = QDir(dir).entryList({u"reading.db.damaged-*"_s});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileBytes(dir + u'/' + aside.first()), QByteArray(8192, 'x'));
        QVERIFY(capture.text().contains(u"file is not a database"_s));
        // The new file works.
        log->opened(51);
        restart(log);
        QCOMPARE(historyIds(*log), QList<qint64>{51});
        QCOMPARE(StorageNotice::instance()->messages().size(), 1);
    }

    // A write that does not reach the disk is told once, in the notice's own words with the
    // reason and the folder; what was read stays in memory and is written once there is room.
    void aFailedWriteIsToldOnceAndKept_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addRow("full disk") << false;
        QTest::addRow("read-only file") << true;
    }
    void aFailedWriteIsToldOnceAndKept()
    {
        QFETCH(bool, readOnly);
        TestHome home;
        SmallDisk disk(home.databasesDir(), 512 * 1024);
        SKIP_UNLESS_MOUNTED(disk);
        StorageNotice::instance()->resetForTesting();
        ReadingLog *log = ReadingLog::instance();
        await(log->load()); // the file and its table exist
        log->opened(21);
        await(log->settle());
        std::unique_ptr<ReadOnlyFile> readOnlyFile;
        if (readOnly) {
            Repo::closeAll(); // opened again, read-only
            readOnlyFile = std::make_unique<ReadOnlyFile>(home.databasesDir() + u"/reading.db"_s);
            if (!readOnlyFile->error().isEmpty())
                QSKIP(qPrintable(u"no read-only file: "_s + readOnlyFile->error()));
        } else {
            disk.fill(0);
        }
        LogCapture capture;
        log->opened(22);
        log->notePlace(22, 4, 0.5, 0.3);
        log->flush();
        log->noteFinished(21);
        log->opened(23);
        await(log->settle());
        QTRY_COMPARE(StorageNotice::instance()->messages().size(), 1);
        const QString told = StorageNotice::instance()->messages().first();
        QVERIFY2(told.startsWith(u"পড়ার ইতিহাস সংরক্ষণ করা যায়নি ("_s), qPrintable(told));
        QVERIFY2(told.contains(home.databasesDir()), qPrintable(told));
        QCOMPARE(log->recordOf(22).block, 4);
        QCOMPARE(log->markOf(21), ReadingLog::Mark::Finished);
        QCOMPARE(historyIds(*log), (QList<qint64>{23, 22, 21}));

        // Room again: the next write stores what waited, and nothing more is told.
        if (readOnly) {
            Repo::closeAll(); // its connection was opened read-only
            readOnlyFile->undo();
        } else {
            disk.makeRoom();
        }
        log->notePlace(23, 1, 0, 0.1);
        restart(log);
        QCOMPARE(historyIds(*log), (QList<qint64>{23, 22, 21}));
        QCOMPARE(log->recordOf(22).block, 4);
        QCOMPARE(log->markOf(21), ReadingLog::Mark::Finished);
        QCOMPARE(StorageNotice::instance()->messages().size(), 1);
    }

    // A desktop's logout (SIGTERM) or a closed terminal (SIGHUP) ends the reader as closing its
    // window does: the place still waiting for its flush is written.
    void aTerminationSignalWritesTheLastPlace_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addRow("SIGTERM") << int(SIGTERM);
        QTest::addRow("SIGHUP") << int(SIGHUP);
    }
    void aTerminationSignalWritesTheLastPlace()
    {
        QFETCH(int, signal);
        TestHome home;
        static_cast<void>(await(FileUtil::dirDatabases()));
        QProcess noter;
        noter.start(QStringLiteral(VELMORA_PLACE_NOTER), {});
        QVERIFY(noter.waitForReadyRead(30'000));
        QCOMPARE(noter.readAllStandardOutput().trimmed(), QByteArray("noted"));
        QCOMPARE(::kill(pid_t(noter.processId()), signal), 0);
        QVERIFY(noter.waitForFinished(10'000));
        QCOMPARE(noter.exitStatus(), QProcess::NormalExit);
        QCOMPARE(noter.exitCode(), 0);
        ReadingLog *log = ReadingLog::instance();
        log->resetForTesting();
        Repo::closeAll();
        await(log->load());
        QCOMPARE(log->recordOf(31).block, 17);
    }

    // A process killed while it writes leaves a file that opens, whole, with what it committed.
    void killedWriterLeavesAReadableFile()
    {
        TestHome home;
        const QString path = await(FileUtil::dirDatabases()) + u"/reading.db"_s;
        for (int round = 0; round < 3; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(VELMORA_READING_WRITER), {});
            QVERIFY(writer.waitForReadyRead(60000));
            // Waits 50, 87 and 124 ms in the three rounds, so the kill meets the writer at
            // different points of its work.
            QTest::qWait(50 + 37 * round);
            writer.kill(); // SIGKILL: no flush, no close
            QVERIFY(writer.waitForFinished(10000));
            QCOMPARE(scalarOn(path, u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
            ReadingLog *log = ReadingLog::instance();
            // Memory is emptied and the file closed before loading, so the count below can come
            // from nothing but the killed writer's commits.
            log->resetForTesting();
            Repo::closeAll();
            await(log->load());
            QVERIFY(log->count() > 0);
            // Leaves no pending write and no open connection behind when the next round starts a
            // writer on the same file.
            await(log->settle());
            Repo::closeAll();
            log->resetForTesting();
        }
    }
};

QTEST_MAIN(TestReadingLog)
#include "tst_reading_log.moc"
