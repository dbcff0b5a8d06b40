/*
 * Reads the stored update answer once per object and emits showRequested() if it still requires an
 * update.
 */
#include "components/update_notice.h"

#include "base/detach.h"
#include "storage/user_pref.h"
#include "sync/update.h"

#include <QPointer>

void UpdateNotice::_showUpdateModalIF()
{
    detach(showUpdateModalIfAsync(), QStringLiteral("reading the stored update notice"));
}

QCoro::Task<void> UpdateNotice::showUpdateModalIfAsync()
{
    if (m_seen)
        co_return;
    // Set before the first co_await, so that a second call made while the preferences load returns
    // at once.
    m_seen = true;
    Q_EMIT seenChanged();
    QPointer<UpdateNotice> self(this); // the home screen may go while the preferences load
    const std::optional<QString> stored = co_await UserPref::updateStr();
    if (!stored || !self)
        co_return;
    const Update update = Update::fromStr(*stored);
    const bool required = co_await update.requireUpdates();
    // The object may also have gone during this second wait, so `self` is checked again before
    // emitting.
    if (!required || !self)
        co_return;
    Q_EMIT showRequested(int(update.latestVersion), update.updateInfo);
}
