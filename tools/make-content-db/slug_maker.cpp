/*
 * Joins romanised words into slugs and remembers those handed out by post type. Ordinary slugs
 * settle a clash by counting up, series slugs by drawing again. Fixed slugs have to be reserved
 * before the draws, because reserving one does not check whether it was already given out.
 */
#include "slug_maker.h"

#include "gen_types.h"
#include "latin_words.h"
#include "random_source.h"

void SlugMaker::reserve(const QString &type, const QString &slug)
{
    m_used[type].insert(slug);
    if (type == GenTypes::series)
        m_series.append(slug);
}

QString SlugMaker::words(RandomSource &random, int minWords, int maxWords) const
{
    const auto count = random.between(minWords, maxWords);
    QStringList parts;
    for (qint64 i = 0; i < count; ++i)
        parts.append(random.pick(LatinWords::slugWords()));
    return parts.join(u'-');
}

QString SlugMaker::ordinary(RandomSource &random, const QString &type)
{
    QString slug = words(random, 2, 5);
    if (random.chance(40))
        slug += u'-' + QString::number(random.between(2015, 2024));
    else if (random.chance(20))
        slug += u"-part-"_qs + QString::number(random.between(2, 4));
    QSet<QString> &used = m_used[type];
    // Same title twice: the site appends -2, -3, ... as WordPress does.
    const QString base = slug;
    // The number goes on `base`, not on the last try: with "a-b" and "a-b-2" taken, the result is
    // "a-b-3".
    for (int n = 2; used.contains(slug); ++n)
        slug = base + u'-' + QString::number(n);
    used.insert(slug);
    return slug;
}

QString SlugMaker::series(RandomSource &random)
{
    for (;;) {
        const QString slug = words(random, 1, 3);
        bool clash = false;
        // Equal slugs clash too, since a string starts with itself.
        for (const QString &other : std::as_const(m_series))
            clash = clash || other.startsWith(slug) || slug.startsWith(other);
        if (!clash) {
            reserve(GenTypes::series, slug);
            return slug;
        }
    }
}
