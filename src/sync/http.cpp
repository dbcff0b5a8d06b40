#include "sync/http.h"

#include "base/failure.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace {
int s_timeoutMs = Http::defaultTimeoutMs;

QNetworkAccessManager &manager()
{
    static QNetworkAccessManager nam;
    return nam;
}
} // namespace

void Http::setTimeoutMs(int ms) { s_timeoutMs = ms; }

QCoro::Task<Http::Answer> Http::get(QUrl url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(s_timeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager().get(request));
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error status still is an answer; no status at all means the request failed.
    if (!status.isValid())
        throw Failure(QStringLiteral("Request to %1 failed: %2").arg(url.toString(), reply->errorString()));
    Answer answer;
    answer.status = status.toInt();
    answer.body = reply->readAll();
    co_return answer;
}
