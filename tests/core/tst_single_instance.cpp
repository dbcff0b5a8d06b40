// Real readers (the velmora binary, offscreen), each profile with HOME, XDG and runtime folders
// of its own: a later start hands its item to the reader running on its profile over the
// profile's socket. The readers write their "velmora.shell.instance" debug lines on standard
// output, which is how the tests see what the running one did.
#include "constants/app_version.h"
#include "constants/const.h"
#include "test_support.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {
// The bound of every wait on a reader: a start loads the whole interface.
constexpr int WAIT_MS = 60000;

// One user profile: its own HOME and XDG folders, and its own runtime folder unless it shares
// another profile's, as two profiles of one user do.
class Profile {
public:
    explicit Profile(const QString &runtimeDir = {})
    {
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(u"HOME"_qs, m_dir.path());
        m_env.insert(u"XDG_CONFIG_HOME"_qs, m_dir.path() + u"/config"_qs);
        m_env.insert(u"XDG_DATA_HOME"_qs, m_dir.path() + u"/data"_qs);
        m_env.insert(u"XDG_CACHE_HOME"_qs, m_dir.path() + u"/cache"_qs);
        // Qt makes the folder, private to the user.
        m_env.insert(u"XDG_RUNTIME_DIR"_qs, runtimeDir.isEmpty() ? m_dir.path() + u"/runtime"_qs : runtimeDir);
        m_env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        m_env.insert(u"QT_LOGGING_RULES"_qs, u"velmora.shell.instance.debug=true"_qs);
        m_env.insert(u"VELMORA_API_BASE_URL"_qs, u"http://127.0.0.1:9/"_qs); // the start-up check fails at once
    }
    [[nodiscard]] QProcessEnvironment env() const { return m_env; }
    [[nodiscard]] QString runtimeDir() const { return m_env.value(u"XDG_RUNTIME_DIR"_qs); }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};

// A reader that keeps running; its output is collected as it comes. It is killed when the
// test ends, whatever the test's outcome.
class Reader {
public:
    explicit Reader(const Profile &profile, const QStringList &arguments = {})
    {
        m_process.setProcessEnvironment(profile.env());
        m_process.start(QStringLiteral(VELMORA_BINARY), arguments);
    }
    ~Reader()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill(); // SIGKILL ends a stopped reader too
            m_process.waitForFinished(WAIT_MS);
        }
    }
    // Waits until standard output has `text` after its first `from` characters.
    [[nodiscard]] bool waitForOut(const QString &text, qsizetype from = 0) { return waitFor(m_out, text, from); }
    [[nodiscard]] bool waitForErr(const QString &text) { return waitFor(m_err, text, 0); }
    // Standard output so far.
    [[nodiscard]] QString out()
    {
        collect();
        return m_out;
    }
    // The socket this reader listens on, from its "listening on" line.
    [[nodiscard]] QString socketPath()
    {
        static const QRegularExpression line(u"listening on (\\S+)\n"_qs);
        return line.match(out()).captured(1);
    }
    [[nodiscard]] bool running() const { return m_process.state() == QProcess::Running; }
    void signal(int number) const { ::kill(pid_t(m_process.processId()), number); }
    [[nodiscard]] bool waitForEnd() { return m_process.waitForFinished(WAIT_MS); }

private:
    void collect()
    {
        m_process.waitForReadyRead(0);
        m_out += QString::fromUtf8(m_process.readAllStandardOutput());
        m_err += QString::fromUtf8(m_process.readAllStandardError());
    }
    bool waitFor(const QString &stream, const QString &text, qsizetype from)
    {
        const QDeadlineTimer deadline(WAIT_MS);
        for (;;) {
            collect();
            if (stream.indexOf(text, from) >= 0)
                return true;
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
                qWarning().noquote() << "waited in vain for" << text << "\nout:" << m_out << "\nerr:" << m_err;
                return false;
            }
            // Short steps: a line may come on either stream.
            m_process.waitForReadyRead(100);
        }
    }

    QProcess m_process;
    QString m_out;
    QString m_err;
};

// A start that is expected to end by itself.
struct Ended {
    int exitCode = -1;
    QString out;
    QString err;
};
Ended runToEnd(const QProcessEnvironment &env, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELMORA_BINARY), arguments);
    if (!process.waitForFinished(WAIT_MS)) {
        process.kill();
        process.waitForFinished(WAIT_MS);
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// One line from a socket, without its "\n"; empty when none comes before the peer closes or
// the wait ends.
QByteArray replyLine(QLocalSocket &socket)
{
    const QDeadlineTimer deadline(WAIT_MS);
    while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) { }
    return socket.canReadLine() ? socket.readLine().chopped(1) : QByteArray();
}
} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
    // The shipped database's items that the readers open: a post by number, a series by slug.
    qint64 m_postId = 0;
    qint64 m_seriesId = 0;
    QString m_seriesSlug;
    // One reader that the hand-over tables reach.
    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<Reader> m_first;

