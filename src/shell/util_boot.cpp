#include "shell/util.h"

#include "base/detach.h"
#include "base/log.h"
#include "catalogue/search_index.h"
#include "constants/os.h"
#include "storage/file_util.h"
#include "storage/user_pref.h"
#include "sync/net.h"

#include <QPointer>
#include <QWindow>

QCoro::Task<void> Util::appBoot(QWindow *window)
{
    QPointer<QWindow> guardedWindow(window);
    const qint64 launchCount = co_await UserPref::countLaunch();
    makeAppFullScreen(guardedWindow);
    if (OS::isDesktop() && guardedWindow) {
        guardedWindow->setMinimumSize(QSize(450, 750));
        guardedWindow->showFullScreen();
    }
    detach(Net::checkUpdates(false), QStringLiteral("checking for new content"));
    qCDebug(lcShell).noquote().nospace() << "launchCount: " << launchCount;
    const QString databases = co_await FileUtil::dirDatabases();
    qCDebug(lcShell).noquote().nospace() << "dirDatabases, " << databases;
    // On threads of its own; searches scan until it is whole.
    detach(SearchIndex::prepare(), QStringLiteral("preparing the search index"));
}

void Util::makeAppFullScreen(QWindow *window)
{
    // A full-screen window is how Qt hides the status and navigation bars on Android and iOS.
    if (!OS::isDesktop() && window)
        window->showFullScreen();
}
