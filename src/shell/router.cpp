#include "shell/router.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/qml_singleton.h"
#include "catalogue/methods_db.h"

QStringList XRoute::routeNames() const
{
    return {HOME, SINGLE, SINGLE_AUTHOR, SINGLE_SERIES, AUTHOR, LISTS, SETTINGS, SEARCH, BOOKMARKS, CREATE_FOLDER};
}

void XRoute::openSingle(const std::optional<Post> &post)
{
    QVariantMap args;
    if (post)
        args.insert(QStringLiteral("post"), QVariant::fromValue(*post));
    open(SINGLE, args);
}

QCoro::Task<void> XRoute::singleByIdAsync(qint64 id)
{
    const std::optional<Post> post = co_await Methods::getSingleByID(id);
    openSingle(post);
}

QCoro::Task<void> XRoute::singleByPostTypeSlugAsync(QString postType, QString slug)
{
    const std::optional<Post> post = co_await Methods::getSingle(postType, slug);
    openSingle(post);
}

void XRoute::single(const QVariant &post)
{
    if (post.canConvert<Post>())
        openSingle(post.value<Post>());
    else
        openSingle(std::nullopt);
}

void XRoute::singleById(qint64 id)
{
    detach(singleByIdAsync(id), QStringLiteral("opening the item ") + QString::number(id));
}

void XRoute::singleByPostTypeSlug(const QString &postType, const QString &slug)
{
    detach(singleByPostTypeSlugAsync(postType, slug), QStringLiteral("opening the item ") + postType + u'/' + slug);
}

void XRoute::author(const Author &author)
{
    open(SINGLE_AUTHOR, {{QStringLiteral("author"), QVariant::fromValue(author)}});
}

void XRoute::bookmarks() { open(BOOKMARKS); }
void XRoute::settings() { open(SETTINGS); }
void XRoute::search() { open(SEARCH); }

void XRoute::open(const QString &route, const QVariantMap &args)
{
    if (!routeNames().contains(route)) {
        qCInfo(lcShell).noquote().nospace() << "Unknown route: " << route;
        return;
    }
    Q_EMIT navigate(route, args);
}
