#pragma once

#include "base/qml_singleton.h"

#include "catalogue/author.h"
#include "catalogue/post.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The route table and the operations that open a screen. Opening a route only announces it
// through navigate(); the window's StackView pushes the screen, so this needs no QML context.
class XRoute : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_QML_SINGLETON(XRoute)
    Q_PROPERTY(QStringList routeNames READ routeNames CONSTANT)
public:
    static inline const QString HOME = QStringLiteral("/");
    static inline const QString SINGLE = QStringLiteral("/single");
    static inline const QString SINGLE_AUTHOR = QStringLiteral("/single-author");
    static inline const QString SINGLE_SERIES = QStringLiteral("/single-series");
    static inline const QString AUTHOR = QStringLiteral("/author");
    static inline const QString LISTS = QStringLiteral("/lists");
    static inline const QString SETTINGS = QStringLiteral("/settings");
    static inline const QString SEARCH = QStringLiteral("/search");
    static inline const QString BOOKMARKS = QStringLiteral("/bookmarks");
    static inline const QString CREATE_FOLDER = QStringLiteral("/create-folder");
    static inline const QString HISTORY = QStringLiteral("/history");
    static inline const QString MARKS = QStringLiteral("/marks");

    // The drawer's own entry of the reading history (the site's entries name the others).
    static inline const QString DRAWER_HISTORY = QStringLiteral("reading-history");
    // The drawer's entry of the highlights and notes.
    static inline const QString DRAWER_MARKS = QStringLiteral("marks");

    // Every route, in the order of the table.
    [[nodiscard]] QStringList routeNames() const;
    // The QML file of a route's screen; empty for an unknown route.
    Q_INVOKABLE [[nodiscard]] static QString screenOf(const QString &route);
    // Opens the screen of a drawer entry ("author", "lists", "reading-history", "marks") and says
    // whether the table has one; every screen the drawer reaches is opened here.
    Q_INVOKABLE bool openFromDrawer(const QString &slug);

    // "/single" with {post: …}, or, when the item is absent, {missing: …}: the number or the
    // "<post type>/<slug>" that was asked for, which the reader names (may be empty).
    // `place` adds arguments of the reader's own: where it opens (returnBlock, returnShare) and
    // the mark it flashes there (flashMark).
    void openSingle(const std::optional<Post> &post, const QString &missing = {}, const QVariantMap &place = {});
    // Look the item up, then open "/single" with what was found. A failing look-up passes its
    // failure on and opens nothing.
    QCoro::Task<void> singleByIdAsync(qint64 id);
    QCoro::Task<void> singleByPostTypeSlugAsync(QString postType, QString slug);
    QCoro::Task<void> singleAtMarkAsync(qint64 postId, QVariantMap place);

    // A tapped item: a series opens its own screen ("/single-series"), any other item the
    // reader ("/single"). The interface opens items through this, never by choosing the route.
    // With `fromStart` (a search result) the reader starts at the item's top instead of going
    // back to the place reached before.
    Q_INVOKABLE void openPost(const Post &post, bool fromStart = false);
    // The item of a highlight or note (MarkStore), opened at the mark's block with the mark
    // flashed; a mark no longer in the item's text opens the item as openPost does.
    Q_INVOKABLE void openMark(qint64 markId);
    // "/single"; `post` is a Post, or null/undefined for an absent item.
    void single(const QVariant &post);
    // "/single-series" with {post: …}: the series item.
    void singleSeries(const QVariant &post);
    Q_INVOKABLE void singleById(qint64 id);
    Q_INVOKABLE void singleByPostTypeSlug(const QString &postType, const QString &slug);
    Q_INVOKABLE void author(const Author &author);
    Q_INVOKABLE void bookmarks();
    Q_INVOKABLE void history();
    Q_INVOKABLE void marks();
    Q_INVOKABLE void settings();
    Q_INVOKABLE void search();
    // Any route of the table with its arguments; an unknown route is logged and ignored.
    Q_INVOKABLE void open(const QString &route, const QVariantMap &args = {});

Q_SIGNALS:
    void navigate(const QString &route, const QVariantMap &args);
};
