/*
 * Starts a private speech-dispatcher and leads this process's speech clients to it through an
 * environment variable. The constructor looks for the programs, writes a configuration, starts the
 * daemon and waits for its socket; a failure it detects sets m_refused and ends it early.
 * SPEECHD_ADDRESS changes only once the socket exists, and the destructor puts the old value back
 * before it stops the daemon.
 */
#include "speech_daemon.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {
const QString moduleDir = QStringLiteral("/usr/lib/speech-dispatcher-modules");
const QString moduleConf = QStringLiteral("/etc/speech-dispatcher/modules/espeak-ng.conf");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

// The old address is saved before any early return, because the destructor restores it in every
// case.
SpeechDaemon::SpeechDaemon() : m_addressBefore(qgetenv("SPEECHD_ADDRESS"))
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
    if (program.isEmpty()) {
        m_refused = QStringLiteral("speech-dispatcher is not installed");
        return;
    }
    if (!QFile::exists(moduleDir + QStringLiteral("/sd_espeak-ng"))) {
        m_refused = QStringLiteral("the espeak-ng module of speech-dispatcher is not installed");
        return;
    }
    const QString dir = m_dir.path();
    QDir().mkpath(dir + QStringLiteral("/conf/modules"));
    QDir().mkpath(dir + QStringLiteral("/home"));
    QFile::copy(moduleConf, dir + QStringLiteral("/conf/modules/espeak-ng.conf"));
    if (!writeFile(dir + QStringLiteral("/conf/speechd.conf"),
            "AudioOutputMethod \"libao\"\n"
            "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
            "DefaultModule espeak-ng\n"
            "LogLevel 1\n")
        || !writeFile(dir + QStringLiteral("/home/.libao"), "default_driver=null\n")) {
        m_refused = QStringLiteral("cannot write the daemon's configuration");
        return;
    }

    const QString socket = dir + QStringLiteral("/speechd.sock");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // libao reads .libao from the home directory, so this HOME gives the daemon the null driver
    // instead of the user's sound settings.
    env.insert(QStringLiteral("HOME"), dir + QStringLiteral("/home"));
    m_daemon.setProcessEnvironment(env);
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    m_daemon.setStandardErrorFile(QProcess::nullDevice());
    m_daemon.start(program,
        {QStringLiteral("--run-single"), QStringLiteral("--config-dir"), dir + QStringLiteral("/conf"),
            QStringLiteral("--communication-method"), QStringLiteral("unix_socket"), QStringLiteral("--socket-path"),
            socket, QStringLiteral("--module-dir"), moduleDir, QStringLiteral("--log-dir"), dir,
            QStringLiteral("--timeout"), QStringLiteral("0")});
    // start() does not wait for the daemon to listen, so the socket file serves as the sign,
    // looked for every 20 ms for up to 5 seconds.
    const QDeadlineTimer deadline(5000);
    while (!QFile::exists(socket) && !deadline.hasExpired() && m_daemon.state() != QProcess::NotRunning)
        QThread::msleep(20);
    if (!QFile::exists(socket)) {
        m_refused = QStringLiteral("speech-dispatcher did not start: ") + m_daemon.errorString();
        return;
    }
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(socket));
}

SpeechDaemon::~SpeechDaemon()
{
    if (m_addressBefore.isEmpty())
        qunsetenv("SPEECHD_ADDRESS");
    else
        qputenv("SPEECHD_ADDRESS", m_addressBefore);
    // The daemon gets three seconds to end by itself before it is killed. m_daemon is declared
    // after m_dir and so destroyed first, which keeps the directory in place until the process is
    // gone.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000))
            m_daemon.kill();
    }
}
