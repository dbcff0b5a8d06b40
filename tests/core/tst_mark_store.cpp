/*
 * Tests that MarkStore keeps marks in marks.db through restarts, clears, merges, a damaged file, a
 * killed process and a full disk. The store and StorageNotice are single instances shared by the
 * whole process, so a test that uses the store first calls fresh(), after building its TestHome.
 * It then changes marks, and restarted() drops what is in memory and loads the file again, which
 * shows what was really written. Writes end later than the calls that cause them, so settle() has
 * to be awaited before the file is judged.
 */
#include "catalogue/methods.h"
#include "small_disk.h"
#include "storage/file_util.h"
#include "storage/mark_store.h"
#include "storage/reading_log.h"
#include "storage/repo.h"
#include "storage/storage_notice.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The end follows from the quote's length, so range and quote agree. Title and context are filled
// in as well, to be compared after a reload.
Mark passage(qint64 postId, qint64 start, const QString &quote, const QString &note = {})
{
    Mark mark;
    mark.postId = postId;
    mark.postTitle = u"লেখা %1"_s.arg(postId);
    mark.start = start;
    mark.end = start + quote.size();
    mark.quote = quote;
    mark.before = u"আগে"_s;
    mark.after = u"পরে"_s;
    mark.note = note;
    return mark;
}

// Reads the file again, as the next start does.
MarkStore *restarted()
{
    MarkStore *store = MarkStore::instance();
    // Waits for pending writes before the connections close; without it the reload could miss the
    // latest changes.
    await(store->settle());
    Repo::closeAll();
    // Empties the memory, so that what is checked afterwards can only come from the file. The
    // notices are left alone, which lets a test see whether a restart adds another.
    store->resetForTesting();
    await(store->load());
    return store;
}

MarkStore *fresh()
{
    MarkStore *store = MarkStore::instance();
    store->resetForTesting();
    // Some tests count messages, so those of an earlier test must not remain.
    StorageNotice::instance()->resetForTesting();
    await(store->load());
    return store;
}

QString marksPath() { return await(FileUtil::dirDatabases()) + u"/marks.db"_s; }
} // namespace

class TestMarkStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Everything a mark holds comes back after a restart, Bengali texts code point for code
    // point (a letter with a nukta stays two characters); changes and removals too.
    void marksSurviveARestart()
    {
        TestHome home;
        MarkStore *store = fresh();
        const QString nukta = u"\u09AF\u09BC\u09BE \"উদ্ধৃতি\" \u09DF"_s;
        Mark first = passage(11, 40, nukta, u"প্রথম নোট\nদ্বিতীয় লাইন"_s);
        first.block = 3;
        first.colour = MarkColour::Colour::Blue;
        const qint64 a = store->add(first);
        const qint64 b = store->add(passage(11, 5, u"আরও একটি"_s));
        const qint64 c = store->add(passage(12, 0, u"মুছে যাবে"_s));
        // Ids rise strictly, even for marks added one right after another.
        QVERIFY(a < b && b < c);
        QVERIFY(store->setColour(b, MarkColour::Colour::Pink));
        QVERIFY(store->setNote(b, u"পরে লেখা"_s));
        store->remove(c);
        // Changing a mark that was removed is refused and does not bring it back.
        QVERIFY(!store->setNote(c, u"নেই"_s));

        store = restarted();
        QCOMPARE(store->count(), 2);
        const Mark back = store->mark(a);
        QCOMPARE(back.quote, nukta);
        QCOMPARE(back.note, u"প্রথম নোট\nদ্বিতীয় লাইন"_s);
        QCOMPARE(back.colour, MarkColour::Colour::Blue);
        QCOMPARE(back.block, 3);
        QCOMPARE(back.start, 40);
        // The quote has 15 characters, counted in UTF-16 units, so the mark ends at 55.
        QCOMPARE(back.end, 40 + nukta.size());
        QCOMPARE(back.before, u"আগে"_s);
        QCOMPARE(back.postTitle, u"লেখা 11"_s);
        // A mark's id is also the time of its creation.
        QCOMPARE(back.created, a);
        QCOMPARE(store->mark(b).colour, MarkColour::Colour::Pink);
        QVERIFY(store->mark(b).changed > store->mark(b).created);
        QVERIFY(!store->mark(c).valid());
        // In text order, whatever the order they were made in.
        const QList<Mark> ofItem = store->marksOf(11);
        QCOMPARE(ofItem.size(), 2);
        // The mark at offset 5 comes before the one at 40, though it was added later.
        QCOMPARE(ofItem.at(0).id, b);
        QCOMPARE(store->countOf(11), 2);
        QCOMPARE(store->countOf(12), 0);
        QCOMPARE(scalarOn(marksPath(), u"SELECT colour FROM marks WHERE id = %1"_s.arg(a)).toString(), u"blue"_s);
        QCOMPARE(scalarOn(marksPath(), u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
    }

    // Clearing takes every mark, on disk too; marks made after the clear stay.
    void clearTakesEverything()
    {
        TestHome home;
        MarkStore *store = fresh();
        store->add(passage(1, 0, u"এক"_s));
        store->add(passage(2, 0, u"দুই"_s));
        // No wait separates the clear from the add below, so the clear's write must not take the
        // newer mark with it.
        store->clear();
        QCOMPARE(store->count(), 0);
        const qint64 after = store->add(passage(3, 0, u"তিন"_s));
        store = restarted();
        QCOMPARE(store->count(), 1);
        QVERIFY(store->mark(after).valid());
    }

    // A synchronisation that deletes an item leaves its marks.
    void syncedDeleteKeepsTheMarks()
    {
        TestHome home;
        MarkStore *store = fresh();
        const QList<qint64> posts = fixturePosts(3);
        for (qint64 post : posts)
            store->add(passage(post, 0, u"উদ্ধৃতি"_s));
        await(Methods::deleteNonExistingIds(QString::number(posts.first())));
        await(ReadingLog::instance()->settle()); // it forgets the deleted items meanwhile
        store = restarted();
        // Marks do not depend on their item being in the catalogue: three were made and three
        // remain.
        QCOMPARE(store->count(), 3);
        QCOMPARE(store->countOf(posts.last()), 1);
    }

    // An import merges without doubles: same item, same quote, same offsets.
    void mergeAddsOnlyNewPassages()
    {
        TestHome home;
        MarkStore *store = fresh();
        store->add(passage(5, 10, u"আছে"_s));
        // Differs from the stored mark only in its note, which is not part of the comparison, so
        // it counts as a double.
        Mark twin = passage(5, 10, u"আছে"_s, u"অন্য নোট"_s);
        Mark elsewhere = passage(5, 20, u"আছে"_s);
        Mark otherItem = passage(6, 10, u"আছে"_s);
        otherItem.created = 1000;
        // Four marks are given and two added: the first equals a stored mark, and the last repeats
        // the one before it within the same list.
        QCOMPARE(store->merge({twin, elsewhere, otherItem, otherItem}), 2);
        QCOMPARE(store->count(), 3);
        store = restarted();
        QCOMPARE(store->count(), 3);
        // A merged mark keeps the creation time it came with.
        QCOMPARE(store->marksOf(6).first().created, 1000);
    }

    void damagedFileIsSetAside()
    {
        TestHome home;
        const QString dir = await(FileUtil::dirDatabases());
        {
            // Written before the store first loads. The braces close the file, so all its bytes
            // are on disk by then.
            QFile file(dir + u"/marks.db"_s);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, 'x'));
        }
        LogCapture capture;
        MarkStore *store = fresh();
        QCOMPARE(store->count(), 0);
        const QStringList messages = StorageNotice::instance()->messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(u"হাইলাইট ও নোটের ফাইলটি নষ্ট"_s), qPrintable(messages.first()));
        const QStringList aside = QDir(dir).entryList({u"marks.db.damaged-*"_s});
        QCOMPARE(aside.size(), 1);
        // The damaged file is renamed with its content untouched, and a new one takes its place.
        QCOMPARE(fileBytes(dir + u'/' + aside.first()), QByteArray(8192, 'x'));
        const qint64 id = store->add(passage(1, 0, u"নতুন ফাইলে"_s));
        store = restarted();
        QVERIFY(store->mark(id).valid());
        // Still the one message from the first load: the new file is sound, so the restart reports
        // nothing.
        QCOMPARE(StorageNotice::instance()->messages().size(), 1);
    }

    // Each mark is on disk once its write ends: a process killed right after loses none of
    // the marks it reported, and the file stays whole.
    void killedWriterLosesNothing()
    {
        TestHome home;
        const QString path = marksPath();
        for (int round = 0; round < 3; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(VELMORA_MARK_WRITER), {});
            QByteArray printed;
            // The rounds wait for at least 5, 12 and 19 reported marks. All use the same file, so
            // later rounds also open one that a killed process left behind.
            while (printed.count('\n') < 5 + 7 * round) {
                QVERIFY(writer.waitForReadyRead(60000));
                printed += writer.readAllStandardOutput();
            }
            writer.kill(); // SIGKILL: no close
            QVERIFY(writer.waitForFinished(10000));
            // Marks reported just before the kill may still be in the pipe, and they count as
            // reported.
            printed += writer.readAllStandardOutput();
            QStringList ids = QString::fromLatin1(printed).split(u'\n');
            // The part after the last line break is either empty or an id cut short: "7\\n9\\n1"
            // gives 7, 9 and 1, and the 1 cannot be relied on.
            ids.removeLast(); // the line being printed, if any
            QCOMPARE(scalarOn(path, u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
            const QString query = u"SELECT COUNT(*) FROM marks WHERE id IN (%1)"_s.arg(ids.join(u','));
            // The counts are equal only if every reported id has its row.
            QCOMPARE(scalarOn(path, query).toInt(), ids.size());
        }
    }

    // A full disk keeps the marks in memory and says so once; they are written when there is
    // room again, by the retry alone or with the next change.
    void aFullDiskKeepsTheMarksUntilTheyCanBeWritten()
    {
        TestHome home;
        SmallDisk disk(home.databasesDir(), 4 * 1024 * 1024);
        SKIP_UNLESS_MOUNTED(disk);
        MarkStore *store = fresh();
        const qint64 before = store->add(passage(1, 0, u"আগে লেখা"_s));
        // This mark has to be on disk before the space runs out.
        await(store->settle());
        disk.fill(0);

        LogCapture capture;
        // Large enough to need new space; a short note might fit into pages the file already has.
        const QString longNote(100000, u'ক'); // 300 KB a note, in UTF-8
        const qint64 first = store->add(passage(1, 10, u"জায়গা নেই"_s, longNote));
        await(store->settle());
        QVERIFY(store->unsaved());
        const qint64 second = store->add(passage(2, 0, u"এখনও নেই"_s, longNote));
        await(store->settle());
        // Two writes have failed by now, but there is one message and one line in the log.
        QCOMPARE(StorageNotice::instance()->messages(), QStringList{MarkStore::unsavedNotice});
        QCOMPARE(capture.text().count(u"saving the highlights and notes"_s), 1);
        QCOMPARE(store->count(), 3);

        for (const QString &filler : QDir(home.databasesDir()).entryList({u"filler-*"_s}))
            QFile::remove(home.databasesDir() + u'/' + filler);
        // Nothing is added after the space is freed, so only the store's own retry can write the
        // marks. Three delays leave room for a slow attempt.
        QTRY_VERIFY_WITH_TIMEOUT(!store->unsaved(), MarkStore::retryDelayMs * 3);
        store = restarted();
        QCOMPARE(store->count(), 3);
        QCOMPARE(store->mark(first).note, longNote);
        QVERIFY(store->mark(second).valid());
        QVERIFY(store->mark(before).valid());
        // The file must be closed while the small disk still exists, since locals are destroyed
        // only after this.
        await(store->settle());
        Repo::closeAll();
    }
};

QTEST_MAIN(TestMarkStore)
#include "tst_mark_store.moc"
