/*
 * Moves a wrapping cursor over the hits and looks them up by position. Both lookups binary-search
 * on the hits' ends, so the ends must be in ascending order.
 */
#include "components/text_hits.h"

#include <algorithm>

void TextHits::next()
{
    if (!m_hits.isEmpty())
        m_current = (m_current + 1) % m_hits.size();
}

void TextHits::previous()
{
    // Adding the size keeps the left side of % from being negative: with 3 hits, 0 goes to 2.
    if (!m_hits.isEmpty())
        m_current = (m_current - 1 + m_hits.size()) % m_hits.size();
}

void TextHits::goToFirstFrom(qsizetype position)
{
    if (m_hits.isEmpty())
        return;
    const auto it = std::upper_bound(
        m_hits.cbegin(), m_hits.cend(), position, [](qsizetype p, const TextRange &hit) { return p < hit.end; });
    m_current = it == m_hits.cend() ? 0 : it - m_hits.cbegin();
}

QList<TextRange> TextHits::within(TextRange range) const
{
    QList<TextRange> out;
    auto it = std::upper_bound(
        m_hits.cbegin(), m_hits.cend(), range.start, [](qsizetype p, const TextRange &hit) { return p < hit.end; });
    for (; it != m_hits.cend() && it->start < range.end; ++it)
        out.append(*it);
    return out;
}
