#include "api_server_process.h"
#include "base/failure.h"
#include "base/toast.h"
#include "shell/util.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/user_pref.h"
#include "sync/http.h"
#include "sync/net.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QTemporaryDir s_fixtures;

QString localAsset() { return s_fixtures.filePath(u"ruvo_v3.db"_qs); }

QStringList toastTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const auto &call : spy)
        texts.append(call.at(0).toString());
    return texts;
}

qint64 count(const QString &db, const QString &sql) { return scalarOn(db, sql).toLongLong(); }

// One synchronisation scene: a placed local content database, a site database derived from
// it, a bookmark that must survive, and the API server in front of the site.
class Scene {
public:
    explicit Scene(const std::function<void(const QString &site)> &changeSite = {}, const QStringList &serverArgs = {})
    {
        FileUtil::setAssetDirForTesting(s_fixtures.path());
        await(Repo::dbMain());
        Database *bookmarks = await(Repo::dbBookmark());
        auto addFolder = [](QSqlDatabase &sql) {
            Sql::exec(sql,
                u"INSERT INTO folders (name, color_hex, is_expanded, created_at) VALUES ('keep', '#ff009688', 1, 1)"_qs);
        };
        await(bookmarks->run(addFolder));
        site = home.path() + u"/site.db"_qs;
        copyFile(localAsset(), site);
        if (changeSite)
            changeSite(site);
        server = std::make_unique<ApiServerProcess>(site, serverArgs);
        qputenv("VELMORA_API_BASE_URL", server->baseUrl().toUtf8());
    }
    ~Scene() { qunsetenv("VELMORA_API_BASE_URL"); }

    [[nodiscard]] QString local() const { return home.contentPath(); }

    // What every case must leave: a sound file and the user's bookmark.
    void verifyNothingBroken() const
    {
        QCOMPARE(scalarOn(local(), u"PRAGMA integrity_check"_qs).toString(), u"ok"_qs);
        QCOMPARE(
            count(home.databasesDir() + u"/bookmark.db"_qs, u"SELECT COUNT(*) FROM folders WHERE name = 'keep'"_qs), 1);
    }

    TestHome home;
    QString site;
    std::unique_ptr<ApiServerProcess> server;
};

void changeStamps(const QString &site, int n)
{
    execOn(site,
        u"UPDATE posts SET post_modified = '2030-01-01 00:00:00', post_title = 'changed' "
        "WHERE ID IN (SELECT ID FROM posts ORDER BY ID LIMIT %1)"_qs.arg(n));
}

QStringList itemRequests(ApiServerProcess &server)
{
    QStringList posts;
    for (const QString &r : server.requests())
        if (r.contains(u"get_posts"))
            posts.append(r);
    return posts;
}
} // namespace

