/*
 * Decides where a link leads. An address in one of the site's URL shapes is looked up in the
 * catalogue by id, or by type and slug, and a found item opens through the router. Without an
 * item, the system opens the address. Image addresses are only resolved against the site and
 * filtered by scheme.
 */
#include "shell/util.h"

#include "base/detach.h"
#include "base/open_url.h"
#include "catalogue/methods.h"
#include "constants/const.h"
#include "shell/router.h"

#include <QUrl>

namespace {
QString escapedSiteHost() { return QRegularExpression::escape(QUrl(Const::siteBaseUrl()).host()); }
} // namespace

QUrl Util::imageUrl(const QString &address)
{
    const QString trimmed = address.trimmed();
    // Resolving an empty address would yield the site's base URL itself.
    if (trimmed.isEmpty())
        return {};
    QUrl resolved = QUrl(Const::siteBaseUrl()).resolved(QUrl(trimmed));
    const QString scheme = resolved.scheme().toLower();
    if (!resolved.isValid() || !(scheme == u"http" || scheme == u"https" || scheme == u"data"))
        return {};
    return resolved;
}

const QRegularExpression &Util::regexUrlRuvoID()
{
    // At most 18 digits, so the id fits a qint64 and toLongLong() cannot overflow.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("(http|https)://") + escapedSiteHost() + QStringLiteral("/id/([0-9]{1,18})/?")));
    return re;
}

const QRegularExpression &Util::regexUrlRuvoSlug()
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("(http|https)://") + escapedSiteHost() + QStringLiteral("/((\\w+)/(.*)|(.*))/?")));
    return re;
}

std::optional<ItemLink> Util::itemLinkOf(const QString &url)
{
    // Tried first: the slug pattern also accepts "/id/42", as type "id" and slug "42".
    if (const QRegularExpressionMatch m = regexUrlRuvoID().match(url); m.hasMatch())
        return ItemLink{m.captured(2).toLongLong(), {}, {}};
    const QRegularExpressionMatch m = regexUrlRuvoSlug().match(url);
    if (!m.hasMatch())
        return std::nullopt;
    ItemLink link;
    // "/book/my-title" captures "book" and "my-title"; "/my-title" has no second slash, so group 5
    // holds it and the type is "post".
    link.postType = m.hasCaptured(3) ? m.captured(3) : QStringLiteral("post");
    link.slug = m.hasCaptured(3) ? m.captured(4) : m.captured(5);
    // The greedy (.*) takes a closing slash before the optional /? can.
    link.slug.remove(u'/');
    return link;
}

QCoro::Task<std::optional<Post>> Util::_ruvoPostFromUrl(QString url)
{
    const std::optional<ItemLink> link = itemLinkOf(url);
    if (!link)
        co_return std::nullopt;
    if (link->id) {
        const std::optional<Post> post = co_await Methods::getSingleByID(*link->id);
        co_return post;
    }
    const std::optional<Post> post = co_await Methods::getSingle(link->postType, link->slug);
    co_return post;
}

// `url` is a copy because it is still needed after the co_await, when the caller's string may be
// gone.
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
