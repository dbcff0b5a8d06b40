#include "fault_injector.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>

namespace {
// The same answer with its members' types changed the way a broken API would.
QJsonDocument withWrongTypes(const QJsonDocument &json)
{
    if (json.isObject()) {
        QJsonObject o = json.object();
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
} // namespace

bool FaultInjector::applies(const QString &endpoint) const
{
    return m_options.faultEndpoints.isEmpty() || m_options.faultEndpoints.contains(endpoint);
}

void FaultInjector::answerJson(
    const QString &endpoint, const QJsonDocument &json, QHttpServerResponder &&responder) const
{
    QJsonDocument answer = json;
    if (applies(endpoint) && m_options.faultWrongTypes)
        answer = withWrongTypes(json);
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

void FaultInjector::send(
    const QString &endpoint, const QByteArray &mimeType, const QByteArray &body, QHttpServerResponder &&responder) const
{
    const bool faulty = applies(endpoint);
    if (faulty && m_options.faultDrop) {
        responder.socket()->abort();
        return;
    }
    const auto status = faulty && m_options.faultStatus ? QHttpServerResponder::StatusCode(*m_options.faultStatus)
                                                        : QHttpServerResponder::StatusCode::Ok;
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    auto answer = [held, mimeType, body, status] { held->write(body, mimeType, status); };
    if (faulty && m_options.delayMs > 0)
        QTimer::singleShot(m_options.delayMs, answer);
    else
        answer();
}
