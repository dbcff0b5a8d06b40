#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

// Plain GET requests with a time limit. A request that fails (refused, dropped, timed out)
// is a Failure; any HTTP status is an answer.
class Http {
public:
    struct Answer {
        int status = 0;
        QByteArray body;
    };

    [[nodiscard]] static QCoro::Task<Answer> get(QUrl url);

    static constexpr int defaultTimeoutMs = 30'000;
    static void setTimeoutMs(int ms);
};
