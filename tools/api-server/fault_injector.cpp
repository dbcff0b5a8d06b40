/*
 * Turns a finished answer into bytes on a client's socket, changing them on the way when a fault
 * is switched on for that endpoint. JSON answers first pass through the steps that alter their
 * content, then join ready-made bytes in send(), which picks one way out: a dropped connection, a
 * RawAnswer, or a normal response that may be late. The injector keeps only a reference to the
 * options, so they must outlive it.
 */
#include "fault_injector.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// The same answer with its members' types changed the way a broken API would.
QJsonDocument withWrongTypes(const QJsonDocument &json)
{
    if (json.isObject()) {
        QJsonObject o = json.object();
        // Strings become 12345 and the rest becomes text, so {"a":"x","b":7} turns into
        // {"a":12345,"b":"7"}.
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = it.value().isString() ? QJsonValue(12345) : QJsonValue(it.value().toVariant().toString());
        return QJsonDocument(o);
    }
    QJsonArray spoiled;
    for (const QJsonValue &element : json.array()) {
        QJsonObject o = element.toObject();
        if (o.contains(QStringLiteral("i"))) // update dates: the id as text
            o.insert(
                QStringLiteral("i"), QString::number(o.value(QStringLiteral("i")).toInteger()) + QStringLiteral("x"));
        if (o.contains(QStringLiteral("post"))) // items: the row as text
            o.insert(QStringLiteral("post"), QStringLiteral("not a row"));
        spoiled.append(o);
    }
    return QJsonDocument(spoiled);
}

// The items answer with its first element's post spoiled: without its "ID", or with the
// "ID" as an array; the other elements stay sound.
QJsonDocument withPoisonedElement(const QJsonDocument &json, const QString &how)
{
    QJsonArray elements = json.array();
    if (elements.isEmpty() || !elements.first().toObject().contains(QStringLiteral("post")))
        return json;
    QJsonObject element = elements.first().toObject();
    QJsonObject post = element.value(QStringLiteral("post")).toObject();
    if (how == u"missing-key")
        post.remove(QStringLiteral("ID"));
    else
        post.insert(QStringLiteral("ID"), QJsonArray{post.value(QStringLiteral("ID"))});
    // Qt's JSON values are copies, so the changed post has to go back into its element and the
    // element into the array, or the edit is lost.
    element.insert(QStringLiteral("post"), post);
    elements.replace(0, element);
    return QJsonDocument(elements);
}

// Writes an answer straight onto the socket, padded with blanks and/or a few bytes at a
// time, and stops quietly when the client goes away (it is the socket's child).
class RawAnswer : public QObject {
public:
    // padTo can only lengthen: a 200-byte body with padTo 1000 gets 800 blanks, while padTo 100
    // leaves it at 200. Blanks after JSON are legal whitespace, so a padded JSON answer still
    // parses.
    RawAnswer(QTcpSocket *socket, const QByteArray &mimeType, const QByteArray &body, qint64 padTo, bool withLength,
        int bytesPerSecond)
        : QObject(socket), m_socket(socket), m_body(body), m_length(std::max<qint64>(body.size(), padTo)),
          m_withLength(withLength)
    {
        m_head = "HTTP/1.1 200 OK\r\nContent-Type: " + mimeType + "\r\n"
            + (withLength ? "Content-Length: " + QByteArray::number(m_length) + "\r\n" : "Connection: close\r\n")
            + "\r\n";
        if (bytesPerSecond > 0) {
            constexpr int ticksPerSecond = 10;
            // A rate of 1005 bytes a second gives 100 per tick. The floor of 1 keeps rates below
            // 10 moving, as 5 / 10 rounds down to 0.
            const qint64 perTick = std::max(1, bytesPerSecond / ticksPerSecond);
            auto *ticks = new QTimer(this);
            connect(ticks, &QTimer::timeout, this, [this, perTick] { send(perTick); });
            ticks->start(1000 / ticksPerSecond);
        } else {
            connect(socket, &QTcpSocket::bytesWritten, this, [this] { send(chunk); });
            send(chunk);
        }
    }

private:
    static constexpr qint64 chunk = 64 * 1024;

