/*
 * Decides whether a link opens in the reader or in the system. launchURL first has
 * _ruvoPostFromUrl read an id, or a type and slug, out of the link and look the item up; without a
 * stored item the link goes on to launchURLInOS. A Failure over a malformed id leaves launchURL
 * before either happens.
 */
#include "helper/links.h"

#include "constants/const.h"
#include "helper/failure.h"
#include "helper/methods_db.h"
#include "helper/replace_all.h"
#include "helper/router.h"
#include "helper/toast.h"

#include <QDesktopServices>
#include <QTextStream>
#include <QUrl>

namespace {
// Escaped so that the dots in the host match only dots.
QString escapedSiteHost() { return QRegularExpression::escape(QUrl(Const::siteBaseUrl()).host()); }
} // namespace

const QRegularExpression &Links::regexUrlRuvoID()
{
    static const QRegularExpression re(
        QStringLiteral("(http|https)://") + escapedSiteHost() + QStringLiteral("/id/([0-9]+)/?"));
    return re;
}

const QRegularExpression &Links::regexUrlRuvoSlug()
{
    static const QRegularExpression re(
        QStringLiteral("(http|https)://") + escapedSiteHost() + QStringLiteral("/((\\w+)/(.*)|(.*))/?"));
    return re;
}

QCoro::Task<std::optional<Post>> Links::_ruvoPostFromUrl(QString url)
{
    // Tried first because the slug pattern also matches "/id/42", as type "id". An unchanged
    // result means no match.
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
    // The path "/poem/abc/" gives type "poem" and text "abc/", whose slash is removed below;
    // "/abc" has no second slash, so it gives type "post" and "abc".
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

QCoro::Task<void> Links::launchURL(QString url)
{
    const std::optional<Post> post = co_await _ruvoPostFromUrl(url);
    if (post)
        XRoute::instance()->openSingle(post); // the item just read: no second look-up by its id
    else
        launchURLInOS(url);
}

void Links::launchURLInOS(const QString &url)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    const QUrl parsed(url);
    // The scheme is checked before openUrl runs, so a file link, say, is never handed over.
    const bool handed
        = parsed.isValid() && schemes.contains(parsed.scheme().toLower()) && QDesktopServices::openUrl(parsed);
    if (handed)
        return;
    const QString message = QStringLiteral("Could not open ") + url;
    QTextStream(stdout) << message << Qt::endl;
    Toast::show(message);
}