private Q_SLOTS:
    void initTestCase()
    {
        const QString db = QStringLiteral(VELMORA_ASSET_DB);
        m_postId = scalarOn(db, u"SELECT MIN(ID) FROM posts WHERE post_type = 'post'"_qs).toLongLong();
        m_seriesId = scalarOn(db, u"SELECT MIN(ID) FROM posts WHERE post_type = 'series'"_qs).toLongLong();
        m_seriesSlug = scalarOn(db, u"SELECT post_name FROM posts WHERE ID = %1"_qs.arg(m_seriesId)).toString();
        QVERIFY(m_postId > 0 && m_seriesId > 0 && !m_seriesSlug.isEmpty());
        QVERIFY(!scalarOn(db, u"SELECT 1 FROM posts WHERE ID = 99999999"_qs).isValid());

        m_profile = std::make_unique<Profile>();
        m_first = std::make_unique<Reader>(*m_profile);
        QVERIFY(m_first->waitForOut(u"listening on "_qs));
    }
    void cleanupTestCase()
    {
        m_first.reset();
        m_profile.reset();
    }

    void laterStartHandsOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("errorHas"); // a part of the later start's standard error; empty: nothing there
        QTest::addColumn<QString>("firstSays"); // a line of the running reader, once handed over
        const QString site = Const::siteBaseUrl();
        const QString post = QString::number(m_postId);
        const QString opened = u"opened in the reader: item "_qs;

        QTest::addRow("item number") << QStringList{post} << QString() << opened + post;
        QTest::addRow("link by number") << QStringList{site + u"/id/"_qs + post + u'/'} << QString() << opened + post;
        QTest::addRow("link by post type and slug") << QStringList{site + u"/series/"_qs + m_seriesSlug + u'/'}
                                                    << QString() << opened + QString::number(m_seriesId);
        QTest::addRow("number of no stored item: the not-found page, and the later start says so")
            << QStringList{u"99999999"_qs} << u"velmora: no stored item has the number 99999999.\n"_qs
            << u"opened in the reader: the not-found page"_qs;
        QTest::addRow("no argument: the window is raised")
            << QStringList{} << QString() << u"handed over: no item\nraised the window"_qs;
        QTest::addRow("not an item: named, and the window raised as it is")
            << QStringList{u"hello"_qs}
            << u"velmora: \"hello\" is neither an item number nor a link to an item of "_qs + site
                + u". The running reader keeps its screen.\n"_qs
            << u"handed over: no item\nraised the window"_qs;
    }
    void laterStartHandsOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, errorHas);
        QFETCH(QString, firstSays);
        const qsizetype mark = m_first->out().size();

        const Ended later = runToEnd(m_profile->env(), arguments);
        QCOMPARE(later.exitCode, 0);
        if (errorHas.isEmpty())
            QCOMPARE(later.err, QString());
        else
            QVERIFY2(later.err.contains(errorHas), qPrintable(later.err));
        QVERIFY(!later.out.contains(u"listening on"_qs)); // it never became a reader of its own
        QVERIFY(m_first->waitForOut(firstSays, mark));
        QVERIFY(m_first->running());
    }

    void versionAndHelpNeedNeitherDisplayNorSocket_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("outputStart");
        QTest::addRow("--version") << u"--version"_qs << u"velmora "_qs + AppVersion::version + u" (build "_qs;
        QTest::addRow("--help") << u"--help"_qs << u"Usage: velmora [options] [item]"_qs;
    }
    void versionAndHelpNeedNeitherDisplayNorSocket()
    {
        QFETCH(QString, option);
        QFETCH(QString, outputStart);
        QProcessEnvironment env = m_profile->env();
        for (const QString &name : {u"QT_QPA_PLATFORM"_qs, u"DISPLAY"_qs, u"WAYLAND_DISPLAY"_qs})
            env.remove(name);
        const qsizetype mark = m_first->out().size();
        const Ended ended = runToEnd(env, {option});
        QCOMPARE(ended.exitCode, 0);
        QVERIFY2(ended.out.startsWith(outputStart), qPrintable(ended.out));
        QCOMPARE(ended.err, QString());
        QVERIFY(!m_first->out().mid(mark).contains(u"handed over"_qs));
    }

    void malformedRequestsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // in the answer and the running reader's log; empty: accepted
        QTest::addColumn<bool>("answered"); // false: the reader drops the connection without a word
        const QByteArray post = QByteArray::number(m_postId);

        QTest::addRow("not JSON") << "hello\n"_qba << u"not JSON"_qs << true;
        QTest::addRow("not an object") << "[1]\n"_qba << u"not a JSON object"_qs << true;
        QTest::addRow("another version") << "{\"version\":2,\"item\":\"" + post + "\"}\n"
                                         << u"not of version 1"_qs << true;
        QTest::addRow("no version") << "{\"item\":\"" + post + "\"}\n" << u"not of version 1"_qs << true;
        QTest::addRow("item not a text") << "{\"version\":1,\"item\":" + post + "}\n"
                                         << u"the item is not a text"_qs << true;
        QTest::addRow("a member of its own") << "{\"version\":1,\"item\":\"" + post + "\",\"run\":\"rm -rf ~\"}\n"
                                             << u"a member other than \"version\" and \"item\""_qs << true;
        QTest::addRow("item of another site")
            << "{\"version\":1,\"item\":\"https://example.org/id/" + post + "/\"}\n"
            << u"the item is neither an item number nor a link to an item of the site"_qs << true;
        QTest::addRow("not UTF-8") << "{\"version\":1,\"item\":\"\xff\xfe\"}\n"_qba << u"not JSON"_qs << true;
        QTest::addRow("longer than a line may be") << "{\"version\":1,\"item\":\"" + QByteArray(5000, '1') + "\"}\n"
                                                   << u"a line longer than 4096 bytes"_qs << true;
        QTest::addRow("half a line, then silence") << "{\"version\":1,"_qba << u"no whole line within 3 s"_qs << false;
        QTest::addRow("a well-formed request after all that") << "{\"version\":1,\"item\":\"" + post + "\"}\n"
                                                              << QString() << true;
    }
    void malformedRequestsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QFETCH(bool, answered);
        const qsizetype mark = m_first->out().size();

        QLocalSocket socket;
        socket.connectToServer(m_first->socketPath());
        QVERIFY(socket.waitForConnected(WAIT_MS));
        socket.write(bytes);
        QVERIFY(socket.waitForBytesWritten(WAIT_MS));
        const QJsonObject reply = QJsonDocument::fromJson(replyLine(socket)).object();
        if (!answered) {
            QVERIFY(reply.isEmpty());
        } else if (refusal.isEmpty()) {
            QCOMPARE(reply.value(u"reply"_qs).toString(), u"accepted"_qs);
            QCOMPARE(QJsonDocument::fromJson(replyLine(socket)).object().value(u"reply"_qs).toString(), u"done"_qs);
        } else {
            QCOMPARE(reply.value(u"version"_qs).toInt(), 1);
            QCOMPARE(reply.value(u"reply"_qs).toString(), u"refused"_qs);
            QVERIFY2(
                reply.value(u"text"_qs).toString().contains(refusal), qPrintable(reply.value(u"text"_qs).toString()));
        }
        if (refusal.isEmpty())
            QVERIFY(m_first->waitForOut(u"opened in the reader: item "_qs + QString::number(m_postId), mark));
        else
            QVERIFY(m_first->waitForOut(u"Refused a request on the instance socket: "_qs + refusal, mark));
        QVERIFY(m_first->running());
    }

    void killedReaderIsTakenOver()
    {
        Profile profile;
        Reader killed(profile);
        QVERIFY(killed.waitForOut(u"listening on "_qs));
        const QString path = killed.socketPath();
        killed.signal(SIGKILL);
        QVERIFY(killed.waitForEnd());
        QVERIFY(QFile::exists(path)); // the socket file a killed reader leaves

        Reader next(profile, {QString::number(m_postId)});
        QVERIFY(next.waitForOut(u"listening on "_qs + path));
        const Ended later = runToEnd(profile.env(), {});
        QCOMPARE(later.exitCode, 0);
        QVERIFY(next.waitForOut(u"raised the window"_qs));
    }

    void hungReaderIsTakenOver()
    {
        Profile profile;
        Reader hung(profile);
        QVERIFY(hung.waitForOut(u"listening on "_qs));
        const QString path = hung.socketPath();
        hung.signal(SIGSTOP); // takes connections, answers none

        Reader next(profile, {QString::number(m_postId)});
        QVERIFY(next.waitForErr(
            u"velmora: the reader running on this profile does not answer within 3 s; this start takes its place.\n"_qs));
        QVERIFY(next.waitForOut(u"listening on "_qs + path));
        const Ended later = runToEnd(profile.env(), {QString::number(m_seriesId)});
        QCOMPARE(later.exitCode, 0);
        QCOMPARE(later.err, QString());
        QVERIFY(next.waitForOut(u"opened in the reader: item "_qs + QString::number(m_seriesId)));
    }

    void profilesRunSideBySide()
    {
        Profile one;
        Profile two(one.runtimeDir());
        Reader first(one);
        Reader second(two);
        QVERIFY(first.waitForOut(u"listening on "_qs));
        QVERIFY(second.waitForOut(u"listening on "_qs));
        QVERIFY(first.socketPath() != second.socketPath()); // in one runtime folder

        const Ended later = runToEnd(two.env(), {QString::number(m_postId)});
        QCOMPARE(later.exitCode, 0);
        QVERIFY(second.waitForOut(u"opened in the reader: item "_qs + QString::number(m_postId)));
        QVERIFY(!first.out().contains(u"handed over"_qs));
        QVERIFY(first.running() && second.running());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
