/*
 * Runs the content synchronisation against a real API server process over a generated database,
 * and checks what it leaves in the local file, the toasts, the log and the list of requests. A
 * typical case builds a Scene, which prepares the local and site databases and starts the server,
 * then awaits Net::checkUpdates and compares. The API address, the request limits and the asset
 * directory are process-wide state, so the address and the limits are put back by destructors,
 * which run also when a failed check returns early. Rows and toasts may arrive after the awaited
 * call returns, so many checks poll. The cases on reading answers and id lists need no server.
 */
#include "api_server_process.h"
#include "base/detach.h"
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
// Lives as long as the process, because each Scene copies the database that initTestCase generates
// here once.
QTemporaryDir s_fixtures;

// Both the generator's output and the source of the site copy, so a site that is not changed lists
// just what the generated content holds.
QString localAsset() { return s_fixtures.filePath(u"ruvo_v3.db"_qs); }

// Keeps the order in which the toasts were requested. Comparing the result with a list therefore
// checks their number and order too, and a surplus toast fails the case.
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
    // The order matters: the asset directory is set before the main database is asked for, the
    // site is changed before the server opens for requests, and the base URL is known only once
    // the server exists. The home member is already built when this body runs.
    explicit Scene(const std::function<void(const QString &site)> &changeSite = {}, const QStringList &serverArgs = {})
    {
        FileUtil::setAssetDirForTesting(s_fixtures.path());
        await(Repo::dbMain());
        Database *bookmarks = await(Repo::dbBookmark());
        auto addFolder = [](QSqlDatabase &sql) {
            Sql::exec(sql,
                u"INSERT INTO folders (name, color_hex, is_expanded, created_at) VALUES ('keep', '#ff009688', 1, 1)"_qs);
        };
        // The bookmark goes in before any synchronisation, so verifyNothingBroken can tell whether
        // a run disturbed the user's own database.
        await(bookmarks->run(addFolder));
        site = home.path() + u"/site.db"_qs;
        copyFile(localAsset(), site);
        // An empty std::function tests false here; calling it would throw std::bad_function_call.
        if (changeSite)
            changeSite(site);
        server = std::make_unique<ApiServerProcess>(site, serverArgs);
        qputenv("VELMORA_API_BASE_URL", server->baseUrl().toUtf8());
    }
    // The variable belongs to the whole process and would otherwise point the next case at a
    // server that is gone. This body runs before the members are destroyed, so the address goes
    // while the server still exists.
    ~Scene() { qunsetenv("VELMORA_API_BASE_URL"); }

    [[nodiscard]] QString local() const { return home.contentPath(); }

    // What every case must leave: a sound file and the user's bookmark.
    void verifyNothingBroken() const
    {
        // SQLite answers integrity_check with the single row "ok" when it finds no damage, and
        // with descriptions of the damage otherwise. A failed comparison returns from this helper
        // only, so the cases call it as their last step.
        QCOMPARE(scalarOn(local(), u"PRAGMA integrity_check"_qs).toString(), u"ok"_qs);
        QCOMPARE(
            count(home.databasesDir() + u"/bookmark.db"_qs, u"SELECT COUNT(*) FROM folders WHERE name = 'keep'"_qs), 1);
    }

    // Members are destroyed in reverse order: the server goes first, and home, under whose path
    // the site database lies, goes last.
    TestHome home;
    QString site;
    std::unique_ptr<ApiServerProcess> server;
};

// Takes the n lowest ids, so a second call with a larger n covers the same posts again and adds
// the next ones. The new stamp makes an item outdated; the title shows in the local file whether
// the row was stored.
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
        // Without a port argument the system picks a free one, which baseUrl() reads back. A
        // failed check returns from the constructor, leaving no connection handler.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // drained. Naming the socket as context ends the connection together with it.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    [[nodiscard]] QString baseUrl() const { return u"http://127.0.0.1:%1/"_qs.arg(m_server.serverPort()); }

