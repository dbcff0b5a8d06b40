#pragma once

#include "catalogue/item_writes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The two answers of the web API that synchronisation reads, decoded without the network or
// the database. Both are read the way the answer arrives: raw bytes of the body.
namespace SyncAnswers {
// One entry of the update-dates answer: an item's id and its modification stamp.
struct UpdateDate {
    qint64 id = 0;
    QString stamp;

    friend bool operator==(const UpdateDate &, const UpdateDate &) = default;
};

// The update-dates answer, in its order: an array of {"i": integer, "p": string}.
// Absent when the body is JSON but not an array. A Failure when the body is not JSON, or an
// entry is not an object, or its "i" is not a whole number that fits in 64 bits, or its "p"
// is not a string.
[[nodiscard]] std::optional<QList<UpdateDate>> readUpdateDates(const QByteArray &body);

// The items answer as the rows to write, one list per element: its "post" (a posts row),
// its "author" (a users row) and, when the element has one, its "post_meta" (a postmeta row).
// A member that is not an object gives an empty row, which the writer refuses. Absent when
// the body is JSON but not an array; a Failure when it is not JSON.
[[nodiscard]] std::optional<QList<ItemRows>> readItems(const QByteArray &body);
} // namespace SyncAnswers
