#include "base/failure.h"
#include "pref_values.h"
#include "small_disk.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QProcess>
#include <QtTest>
#include <memory>

namespace {
using namespace PrefValues;

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestUserPref : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsOnAFreshInstallation()
    {
        TestHome home;
        QCOMPARE(await(UserPref::theme()), u"SYSTEM"_qs); // Linux
        QCOMPARE(await(UserPref::appFont()), u"NotoSans"_qs);
        QCOMPARE(await(UserPref::contentFont()), u"NotoSans"_qs);
        QCOMPARE(await(UserPref::fontSize()), 18.0); // desktop
        QCOMPARE(await(UserPref::loadImage()), true);
        QCOMPARE(await(UserPref::isShuffleFirst()), true);
        QCOMPARE(await(UserPref::launchCount()), 0);
        QCOMPARE(await(UserPref::dbVersion()), 1);
        QCOMPARE(await(UserPref::updateStr()), std::nullopt);
        QVERIFY(!QFile::exists(home.prefsPath())); // reading writes nothing
    }

    void valuesSurviveARestartWithTheirTypes()
    {
        TestHome home;
        PrefStore *prefs = await(UserPref::prefs());
        await(prefs->setString(UserPref::THEME, u"DARK"_qs));
        await(prefs->setDouble(UserPref::FONT_SIZE, 20));
        await(prefs->setBool(UserPref::LOAD_IMAGE, false));
        await(prefs->setInt(UserPref::LAUNCH_COUNT, 9));
        await(prefs->setString(UserPref::UPDATE_STRING, u"{\"build\":22}"_qs));
        await(prefs->setString(UserPref::UPDATE_STRING, std::nullopt)); // an absent text removes the key

        UserPref::resetForTesting();
        QCOMPARE(await(UserPref::theme()), u"DARK"_qs);
        QCOMPARE(await(UserPref::fontSize()), 20.0);
        QCOMPARE(await(UserPref::loadImage()), false);
        QCOMPARE(await(UserPref::launchCount()), 9);
        QCOMPARE(await(UserPref::updateStr()), std::nullopt);
    }

    void aReadAfterAWriteSeesItAtOnce()
    {
        TestHome home;
        PrefStore *prefs = await(UserPref::prefs());
        auto pending = prefs->setString(UserPref::CONTENT_FONT, u"Galada"_qs); // not awaited yet
        QCOMPARE(prefs->getString(UserPref::CONTENT_FONT), u"Galada"_qs);
        await(std::move(pending));
    }

    void overlappingFirstCallsShareOneStore()
    {
        TestHome home;
        auto first = UserPref::prefs();
        auto second = UserPref::prefs();
        QCOMPARE(await(std::move(first)), await(std::move(second)));
    }

    // A value of another kind than the key's reads as the key's default, with one warning line;
    // it stays stored until the key is written. (The entries of every kind are in
    // tst_theme_provider, as the start reads them.)
    void aValueOfAnotherTypeReadsAsTheDefault()
    {
        TestHome home;
        PrefStore *prefs = await(UserPref::prefs());
        await(prefs->setString(UserPref::FONT_SIZE, u"big"_qs));
        LogCapture out;
        QCOMPARE(await(UserPref::fontSize()), 18.0);
        QCOMPARE(await(UserPref::fontSize()), 18.0);
        QCOMPARE(out.text().count(u"\"font_size\""_qs), 1);
        QVERIFY(out.text().contains(u"stored as text, read as double"_qs));
        QCOMPARE(prefs->getString(UserPref::FONT_SIZE), u"big"_qs);
    }

