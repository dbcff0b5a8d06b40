/*
 * Gives posts their publishing stamps in two steps: first one stamp per ID in ID order, then a
 * delay for a few articles. The second step reads and changes the dates already in the posts, so
 * it has to come after they are set.
 */
#include "timeline.h"

#include "content_model.h"
#include "gen_types.h"
#include "random_source.h"
#include "timestamps.h"

#include <QSet>

qint64 Timeline::archiveStart() { return Timestamps::fromCalendar(2015, 1, 3, 10, 0, 0); }

qint64 Timeline::archiveEnd() { return Timestamps::fromCalendar(2024, 12, 28, 22, 0, 0); }

QList<qint64> Timeline::datesForIds(RandomSource &random, const QList<int> &ids)
{
    QList<qint64> dates;
    if (ids.isEmpty())
        return dates;
    const int first = ids.first();
    const qint64 span = qMax(1, ids.last() - first);
    // With 1000 seconds per ID, the second ID after the first starts at 2000 and gets less than
    // 900 of jitter, so it stays below 3000.
    const qint64 perId = (archiveEnd() - archiveStart()) / span;
    for (const int id : ids) {
        // Jitter stays inside the ID's own time slot, so stamps never tie or cross.
        const qint64 jitter = qint64(random.below(std::uint64_t(qMax<qint64>(1, perId * 9 / 10))));
        dates.append(archiveStart() + (id - first) * perId + jitter);
    }
    return dates;
}

void Timeline::publishSomeLate(RandomSource &random, QList<Post> &posts)
{
    // Holds the dates of all posts before the first move, so a delayed stamp cannot land on a post
    // the loop has yet to reach.
    QSet<qint64> used;
    for (const Post &p : posts)
        used.insert(p.date);
    for (Post &p : posts) {
        if (!GenTypes::isArticle(p.type) || p.type == GenTypes::series || p.type == GenTypes::episode
            || !random.chance(20))
            continue;
        qint64 late = p.date + random.between(Timestamps::day, 40 * Timestamps::day);
        while (used.contains(late))
            ++late;
        used.remove(p.date);
        used.insert(late);
        p.date = late;
    }
}
