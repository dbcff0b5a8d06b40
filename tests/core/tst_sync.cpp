#include "api_server_process.h"
#include "base/failure.h"
#include "base/toast.h"
#include "catalogue/methods.h"
#include "shell/util.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/sql.h"
#include "storage/user_pref.h"
#include "sync/answers.h"
#include "sync/http.h"
#include "sync/net.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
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

// What a run leaves of the stored update notice.
enum class Notice { Stored, Removed, Kept };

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

// A loopback HTTP server that answers each path with a fixed body (status 200), and any
// other path with 404: for answers of a shape the API server does not make.
class FixedAnswers : public QObject {
public:
    explicit FixedAnswers(QHash<QString, QByteArray> bodies) : m_bodies(std::move(bodies))
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    [[nodiscard]] QString baseUrl() const { return u"http://127.0.0.1:%1/"_qs.arg(m_server.serverPort()); }

private:
    void answer(QTcpSocket *socket)
    {
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromUtf8(request.split(' ').value(1));
        m_pending.remove(socket);
        const auto found = m_bodies.constFind(path.section(u'?', 0, 0));
        const QByteArray body = found == m_bodies.constEnd() ? QByteArray() : *found;
        socket->write((found == m_bodies.constEnd() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK")
            + QByteArray("\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: ")
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QHash<QString, QByteArray> m_bodies;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

QStringList itemRequests(ApiServerProcess &server)
{
    QStringList posts;
    for (const QString &r : server.requests())
        if (r.contains(u"get_posts"))
            posts.append(r);
    return posts;
}
} // namespace

Q_DECLARE_METATYPE(Notice)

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

    // Standard output gets one line for a synchronisation, however many rows it writes; the
    // rows are debug lines, off by default.
    void aSyncPrintsOneSummaryLine()
    {
        Scene scene([](const QString &site) {
            execOn(site, u"DELETE FROM posts WHERE ID IN (SELECT ID FROM posts ORDER BY ID DESC LIMIT 2)"_qs);
            changeStamps(site, 3);
        });
        execOn(
            scene.local(), u"DELETE FROM posts WHERE ID = (SELECT ID FROM posts ORDER BY ID DESC LIMIT 1 OFFSET 5)"_qs);
        LogCapture out;
        await(Net::checkUpdates(false));
        QTRY_VERIFY(out.text().contains(u"Synchronised"_qs));
        QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 3);
        QCOMPARE(out.text(), u"Synchronised: 1 new, 3 changed, 2 removed\n"_qs);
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
        QTest::addColumn<Notice>("notice");
        QTest::addRow("newer build here")
            << uR"({"platform":"linux","latest_version":"22","update_info":"নতুন","should_update":true})"_qs
            << Notice::Stored;
        QTest::addRow("newer build elsewhere")
            << uR"({"platform":"windows","latest_version":"22","update_info":"","should_update":true})"_qs
            << Notice::Removed;
        QTest::addRow("same build")
            << uR"({"platform":"linux","latest_version":"21","update_info":"","should_update":true})"_qs
            << Notice::Removed;
        QTest::addRow("not asked to update")
            << uR"({"platform":"linux","latest_version":"22","update_info":"","should_update":false})"_qs
            << Notice::Removed;
        QTest::addRow("version not a number")
            << uR"({"platform":"linux","latest_version":"v22","update_info":"","should_update":true})"_qs
            << Notice::Removed;
        // Without a boolean "should_update" the answer does not decode: the check ends there.
        QTest::addRow("members missing") << uR"({"platform":"linux"})"_qs << Notice::Kept;
        QTest::addRow("should_update as text")
            << uR"({"platform":"linux","latest_version":"22","update_info":"","should_update":"true"})"_qs
            << Notice::Kept;
        QTest::addRow("should_update null")
            << uR"({"platform":"linux","latest_version":"22","update_info":"","should_update":null})"_qs
            << Notice::Kept;
        QTest::addRow("not an object") << uR"(["linux",22])"_qs << Notice::Kept;
    }
    void theUpdateAnswerIsStoredOnlyWhenItAsksForAnUpdate()
    {
        QFETCH(QString, body);
        QFETCH(Notice, notice);
        Scene scene([](const QString &site) { changeStamps(site, 1); }, {u"--app-update"_qs, body});
        // A notice stored by an earlier run goes when the answer no longer asks for an update.
        const QString old = u"{\"old\":true}"_qs;
        await((await(UserPref::prefs()))->setString(UserPref::UPDATE_STRING, old));
        if (notice == Notice::Kept)
            QVERIFY_THROWS_EXCEPTION(Failure, await(Net::checkUpdates(true)));
        else
            await(Net::checkUpdates(true));
        const std::optional<QString> expected = notice == Notice::Stored ? std::optional(body)
            : notice == Notice::Kept                                     ? std::optional(old)
                                                                         : std::nullopt;
        QTRY_COMPARE(await(UserPref::updateStr()), expected);
        const QStringList requests = scene.server->requests();
        QVERIFY(requests.contains(u"GET /v1/app/updates?app_name=velmora&platform=linux"_qs));
        // A failed decoding ends the whole check: the content update does not run.
        const bool contentChecked = std::any_of(
            requests.begin(), requests.end(), [](const QString &r) { return r.contains(u"post_update_dates"_qs); });
        QCOMPARE(contentChecked, notice != Notice::Kept);
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs),
            notice == Notice::Kept ? 0 : 1);
        scene.verifyNothingBroken();
    }

    // JSON of another shape than the expected array changes nothing, and is told when the user
    // asked for the fetch.
    void anAnswerThatIsNotAnArrayIsTold_data()
    {
        QTest::addColumn<bool>("datesAnswer"); // else the items answer
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fromSettings");
        QTest::addRow("update dates: object, from the settings screen")
            << true << QByteArray(R"({"i":1,"p":"2020-01-01 00:00:00"})") << true;
        QTest::addRow("update dates: empty object, at boot") << true << QByteArray("{}") << false;
        QTest::addRow("items: object, from the settings screen") << false << QByteArray(R"({"post":{}})") << true;
        QTest::addRow("items: object of rows, at boot") << false << QByteArray(R"({"posts":[]})") << false;
    }
    void anAnswerThatIsNotAnArrayIsTold()
    {
        QFETCH(bool, datesAnswer);
        QFETCH(QByteArray, body);
        QFETCH(bool, fromSettings);
        Scene scene;
        // The local stamps as the site would list them, one of them changed.
        QByteArray dates = scalarOn(scene.local(),
            u"SELECT json_group_array(json_object('i', ID, 'p', "
            "CASE WHEN ID = (SELECT MIN(ID) FROM posts) THEN 'changed' ELSE post_modified END)) FROM posts"_qs)
                               .toString()
                               .toUtf8();
        FixedAnswers api({{u"/v1/app/post_update_dates"_qs, datesAnswer ? body : dates},
            {u"/v1/app/get_posts"_qs, datesAnswer ? QByteArray("[]") : body}});
        qputenv("VELMORA_API_BASE_URL", api.baseUrl().toUtf8());
        const QByteArray before = fileBytes(scene.local());
        const qint64 items = count(scene.local(), u"SELECT COUNT(*) FROM posts"_qs);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        LogCapture out;
        await(Net::checkUpdates(fromSettings));
        const QString what = datesAnswer ? u"The update dates"_qs : u"The items answer"_qs;
        QTRY_VERIFY(out.text().contains(what + u" is not a JSON array"_qs));
        QStringList expected;
        if (!datesAnswer)
            expected.append(u"Updating 1 contents!"_qs);
        if (fromSettings)
            expected.append(Net::unreadableAnswerMsg());
        QCOMPARE(toastTexts(toasts), expected);
        // Without the update dates nothing is touched; with them the (empty) deletion runs,
        // but no item is written.
        if (datesAnswer)
            QCOMPARE(fileBytes(scene.local()), before);
        QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts"_qs), items);
        QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_modified = 'changed'"_qs), 0);
        scene.verifyNothingBroken();
    }

    // The list of ids to keep never names nothing: an empty or malformed one deletes nothing.
    void anIdListThatNamesNothingDeletesNothing_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<bool>("refused");
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("blanks") << u" \n "_qs << false;
        QTest::addRow("empty entry") << u"'1', , '2'"_qs << true;
        QTest::addRow("not a number") << u"'1', 'x'"_qs << true;
        QTest::addRow("statement text") << u"'1') OR (1=1"_qs << true;
    }
    void anIdListThatNamesNothingDeletesNothing()
    {
        QFETCH(QString, ids);
        QFETCH(bool, refused);
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        const QString state = u"SELECT COUNT(*) || ' ' || TOTAL(post_serial) FROM posts"_qs;
        const QString before = scalarOn(db, state).toString();
        if (refused)
            QVERIFY_THROWS_EXCEPTION(Failure, await(Methods::deleteNonExistingIds(ids)));
        else
            await(Methods::deleteNonExistingIds(ids));
        QTest::qWait(100); // a renumbering, were one started, would have written by now
        QCOMPARE(scalarOn(db, state).toString(), before);
    }

    // The update dates as read from the body: "id:stamp" per entry, "not an array", or "refused"
    // (a Failure, which ends the synchronisation).
    void updateDatesAreReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("read");
        QTest::addRow("entries in order") << QByteArray(R"([{"i":12,"p":"b"},{"i":3,"p":"a"}])") << u"12:b 3:a"_qs;
        QTest::addRow("empty") << QByteArray("[]") << QString();
        QTest::addRow("whole number written with a fraction") << QByteArray(R"([{"i":12.0,"p":""}])") << u"12:"_qs;
        QTest::addRow("largest 64-bit id")
            << QByteArray(R"([{"i":9223372036854775807,"p":"x"}])") << u"9223372036854775807:x"_qs;
        QTest::addRow("negative id") << QByteArray(R"([{"i":-5,"p":"x"}])") << u"-5:x"_qs;
        QTest::addRow("beyond 64 bits") << QByteArray(R"([{"i":9223372036854775808,"p":"x"}])") << u"refused"_qs;
        QTest::addRow("huge exponent") << QByteArray(R"([{"i":1e300,"p":"x"}])") << u"refused"_qs;
        QTest::addRow("huge negative") << QByteArray(R"([{"i":-9.3e18,"p":"x"}])") << u"refused"_qs;
        QTest::addRow("fraction") << QByteArray(R"([{"i":12.5,"p":"x"}])") << u"refused"_qs;
        QTest::addRow("id as text") << QByteArray(R"([{"i":"12","p":"x"}])") << u"refused"_qs;
        QTest::addRow("stamp missing") << QByteArray(R"([{"i":12}])") << u"refused"_qs;
        QTest::addRow("entry not an object") << QByteArray(R"([{"i":1,"p":"x"},[2,"y"]])") << u"refused"_qs;
        QTest::addRow("object") << QByteArray(R"({"i":1,"p":"x"})") << u"not an array"_qs;
        QTest::addRow("not JSON") << QByteArray("<html>") << u"refused"_qs;
    }
    void updateDatesAreReadStrictly()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, read);
        QString got;
        try {
            const std::optional<QList<SyncAnswers::UpdateDate>> dates = SyncAnswers::readUpdateDates(body);
            QStringList entries;
            for (const SyncAnswers::UpdateDate &date : dates.value_or(QList<SyncAnswers::UpdateDate>()))
                entries.append(u"%1:%2"_qs.arg(date.id).arg(date.stamp));
            got = dates ? entries.join(u' ') : u"not an array"_qs;
        } catch (const Failure &) {
            got = u"refused"_qs;
        }
        QCOMPARE(got, read);
    }

    // The items answer as the rows to write: "table:key=value" per row.
    void itemsAreReadIntoRows_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("rows");
        QTest::addRow("with and without extra data")
            << QByteArray(R"([{"post":{"ID":7},"author":{"ID":1},"post_meta":{"post_ID":7}},)"
                          R"({"post":{"ID":8},"author":{"ID":2}}])")
            << u"posts:ID=7 users:ID=1 postmeta:post_ID=7 posts:ID=8 users:ID=2"_qs;
        // Rows without their key are refused by the writer, before anything is written.
        QTest::addRow("members not objects") << QByteArray(R"([{"post":"not a row","author":[1],"post_meta":null}])")
                                             << u"posts:ID= users:ID= postmeta:post_ID="_qs;
        QTest::addRow("element not an object") << QByteArray("[5]") << u"posts:ID= users:ID="_qs;
        QTest::addRow("object") << QByteArray(R"({"post":{"ID":7}})") << u"not an array"_qs;
    }
    void itemsAreReadIntoRows()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, rows);
        const std::optional<QList<RowWrite>> writes = SyncAnswers::readItems(body);
        QStringList got;
        for (const RowWrite &write : writes.value_or(QList<RowWrite>()))
            got.append(u"%1:%2=%3"_qs.arg(write.table, write.keyColumn, write.row.value(write.keyColumn).toString()));
        QCOMPARE(writes ? got.join(u' ') : u"not an array"_qs, rows);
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
