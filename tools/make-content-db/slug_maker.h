#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

class RandomSource;

// Hands out post_name slugs: romanised words joined by "-", unique within a post type.
class SlugMaker {
public:
    // Marks a slug as taken, e.g. a page's fixed slug.
    void reserve(const QString &type, const QString &slug);

    // An ordinary slug; now and then with a number, as editors add years or parts.
    QString ordinary(RandomSource &random, const QString &type);

    // A series slug: no digits, and neither a prefix of nor prefixed by another series' slug,
    // so that "<series>-<n>" names exactly one series' episode.
    QString series(RandomSource &random);

private:
    QString words(RandomSource &random, int minWords, int maxWords) const;

    QHash<QString, QSet<QString>> m_used;
    QStringList m_series;
};
