#pragma once

#include "base/qml_singleton.h"

#include "catalogue/post.h"
#include "shell/item_link.h"

#include <QCoroTask>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;
class QQuickItem;
class QWindow;

// The shared operations of the application (QML singleton `Util`): the boot sequence, link
// following, the clipboard, snack bars, image taps, text shortening, and the drawer's page and
// custom actions. util_boot.cpp, util_links.cpp and util.cpp hold its three concerns.
class Util : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_QML_SINGLETON(Util)
    Q_PROPERTY(QString siteBaseUrl READ siteBaseUrl CONSTANT)
    Q_PROPERTY(QString contactEmail READ contactEmail CONSTANT)
    Q_PROPERTY(QString contactMailUrl READ contactMailUrl CONSTANT)
    Q_PROPERTY(QString bengaliDomain READ bengaliDomain CONSTANT)
    Q_PROPERTY(QString appVersionLine READ appVersionLine CONSTANT)
public:
    // --- The boot sequence
    // Counts the launch, gives the window its start-up shape and makes sure the databases
    // directory exists. Nobody waits for it; the interface runs meanwhile.
    static QCoro::Task<void> appBoot(QWindow *window);
    // With "Open the last item at start" on, opens the unfinished item read last at its place
    // (over the home screen, so that Back returns there); nothing when every item was finished.
    static QCoro::Task<void> openLastReadAtStart();
    // Hides the system bars on phones and tablets; nothing on desktop.
    static void makeAppFullScreen(QWindow *window);

    // --- Links
    // "http(s)://<site host>/id/<digits>" with an optional "/", the whole link.
    // Groups: 1 the scheme, 2 the digits (at most 18).
    [[nodiscard]] static const QRegularExpression &regexUrlRuvoID();
    // "http(s)://<site host>/<rest>" with an optional "/", the whole link. Group 2 is the rest:
    // either a word (3), "/" and everything after it (4), or everything (5).
    [[nodiscard]] static const QRegularExpression &regexUrlRuvoSlug();
    // Absent for a link that is not to the site; only whole links are read, so text around a
    // link (a sign, a second link) never becomes part of an id.
    [[nodiscard]] static std::optional<ItemLink> itemLinkOf(const QString &url);
    // The stored item a link names, or absent.
    [[nodiscard]] static QCoro::Task<std::optional<Post>> _ruvoPostFromUrl(QString url);
    // Opens a stored item in the reader, anything else in the system.
    static QCoro::Task<void> _launchURL(QString url);
    // The same without waiting; failures are printed.
    Q_INVOKABLE static void launchURL(const QString &url);
    // Hands http, https and mailto links to the system; anything else is toasted as
    // "Could not open " and the link.
    Q_INVOKABLE static void launchURLInOS(const QString &url);

    // Where an image of an item's body is: a relative address is taken from the site's base
    // URL, never from the interface's own files. Only http, https and data images are shown;
    // anything else gives an empty address.
    Q_INVOKABLE [[nodiscard]] static QUrl imageUrl(const QString &address);

    // --- Site texts
    [[nodiscard]] static QString siteBaseUrl();
    [[nodiscard]] static QString contactEmail();
    // The "contact" entry's mail link, with its subject and greeting.
    [[nodiscard]] static QString contactMailUrl();
    [[nodiscard]] static QString bengaliDomain();
    // "App Version: 1.1.9 & Build: 21".
    [[nodiscard]] static QString appVersionLine();

    // --- Screen operations
    // Copies `text`, then toasts `toastMsg`, or else shows the snack bar `snackMsg` ("Copied"
    // when empty).
    Q_INVOKABLE void copyToCB(const QString &text, const QString &snackMsg = {}, const QString &toastMsg = {});
    // Asks the screen on top to show a snack bar.
    Q_INVOKABLE void snack(const QString &message);
    // Desktop: opens the image in the system. Phones: suggests the long press.
    Q_INVOKABLE void onImageTap(const QString &url);
    // Desktop: nothing. Phones: saves the image to the gallery, one save at a time.
    Q_INVOKABLE void onImageLongTap(const QString &url);
    // At most 50 characters; a longer text is cut to at most 50 (never inside a conjunct:
    // TextCut) and "..." appended.
    Q_INVOKABLE [[nodiscard]] static QString maxString(const QString &text);
    // A number from 0 to `max` inclusive from a generator seeded with the clock; `min` is
    // not applied (its one caller passes 0).
    Q_INVOKABLE [[nodiscard]] static int randRanged(int min, int max);
    // The number (or text) with Bengali digits.
    Q_INVOKABLE [[nodiscard]] static QString tNum(const QVariant &n);
    Q_INVOKABLE [[nodiscard]] static QString shareText();
    // The text size of a fresh install, where Ctrl+0 returns to.
    Q_INVOKABLE [[nodiscard]] static double defaultFontSize();
    // When a popup (dialog, sheet, drawer, menu; not a tool tip) is shown in `item`'s window,
    // presses and releases Escape there, for the popup to close as it does for that key: how
    // other ways of going back (Alt+Left, the mouse's back button) reach it. True when a popup
    // took the key.
    Q_INVOKABLE static bool closePopup(QQuickItem *item);
    // The mouse's back button closes a shown popup of `item`'s window first, as Escape does;
    // without one the press goes on to the window. Lasts as long as `item`.
    Q_INVOKABLE static void closePopupsOnBackButton(QQuickItem *item);
    // Gives `item` the keyboard focus, where a change took it from what had it (a row removed,
    // a screen closed), with its focus ring shown when `ring` (the ring of what had it showed)
    // — also when the item had the focus already without it. Nothing for a null item.
    Q_INVOKABLE static void giveFocus(QQuickItem *item, bool ring);
    // The first control of `page` in the focus chain, or null (asked here: Qt 6.4's qmllint
    // crashes now and then on a QML call of nextItemInFocusChain).
    Q_INVOKABLE [[nodiscard]] static QQuickItem *firstControlIn(QQuickItem *page);
    Q_INVOKABLE [[nodiscard]] static QString updateUrl();

    // The drawer's "page" entries: a slug of the route table opens its screen ("author",
    // "lists", "reading-history"), "contact" the mail link, any other slug the site page of
    // that slug in the reader.
    Q_INVOKABLE void _loadPage(const QString &slug);
    // The drawer's "custom" entries: "share", "rate" and "visit-blog"; others do nothing.
    Q_INVOKABLE void _customNavEvent(const QString &slug);

    [[nodiscard]] bool isDownloadingImage() const { return m_isDownloadingImage; }
    // Saves the image at an address to the photo gallery and tells whether it worked. Phone
    // ports set it; a desktop has none (a long tap does nothing there).
    [[nodiscard]] static std::function<QCoro::Task<bool>(QString)> &gallerySaver();

Q_SIGNALS:
    void snackRequested(const QString &message);

private:
    QCoro::Task<void> _saveImage(QString url);

    // True from the start of a gallery save until its result.
    bool m_isDownloadingImage = false;
};
