/*
 * Caches how many marks one item has and follows the store's signals to keep that number current.
 * Each trigger ends in update, which emits countChanged only when the number differs; the texts
 * are built from the cached number on request.
 */
#include "components/mark_count.h"

#include "catalogue/bengali_digits.h"
#include "components/mark_text.h"
#include "storage/mark_store.h"

MarkCount::MarkCount(QObject *parent) : QObject(parent)
{
    MarkStore *store = MarkStore::instance();
    connect(store, &MarkStore::marksChanged, this, [this](qint64 postId) {
        if (postId == 0 || postId == m_postId)
            update();
    });
    connect(store, &MarkStore::loadedChanged, this, &MarkCount::update);
    // A card may be the first to ask: the store reads its file once, whoever asks.
    store->start();
}

void MarkCount::setPostId(qint64 postId)
{
    if (postId == m_postId)
        return;
    m_postId = postId;
    Q_EMIT postIdChanged();
    update();
}

QString MarkCount::number() const { return m_count > 0 ? t_num(qint64(m_count)) : QString(); }

QString MarkCount::label() const { return MarkText::countLabel(m_count); }

void MarkCount::update()
{
    // An id of 0 or less means no item, and its count is 0 without asking the store.
    const int count = m_postId > 0 ? MarkStore::instance()->countOf(m_postId) : 0;
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT countChanged();
}
