#include "base/failure.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QtTest>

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

    void aValueOfAnotherTypeIsAFailure()
    {
        TestHome home;
        PrefStore *prefs = await(UserPref::prefs());
        await(prefs->setString(UserPref::FONT_SIZE, u"big"_qs));
        QVERIFY_THROWS_EXCEPTION(Failure, await(UserPref::fontSize()));
    }

    void anUnreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addRow("not JSON") << QByteArray("{ this is not json");
        QTest::addRow("wrong shape") << QByteArray(R"({"values":{"theme":{"type":"text","value":3}}})");
        QTest::addRow("unknown type") << QByteArray(R"({"values":{"theme":{"type":"colour","value":"x"}}})");
    }
    void anUnreadableFileIsKeptAside()
    {
        QFETCH(QByteArray, contents);
        TestHome home;
        QDir().mkpath(QFileInfo(home.prefsPath()).absolutePath());
        QFile f(home.prefsPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();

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
};

QTEST_GUILESS_MAIN(TestUserPref)
#include "tst_user_pref.moc"
