#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class RandomSource;

// How many items of each post type a database of a given size gets.
struct TypePlan {
    QList<std::pair<QString, int>> counts; // in GenTypes::all() order
    QList<int> episodesPerSeries; // by series index, each 2..maxEpisodes

    [[nodiscard]] int count(const QString &type) const;
};

namespace TypePlanning {

constexpr int minEpisodes = 2;
constexpr int maxEpisodes = 30;

// The smallest item count that still holds every post type and the minimum series.
int minimumItems();

TypePlan plan(RandomSource &random, int items);

} // namespace TypePlanning
