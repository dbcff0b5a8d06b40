/*
 * Carries out small actions for the interface: following links, copying text, saving images and
 * acting on drawer entries. Links, Const, OS and XRoute do much of the work, and messages go out
 * through Toast or the snackRequested signal. Saving an image spans two methods: onImageLongTap
 * raises m_isDownloadingImage and starts _saveImage, which lowers it when the save ends.
 */
#include "helper/ui_util.h"

#include "constants/app_version.h"
#include "constants/const.h"
#include "helper/detach.h"
#include "helper/global.h"
#include "helper/links.h"
#include "helper/os.h"
#include "helper/qml_singleton.h"
#include "helper/router.h"
#include "helper/toast.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QTextStream>

UiUtil *UiUtil::instance()
{
    // Built once, on the first call, even if several threads ask together.
    static UiUtil *util = QmlSingleton::onAppThread(new UiUtil);
    return util;
}

UiUtil *UiUtil::create(QQmlEngine *, QJSEngine *) { return QmlSingleton::forQml(instance()); }

QString UiUtil::siteBaseUrl() { return Const::siteBaseUrl(); }
QString UiUtil::contactEmail() { return Const::contactEmail(); }
QString UiUtil::contactMailUrl()
{
    return QStringLiteral("mailto:") + Const::contactEmail()
        + u"?subject=VELMORA%20Mobile%20App&body=আসসালামু%20'আলাইকুম"_qs;
}
QString UiUtil::bengaliDomain() { return Const::bengaliDomain(); }

QString UiUtil::appVersionLine()
{
    return QStringLiteral("App Version: ") + AppVersion::version + QStringLiteral(" & Build: ")
        + QString::number(AppVersion::build);
}

void UiUtil::launchURL(const QString &url) { detach(Links::launchURL(url), QStringLiteral("opening the link ") + url); }

void UiUtil::launchURLInOS(const QString &url) { Links::launchURLInOS(url); }

void UiUtil::copyToCB(const QString &text, const QString &snackMsg, const QString &toastMsg)
{
    QGuiApplication::clipboard()->setText(text);
    // A toast message wins over a snack message; with both empty the snack reads "Copied".
    if (!toastMsg.isEmpty())
        Toast::show(toastMsg);
    else
        snack(snackMsg.isEmpty() ? QStringLiteral("Copied") : snackMsg);
}

void UiUtil::snack(const QString &message) { Q_EMIT snackRequested(message); }

void UiUtil::onImageTap(const QString &url)
{
    if (OS::isDesktop())
        launchURLInOS(url);
    else
        snack(QStringLiteral("Long press on image to save in your gallery (requires internet)!"));
}

void UiUtil::onImageLongTap(const QString &url)
{
    if (OS::isDesktop() || m_isDownloadingImage)
        return;
    // Raised before the coroutine starts, so that another long press during the save is ignored.
    m_isDownloadingImage = true;
    Toast::show(QStringLiteral("Downloading..."));
    detach(_saveImage(url), QStringLiteral("saving an image"));
}

std::function<QCoro::Task<bool>(QString)> &UiUtil::gallerySaver()
{
    // Starts empty; the returned reference lets a caller install a saver.
    static std::function<QCoro::Task<bool>(QString)> saver;
    return saver;
}

QCoro::Task<void> UiUtil::_saveImage(QString url)
{
    // The object may be destroyed while the save is awaited, so this guard is tested before a
    // member is touched again.
    QPointer<UiUtil> self(this);
    bool saved = false;
    if (const auto &saver = gallerySaver()) {
        try {
            auto saving = saver(url);
            saved = co_await std::move(saving);
        } catch (...) {
            // An error instead of a result counts as a failed save.
            QTextStream(stdout) << "Error: " << currentExceptionText() << ", while saving " << url << Qt::endl;
        }
    } else {
        QTextStream(stdout) << "No photo gallery on " << OS::name() << ", not saved: " << url << Qt::endl;
    }
    if (!self)
        co_return;
    // Reached after a failed save as well, since errors are caught above; a flag left raised would
    // block later saves.
    m_isDownloadingImage = false;
    snack(saved ? QStringLiteral("Saved!") : QStringLiteral("Failed to save!"));
}

QString UiUtil::maxString(const QString &text)
{
    // Counts UTF-16 units: 50 stay as they are, 51 become the first 50 and three dots.
    return text.size() <= 50 ? text : text.left(50) + QStringLiteral("...");
}

int UiUtil::randRanged(int min, int max)
{
    Q_UNUSED(min);
    if (max < 0)
        return 0;
    const quint64 seed = quint64(QDateTime::currentMSecsSinceEpoch());
    // The generator is seeded with 32-bit words, so the clock value is split into halves.
    const quint32 seeds[2] = {quint32(seed), quint32(seed >> 32)};
    QRandomGenerator generator(seeds, 2);
    // bounded() excludes its limit, hence the + 1: a max of 5 can give 5. The sum is 64-bit, so
    // the largest int does not overflow.
    return int(generator.bounded(quint64(max) + 1));
}

QString UiUtil::tNum(const QVariant &n) { return t_num(n); }
QString UiUtil::shareText() { return OS::shareText(); }
QString UiUtil::updateUrl() { return OS::updateUrl(); }

// Slugs without a case here, such as "links", open as stored items of type "page". The mail link
// matches neither site pattern in Links, so it ends up with the system.
void UiUtil::_loadPage(const QString &slug)
{
    if (slug == u"author")
        XRoute::instance()->open(XRoute::AUTHOR);
    else if (slug == u"lists")
        XRoute::instance()->open(XRoute::LISTS);
    else if (slug == u"contact")
        launchURL(contactMailUrl());
    else
        XRoute::instance()->singleByPostTypeSlug(QStringLiteral("page"), slug);
}

// An unknown slug does nothing. "rate" leads to the store on Android and to the download page
// elsewhere.
void UiUtil::_customNavEvent(const QString &slug)
{
    if (slug == u"share")
        copyToCB(OS::shareText(), QStringLiteral("App link is copied to clipboard, you can paste now!"));
    else if (slug == u"rate")
        launchURLInOS(OS::updateUrl());
    else if (slug == u"visit-blog")
        launchURLInOS(Const::siteBaseUrl());
}