    // The next `n` bytes of head, body and padding.
    void send(qint64 n)
    {
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            deleteLater();
            return;
        }
        // With more than 256 KiB unsent this turn is skipped, so a slow reader does not make a
        // large answer pile up in memory; the next tick or bytesWritten tries again.
        if (m_socket->bytesToWrite() > 4 * chunk)
            return;
        const qint64 total = m_head.size() + m_length;
        QByteArray out;
        while (out.size() < n && m_sent < total) {
            // m_sent is one offset over head, body and blanks. With a head of 80, a body of 200
            // and a length of 1000, 0 to 79 is head, 80 to 279 body and 280 to 1079 blanks.
            const qint64 want = std::min(n - out.size(), total - m_sent);
            const qint64 inBody = m_sent - m_head.size();
            QByteArray piece;
            if (inBody < 0)
                piece = m_head.mid(m_sent, want);
            else if (inBody < m_body.size())
                piece = m_body.mid(inBody, want);
            else
                piece = QByteArray(want, ' ');
            out += piece;
            m_sent += piece.size();
        }
        m_socket->write(out);
        if (m_sent >= total) {
            // Without a Content-Length the close marks the end of the body; disconnectFromHost()
            // still sends what is queued first.
            if (!m_withLength)
                m_socket->disconnectFromHost();
            // deleteLater() acts only back in the event loop, so the signals are cut first to keep
            // send() from running again.
            disconnect(m_socket, nullptr, this, nullptr);
            deleteLater();
        }
    }

    QTcpSocket *m_socket;
    QByteArray m_head;
    QByteArray m_body;
    qint64 m_length;
    bool m_withLength;
    qint64 m_sent = 0;
};
} // namespace

bool FaultInjector::applies(const QString &endpoint) const
{
    return m_options.faultEndpoints.isEmpty() || m_options.faultEndpoints.contains(endpoint);
}

// The content faults build on each other: wrong types, then the poisoned element, and last the
// HTML body, which replaces the result while the type stays application/json.
void FaultInjector::answerJson(
    const QString &endpoint, const QJsonDocument &json, QHttpServerResponder &&responder) const
{
    QJsonDocument answer = json;
    if (applies(endpoint) && m_options.faultWrongTypes)
        answer = withWrongTypes(json);
    if (applies(endpoint) && !m_options.poison.isEmpty() && endpoint == u"posts")
        answer = withPoisonedElement(answer, m_options.poison);
    QByteArray body = answer.toJson(QJsonDocument::Compact);
    if (applies(endpoint) && m_options.faultNotJson)
        body = "<html>Service temporarily unavailable</html>";
    send(endpoint, "application/json", body, std::move(responder));
}

void FaultInjector::answerBytes(
    const QString &endpoint, const QByteArray &mimeType, const QByteArray &body, QHttpServerResponder &&responder) const
{
    send(endpoint, mimeType, body, std::move(responder));
}

// The faults have a fixed precedence: a drop wins, then dripping or padding, and only then status
// and delay. A RawAnswer says 200 and starts at once, so status and delay have no effect beside
// it.
void FaultInjector::send(
    const QString &endpoint, const QByteArray &mimeType, const QByteArray &body, QHttpServerResponder &&responder) const
{
    const bool faulty = applies(endpoint);
    if (faulty && m_options.faultDrop) {
        responder.socket()->abort();
        return;
    }
    if (faulty && (m_options.dripBytesPerSecond > 0 || m_options.oversizeBytes > 0)) {
        new RawAnswer(responder.socket(), mimeType, body, m_options.oversizeBytes, !m_options.noLength,
            m_options.dripBytesPerSecond);
        return;
    }
    const auto status = faulty && m_options.faultStatus ? QHttpServerResponder::StatusCode(*m_options.faultStatus)
                                                        : QHttpServerResponder::StatusCode::Ok;
    // A responder can only be moved, and the caller's one may be gone before a delayed answer
    // runs, so the lambda shares ownership of it.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    // The client may give up before a late answer: its socket is then gone.
    const QPointer<QTcpSocket> socket = held->socket();
    auto answer = [held, socket, mimeType, body, status] {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            held->write(body, mimeType, status);
    };
    if (faulty && m_options.delayMs > 0)
        QTimer::singleShot(m_options.delayMs, answer);
    else
        answer();
}
