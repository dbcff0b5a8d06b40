/*
 * Keeps a copy of one item's mark and percentage from the reading log, refreshed when the log
 * reports a change or the item is replaced, and signals only when either differs.
 */
#include "components/read_mark.h"

#include "catalogue/bengali_digits.h"

ReadMark::ReadMark(QObject *parent) : QObject(parent)
{
    connect(ReadingLog::instance(), &ReadingLog::recordChanged, this, [this](qint64 postId) {
        // An id of 0 refreshes whichever item is shown.
        if (postId == 0 || postId == m_postId)
            update();
    });
}

void ReadMark::setPostId(qint64 postId)
{
    if (postId == m_postId)
        return;
    m_postId = postId;
    Q_EMIT postIdChanged();
    update();
}

QString ReadMark::label() const
{
    switch (m_mark) {
    case ReadingLog::Mark::Finished:
        return tr("পড়া হয়েছে");
    case ReadingLog::Mark::Started:
        return tr("%1% পড়া হয়েছে").arg(t_num(m_percent));
    case ReadingLog::Mark::Unread:
        break;
    }
    return {};
}

void ReadMark::update()
{
    const ReadingRecord record = ReadingLog::instance()->recordOf(m_postId);
    const ReadingLog::Mark mark = ReadingLog::instance()->markOf(m_postId);
    const int percent = record.percent();
    // Both are compared, since the percentage can grow while the mark stays Started.
    if (mark == m_mark && percent == m_percent)
        return;
    m_mark = mark;
    m_percent = percent;
    Q_EMIT changed();
}
