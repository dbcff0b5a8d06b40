#pragma once

#include <QList>

class RandomSource;

namespace IdPlanning {

// `items` ascending IDs spread over a range about 1.7 times as wide, so that the gaps left
// by drafts and revisions show. Every ID of `required` is among them; the range's last ID is
// always taken, so the highest ID is predictable from the item count.
QList<int> plan(RandomSource &random, int items, const QList<int> &required);

} // namespace IdPlanning
