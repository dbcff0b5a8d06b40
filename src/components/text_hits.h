#pragma once

#include "components/text_range.h"

#include <QList>

// The hits of a find in a text, in order, with the one the reader is on. Moving on or back
// wraps around at either end.
class TextHits {
public:
    TextHits() = default;
    explicit TextHits(QList<TextRange> hits) : m_hits(std::move(hits)), m_current(m_hits.isEmpty() ? -1 : 0) { }

    [[nodiscard]] qsizetype count() const { return m_hits.size(); }
    // -1 when there are no hits.
    [[nodiscard]] qsizetype current() const { return m_current; }
    [[nodiscard]] TextRange currentRange() const { return m_current < 0 ? TextRange{} : m_hits.at(m_current); }
    [[nodiscard]] const QList<TextRange> &all() const { return m_hits; }

    void next();
    void previous();
    // The first hit that ends after `position`, else (wrapping) the first.
    void goToFirstFrom(qsizetype position);
    // The hits that touch `range`, found by halving: a block asks only for its own.
    [[nodiscard]] QList<TextRange> within(TextRange range) const;

private:
    QList<TextRange> m_hits;
    qsizetype m_current = -1;
};