    void anUnreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addRow("not JSON") << QByteArray("{ this is not json");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("not an object") << QByteArray(R"([{"theme":"DARK"}])");
        QTest::addRow("values not an object") << QByteArray(R"({"values":["theme"]})");
    }
    void anUnreadableFileIsKeptAside()
    {
        QFETCH(QByteArray, contents);
        TestHome home;
        writeBytes(home.prefsPath(), contents);

        LogCapture out;
        QCOMPARE(await(UserPref::launchCount()), 0);
        QVERIFY(out.text().contains(u"Preferences file"));
        const QStringList aside
            = QDir(QFileInfo(home.prefsPath()).absolutePath()).entryList({u"preferences.json.unreadable-*"_qs});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileBytes(QFileInfo(home.prefsPath()).absolutePath() + u'/' + aside.first()), contents);

        // The store goes on working and saves into a fresh file.
        await((await(UserPref::prefs()))->setInt(UserPref::LAUNCH_COUNT, 1));
        UserPref::resetForTesting();
        QCOMPARE(await(UserPref::launchCount()), 1);
    }

    // A file cut short keeps every entry that is whole before the cut: in this run, and saved
    // back at its place for the next; the cut file is kept aside as it was.
    void aCutShortFileKeepsItsWholeEntries_data()
    {
        QTest::addColumn<QByteArray>("cutAt");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("kept");
        const QStringList all = stored().keys(); // the file's order too
        QTest::addRow("inside a name") << QByteArray("\"launch_count\"") << 4 << all.mid(0, 5);
        QTest::addRow("inside a text value") << QByteArray("\"Galada\"") << 3 << all.mid(0, 1);
        QTest::addRow("inside an escape")
            << QByteArray("\\\"build") << 1 << all.mid(0, all.indexOf(UserPref::UPDATE_STRING));
        QTest::addRow("between two entries") << QByteArray("\"is_shuffle_first\"") << 0 << all.mid(0, 4);
        QTest::addRow("every entry whole") << QByteArray("\"version\"") << 0 << all;
    }
    void aCutShortFileKeepsItsWholeEntries()
    {
        QFETCH(QByteArray, cutAt);
        QFETCH(int, offset);
        QFETCH(QStringList, kept);
        TestHome home;
        storeAll();
        const QByteArray whole = fileBytes(home.prefsPath());
        const qsizetype at = whole.indexOf(cutAt);
        QVERIFY(at > 0);
        const QByteArray cut = whole.left(at + offset);
        UserPref::resetForTesting();
        writeBytes(home.prefsPath(), cut);

        LogCapture out;
        const QVariantMap read = readAll();
        for (const QString &key : stored().keys())
            QCOMPARE(read.value(key), kept.contains(key) ? stored().value(key) : defaults().value(key));
        QVERIFY(out.text().contains(u"kept its %1 whole entries"_qs.arg(kept.size())));
        const QDir dir = QFileInfo(home.prefsPath()).absoluteDir();
        const QStringList aside = dir.entryList({u"preferences.json.unreadable-*"_qs});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileBytes(dir.filePath(aside.first())), cut);

        UserPref::resetForTesting();
        QCOMPARE(readAll(), read);
    }

    // A write that does not reach the disk fails and says why; the file stays byte for byte,
    // and the store's copy goes back to what the file holds.
    void aWriteThatMeetsAFullDiskFails_data()
    {
        QTest::addColumn<int>("pagesLeft");
        QTest::addColumn<QString>("why");
        QTest::addRow("room for the lock only") << 1 << u"No space left on device"_qs;
        QTest::addRow("no room for the lock") << 0 << u"Could not lock the preferences file"_qs;
    }
    void aWriteThatMeetsAFullDiskFails()
    {
        QFETCH(int, pagesLeft);
        QFETCH(QString, why);
        TestHome home;
        SmallDisk disk(home.path() + u"/config"_qs, 256 * 1024);
        SKIP_UNLESS_MOUNTED(disk);
        storeAll();
        PrefStore *prefs = await(UserPref::prefs());
        const QByteArray before = fileBytes(home.prefsPath());
        disk.fill(pagesLeft);

        try {
            await(prefs->setInt(UserPref::LAUNCH_COUNT, 8));
            QFAIL("a write to a full disk reported success");
        } catch (const Failure &failure) {
            QVERIFY2(failure.message().contains(why), qPrintable(failure.message()));
        }
        QVERIFY_THROWS_EXCEPTION(Failure, await(UserPref::countLaunch()));
        QCOMPARE(fileBytes(home.prefsPath()), before);
        QCOMPARE(prefs->getInt(UserPref::LAUNCH_COUNT), 7);
        UserPref::resetForTesting();
        QCOMPARE(readAll(), stored());
    }

    // Two stores on one file, as two windows of one profile have: counts made in turn by both
    // all count, and a key written by one survives the other's write of another key, which
    // also brings it into the other's copy.
    void twoStoresOnOneFileLoseNoWrite()
    {
        TestHome home;
        const std::unique_ptr<PrefStore> first(await(PrefStore::load(home.prefsPath())));
        const std::unique_ptr<PrefStore> second(await(PrefStore::load(home.prefsPath())));
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(await(first->increment(UserPref::LAUNCH_COUNT, 0)), 2 * i);
            QCOMPARE(await(second->increment(UserPref::LAUNCH_COUNT, 0)), 2 * i + 1);
        }
        await(first->setString(UserPref::THEME, u"DARK"_qs));
        await(second->setDouble(UserPref::FONT_SIZE, 22));
        QCOMPARE(second->getString(UserPref::THEME), u"DARK"_qs);
        QCOMPARE(second->getInt(UserPref::LAUNCH_COUNT), 20);

        QCOMPARE(await(UserPref::theme()), u"DARK"_qs);
        QCOMPARE(await(UserPref::fontSize()), 22.0);
        QCOMPARE(await(UserPref::launchCount()), 20);
    }

    // The same with two processes counting at the same time.
    void twoProcessesCountEveryLaunch()
    {
        TestHome home;
        constexpr int each = 40;
        QProcess first;
        QProcess second;
        for (QProcess *p : {&first, &second})
            p->start(QStringLiteral(VELMORA_PREF_COUNTER), {home.prefsPath(), QString::number(each)});
        for (QProcess *p : {&first, &second}) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(
                p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(await(UserPref::launchCount()), 2 * each);
    }
};

QTEST_GUILESS_MAIN(TestUserPref)
#include "tst_user_pref.moc"
