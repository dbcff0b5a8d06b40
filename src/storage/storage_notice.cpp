/*
 * Collects texts on the notice's own thread, whichever thread raises them, so the two lists need
 * no lock.
 */
#include "storage/storage_notice.h"

#include "base/log.h"

#include <QMetaObject>

void StorageNotice::raise(const QString &message)
{
    StorageNotice *notice = instance();
    // Direct on the interface thread, queued from a database's thread.
    QMetaObject::invokeMethod(notice, [notice, message] { notice->add(message); });
}

void StorageNotice::add(const QString &message)
{
    // Compared with the full history, not with the pending texts, so a text that was dismissed
    // does not come back.
    if (m_messages.contains(message))
        return;
    qCWarning(lcStorage).noquote() << message;
    m_messages.append(message);
    m_pending.append(message);
    Q_EMIT messagesChanged();
    Q_EMIT pendingChanged();
    Q_EMIT raised(message);
}

void StorageNotice::dismiss()
{
    // removeFirst() must not be called on an empty list.
    if (m_pending.isEmpty())
        return;
    m_pending.removeFirst();
    Q_EMIT pendingChanged();
}

void StorageNotice::resetForTesting()
{
    m_messages.clear();
    m_pending.clear();
    Q_EMIT messagesChanged();
    Q_EMIT pendingChanged();
}
