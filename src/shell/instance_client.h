#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QString>
#include <optional>

// A later start's side of the profile's socket: hands its request to the running reader and
// waits, within bounds, for the answers. It blocks; it runs before the event loop.
class InstanceClient {
public:
    enum class Outcome {
        NoReader, // nobody listens on the socket: this start is the first
        NoAnswer, // a reader took the connection but did not answer in time: taken to be hung
        Accepted, // the running reader took the request
        Refused, // it refused the request, or answered something unreadable; see refusal()
    };

    // Connects to the socket at `path`, sends `request` and waits at most `answerWaitMs` for
    // the first answer.
    [[nodiscard]] Outcome handOver(const QString &path, const QByteArray &request, int answerWaitMs);
    // After Accepted: waits at most `doneWaitMs` until the item is open; returns what this start
    // prints on standard error (the item is not stored, or the wait ended first), or nothing.
    [[nodiscard]] QString waitUntilDone(int doneWaitMs);
    [[nodiscard]] QString refusal() const { return m_refusal; }

private:
    // One line without its "\n"; absent when none came, whole and within its bound, in time.
    [[nodiscard]] std::optional<QByteArray> readLine(QDeadlineTimer deadline);

    QLocalSocket m_socket;
    QString m_refusal;
};
