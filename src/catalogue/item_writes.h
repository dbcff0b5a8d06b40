#pragma once

#include "catalogue/methods.h"

#include <QCoroTask>
#include <QList>

// The rows of one received item (its post, its writer, its extra data): stored or refused together.
using ItemRows = QList<RowWrite>;

// What insertOrUpdateItems did with the items it was given.
struct ItemsWritten {
    qsizetype stored = 0;
    qsizetype skipped = 0;
};

namespace ItemWrites {
// Methods::insertOrUpdateAll per item, in one transaction: an item with a row the table
// refuses (a key that is not a column, a missing key, a value of the wrong type) is skipped
// whole and logged, and the others are stored. Any other failure stops there; what was
// stored before it is committed, then the failure is passed on.
[[nodiscard]] QCoro::Task<ItemsWritten> insertOrUpdateItems(QList<ItemRows> items);
} // namespace ItemWrites
