/*
 * Runs Methods::upgradeDatabase on copies of one fixture database and checks what reaches the new
 * file, which notices and log lines come out, and how failures are told. Planted rows have IDs
 * from 90000 up, so a count over that range in the new file shows what was carried. A file that
 * cannot be read gives false, while a statement that fails midway throws Failure.
 */
#include "base/failure.h"
#include "base/toast.h"
#include "catalogue/methods.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const QString fixture = QStringLiteral(VELMORA_FIXTURE_DB);

// An old content file holding `posts`, `users` and `postmeta` rows that the shipped one lacks.
void makeOld(const QString &path, int posts, int users, int meta, bool withMetaTable = true)
{
    copyFile(fixture, path);
    // IDs run upward from 90000: `posts` = 3 plants 90000, 90001 and 90002.
    for (int i = 0; i < posts; ++i)
        execOn(path,
            u"INSERT INTO posts (ID, post_title, post_type, post_author) VALUES (%1, 'old %1', 'post', 1)"_qs.arg(
                90000 + i));
    for (int i = 0; i < users; ++i)
        execOn(path, u"INSERT INTO users (ID, display_name, user_nicename) VALUES (%1, 'w', 'w%1')"_qs.arg(90000 + i));
    for (int i = 0; i < meta; ++i)
        execOn(path, u"INSERT INTO postmeta (post_ID, meta_stringyfied) VALUES (%1, 'x=1')"_qs.arg(90000 + i));
    // Dropped last, because the postmeta inserts above need the table.
    if (!withMetaTable)
        execOn(path, u"DROP TABLE postmeta"_qs);
}

qint64 count(const QString &path, const QString &where)
{
    // `where` goes in as it stands after FROM, so it starts with the table: "posts WHERE ID >=
    // 90000".
    return scalarOn(path, u"SELECT COUNT(*) FROM "_qs + where).toLongLong();
}
} // namespace

class TestUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noticesAndLogLinesFollowTheRows()
    {
        TestHome home;
        const QString oldPath = home.path() + u"/old.db"_qs;
        const QString newPath = home.path() + u"/new.db"_qs;
        // An old file of exactly 250 rows over the three tables, none of them in the new one.
        copyFile(fixture, newPath);
        copyFile(fixture, oldPath);
        // Emptied first, so that the planted rows are the whole total: 150 + 60 + 40 = 250.
        for (const QString &table : {u"posts"_qs, u"users"_qs, u"postmeta"_qs})
            execOn(oldPath, u"DELETE FROM "_qs + table);
        for (int i = 0; i < 150; ++i)
            execOn(oldPath,
                u"INSERT INTO posts (ID, post_title, post_type, post_author) VALUES (%1, 't', 'post', 1)"_qs.arg(
                    90000 + i));
        for (int i = 0; i < 60; ++i)
            execOn(oldPath,
                u"INSERT INTO users (ID, display_name, user_nicename) VALUES (%1, 'w', 'w')"_qs.arg(90000 + i));
        for (int i = 0; i < 40; ++i)
            execOn(oldPath, u"INSERT INTO postmeta (post_ID, meta_stringyfied) VALUES (%1, 'x=1')"_qs.arg(90000 + i));

        // The spy and the log capture have to exist before the call, or they would miss its first
        // notices and lines.
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        LogCapture out(LogCapture::Lines::WithDebug);
        QVERIFY(await(Methods::upgradeDatabase(oldPath, newPath)));
        QTRY_COMPARE(toasts.size(), 4);
        const QStringList expected{u"Upgrading database!"_qs, u"Upgrading database!"_qs, u"Upgrading database!"_qs,
            u"Database upgrade completed!"_qs};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(toasts.at(i).at(0).toString(), expected.at(i));
        const QString log = out.text();
        // The line break pins the whole number, so that "1000" could not pass for "100". With 250
        // rows the count passes 100 and 200 and ends short of 300.
        QVERIFY(log.contains(u"databaseUpgrade, completed: 100\n"_qs));
        QVERIFY(log.contains(u"databaseUpgrade, completed: 200\n"_qs));
        QVERIFY(!log.contains(u"databaseUpgrade, completed: 300"_qs));
        QCOMPARE(count(newPath, u"posts WHERE ID >= 90000"_qs), 150);
        QCOMPARE(count(newPath, u"users WHERE ID >= 90000"_qs), 60);
        QCOMPARE(count(newPath, u"postmeta WHERE post_ID >= 90000"_qs), 40);
    }

    void anUnreadableFileChangesNothing_data()
    {
        QTest::addColumn<bool>("newIsBad");
        QTest::addRow("new file unreadable") << true;
        QTest::addRow("old file unreadable") << false;
    }
    void anUnreadableFileChangesNothing()
    {
        QFETCH(bool, newIsBad);
        TestHome home;
        const QString oldPath = home.path() + u"/old.db"_qs;
        const QString newPath = home.path() + u"/new.db"_qs;
        // Three posts that the new file lacks, so an upgrade that went ahead would show in its
        // bytes.
        makeOld(oldPath, 3, 0, 0);
        copyFile(fixture, newPath);
        QFile bad(newIsBad ? newPath : oldPath);
        QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Filled with text rather than left empty, since SQLite takes an empty file for a valid
        // empty database.
        bad.write(QByteArray(4096, 'x'));
        // Closing writes out the buffered bytes before the snapshots below are read.
        bad.close();
        const QByteArray oldBefore = fileBytes(oldPath);
        const QByteArray newBefore = fileBytes(newPath);

        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        QVERIFY(!await(Methods::upgradeDatabase(oldPath, newPath)));
        QCOMPARE(fileBytes(oldPath), oldBefore);
        QCOMPARE(fileBytes(newPath), newBefore);
        // Gives a late toast time to arrive; a QTRY_COMPARE against 0 would pass at once.
        QTest::qWait(50);
        QCOMPARE(toasts.size(), 0);
    }

    void aFailingStatementKeepsWhatWasCarried()
    {
        TestHome home;
        const QString oldPath = home.path() + u"/old.db"_qs;
        const QString newPath = home.path() + u"/new.db"_qs;
        copyFile(fixture, newPath);
        // Without postmeta in the old file, the upgrade fails on that table.
        makeOld(oldPath, 5, 2, 0, /*withMetaTable*/ false);
        QVERIFY_THROWS_EXCEPTION(Failure, await(Methods::upgradeDatabase(oldPath, newPath)));
        // Rows carried before the failure stay in the new file; they are not rolled back.
        QCOMPARE(count(newPath, u"posts WHERE ID >= 90000"_qs), 5);
        QCOMPARE(count(newPath, u"users WHERE ID >= 90000"_qs), 2);
    }
};

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
