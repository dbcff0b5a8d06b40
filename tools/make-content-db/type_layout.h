#pragma once

#include <QList>
#include <QSet>
#include <QString>

class RandomSource;
struct TypePlan;

// What the item at one position of the ID list is.
struct Slot {
    QString type;
    int series = -1; // series and episodes: series index, in creation order
    int episode = 0; // episodes: number within the series, from 1
    int page = -1; // pages: index into PageCatalogue
};

namespace TypeLayout {

// Post types scattered over the positions of `ids`. Positions whose ID is in
// `articlesOnly` get an ordinary readable article. Each series comes before its episodes,
// and a series' episodes run in order over a stretch of the timeline, interleaved with
// other series.
QList<Slot> layOut(RandomSource &random, const TypePlan &plan, const QList<int> &ids, const QSet<int> &articlesOnly);

// Types the demo IDs may have.
bool isDemoType(const QString &type);

} // namespace TypeLayout
