/*
 * Starts the server and learns its port from what it prints, keeping the output so that requests
 * can be read from the same text later.
 */
#include "api_server_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

ApiServerProcess::ApiServerProcess(const QString &siteDb, const QStringList &extraArguments)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral(VELMORA_API_SERVER), QStringList{u"--db"_qs, siteDb} + extraArguments);
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
    QDeadlineTimer deadline(10'000);
    // Ends on a match, on exit or after ten seconds; without a match the port stays 0 and
    // isRunning() is false.
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(100);
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        const auto match = listening.match(m_output);
        if (match.hasMatch()) {
            m_port = quint16(match.captured(1).toUInt());
            break;
        }
    }
}

ApiServerProcess::~ApiServerProcess()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString ApiServerProcess::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

// Takes what has arrived without waiting, and returns the whole history because m_output is not
// cleared.
QStringList ApiServerProcess::requests()
{
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
    QStringList lines;
    for (const QString &line : m_output.split(u'\n'))
        if (line.startsWith(u"GET "))
            lines.append(line);
    return lines;
}
