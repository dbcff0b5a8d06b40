#include "shell/util.h"

#include "base/detach.h"
#include "base/failure.h"
#include "base/open_url.h"
#include "base/replace_all.h"
#include "catalogue/methods_db.h"
#include "constants/const.h"
#include "shell/router.h"

#include <QUrl>

namespace {
QString escapedSiteHost() { return QRegularExpression::escape(QUrl(Const::siteBaseUrl()).host()); }
} // namespace

const QRegularExpression &Util::regexUrlRuvoID()
{
    static const QRegularExpression re(
        QStringLiteral("(http|https)://") + escapedSiteHost() + QStringLiteral("/id/([0-9]+)/?"));
    return re;
}

const QRegularExpression &Util::regexUrlRuvoSlug()
{
    static const QRegularExpression re(
        QStringLiteral("(http|https)://") + escapedSiteHost() + QStringLiteral("/((\\w+)/(.*)|(.*))/?"));
    return re;
}

QCoro::Task<std::optional<Post>> Util::_ruvoPostFromUrl(QString url)
{
    const QString byId = replaceAll(url, regexUrlRuvoID(), [](const auto &m) { return m.captured(2); });
    if (byId != url) {
        bool ok = false;
        const qint64 id = byId.toLongLong(&ok);
        if (!ok)
            throw Failure(QStringLiteral("Invalid number: ") + byId);
        const std::optional<Post> post = co_await Methods::getSingleByID(id);
        co_return post;
    }

    QString postType = QStringLiteral("post");
    const QString bySlug = replaceAll(url, regexUrlRuvoSlug(), [&postType](const QRegularExpressionMatch &m) {
        if (m.hasCaptured(3)) {
            postType = m.captured(3);
            return m.captured(4);
        }
        postType = QStringLiteral("post");
        return m.captured(5);
    });
    if (bySlug == url)
        co_return std::nullopt;
    QString slug = bySlug;
    slug.remove(u'/');
    const std::optional<Post> post = co_await Methods::getSingle(postType, slug);
    co_return post;
}

QCoro::Task<void> Util::_launchURL(QString url)
{
    const std::optional<Post> post = co_await _ruvoPostFromUrl(url);
    if (post)
        XRoute::instance()->openSingle(post); // the item just read: no second look-up by its id
    else
        launchURLInOS(url);
}

void Util::launchURL(const QString &url) { detach(_launchURL(url), QStringLiteral("opening the link ") + url); }

void Util::launchURLInOS(const QString &url) { openUrlInSystem(url); }
