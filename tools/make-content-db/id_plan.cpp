#include "id_plan.h"

#include "random_source.h"

#include <QSet>
#include <algorithm>

namespace {
constexpr int firstId = 5; // the install's own sample items took the first few
// 4400 items reach ID 7500.
constexpr qint64 referenceItems = 4400;
constexpr qint64 referenceLastId = 7500;
} // namespace

QList<int> IdPlanning::plan(RandomSource &random, int items, const QList<int> &required)
{
    int lastId = int(qint64(items) * referenceLastId / referenceItems);
    if (!required.isEmpty())
        lastId = qMax(lastId, *std::max_element(required.begin(), required.end()) + 40);

    QSet<int> taken(required.begin(), required.end());
    taken.insert(lastId);

    // Selection sampling: each candidate is taken with the probability of still-needed over
    // still-available, which yields exactly the needed count, uniformly spread.
    qint64 needed = items - taken.size();
    qint64 available = lastId - firstId + 1 - taken.size();
    QList<int> ids;
    ids.reserve(items);
    for (int id = firstId; id <= lastId; ++id) {
        if (taken.contains(id)) {
            ids.append(id);
            continue;
        }
        if (qint64(random.below(std::uint64_t(available))) < needed) {
            ids.append(id);
            --needed;
        }
        --available;
    }
    return ids;
}
