/*
 * Keeps the marks of one item in step with its body and splits them into per-block ranges for
 * drawing. A new post, a new body, a body turning ready or a loaded store leads to relocate, which
 * finds the marks again and hands the store those whose anchor changed. The store's marksChanged
 * then leads to reload, which rebuilds m_marks and m_byBlock together. Clicks and drawing read
 * m_byBlock, while counts and the list read m_marks, so lost marks still show in the latter.
 */
#include "components/item_marks.h"

#include "components/mark_anchor.h"
#include "storage/mark_store.h"

ItemMarks::ItemMarks(QObject *parent) : QObject(parent)
{
    MarkStore *store = MarkStore::instance();
    connect(store, &MarkStore::loadedChanged, this, &ItemMarks::relocate);
    connect(store, &MarkStore::marksChanged, this, [this](qint64 postId) {
        // An id of 0 reloads whatever item is shown; the id of another item is ignored.
        if (postId == 0 || postId == m_postId)
            reload();
    });
    store->start();
}

void ItemMarks::setPostId(qint64 postId)
{
    if (m_postId == postId)
        return;
    m_postId = postId;
    Q_EMIT postIdChanged();
    relocate();
}

void ItemMarks::setPostTitle(const QString &title)
{
    if (m_postTitle == title)
        return;
    m_postTitle = title;
    Q_EMIT postTitleChanged();
}

void ItemMarks::setBody(BodyTextState *body)
{
    if (m_body == body)
        return;
    // Without this the old body, if it still lives, would go on calling relocate for a text no
    // longer shown.
    if (m_body)
        disconnect(m_body, nullptr, this, nullptr);
    m_body = body;
    if (m_body)
        connect(m_body, &BodyTextState::readyChanged, this, &ItemMarks::relocate);
    Q_EMIT bodyChanged();
    relocate();
}

void ItemMarks::setFlashMark(qint64 id)
{
    if (m_flashMark == id)
        return;
    m_flashMark = id;
    Q_EMIT flashMarkChanged();
}

bool ItemMarks::ready() const { return m_postId != 0 && m_body && m_body->ready() && MarkStore::instance()->loaded(); }

int ItemMarks::lostCount() const
{
    return int(std::count_if(m_marks.cbegin(), m_marks.cend(), [](const Mark &mark) { return mark.lost; }));
}

void ItemMarks::relocate()
{
    // With nothing to search yet, the marks are still listed, and block ranges left from an
    // earlier body are cleared.
    if (!ready()) {
        reload();
        return;
    }
    const BodyText &text = m_body->text();
    QList<Mark> placed;
    for (const Mark &mark : MarkStore::instance()->marksOf(m_postId)) {
        const Mark moved = MarkAnchor::relocated(mark, text);
        // Apart from these fields a relocated mark equals its stored form, so a mark that stayed
        // in place is not stored again.
        if (moved.lost != mark.lost || moved.start != mark.start || moved.end != mark.end || moved.block != mark.block
            || moved.quote != mark.quote || moved.before != mark.before || moved.after != mark.after)
            placed.append(moved);
    }
    MarkStore::instance()->place(placed); // reloads through marksChanged when any moved
    if (placed.isEmpty())
        reload();
}

void ItemMarks::reload()
{
    m_marks = m_postId != 0 ? MarkStore::instance()->marksOf(m_postId) : QList<Mark>();
    m_byBlock.clear();
    if (m_body && m_body->ready()) {
        const BodyText &text = m_body->text();
        for (const Mark &mark : std::as_const(m_marks)) {
            // A stored position can lie past the end of a shorter body until relocate has placed
            // the mark anew.
            if (mark.lost || mark.end > text.length())
                continue;
            const TextRange range{mark.start, mark.end};
            // A mark across several blocks gets one entry in each. With blocks starting at 0, 11
            // and 30, a mark over 5 to 25 is entered in the first two, and the third ends the loop
            // since 30 >= 25.
            for (qsizetype block = text.blockAt(range.start); block >= 0 && block < text.blockCount(); ++block) {
                const TextRange in = text.rangeIn(block, range);
                if (text.blockRange(block).start >= range.end)
                    break;
                if (in.isEmpty())
                    continue;
                m_byBlock[int(block)].append(QVariantMap{{QStringLiteral("id"), mark.id},
                    {QStringLiteral("start"), int(in.start)}, {QStringLiteral("end"), int(in.end)},
                    {QStringLiteral("colour"), QVariant::fromValue(mark.colour)},
                    {QStringLiteral("hasNote"), !mark.note.isEmpty()}});
            }
        }
    }
    Q_EMIT marksChanged();
}

QVariantList ItemMarks::marksIn(int block) const { return m_byBlock.value(block); }

qint64 ItemMarks::markAt(int block, int offset) const
{
    qint64 newest = 0;
    for (const QVariant &entry : m_byBlock.value(block)) {
        const QVariantMap range = entry.toMap();
        const qint64 id = range.value(QStringLiteral("id")).toLongLong();
        // The end is exclusive: a range from 3 to 7 is hit at 3 through 6. Where marks overlap,
        // the highest id wins.
        if (offset >= range.value(QStringLiteral("start")).toInt()
            && offset < range.value(QStringLiteral("end")).toInt())
            newest = std::max(newest, id);
    }
    return newest;
}

QVariantList ItemMarks::list() const
{
    QVariantList marks;
    for (const Mark &mark : m_marks)
        marks.append(QVariant::fromValue(mark));
    return marks;
}

qint64 ItemMarks::highlightSelection(MarkColour::Colour colour, const QString &note)
{
    if (!ready() || !m_body->hasSelection())
        return 0;
    Mark mark;
    mark.postId = m_postId;
    mark.postTitle = m_postTitle;
    mark.colour = colour;
    mark.note = note;
    // The selection gives the range, so it may be cleared only after this call.
    mark = MarkAnchor::anchored(mark, m_body->text(), m_body->selection());
    m_body->clearSelection();
    return MarkStore::instance()->add(mark);
}
