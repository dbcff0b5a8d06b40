/*
 * Carries out the small operations screens share: closing popups, moving the focus, copying,
 * saving images, shortening text and following drawer entries. Many are static and keep no state;
 * the object itself is needed for the snackRequested signal and for the flag that admits one
 * gallery save at a time. Messages go out through Toast or through snack(), which only emits the
 * signal and leaves the showing to whoever listens. A drawer page is offered to XRoute first, and
 * a slug it does not take ends as a mail link or a site page.
 */
#include "shell/util.h"

#include "base/detach.h"
#include "base/log.h"
#include "base/open_url.h"
#include "base/qml_singleton.h"
#include "base/text_cut.h"
#include "base/toast.h"
#include "catalogue/bengali_digits.h"
#include "constants/app_version.h"
#include "constants/const.h"
#include "constants/os.h"
#include "shell/router.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>

QString Util::siteBaseUrl() { return Const::siteBaseUrl(); }
QString Util::contactEmail() { return Const::contactEmail(); }
double Util::defaultFontSize() { return Const::DEFAULT_FONT_SIZE(); }

namespace {
// Watches a window's presses for the mouse's back button (see closePopupsOnBackButton).
class BackButtonFilter : public QObject {
public:
    // The item is also the parent, so the filter is deleted with it and m_item needs no null
    // check.
    explicit BackButtonFilter(QQuickItem *item) : QObject(item), m_item(item) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton)
            return Util::closePopup(m_item);
        return QObject::eventFilter(watched, event);
    }

private:
    QQuickItem *m_item;
};
} // namespace

void Util::closePopupsOnBackButton(QQuickItem *item)
{
    if (!item)
        return;
    auto *filter = new BackButtonFilter(item);
    const auto watch = [item, filter] {
        if (item->window())
            item->window()->installEventFilter(filter);
    };
    // Run once now for an item already in a window, and again on each windowChanged for one that
    // enters a window later.
    watch();
    QObject::connect(item, &QQuickItem::windowChanged, filter, watch);
}

void Util::giveFocus(QQuickItem *item, bool ring)
{
    if (!item)
        return;
    item->forceActiveFocus(ring ? Qt::TabFocusReason : Qt::OtherFocusReason);
    // A control that had the focus already keeps the reason it had it by.
    if (ring && !item->property("visualFocus").toBool())
        item->setProperty("focusReason", int(Qt::TabFocusReason));
}

QQuickItem *Util::firstControlIn(QQuickItem *page)
{
    // The focus chain wraps around, so a page without controls yields itself or an item outside
    // it; both count as none.
    QQuickItem *first = page ? page->nextItemInFocusChain(true) : nullptr;
    return first && first != page && page->isAncestorOf(first) ? first : nullptr;
}

bool Util::closePopup(QQuickItem *item)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return false;
    // The window's overlay holds the item of each popup shown.
    bool shown = false;
    // The overlay and popup items are recognised by class name. An item's QObject parent is asked
    // whether it belongs to a tool tip, which must not count as something to close.
    for (QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (QQuickItem *popup : layer->childItems())
            shown = shown
                || (popup->isVisible() && popup->inherits("QQuickPopupItem") && popup->parent()
                    && !popup->parent()->inherits("QQuickToolTip"));
    }
    if (!shown)
        return false;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // A new event starts out accepted; cleared here, the flag returned below tells whether
    // something took the key.
    press.setAccepted(false);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    return press.isAccepted();
}

QString Util::contactMailUrl()
{
    return QStringLiteral("mailto:") + Const::contactEmail()
        + u"?subject=VELMORA%20Mobile%20App&body=আসসালামু%20'আলাইকুম"_qs;
}
QString Util::bengaliDomain() { return Const::bengaliDomain(); }

QString Util::appVersionLine()
{
    return QStringLiteral("App Version: ") + AppVersion::version + QStringLiteral(" & Build: ")
        + QString::number(AppVersion::build);
}

