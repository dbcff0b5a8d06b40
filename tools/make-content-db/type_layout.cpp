/*
 * Decides which kind of item sits at each position of the ID list. The planned types are shuffled,
 * restricted positions are repaired by swapping, and only then are pages and series numbered from
 * front to back. That order matters: a swap after the numbering could move an episode ahead of its
 * series.
 */
#include "type_layout.h"

#include "gen_types.h"
#include "random_source.h"
#include "type_plan.h"

#include <algorithm>
#include <tuple>

namespace {
// Sorted by time, with ties broken by series and then episode, so the series item, as number 0,
// comes before an episode with the same time.
struct SeriesEvent {
    qint64 time;
    int series;
    int episode; // 0 for the series item itself
    auto key() const { return std::tie(time, series, episode); }
};

// Series start at random points of the timeline and spread their episodes over a window
// after that; the merged order of all those events is the order of the positions.
QList<SeriesEvent> seriesEvents(RandomSource &random, const QList<int> &episodesPerSeries)
{
    QList<qint64> starts;
    for (qsizetype s = 0; s < episodesPerSeries.size(); ++s)
        starts.append(random.between(0, 850'000));
    std::sort(starts.begin(), starts.end()); // series index = creation order

    QList<SeriesEvent> events;
    for (int s = 0; s < int(starts.size()); ++s) {
        const qint64 window = random.between(30'000, 250'000);
        const int episodes = episodesPerSeries[s];
        events.append({starts[s], s, 0});
        // Episodes are evenly spaced and the last one falls at the end of the window: a window of
        // 30,000 with 3 episodes puts them 10,000, 20,000 and 30,000 after the start.
        for (int e = 1; e <= episodes; ++e)
            events.append({starts[s] + window * e / episodes, s, e});
    }
    std::sort(
        events.begin(), events.end(), [](const SeriesEvent &a, const SeriesEvent &b) { return a.key() < b.key(); });
    return events;
}
} // namespace

bool TypeLayout::isDemoType(const QString &type)
{
    return type == GenTypes::post || type == u"pearl" || type == u"history" || type == GenTypes::poem;
}

QList<Slot> TypeLayout::layOut(
    RandomSource &random, const TypePlan &plan, const QList<int> &ids, const QSet<int> &articlesOnly)
{
    // Series and episodes share one label here; which is which is settled below.
    QList<Slot> layout;
    for (const auto &[type, count] : plan.counts) {
        const QString label = type == GenTypes::episode ? GenTypes::series : type;
        for (int i = 0; i < count; ++i)
            layout.append({label});
    }
    Q_ASSERT(layout.size() == ids.size());
    random.shuffle(layout);

    for (qsizetype i = 0; i < layout.size(); ++i) {
        if (!articlesOnly.contains(ids[i]) || isDemoType(layout[i].type))
            continue;
        // The partner must be an unrestricted position holding a demo type, so a swap never spoils
        // a restricted position that is already right. The loop ends only if such a position
        // exists, so the plan needs enough demo types for all restricted IDs.
        for (;;) {
            const auto j = qsizetype(random.below(std::uint64_t(layout.size())));
            if (!articlesOnly.contains(ids[j]) && isDemoType(layout[j].type)) {
                layout.swapItemsAt(i, j);
                break;
            }
        }
    }

    int page = 0;
    QList<qsizetype> seriesPositions;
    for (qsizetype i = 0; i < layout.size(); ++i) {
        if (layout[i].type == GenTypes::page)
            layout[i].page = page++;
        else if (layout[i].type == GenTypes::series)
            seriesPositions.append(i);
    }

    // Events carry order only; their times are dropped here. The k-th event goes to the k-th
    // position labelled as series, so each series must add one event plus one for each of its
    // episodes: two series with 2 and 3 episodes need exactly 7 positions.
    const QList<SeriesEvent> events = seriesEvents(random, plan.episodesPerSeries);
    Q_ASSERT(events.size() == seriesPositions.size());
    for (qsizetype k = 0; k < events.size(); ++k) {
        Slot &slot = layout[seriesPositions[k]];
        slot.type = events[k].episode == 0 ? GenTypes::series : GenTypes::episode;
        slot.series = events[k].series;
        slot.episode = events[k].episode;
    }
    return layout;
}