class TestSync : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QProcess generator;
        generator.start(QStringLiteral(VELMORA_GENERATOR),
            {u"--out"_qs, localAsset(), u"--items"_qs, u"1000"_qs, u"--seed"_qs, u"11"_qs});
        QVERIFY(generator.waitForFinished(60'000));
        QCOMPARE(generator.exitCode(), 0);
    }

    void everythingCurrent_data()
    {
        QTest::addColumn<bool>("fromSettings");
        QTest::addRow("from the settings screen") << true;
        QTest::addRow("at boot") << false;
    }
    void everythingCurrent()
    {
        QFETCH(bool, fromSettings);
        Scene scene;
        QVERIFY(scene.server->isRunning());
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        await(Net::checkUpdates(fromSettings));
        QTest::qWait(200);
        QCOMPARE(
            toastTexts(toasts), fromSettings ? QStringList{u"Every content is updated already!"_qs} : QStringList());
        QCOMPARE(itemRequests(*scene.server), QStringList());
        scene.verifyNothingBroken();
    }

    void outdatedItemsAreFetchedInOneRequest_data()
    {
        QTest::addColumn<int>("outdated");
        QTest::addColumn<QString>("notice");
        QTest::addRow("45, notice capped at 30") << 45 << u"Updating 30 contents!"_qs;
        QTest::addRow("3") << 3 << u"Updating 3 contents!"_qs;
    }
    void outdatedItemsAreFetchedInOneRequest()
    {
        QFETCH(int, outdated);
        QFETCH(QString, notice);
        Scene scene([&](const QString &site) { changeStamps(site, outdated); });
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        await(Net::checkUpdates(false));
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), outdated);
        QCOMPARE(toastTexts(toasts), QStringList{notice});
        const QStringList requests = itemRequests(*scene.server);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().section(u"ids="_qs, 1).split(u',').size(), outdated);
        scene.verifyNothingBroken();
    }

    void itemsTheSiteDroppedAreDeleted()
    {
        // Two items gone from the site, one changed item that has no extra data there.
        Scene scene([](const QString &site) {
            execOn(site, u"DELETE FROM posts WHERE ID IN (SELECT ID FROM posts ORDER BY ID DESC LIMIT 2)"_qs);
            execOn(site,
                u"UPDATE posts SET post_modified = '2030-01-01 00:00:00', post_title = 'changed' WHERE ID = "
                "(SELECT MIN(ID) FROM posts WHERE ID NOT IN (SELECT post_ID FROM postmeta))"_qs);
        });
        const qint64 before = count(scene.local(), u"SELECT COUNT(*) FROM posts"_qs);
        const qint64 metaBefore = count(scene.local(), u"SELECT COUNT(*) FROM postmeta"_qs);
        await(Net::checkUpdates(false));
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 1);
        QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts"_qs), before - 2);
        QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM postmeta"_qs), metaBefore);
        scene.verifyNothingBroken();
    }

    void aStampDifferingOnlyInCaseIsOutdated()
    {
        Scene scene([](const QString &site) {
            execOn(site,
                u"UPDATE posts SET post_modified = '2020-01-01T10:00:00' WHERE ID = (SELECT MIN(ID) FROM posts)"_qs);
        });
        execOn(scene.local(),
            u"UPDATE posts SET post_modified = '2020-01-01t10:00:00' WHERE ID = (SELECT MIN(ID) FROM posts)"_qs);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        await(Net::checkUpdates(false));
        QTRY_COMPARE(
            count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_modified = '2020-01-01T10:00:00'"_qs), 1);
        QCOMPARE(toastTexts(toasts), QStringList{u"Updating 1 contents!"_qs});
        scene.verifyNothingBroken();
    }

    void faultyAnswersChangeNothing_data()
    {
        QTest::addColumn<QStringList>("serverArgs");
        QTest::addColumn<bool>("fails");
        QTest::addRow("899 update dates") << QStringList{u"--short-list"_qs, u"899"_qs} << false;
        QTest::addRow("status 500") << QStringList{u"--fault-status"_qs, u"500"_qs, u"--fault-endpoint"_qs, u"dates"_qs}
                                    << false;
        QTest::addRow("not JSON") << QStringList{u"--fault-not-json"_qs, u"--fault-endpoint"_qs, u"dates"_qs} << true;
        QTest::addRow("\"i\" not an integer")
            << QStringList{u"--fault-wrong-types"_qs, u"--fault-endpoint"_qs, u"dates"_qs} << true;
        QTest::addRow("connection dropped")
            << QStringList{u"--fault-drop"_qs, u"--fault-endpoint"_qs, u"dates"_qs} << true;
        QTest::addRow("items answer 500")
            << QStringList{u"--fault-status"_qs, u"500"_qs, u"--fault-endpoint"_qs, u"posts"_qs} << false;
        QTest::addRow("items answer not JSON")
            << QStringList{u"--fault-not-json"_qs, u"--fault-endpoint"_qs, u"posts"_qs} << false;
    }
    void faultyAnswersChangeNothing()
    {
        QFETCH(QStringList, serverArgs);
        QFETCH(bool, fails);
        // Two items are gone from the site and three changed: a sound answer would change the file.
        Scene scene(
            [](const QString &site) {
                execOn(site, u"DELETE FROM posts WHERE ID IN (SELECT ID FROM posts ORDER BY ID DESC LIMIT 2)"_qs);
                changeStamps(site, 3);
            },
            serverArgs);
        const bool itemsFault = serverArgs.contains(u"posts"_qs);
        const QByteArray before = fileBytes(scene.local());
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        LogCapture out;
        if (fails)
            QVERIFY_THROWS_EXCEPTION(Failure, await(Net::checkUpdates(true)));
        else
            await(Net::checkUpdates(true));
        QTest::qWait(300);
        if (itemsFault) {
            // The deletion stands; nothing of the spoiled items answer is written.
            QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 0);
            QCOMPARE(toastTexts(toasts), QStringList{u"Updating 3 contents!"_qs});
        } else {
            QCOMPARE(fileBytes(scene.local()), before);
            QCOMPARE(toastTexts(toasts), QStringList());
            QCOMPARE(itemRequests(*scene.server), QStringList());
        }
        if (serverArgs.contains(u"899"_qs))
            QVERIFY(out.text().contains(u"Something wrong with "_qs));
        scene.verifyNothingBroken();
    }

    void aRowNamingAnUnknownColumnIsRefused()
    {
        Scene scene([](const QString &site) {
            execOn(site, u"ALTER TABLE posts ADD COLUMN injected TEXT"_qs);
            changeStamps(site, 2);
        });
        LogCapture out;
        await(Net::checkUpdates(false));
        QTRY_VERIFY(out.text().contains(u"while downloading changed items"_qs));
        QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 0);
        QCOMPARE(
            count(scene.local(), u"SELECT COUNT(*) FROM pragma_table_info('posts') WHERE name = 'injected'"_qs), 0);
        scene.verifyNothingBroken();
    }

    void aServerThatNeverAnswersTimesOut()
    {
        Scene scene({}, {u"--delay-ms"_qs, u"20000"_qs, u"--fault-endpoint"_qs, u"updates"_qs});
        Http::setTimeoutMs(500);
        QElapsedTimer timer;
        timer.start();
        QVERIFY_THROWS_EXCEPTION(Failure, await(Net::checkUpdates(true)));
        Http::setTimeoutMs(Http::defaultTimeoutMs);
        QVERIFY(timer.elapsed() < 15'000);
        scene.verifyNothingBroken();
    }

    void theUpdateAnswerIsStoredOnlyWhenItAsksForAnUpdate_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("stored");
        QTest::addRow("newer build here")
            << uR"({"platform":"linux","latest_version":"22","update_info":"নতুন","should_update":true})"_qs << true;
        QTest::addRow("newer build elsewhere")
            << uR"({"platform":"windows","latest_version":"22","update_info":"","should_update":true})"_qs << false;
        QTest::addRow("same build")
            << uR"({"platform":"linux","latest_version":"21","update_info":"","should_update":true})"_qs << false;
        QTest::addRow("not asked to update")
            << uR"({"platform":"linux","latest_version":"22","update_info":"","should_update":false})"_qs << false;
        QTest::addRow("members missing") << uR"({"platform":"linux"})"_qs << false;
        QTest::addRow("version not a number")
            << uR"({"platform":"linux","latest_version":"v22","update_info":"","should_update":true})"_qs << false;
    }
    void theUpdateAnswerIsStoredOnlyWhenItAsksForAnUpdate()
    {
        QFETCH(QString, body);
        QFETCH(bool, stored);
        Scene scene({}, {u"--app-update"_qs, body});
        // A notice stored by an earlier run goes when the answer no longer asks for an update.
        await((await(UserPref::prefs()))->setString(UserPref::UPDATE_STRING, u"{\"old\":true}"_qs));
        await(Net::checkUpdates(false));
        QTRY_COMPARE(await(UserPref::updateStr()), stored ? std::optional(body) : std::nullopt);
        QVERIFY(scene.server->requests().contains(u"GET /v1/app/updates?app_name=velmora&platform=linux"_qs));
        scene.verifyNothingBroken();
    }

    void bootStartsTheQuietCheck()
    {
        Scene scene([](const QString &site) { changeStamps(site, 1); });
        await(Util::appBoot(nullptr));
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 1);
        scene.verifyNothingBroken();
    }
};

QTEST_GUILESS_MAIN(TestSync)
#include "tst_sync.moc"