void Util::copyToCB(const QString &text, const QString &snackMsg, const QString &toastMsg)
{
    QGuiApplication::clipboard()->setText(text);
    if (!toastMsg.isEmpty())
        Toast::show(toastMsg);
    else
        snack(snackMsg.isEmpty() ? tr("Copied") : snackMsg);
}

void Util::snack(const QString &message) { Q_EMIT snackRequested(message); }

void Util::onImageTap(const QString &url)
{
    if (OS::isDesktop())
        launchURLInOS(url);
    else
        snack(tr("Long press on image to save in your gallery (requires internet)!"));
}

void Util::onImageLongTap(const QString &url)
{
    if (OS::isDesktop() || m_isDownloadingImage)
        return;
    // Set before the coroutine starts, so that a second long tap returns above; _saveImage clears
    // it on success and failure alike.
    m_isDownloadingImage = true;
    Toast::show(tr("Downloading..."));
    detach(_saveImage(url), QStringLiteral("saving an image"));
}

// Returns a reference so that a port can assign its saver; until then the function is empty and
// tests false in _saveImage.
std::function<QCoro::Task<bool>(QString)> &Util::gallerySaver()
{
    static std::function<QCoro::Task<bool>(QString)> saver;
    return saver;
}

QCoro::Task<void> Util::_saveImage(QString url)
{
    QPointer<Util> self(this);
    bool saved = false;
    if (const auto &saver = gallerySaver()) {
        try {
            auto saving = saver(url);
            saved = co_await std::move(saving);
        } catch (...) {
            // An error instead of a result counts as a failed save.
            logFailure(lcShell(), QStringLiteral("saving ") + url);
        }
    } else {
        qCWarning(lcShell).noquote().nospace() << "No photo gallery on " << OS::name() << ", not saved: " << url;
    }
    // The object may have been destroyed while the save was awaited, so members are touched only
    // after this check.
    if (!self)
        co_return;
    m_isDownloadingImage = false;
    snack(saved ? tr("Saved!") : tr("Failed to save!"));
}

QString Util::maxString(const QString &text)
{
    // Lengths are in UTF-16 units: 50 stay as they are, while 51 are cut to 50 or fewer and gain
    // three dots, so the result can reach 53.
    return text.size() <= 50 ? text : text.left(TextCut::before(text, 50)) + QStringLiteral("...");
}

int Util::randRanged(int min, int max)
{
    Q_UNUSED(min);
    if (max < 0)
        return 0;
    const quint64 seed = quint64(QDateTime::currentMSecsSinceEpoch());
    // The milliseconds since 1970 need more than 32 bits, hence two seed words. Calls within one
    // millisecond with the same max return the same number.
    const quint32 seeds[2] = {quint32(seed), quint32(seed >> 32)};
    QRandomGenerator generator(seeds, 2);
    // The bound is exclusive: max 5 gives bounded(6), so 0 to 5. Widening before adding 1 keeps
    // the largest int from overflowing.
    return int(generator.bounded(quint64(max) + 1));
}

QString Util::tNum(const QVariant &n) { return t_num(n); }
QString Util::shareText() { return OS::shareText(); }
QString Util::updateUrl() { return OS::updateUrl(); }

void Util::_loadPage(const QString &slug)
{
    if (XRoute::instance()->openFromDrawer(slug))
        return;
    if (slug == u"contact")
        launchURL(contactMailUrl());
    else
        XRoute::instance()->singleByPostTypeSlug(QStringLiteral("page"), slug);
}

void Util::_customNavEvent(const QString &slug)
{
    if (slug == u"share")
        copyToCB(OS::shareText(), tr("App link is copied to clipboard, you can paste now!"));
    else if (slug == u"rate")
        launchURLInOS(OS::updateUrl());
    else if (slug == u"visit-blog")
        launchURLInOS(Const::siteBaseUrl());
}
