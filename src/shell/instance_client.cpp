/*
 * Holds a later start's talk with the running reader: one request line out, up to two reply lines
 * back. waitUntilDone() needs the object whose handOver() returned Accepted, as the second reply
 * comes over the same socket. Both read through readLine().
 */
#include "shell/instance_client.h"

#include "shell/instance_message.h"

#include <QCoreApplication>

using InstanceMessage::Reply;

InstanceClient::Outcome InstanceClient::handOver(const QString &path, const QByteArray &request, int answerWaitMs)
{
    // One limit covers connecting and answering together: of 1000 ms, a connection that takes 300
    // leaves 700 for the reply.
    const QDeadlineTimer deadline(answerWaitMs);
    m_socket.connectToServer(path);
    if (!m_socket.waitForConnected(int(deadline.remainingTime()))) {
        // A socket file that nobody listens on is what a reader leaves when it is killed.
        const bool stale = m_socket.error() == QLocalSocket::ServerNotFoundError
            || m_socket.error() == QLocalSocket::ConnectionRefusedError;
        qCDebug(lcInstance).noquote() << "no reader answers on" << path << "-" << m_socket.errorString();
        return stale ? Outcome::NoReader : Outcome::NoAnswer;
    }
    m_socket.write(request);
    m_socket.flush();
    const std::optional<QByteArray> line = readLine(deadline);
    if (!line)
        return Outcome::NoAnswer;
    const std::optional<Reply> reply = InstanceMessage::decodeReply(*line);
    if (reply && reply->kind == Reply::Kind::Accepted)
        return Outcome::Accepted;
    // A Done at this point is as unexpected as an unreadable line and gets the fixed text.
    m_refusal = reply && reply->kind == Reply::Kind::Refused ? reply->text
                                                             : QStringLiteral("its answer is not one of this version");
    return Outcome::Refused;
}

QString InstanceClient::waitUntilDone(int doneWaitMs)
{
    const std::optional<QByteArray> line = readLine(QDeadlineTimer(doneWaitMs));
    const std::optional<Reply> reply = line ? InstanceMessage::decodeReply(*line) : std::nullopt;
    if (reply && reply->kind == Reply::Kind::Done)
        return reply->text;
    return QCoreApplication::applicationName()
        + QStringLiteral(": the running reader took the item but has not said whether it could open it.\n");
}

std::optional<QByteArray> InstanceClient::readLine(QDeadlineTimer deadline)
{
    for (;;) {
        // peek() takes nothing out, so a partial line stays until the rest comes. If both replies
        // arrive together, only the first is read and the second is left for the next call.
        const QByteArray buffered = m_socket.peek(InstanceMessage::MAX_LINE);
        if (const qsizetype end = buffered.indexOf('\n'); end >= 0)
            return m_socket.read(end + 1).chopped(1);
        // Checked after the search, so a line that has already arrived counts even when the time
        // is up.
        if (buffered.size() >= InstanceMessage::MAX_LINE || deadline.hasExpired())
            return std::nullopt;
        if (!m_socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
}
