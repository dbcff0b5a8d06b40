#include "sync/http.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {
int s_timeoutMs = Http::defaultTimeoutMs;
int s_deadlineMs = Http::defaultDeadlineMs;

void deleteLater(QNetworkReply *reply) { reply->deleteLater(); }

QNetworkAccessManager &manager()
{
    static QNetworkAccessManager nam;
    return nam;
}

// With a status, these errors still come with a whole answer (404, 500 and the like).
bool isStatusError(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return code == 0 || (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}
} // namespace

void Http::setTimeoutMs(int ms) { s_timeoutMs = ms; }

void Http::setDeadlineMs(int ms) { s_deadlineMs = ms; }

QCoro::Task<Http::Answer> Http::get(QUrl url, qint64 maxBytes)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(s_timeoutMs);
    // The coroutine may resume inside one of the reply's own signals: the reply, its timer and
    // any abort wait for the event loop, never running into a reply deleted under them.
    std::unique_ptr<QNetworkReply, decltype(&deleteLater)> reply(manager().get(request), &deleteLater);
    QNetworkReply *r = reply.get();
    bool pastDeadline = false;
    qint64 tooLarge = 0; // the length that broke the limit
    auto limit = [r, maxBytes, &tooLarge](qint64 length) {
        if (length > maxBytes && tooLarge == 0) {
            tooLarge = length;
            QMetaObject::invokeMethod(r, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    };
    QObject::connect(r, &QNetworkReply::metaDataChanged, r,
        [r, limit] { limit(r->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
    QObject::connect(r, &QNetworkReply::downloadProgress, r, [limit](qint64 received, qint64 total) {
        limit(received);
        limit(total);
    });
    auto *deadline = new QTimer(r);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, r, [r, &pastDeadline] {
        pastDeadline = true;
        QMetaObject::invokeMethod(r, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    deadline->start(s_deadlineMs);
    if (!r->isFinished())
        co_await r;
    deadline->stop();

    const QString where = url.toString(QUrl::RemoveQuery);
    if (tooLarge != 0)
        throw HttpFailure(HttpFailure::Kind::TooLarge,
            QStringLiteral("The answer of %1 was refused: %2 bytes or more, more than the %3 allowed")
                .arg(where)
                .arg(tooLarge)
                .arg(maxBytes));
    if (pastDeadline)
        throw HttpFailure(HttpFailure::Kind::TimedOut,
            QStringLiteral("Request to %1 not finished after %2 ms").arg(where).arg(s_deadlineMs));
    const QNetworkReply::NetworkError error = r->error();
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        throw HttpFailure(
            HttpFailure::Kind::TimedOut, QStringLiteral("Request to %1 timed out: %2").arg(where, r->errorString()));
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error status still is an answer; no status, or a transfer cut short, is not.
    if (!status.isValid() || !isStatusError(error))
        throw HttpFailure(
            HttpFailure::Kind::Unreachable, QStringLiteral("Request to %1 failed: %2").arg(where, r->errorString()));
    Answer answer;
    answer.status = status.toInt();
    answer.body = r->readAll();
    co_return answer;
}
