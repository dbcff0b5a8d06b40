#include "components/continue_reading.h"

#include "base/detach.h"
#include "catalogue/methods.h"
#include "constants/post_types.h"
#include "storage/reading_log.h"

#include <QPointer>

namespace {
// The item last shown by any card: a home screen made again (each page, each return) shows
// it at once, and again as the look-up finds it (a synchronisation may have changed it).
std::optional<Post> s_shown;
} // namespace

ContinueReading::ContinueReading(QObject *parent) : QObject(parent)
{
    ReadingLog *log = ReadingLog::instance();
    connect(log, &ReadingLog::historyChanged, this, &ContinueReading::refresh);
    connect(log, &ReadingLog::recordChanged, this, [this](qint64 postId) {
        if (m_post && postId == m_post->ID) {
            m_percent = ReadingLog::instance()->recordOf(postId).percent();
            Q_EMIT changed();
        }
    });
    if (!log->loaded())
        return;
    if (s_shown && s_shown->ID == log->lastUnfinishedId()) {
        m_post = s_shown;
        m_percent = log->recordOf(s_shown->ID).percent();
    }
    refresh();
}

QString ContinueReading::archiveName() const
{
    const PostType *type = m_post ? PostTypes::find(m_post->postType) : nullptr;
    return type ? type->displayName : QString();
}

void ContinueReading::refresh() { detach(refreshAsync(), QStringLiteral("looking up the item read last")); }

QCoro::Task<void> ContinueReading::refreshAsync()
{
    // The card may be gone (its screen closed) by the time the look-up answers.
    QPointer<ContinueReading> self(this);
    const quint64 generation = ++m_generation;
    for (;;) {
        const qint64 last = ReadingLog::instance()->lastUnfinishedId();
        if (last == 0) {
            if (generation == m_generation && m_post) {
                m_post.reset();
                Q_EMIT changed();
            }
            co_return;
        }
        const std::optional<Post> post = co_await Methods::getSingleByID(last);
        if (!self || generation != m_generation)
            co_return;
        if (!post) {
            ReadingLog::instance()->remove(last); // gone from the content: the next one
            continue;
        }
        m_post = post;
        s_shown = post;
        m_percent = ReadingLog::instance()->recordOf(last).percent();
        Q_EMIT changed();
        co_return;
    }
}
