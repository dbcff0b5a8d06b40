/*
 * Prepares the window and background work at launch, and reopens the last unfinished item. Both
 * coroutines suspend on stored data, while the update check and the search index are detached so
 * that start-up does not wait for them.
 */
#include "shell/util.h"

#include "base/detach.h"
#include "base/log.h"
#include "catalogue/search_index.h"
#include "constants/os.h"
#include "shell/router.h"
#include "storage/file_util.h"
#include "storage/reading_log.h"
#include "storage/user_pref.h"
#include "sync/net.h"

#include <QPointer>
#include <QWindow>

QCoro::Task<void> Util::appBoot(QWindow *window)
{
    // The window may be destroyed while the launch is counted; the pointer then turns null, which
    // both uses below allow for.
    QPointer<QWindow> guardedWindow(window);
    const qint64 launchCount = co_await UserPref::countLaunch();
    makeAppFullScreen(guardedWindow);
    if (OS::isDesktop() && guardedWindow) {
        guardedWindow->setMinimumSize(QSize(450, 750));
        guardedWindow->showFullScreen();
    }
    detach(Net::checkUpdates(false), QStringLiteral("checking for new content"));
    qCDebug(lcShell).noquote().nospace() << "launchCount: " << launchCount;
    // Called for its side effect of creating the directory; the path is only logged.
    const QString databases = co_await FileUtil::dirDatabases();
    qCDebug(lcShell).noquote().nospace() << "dirDatabases, " << databases;
    // On threads of its own; searches scan until it is whole.
    detach(SearchIndex::prepare(), QStringLiteral("preparing the search index"));
}

QCoro::Task<void> Util::openLastReadAtStart()
{
    const bool wanted = co_await UserPref::openLastAtStart();
    if (!wanted)
        co_return;
    co_await ReadingLog::instance()->load();
    // Asked only after load() has finished; 0 means that there is no item to open.
    const qint64 last = ReadingLog::instance()->lastUnfinishedId();
    if (last != 0)
        co_await XRoute::instance()->singleByIdAsync(last);
}

void Util::makeAppFullScreen(QWindow *window)
{
    // A full-screen window is how Qt hides the status and navigation bars on Android and iOS.
    if (!OS::isDesktop() && window)
        window->showFullScreen();
}