private:
    void answer(QTcpSocket *socket)
    {
        // A request may arrive in pieces. They are gathered per socket until the blank line that
        // ends the headers; a request body is not waited for, which is enough for GET.
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // The request line "GET /v1/app/get_posts?ids=1 HTTP/1.1" splits at blanks, and its second
        // part is the target. value(1) gives an empty array where there is no second part, and the
        // lookup then ends in a 404.
        const QString path = QString::fromUtf8(request.split(' ').value(1));
        // The path is copied out first, since removing the entry ends the life of what "request"
        // refers to.
        m_pending.remove(socket);
        // The query is cut off, so one fixed body serves a path whatever ids are asked for.
        const auto found = m_bodies.constFind(path.section(u'?', 0, 0));
        const QByteArray body = found == m_bodies.constEnd() ? QByteArray() : *found;
        socket->write((found == m_bodies.constEnd() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK")
            + QByteArray("\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: ")
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Qt closes the connection only after the written bytes have been sent, so the client
        // still gets the whole answer.
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QHash<QString, QByteArray> m_bodies;
    // The part of a request received so far, by socket; an entry goes as soon as its headers are
    // complete.
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// Request limits for one test, put back when it ends.
class HttpLimits {
public:
    // The limits are static and hold for every request in the process. The destructor restores the
    // defaults, not the values found here, so two of these must not be nested.
    HttpLimits(int timeoutMs, int deadlineMs)
    {
        Http::setTimeoutMs(timeoutMs);
        Http::setDeadlineMs(deadlineMs);
    }
    ~HttpLimits()
    {
        Http::setTimeoutMs(Http::defaultTimeoutMs);
        Http::setDeadlineMs(Http::defaultDeadlineMs);
    }
};

// The largest resident size the process has had, in MB, for the record of a run.
qint64 peakResidentMb()
{
    // A line such as "VmHWM:   123456 kB" loses its six-character label, is trimmed and cut at the
    // blank, and 123456 / 1024 gives 120. The kernel's figure is a high-water mark that includes
    // earlier cases. The result is -1 where the file or the line is absent.
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// Keeps only the requests for items, in the order the server reports them, so that an empty list
// means no item was asked for.
QStringList itemRequests(ApiServerProcess &server)
{
    QStringList posts;
    for (const QString &r : server.requests())
        if (r.contains(u"get_posts"))
            posts.append(r);
    return posts;
}
} // namespace

// Makes the enum usable as a column of a test data table. The macro has to stand outside any
// namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(Notice)

class TestSync : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QProcess generator;
        // The fixed seed is meant to give every run the same content. The number of items matters:
        // the cases treat a list of 899 dates as incomplete, while the 998 left after two
        // deletions must still be accepted.
        generator.start(QStringLiteral(VELMORA_GENERATOR),
            {u"--out"_qs, localAsset(), u"--items"_qs, u"1000"_qs, u"--seed"_qs, u"11"_qs});
        // Also false when the generator could not be started, so that case stops here and not at
        // the exit code.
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
        // Without a change function the site is a plain copy, so no stamp differs and nothing
        // should be fetched.
        Scene scene;
        QVERIFY(scene.server->isRunning());
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        await(Net::checkUpdates(fromSettings));
        // The absence of a toast cannot be polled for, so the boot row waits a fixed time in which
        // a wrong one would show up.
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
        // The cap applies to the notice alone: 45 outdated items are announced as 30, yet all 45
        // are requested and stored.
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
        // Polled, because the rows may be written after the awaited call has returned.
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), outdated);
        QTRY_COMPARE(toastTexts(toasts), QStringList{notice});
        const QStringList requests = itemRequests(*scene.server);
        // One request for 45 ids holds only while Net::itemsPageSize is at least 45.
        QCOMPARE(requests.size(), 1);
        // The text after "ids=" is a comma-separated list, so the number of its parts is the
        // number of items asked for.
        QCOMPARE(requests.first().section(u"ids="_qs, 1).split(u',').size(), outdated);
        scene.verifyNothingBroken();
    }

    void itemsTheSiteDroppedAreDeleted()
    {
        // Two items gone from the site, one changed item that has no extra data there.
        Scene scene([](const QString &site) {
            // The two highest ids go first; the item changed next is picked from those that
            // remain, so it cannot be one of the dropped ones.
            execOn(site, u"DELETE FROM posts WHERE ID IN (SELECT ID FROM posts ORDER BY ID DESC LIMIT 2)"_qs);
            execOn(site,
                u"UPDATE posts SET post_modified = '2030-01-01 00:00:00', post_title = 'changed' WHERE ID = "
                "(SELECT MIN(ID) FROM posts WHERE ID NOT IN (SELECT post_ID FROM postmeta))"_qs);
        });
        // The counts are taken before the run and serve as the base: two posts fewer afterwards,
        // and as many postmeta rows as now.
        const qint64 before = count(scene.local(), u"SELECT COUNT(*) FROM posts"_qs);
        const qint64 metaBefore = count(scene.local(), u"SELECT COUNT(*) FROM postmeta"_qs);
        await(Net::checkUpdates(false));
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 1);
        QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts"_qs), before - 2);
        // The changed item was picked for having no postmeta row, so storing it must not add one.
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
        // Offset 5 from the top is the sixth highest id. The site has lost only the two highest
        // and changed the three lowest, so this item is still there unchanged, missing locally,
        // and counts as the one new item beside 3 changed and 2 removed.
        execOn(
            scene.local(), u"DELETE FROM posts WHERE ID = (SELECT ID FROM posts ORDER BY ID DESC LIMIT 1 OFFSET 5)"_qs);
        // Begins after the setup, so nothing logged while the scene was built enters the exact
        // comparison below.
        LogCapture out;
        await(Net::checkUpdates(false));
        QTRY_VERIFY(out.text().contains(u"Synchronised"_qs));
        QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 3);
        // Compares the whole captured text with its line end, so a single extra line for a written
        // row fails the case.
        QCOMPARE(out.text(), u"Synchronised: 1 new, 3 changed, 2 removed\n"_qs);
    }

    void aStampDifferingOnlyInCaseIsOutdated()
    {
        Scene scene([](const QString &site) {
            // The site gets a capital T and the local file a small one, in the same item. A
            // comparison of stamps that ignored case would find nothing to update.
            execOn(site,
                u"UPDATE posts SET post_modified = '2020-01-01T10:00:00' WHERE ID = (SELECT MIN(ID) FROM posts)"_qs);
        });
        execOn(scene.local(),
            u"UPDATE posts SET post_modified = '2020-01-01t10:00:00' WHERE ID = (SELECT MIN(ID) FROM posts)"_qs);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        await(Net::checkUpdates(false));
        // The site's spelling turning up locally shows that the row was replaced, not just
        // reported as outdated.
        QTRY_COMPARE(
            count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_modified = '2020-01-01T10:00:00'"_qs), 1);
        QTRY_COMPARE(toastTexts(toasts), QStringList{u"Updating 1 contents!"_qs});
        scene.verifyNothingBroken();
    }

    // "fails" says whether checkUpdates throws, "told" which reason the user reads. The two are
    // independent: a short list or a status 500 for the dates is told without an exception, while
    // unreadable, dropped or oversized dates also throw. Faults in the items answer do not throw.
    void faultyAnswersChangeNothing_data()
    {
        QTest::addColumn<QStringList>("serverArgs");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("told");
        const QString unreadable = Net::unreadableAnswerMsg();
        QTest::addRow("899 update dates")
            << QStringList{u"--short-list"_qs, u"899"_qs} << false << Net::incompleteListMsg();
        QTest::addRow("status 500") << QStringList{u"--fault-status"_qs, u"500"_qs, u"--fault-endpoint"_qs, u"dates"_qs}
                                    << false << u"The server answered with error 500!"_qs;
        QTest::addRow("not JSON") << QStringList{u"--fault-not-json"_qs, u"--fault-endpoint"_qs, u"dates"_qs} << true
                                  << unreadable;
        QTest::addRow("\"i\" not an integer")
            << QStringList{u"--fault-wrong-types"_qs, u"--fault-endpoint"_qs, u"dates"_qs} << true << unreadable;
        QTest::addRow("connection dropped") << QStringList{u"--fault-drop"_qs, u"--fault-endpoint"_qs, u"dates"_qs}
                                            << true << u"Could not reach the server!"_qs;
        QTest::addRow("items answer 500") << QStringList{u"--fault-status"_qs, u"500"_qs, u"--fault-endpoint"_qs,
            u"posts"_qs} << false << u"The server answered with error 500!"_qs;
        QTest::addRow("items answer not JSON")
            << QStringList{u"--fault-not-json"_qs, u"--fault-endpoint"_qs, u"posts"_qs} << false << unreadable;
        QTest::addRow("items answer dropped") << QStringList{u"--fault-drop"_qs, u"--fault-endpoint"_qs, u"posts"_qs}
                                              << false << u"Could not reach the server!"_qs;
        // The delay of 4000 ms is longer than the 1000 ms timeout that the test function sets, and
        // must stay so.
        QTest::addRow("items answer late") << QStringList{u"--delay-ms"_qs, u"4000"_qs, u"--fault-endpoint"_qs,
            u"posts"_qs} << false << u"The server took too long to answer!"_qs;
        // Without a length header the client cannot know the size beforehand; it can only notice
        // the limit while the bytes come in.
        QTest::addRow("items answer oversized, no length") << QStringList{u"--fault-oversize"_qs, u"100000000"_qs,
            u"--fault-no-length"_qs, u"--fault-endpoint"_qs, u"posts"_qs}
                                                           << false << u"The server's answer was too large!"_qs;
        QTest::addRow("update dates padded to 300 MB")
            << QStringList{u"--fault-oversize"_qs, u"300000000"_qs, u"--fault-endpoint"_qs, u"dates"_qs} << true
            << u"The server's answer was too large!"_qs;
        QTest::addRow("update dates padded, no length") << QStringList{u"--fault-oversize"_qs, u"300000000"_qs,
            u"--fault-no-length"_qs, u"--fault-endpoint"_qs, u"dates"_qs}
                                                        << true << u"The server's answer was too large!"_qs;
    }
    void faultyAnswersChangeNothing()
    {
        QFETCH(QStringList, serverArgs);
        QFETCH(bool, fails);
        QFETCH(QString, told);
        // Two items are gone from the site and three changed: a sound answer would change the file.
        Scene scene(
            [](const QString &site) {
                execOn(site, u"DELETE FROM posts WHERE ID IN (SELECT ID FROM posts ORDER BY ID DESC LIMIT 2)"_qs);
                changeStamps(site, 3);
            },
            serverArgs);
        // Matches a whole argument, not a part of one, so it is true just for the rows whose fault
        // is set on the items endpoint. By then the dates have been read soundly and the deletion
        // has run, hence the two sets of expectations below.
        const bool itemsFault = serverArgs.contains(u"posts"_qs);
        const HttpLimits limits(1000, 10'000);
        // Taken after the setup and before the run; a fault in the dates must leave the file the
        // same byte for byte.
        const QByteArray before = fileBytes(scene.local());
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        LogCapture out;
        // The run is started from the settings screen in both branches, so that the reason is
        // shown as a toast.
        if (fails)
            QVERIFY_THROWS_EXCEPTION(Failure, await(Net::checkUpdates(true)));
        else
            await(Net::checkUpdates(true));
        // Gives a late toast or write the time to appear before the checks that expect none.
        QTest::qWait(300);
        const QStringList expected = told.isEmpty() ? QStringList() : QStringList{told};
        if (itemsFault) {
            // The deletion stands; nothing of the spoiled items answer is written, and the run
            // says so: two removed, three not downloaded, and why.
            QTRY_COMPARE(toastTexts(toasts), QStringList{Net::downloadFailedMsg(2, 3, told)});
            // Three posts were changed on the site, so a count of 0 shows that no part of the bad
            // answer was stored.
            QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 0);
            QVERIFY2(!out.text().contains(u"Synchronised"_qs), qPrintable(out.text()));
            QVERIFY2(
                out.text().contains(
                    u"Synchronisation incomplete: 2 removed, 0 stored, 0 skipped, 3 new or changed not downloaded: "_qs),
                qPrintable(out.text()));
        } else {
            QCOMPARE(fileBytes(scene.local()), before);
            QCOMPARE(toastTexts(toasts), expected);
            QCOMPARE(itemRequests(*scene.server), QStringList());
        }
        // The figure is only printed for the record; no limit is checked against it.
        if (serverArgs.contains(u"--fault-oversize"_qs))
            qInfo("peak resident size after the oversized answer: %lld MB", peakResidentMb());
        if (serverArgs.contains(u"899"_qs))
            QVERIFY(out.text().contains(u"Something wrong with "_qs));
        scene.verifyNothingBroken();
    }

    void aRowNamingAnUnknownColumnIsRefused()
    {
        Scene scene([](const QString &site) {
            // Every site row gains the column, but only the two with new stamps are requested.
            // That is why the log counts 2 skipped and 0 stored.
            execOn(site, u"ALTER TABLE posts ADD COLUMN injected TEXT"_qs);
            changeStamps(site, 2);
        });
        LogCapture out;
        await(Net::checkUpdates(false));
        QTRY_VERIFY(out.text().contains(u"2 of the items received were skipped; 0 were stored."_qs));
        QVERIFY(out.text().contains(u"Skipped received item"_qs));
        QCOMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 0);
        // Checks that the local table was not widened to take the unknown column.
        QCOMPARE(
            count(scene.local(), u"SELECT COUNT(*) FROM pragma_table_info('posts') WHERE name = 'injected'"_qs), 0);
        scene.verifyNothingBroken();
    }

    // The app update question failing or hanging never keeps the content from being updated,
    // and a client that gives up before a late answer leaves the server answering.
    void aFailingUpdateCheckLeavesTheContentUpdate_data()
    {
        QTest::addColumn<QStringList>("serverArgs");
        // The delay of 2000 ms must exceed both limits set in the test function, 500 ms for the
        // timeout and 1000 ms for the deadline.
        QTest::addRow("never answers") << QStringList{u"--delay-ms"_qs, u"2000"_qs};
        QTest::addRow("drops the connection") << QStringList{u"--fault-drop"_qs};
        // At this rate only about 10 bytes arrive within the deadline of 1000 ms.
        QTest::addRow("answers at 10 bytes a second") << QStringList{u"--fault-drip"_qs, u"10"_qs};
    }
    void aFailingUpdateCheckLeavesTheContentUpdate()
    {
        QFETCH(QStringList, serverArgs);
        // Each row names just the kind of fault; the endpoint is added here, so the dates and the
        // items are still answered normally.
        Scene scene([](const QString &site) { changeStamps(site, 2); },
            serverArgs + QStringList{u"--fault-endpoint"_qs, u"updates"_qs});
        const HttpLimits limits(500, 1000);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        LogCapture out;
        QElapsedTimer timer;
        timer.start();
        await(Net::checkUpdates(true));
        // A loose upper bound: it shows that the run does not hang, not how fast it is.
        QVERIFY(timer.elapsed() < 15'000);
        QTRY_VERIFY(out.text().contains(u"while asking for a newer build"_qs));
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 2);
        QTRY_COMPARE(toastTexts(toasts), QStringList{u"Updating 2 contents!"_qs});
        // The late answer comes after the client gave up; the server goes on answering.
        QTest::qWait(2000);
        QVERIFY(scene.server->isAlive());
        // Empties the record so that the comparison below sees the second run alone. The fault is
        // still active then, but both changed items are stored, so the content counts as current.
        toasts.clear();
        await(Net::checkUpdates(true));
        QCOMPARE(toastTexts(toasts), QStringList{u"Every content is updated already!"_qs});
        QVERIFY(scene.server->isAlive());
        scene.verifyNothingBroken();
    }

    // The app update question runs beside the content update: an answer that would come only
    // after its timeout holds nothing up.
    void aSlowUpdateAnswerDoesNotHoldTheSync()
    {
        // No limits are set, so the defaults hold. The delay of 40 s is four times the 10 s
        // allowed below, so a run that waited for this answer would fail.
        Scene scene([](const QString &site) { changeStamps(site, 2); },
            {u"--delay-ms"_qs, u"40000"_qs, u"--fault-endpoint"_qs, u"updates"_qs});
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        QElapsedTimer timer;
        timer.start();
        await(Net::checkUpdates(false));
        // Polls for up to 20 s although 10 s is the bound, so that a run somewhat too slow gets to
        // the next check, which prints the time it took.
        QTRY_COMPARE_WITH_TIMEOUT(
            count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 2, 20'000);
        QVERIFY2(timer.elapsed() < 10'000, qPrintable(QString::number(timer.elapsed())));
        QTRY_COMPARE(toastTexts(toasts), QStringList{u"Updating 2 contents!"_qs});
        scene.verifyNothingBroken();
    }

    // With the default limits, an answer dripped so slowly that it would take over a minute
    // is given up at the overall deadline, and the log says so then.
    void aDrippingAnswerIsGivenUpAtTheDefaultDeadline()
    {
        // An entry such as {"i":1,"p":"2020-01-01 00:00:00"} with its comma takes about 34 bytes,
        // so 1000 entries are some 34,000 bytes, or 68 s at 500 bytes a second. That is well
        // beyond the 45 s allowed below.
        Scene scene([](const QString &site) { changeStamps(site, 2); },
            {u"--fault-drip"_qs, u"500"_qs, u"--fault-endpoint"_qs, u"dates"_qs});
        const QByteArray before = fileBytes(scene.local());
        LogCapture out;
        QElapsedTimer timer;
        timer.start();
        // Started without being awaited: the failure then ends in the log with the text given
        // here, which is what the next line looks for.
        detach(Net::checkUpdates(false), u"checking for new content"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(out.text().contains(u"while checking for new content"_qs), 60'000);
        QVERIFY2(timer.elapsed() < 45'000, qPrintable(QString::number(timer.elapsed())));
        // The deadline is named in the message, which tells this end from another failure.
        // Http::defaultDeadlineMs has to stay below 45 s for the check above to hold.
        QVERIFY2(
            out.text().contains(u"not finished after %1 ms"_qs.arg(Http::defaultDeadlineMs)), qPrintable(out.text()));
        QCOMPARE(fileBytes(scene.local()), before);
        scene.verifyNothingBroken();
    }

    // An answer that keeps trickling in is cut at the deadline, not waited for.
    void aDrippingAnswerMeetsTheDeadline()
    {
        // About 34,000 bytes at 2000 a second would take some 17 s. That exceeds the 10 s bound,
        // so meeting it shows that the answer was cut off.
        Scene scene([](const QString &site) { changeStamps(site, 2); },
            {u"--fault-drip"_qs, u"2000"_qs, u"--fault-endpoint"_qs, u"dates"_qs});
        const HttpLimits limits(500, 1500);
        const QByteArray before = fileBytes(scene.local());
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        QElapsedTimer timer;
        timer.start();
        // Asks for HttpFailure, not just Failure, so an answer that was cut short and then failed
        // to decode would not pass.
        QVERIFY_THROWS_EXCEPTION(HttpFailure, await(Net::checkUpdates(true)));
        QVERIFY(timer.elapsed() < 10'000);
        QCOMPARE(toastTexts(toasts), QStringList{u"The server took too long to answer!"_qs});
        QCOMPARE(fileBytes(scene.local()), before);
        scene.verifyNothingBroken();
    }

    // An element the store refuses is skipped; the others are stored, and later runs are not
    // held up by it.
    void aPoisonedItemIsSkipped_data()
    {
        QTest::addColumn<QString>("poison");
        QTest::addRow("key missing") << u"missing-key"_qs;
        QTest::addRow("key of the wrong type") << u"wrong-type"_qs;
    }
    void aPoisonedItemIsSkipped()
    {
        QFETCH(QString, poison);
        // Three items are outdated, and the server spoils one of them in its answer. The check on
        // the lowest id further down relies on that one being the spoiled item.
        Scene scene([](const QString &site) { changeStamps(site, 3); }, {u"--fault-poison"_qs, poison});
        const QString changed = u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs;
        const QString firstChanged = u"SELECT post_title FROM posts ORDER BY ID LIMIT 1"_qs;
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        await(Net::checkUpdates(true));
        QTRY_COMPARE(toastTexts(toasts), QStringList{u"Updated 2 contents, skipped 1 that could not be stored!"_qs});
        QCOMPARE(count(scene.local(), changed), 2);
        QVERIFY(scalarOn(scene.local(), firstChanged).toString() != u"changed"_qs);

        // Two more items change on the site: the next run stores them, the poisoned one is
        // asked for again and skipped again.
        changeStamps(scene.site, 5);
        toasts.clear();
        await(Net::checkUpdates(false));
        QTRY_COMPARE(count(scene.local(), changed), 4);
        QTRY_COMPARE(toastTexts(toasts), QStringList{u"Updating 2 contents!"_qs});
        // Looks at the last request only, since the first run's request is in the list too. It
        // names three ids although the toast speaks of the two stored.
        QCOMPARE(itemRequests(*scene.server).last().section(u"ids="_qs, 1).split(u',').size(), 3);
        scene.verifyNothingBroken();
    }

    // Outdated items are asked for a page at a time.
    void manyOutdatedItemsComeInPages()
    {
        Scene scene([](const QString &site) { changeStamps(site, 120); });
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        await(Net::checkUpdates(false));
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 120);
        QTRY_COMPARE(toastTexts(toasts), QStringList{u"Updating 30 contents!"_qs});
        // Collects the number of ids in each request, in order, so the split into pages can be
        // compared as a whole.
        QList<int> pages;
        for (const QString &request : itemRequests(*scene.server))
            pages.append(int(request.section(u"ids="_qs, 1).split(u',').size()));
        // Two full pages and the rest: a page size of 50, for example, gives 50, 50 and 20. Three
        // requests with a last page that is not empty need a size below 60; the case of 45 items
        // in one request needs at least 45.
        QCOMPARE(pages, (QList<int>{Net::itemsPageSize, Net::itemsPageSize, 120 - 2 * Net::itemsPageSize}));
        scene.verifyNothingBroken();
    }

    void theUpdateAnswerIsStoredOnlyWhenItAsksForAnUpdate_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<Notice>("notice");
        // Version 22 counts as newer than the running build and 21 does not, so these rows have to
        // move along with the app's build number.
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
        // "v22" is valid JSON and decodes, so this is an answer without an update and removes the
        // notice, unlike the rows below that do not decode.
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
        // The body is handed to the server as it stands, because a stored notice must equal it
        // character for character. One changed item shows whether the content update ran as well.
        Scene scene([](const QString &site) { changeStamps(site, 1); }, {u"--app-update"_qs, body});
        // A notice stored by an earlier run goes when the answer no longer asks for an update.
        const QString old = u"{\"old\":true}"_qs;
        // Put in place beforehand so the three outcomes can be told apart: the new body was
        // stored, this old text was kept, or nothing is left.
        await((await(UserPref::prefs()))->setString(UserPref::UPDATE_STRING, old));
        await(Net::checkUpdates(true));
        const std::optional<QString> expected = notice == Notice::Stored ? std::optional(body)
            : notice == Notice::Kept                                     ? std::optional(old)
                                                                         : std::nullopt;
        // Polled, since the answer about the app may be handled after the content run has
        // returned.
        QTRY_COMPARE(await(UserPref::updateStr()), expected);
        const QStringList requests = scene.server->requests();
        QVERIFY(requests.contains(u"GET /v1/app/updates?app_name=velmora&platform=linux"_qs));
        // A failed decoding is logged; the content update runs all the same.
        const bool contentChecked = std::any_of(
            requests.begin(), requests.end(), [](const QString &r) { return r.contains(u"post_update_dates"_qs); });
        QVERIFY(contentChecked);
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 1);
        scene.verifyNothingBroken();
    }

    // JSON of another shape than the expected array changes nothing, and is told when the user
    // asked for the fetch.
    void anAnswerThatIsNotAnArrayIsTold_data()
    {
        QTest::addColumn<bool>("datesAnswer"); // else the items answer
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fromSettings");
        // This object has the members of a single valid entry, so it checks that a lone entry is
        // not taken for a list.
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
        // Only the answer under test is malformed. When the items are tested the dates must be
        // sound, or the run would never ask for items.
        FixedAnswers api({{u"/v1/app/post_update_dates"_qs, datesAnswer ? body : dates},
            {u"/v1/app/get_posts"_qs, datesAnswer ? QByteArray("[]") : body}});
        // Replaces the address of the scene's own server, so it has to come after the scene is
        // built; the scene's destructor removes it again.
        qputenv("VELMORA_API_BASE_URL", api.baseUrl().toUtf8());
        const QByteArray before = fileBytes(scene.local());
        const qint64 items = count(scene.local(), u"SELECT COUNT(*) FROM posts"_qs);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        LogCapture out;
        await(Net::checkUpdates(fromSettings));
        const QString what = datesAnswer ? u"The update dates"_qs : u"The items answer"_qs;
        QTRY_VERIFY(out.text().contains(what + u" is not a JSON array"_qs));
        // Stays empty for the boot rows: there the malformed answer is only logged.
        QStringList expected;
        if (fromSettings)
            expected.append(
                datesAnswer ? Net::unreadableAnswerMsg() : Net::downloadFailedMsg(0, 1, Net::unreadableAnswerMsg()));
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
        // A list with one bad entry is refused as a whole; its valid ids are not used on their
        // own.
        QTest::addRow("empty entry") << u"'1', , '2'"_qs << true;
        QTest::addRow("not a number") << u"'1', 'x'"_qs << true;
        // Pasted into a statement as it is, this text would close the list and add a condition
        // that is true for every row.
        QTest::addRow("statement text") << u"'1') OR (1=1"_qs << true;
    }
    void anIdListThatNamesNothingDeletesNothing()
    {
        QFETCH(QString, ids);
        QFETCH(bool, refused);
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        // The count shows a deletion, the sum of the serials a renumbering. TOTAL gives 0.0 where
        // there are no rows, while SUM would give NULL and turn the whole joined text into NULL.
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
        // The ids are out of numeric order on purpose: the entries must come back in the order of
        // the body.
        QTest::addRow("entries in order") << QByteArray(R"([{"i":12,"p":"b"},{"i":3,"p":"a"}])") << u"12:b 3:a"_qs;
        QTest::addRow("empty") << QByteArray("[]") << QString();
        QTest::addRow("whole number written with a fraction") << QByteArray(R"([{"i":12.0,"p":""}])") << u"12:"_qs;
        // This is 2^63 - 1. A double cannot hold it and would round it to 2^63, so the id has to
        // be read as an integer.
        QTest::addRow("largest 64-bit id")
            << QByteArray(R"([{"i":9223372036854775807,"p":"x"}])") << u"9223372036854775807:x"_qs;
        QTest::addRow("negative id") << QByteArray(R"([{"i":-5,"p":"x"}])") << u"-5:x"_qs;
        // 2^63, one more than the largest id, must be refused, not wrapped round or rounded down.
        QTest::addRow("beyond 64 bits") << QByteArray(R"([{"i":9223372036854775808,"p":"x"}])") << u"refused"_qs;
        QTest::addRow("huge exponent") << QByteArray(R"([{"i":1e300,"p":"x"}])") << u"refused"_qs;
        // Just below -2^63, which is about -9.223e18, so the lower end of the range is checked as
        // well.
        QTest::addRow("huge negative") << QByteArray(R"([{"i":-9.3e18,"p":"x"}])") << u"refused"_qs;
        QTest::addRow("fraction") << QByteArray(R"([{"i":12.5,"p":"x"}])") << u"refused"_qs;
        QTest::addRow("id as text") << QByteArray(R"([{"i":"12","p":"x"}])") << u"refused"_qs;
        QTest::addRow("stamp missing") << QByteArray(R"([{"i":12}])") << u"refused"_qs;
        QTest::addRow("entry not an object") << QByteArray(R"([{"i":1,"p":"x"},[2,"y"]])") << u"refused"_qs;
        // Valid JSON of the wrong shape is a result of its own and not a Failure, unlike text that
        // does not parse.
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
            // Tests the optional itself, because an empty list and no list both leave "entries"
            // empty; only the latter is "not an array".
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
        // The second element has no "post_meta" and so yields two rows instead of three. The rows
        // of an item come in the order posts, users, postmeta.
        QTest::addRow("with and without extra data")
            << QByteArray(R"([{"post":{"ID":7},"author":{"ID":1},"post_meta":{"post_ID":7}},)"
                          R"({"post":{"ID":8},"author":{"ID":2}}])")
            << u"posts:ID=7 users:ID=1 postmeta:post_ID=7 posts:ID=8 users:ID=2"_qs;
        // Rows without their key are refused by the writer, before anything is written.
        QTest::addRow("members not objects") << QByteArray(R"([{"post":"not a row","author":[1],"post_meta":null}])")
                                             << u"posts:ID= users:ID= postmeta:post_ID="_qs;
        // A bare number has no members at all, so the two rows that every item yields come out
        // with empty keys and there is no postmeta row.
        QTest::addRow("element not an object") << QByteArray("[5]") << u"posts:ID= users:ID="_qs;
        QTest::addRow("object") << QByteArray(R"({"post":{"ID":7}})") << u"not an array"_qs;
    }
    void itemsAreReadIntoRows()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, rows);
        // No list at all and an empty list are kept apart here too: the last comparison tests the
        // optional before joining the rows.
        const std::optional<QList<ItemRows>> items = SyncAnswers::readItems(body);
        QStringList got;
        for (const ItemRows &item : items.value_or(QList<ItemRows>()))
            for (const RowWrite &write : item)
                got.append(
                    u"%1:%2=%3"_qs.arg(write.table, write.keyColumn, write.row.value(write.keyColumn).toString()));
        QCOMPARE(items ? got.join(u' ') : u"not an array"_qs, rows);
    }

    void bootStartsTheQuietCheck()
    {
        Scene scene([](const QString &site) { changeStamps(site, 1); });
        // Nothing here calls Net::checkUpdates: the changed title can reach the local file only if
        // the boot started the check, and it is polled for because that check may outlast the boot
        // call.
        await(Util::appBoot(nullptr));
        QTRY_COMPARE(count(scene.local(), u"SELECT COUNT(*) FROM posts WHERE post_title = 'changed'"_qs), 1);
        scene.verifyNothingBroken();
    }
};

// Runs the cases under a QCoreApplication, whose event loop serves the sockets and timers; no
// display is needed.
QTEST_GUILESS_MAIN(TestSync)
#include "tst_sync.moc"
