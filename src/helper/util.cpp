/*
 * Boots the application shell in one coroutine and does the page arithmetic of the archives.
 */
#include "helper/util.h"

#include "file-util/file_util.h"
#include "helper/detach.h"
#include "helper/net.h"
#include "helper/os.h"
#include "helper/user_pref.h"
#include "model/archive.h"

#include <QPointer>
#include <QTextStream>
#include <QWindow>

QCoro::Task<void> Util::appBoot(QWindow *window)
{
    // The window may be destroyed during the awaits below; the guarded pointer then turns null,
    // and both window steps test for that.
    QPointer<QWindow> guardedWindow(window);
    const qint64 launchCount = co_await UserPref::launchCount();
    PrefStore *prefs = co_await UserPref::prefs();
    // launchCount keeps the value from before this launch, and that is the number printed further
    // down.
    co_await prefs->setInt(UserPref::LAUNCH_COUNT, launchCount + 1);
    makeAppFullScreen(guardedWindow);
    if (OS::isDesktop() && guardedWindow) {
        guardedWindow->setMinimumSize(QSize(450, 750));
        guardedWindow->showFullScreen();
    }
    detach(Net::checkUpdates(false), QStringLiteral("checking for new content"));
    QTextStream(stdout) << "launchCount: " << launchCount << Qt::endl;
    const QString databases = co_await FileUtil::dirDatabases();
    QTextStream(stdout) << "dirDatabases, " << databases << Qt::endl;
}

void Util::makeAppFullScreen(QWindow *window)
{
    // A full-screen window is how Qt hides the status and navigation bars on Android and iOS.
    if (!OS::isDesktop() && window)
        window->showFullScreen();
}

Util::PageAndOffset Util::getPageAndOffset(int page, bool toFirstPage)
{
    const int effective = toFirstPage || page == 0 ? 1 : page;
    // Page 3 outside random mode skips 2 * PAGE_SIZE rows; page 1, page 0 and random mode skip
    // none.
    const int offset = effective >= 2 && !toFirstPage ? (effective - 1) * Archive::PAGE_SIZE : 0;
    return {effective, offset};
}
