/*
 * Splits a total item count into counts for each post type, then splits the episodes among the
 * series. Each type gets its share or its minimum, whichever is larger, and "post" absorbs the
 * difference so that the counts add up to the total. The episode count is kept within what the
 * series can hold, which the later split relies on.
 */
#include "type_plan.h"

#include "gen_types.h"
#include "page_catalogue.h"
#include "random_source.h"

namespace {
// 1000 items would give 2 pages and are raised to 3; 4400 give 8 if the catalogue has that many.
int pageCount(int items) { return int(qBound(qsizetype(3), qsizetype(items / 500), PageCatalogue::all().size())); }

// Every series starts with the minimum; the rest goes to series by weight, so that a
// few series run long and some stay short. One series is kept at the minimum.
QList<int> spreadEpisodes(RandomSource &random, int seriesCount, int episodes)
{
    using namespace TypePlanning;
    QList<int> perSeries(seriesCount, minEpisodes);
    QList<int> weights(seriesCount);
    // Squaring widens the gap between series: draws of 1 and 12 become weights 1 and 144.
    for (int &w : weights) {
        const int base = int(random.between(1, 12));
        w = base * base;
    }
    weights[qsizetype(random.below(std::uint64_t(seriesCount)))] = 0;
    // Hands out the remaining episodes one at a time. A series that reaches the maximum gets
    // weight 0 and drops out, so `episodes` must not exceed what the other series can take, or no
    // weight would be left to draw from.
    for (int left = episodes - seriesCount * minEpisodes; left > 0; --left) {
        const qsizetype i = random.weighted(weights);
        if (++perSeries[i] == maxEpisodes)
            weights[i] = 0;
    }
    return perSeries;
}
} // namespace

int TypePlan::count(const QString &type) const
{
    for (const auto &[t, n] : counts)
        if (t == type)
            return n;
    return 0;
}

int TypePlanning::minimumItems()
{
    int sum = 0;
    for (const auto &info : GenTypes::all())
        sum += info.minimum;
    return sum;
}

TypePlan TypePlanning::plan(RandomSource &random, int items)
{
    QList<std::pair<QString, int>> counts;
    int series = 0;
    for (const auto &info : GenTypes::all()) {
        int n = qMax(info.minimum, int(qint64(items) * info.perMille / 1000));
        if (info.type == GenTypes::page)
            n = pageCount(items);
        if (info.type == GenTypes::series)
            series = n;
        // `series` is set by an earlier round, so the series type must come before the episode
        // type in `GenTypes::all()`. With 5 series the range is 10 to 122: one series stays at 2
        // and four can reach 30.
        if (info.type == GenTypes::episode)
            n = qBound(series * minEpisodes, n, minEpisodes + (series - 1) * maxEpisodes);
        counts.append({info.type, n});
    }

    // "post" takes the rest; in tiny fixtures the roomiest other types give some back.
    auto total = [&] {
        int sum = 0;
        for (const auto &[type, n] : counts)
            if (type != GenTypes::post)
                sum += n;
        return sum;
    };
    // Takes one item per round from the type with the most to spare, until at least one is left
    // for "post". With 40 items and 42 in the other types, three rounds bring those to 39.
    while (items - total() < 1) {
        qsizetype roomiest = -1;
        int room = 0;
        for (qsizetype i = 0; i < counts.size(); ++i) {
            // `counts` was filled in the order of `GenTypes::all()`, so one index serves both
            // lists.
            const auto &info = GenTypes::all().at(i);
            int spare = counts[i].second - info.minimum;
            if (info.type == GenTypes::series)
                spare = 0; // the episodes depend on it
            if (info.type == GenTypes::episode)
                spare = counts[i].second - series * minEpisodes;
            if (info.type != GenTypes::post && spare > room) {
                room = spare;
                roomiest = i;
            }
        }
        Q_ASSERT(roomiest >= 0); // items >= minimumItems() leaves room
        --counts[roomiest].second;
    }
    for (auto &[type, n] : counts)
        if (type == GenTypes::post)
            n = items - total();

    TypePlan plan;
    plan.counts = counts;
    plan.episodesPerSeries = spreadEpisodes(random, series, plan.count(GenTypes::episode));
    return plan;
}
