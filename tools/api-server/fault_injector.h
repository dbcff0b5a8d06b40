#pragma once

#include "server_options.h"

#include <QByteArray>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <memory>

// Answers a request, or spoils the answer as the options say: another status, a body that is
// not JSON, members of the wrong type, a late answer, or no answer at all.
class FaultInjector {
public:
    explicit FaultInjector(const ServerOptions &options) : m_options(options) { }

    // `endpoint` names the route for --fault-endpoint; `json` is the sound answer.
    void answerJson(const QString &endpoint, const QJsonDocument &json, QHttpServerResponder &&responder) const;
    void answerBytes(const QString &endpoint, const QByteArray &mimeType, const QByteArray &body,
        QHttpServerResponder &&responder) const;

private:
    [[nodiscard]] bool applies(const QString &endpoint) const;
    void send(const QString &endpoint, const QByteArray &mimeType, const QByteArray &body,
        QHttpServerResponder &&responder) const;

    const ServerOptions &m_options;
};
