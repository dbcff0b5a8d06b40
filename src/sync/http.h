#pragma once

#include "base/failure.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

// A request that got no usable answer: which way it failed, so callers can tell the user.
class HttpFailure : public Failure {
public:
    enum class Kind {
        Unreachable, // refused, dropped, or cut off before the whole answer came
        TimedOut, // silent for too long, or not finished by the deadline
        TooLarge, // longer than the caller allows
    };
    HttpFailure(Kind kind, QString message) : Failure(std::move(message)), m_kind(kind) { }

    [[nodiscard]] Kind kind() const { return m_kind; }
    void raise() const override { throw *this; }
    [[nodiscard]] HttpFailure *clone() const override { return new HttpFailure(*this); }

private:
    Kind m_kind;
};

// Plain GET requests with a time limit and a size limit. A request that fails (refused,
// dropped, timed out, too large) is an HttpFailure; any HTTP status is an answer.
class Http {
public:
    struct Answer {
        int status = 0;
        QByteArray body;
    };

    // The body is never held beyond `maxBytes`: a longer answer is aborted as soon as it says
    // or shows its length.
    [[nodiscard]] static QCoro::Task<Answer> get(QUrl url, qint64 maxBytes);

    // How long a transfer may stay silent.
    static constexpr int defaultTimeoutMs = 30'000;
    // How long a whole request may take, however steadily the answer trickles in: a page of
    // items or the update dates of the whole site come in a few seconds on a slow line, and a
    // sync must not sit for minutes on an answer that drips in.
    static constexpr int defaultDeadlineMs = 40'000;
    static void setTimeoutMs(int ms);
    static void setDeadlineMs(int ms);
};
