/*
 * Maps route names to screens and turns each request to open something into one navigate() signal.
 * The item openers first fetch the post where they have only an id or a slug, then meet in
 * openSingle(), which builds the reader's arguments; the other screens go straight to open().
 * open() checks the name against the route table, so a new screen needs its row there before it
 * can be reached.
 */
#include "shell/router.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/qml_singleton.h"
#include "catalogue/methods.h"
#include "constants/post_types.h"
#include "storage/mark_store.h"

namespace {
struct Route {
    QString name;
    QString screen;
    // The slug of the drawer entry that opens it, if one does.
    QString drawerSlug;
};

// The route table: each route, the QML file of its screen and its drawer entry.
const QList<Route> &routeTable()
{
    const QString single = QStringLiteral("qrc:/Velmora/reader/PageSingle.qml");
    static const QList<Route> table{
        {XRoute::HOME, QStringLiteral("qrc:/Velmora/home/MyHomePage.qml")},
        {XRoute::SINGLE, single},
        {XRoute::SINGLE_AUTHOR, QStringLiteral("qrc:/Velmora/browse/PageSingleAuthor.qml")},
        {XRoute::SINGLE_SERIES, QStringLiteral("qrc:/Velmora/browse/PageSingleSeries.qml")},
        {XRoute::AUTHOR, QStringLiteral("qrc:/Velmora/browse/PageAuthorList.qml"), QStringLiteral("author")},
        {XRoute::LISTS, QStringLiteral("qrc:/Velmora/browse/PageLists.qml"), QStringLiteral("lists")},
        {XRoute::SETTINGS, QStringLiteral("qrc:/Velmora/settings/PageSettings.qml")},
        {XRoute::SEARCH, QStringLiteral("qrc:/Velmora/browse/PageSearch.qml")},
        {XRoute::BOOKMARKS, QStringLiteral("qrc:/Velmora/bookmarks/PageBookmarks.qml")},
        {XRoute::CREATE_FOLDER, QStringLiteral("qrc:/Velmora/bookmarks/PageCreateFolder.qml")},
        {XRoute::HISTORY, QStringLiteral("qrc:/Velmora/history/PageHistory.qml"), XRoute::DRAWER_HISTORY},
        {XRoute::MARKS, QStringLiteral("qrc:/Velmora/marks/PageMarks.qml"), XRoute::DRAWER_MARKS},
    };
    return table;
}
} // namespace

QStringList XRoute::routeNames() const
{
    QStringList names;
    for (const Route &route : routeTable())
        names.append(route.name);
    return names;
}

QString XRoute::screenOf(const QString &route)
{
    // A route without a row gives an empty string.
    for (const Route &entry : routeTable())
        if (entry.name == route)
            return entry.screen;
    return {};
}

bool XRoute::openFromDrawer(const QString &slug)
{
    for (const Route &route : routeTable()) {
        // Most rows have an empty drawerSlug; without the first test an empty slug would match the
        // home row and open it.
        if (!route.drawerSlug.isEmpty() && route.drawerSlug == slug) {
            open(route.name);
            return true;
        }
    }
    return false;
}

void XRoute::openSingle(const std::optional<Post> &post, const QString &missing, const QVariantMap &place)
{
    // A place is kept only with a post, since there is no text to return to without one. With
    // neither a post nor a missing label the reader gets an empty map.
    QVariantMap args = post ? place : QVariantMap();
    if (post)
        args.insert(QStringLiteral("post"), QVariant::fromValue(*post));
    else if (!missing.isEmpty())
        args.insert(QStringLiteral("missing"), missing);
    open(SINGLE, args);
}

QCoro::Task<void> XRoute::singleByIdAsync(qint64 id)
{
    // An id that is not stored still navigates: the id itself becomes the "missing" text.
    const std::optional<Post> post = co_await Methods::getSingleByID(id);
    openSingle(post, QString::number(id));
}

QCoro::Task<void> XRoute::singleByPostTypeSlugAsync(QString postType, QString slug)
{
    // Both strings are by-value parameters because they are used again after the wait, when a
    // caller's references could be gone.
    const std::optional<Post> post = co_await Methods::getSingle(postType, slug);
    openSingle(post, postType + u'/' + slug);
}

QCoro::Task<void> XRoute::singleAtMarkAsync(qint64 postId, QVariantMap place)
{
    const std::optional<Post> post = co_await Methods::getSingleByID(postId);
    openSingle(post, QString::number(postId), place);
}

void XRoute::single(const QVariant &post)
{
    // A variant that holds no Post leads to the reader with no arguments, so nothing says which
    // item was meant.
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

void XRoute::singleSeries(const QVariant &post) { open(SINGLE_SERIES, {{QStringLiteral("post"), post}}); }

void XRoute::openPost(const Post &post, bool fromStart)
{
    // find() can give null for a post type; such a post goes to the reader like any type whose
    // archive page is not a series. For a series fromStart has no effect.
    const PostType *type = PostTypes::find(post.postType);
    if (type && type->archivePage == ArchivePage::series)
        singleSeries(QVariant::fromValue(post));
    else if (fromStart)
        open(SINGLE, {{QStringLiteral("post"), QVariant::fromValue(post)}, {QStringLiteral("fromStart"), true}});
    else
        openSingle(post);
}

void XRoute::openMark(qint64 markId)
{
    // The mark is read afresh by its id, and an id without a valid mark opens nothing.
    const Mark mark = MarkStore::instance()->mark(markId);
    if (!mark.valid())
        return;
    // A lost mark still knows its item, so the item opens, but without a block to return to or a
    // mark to flash.
    if (mark.lost) {
        singleById(mark.postId);
        return;
    }
    // These keys pass through singleAtMarkAsync() to openSingle(), which adds "post" beside them.
    // A share of 0.0 goes with the mark's own block number.
    const QVariantMap place{{QStringLiteral("returnBlock"), mark.block}, {QStringLiteral("returnShare"), 0.0},
        {QStringLiteral("flashMark"), mark.id}};
    detach(singleAtMarkAsync(mark.postId, place), QStringLiteral("opening the item ") + QString::number(mark.postId));
}

void XRoute::bookmarks() { open(BOOKMARKS); }
void XRoute::history() { open(HISTORY); }
void XRoute::marks() { open(MARKS); }
void XRoute::settings() { open(SETTINGS); }
void XRoute::search() { open(SEARCH); }

void XRoute::open(const QString &route, const QVariantMap &args)
{
    // Every navigation in this class ends here. An unknown name is only logged, with no signal, so
    // the caller is not told; openFromDrawer() takes its names from the same table and cannot fail
    // this test.
    if (!routeNames().contains(route)) {
        qCInfo(lcShell).noquote().nospace() << "Unknown route: " << route;
        return;
    }
    Q_EMIT navigate(route, args);
}
