#pragma once

#include "storage/sql_row.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// One shuffled page: nine post serials in display order and the ordering expression that puts
// the rows in that order. Runs of such pages are stored in the bookmark database's `randoms`
// table and each is used once; a quick page is drawn when none is left.
struct xRandom {
    static constexpr qint64 QUICK_PAGE_ID = -1;

    qint64 ID = QUICK_PAGE_ID;
    QString random; // "12, 3, 40"
    QString orderBy; // "CASE post_serial WHEN 12 THEN 0 WHEN 3 THEN 1 WHEN 40 THEN 2", without " END"

    // Throws a Failure when id is not an integer or random / order_by are not text.
    [[nodiscard]] static xRandom fromMap(const Sql::Row &row);
    // The page of these serials, in this order.
    [[nodiscard]] static xRandom fromSerials(const QList<qint64> &serials, qint64 id = QUICK_PAGE_ID);
    // The serials of `random`, absent when it is not a list of decimal numbers joined by ", ".
    [[nodiscard]] std::optional<QList<qint64>> serials() const;
    // True when both texts are exactly what fromSerials writes: only then do they go into a statement.
    [[nodiscard]] bool isWellFormed() const;

    // The page to show for the shuffled page of a post type with `totalPosts` (1 or more) items:
    // the oldest stored page, which is deleted, or a quick page while a new run is stored.
    [[nodiscard]] static QCoro::Task<xRandom> postSerials(QString postType, qint64 totalPosts);
    // Nine serials from 1 to totalPosts, drawn independently (repeats are possible).
    [[nodiscard]] static QList<qint64> _quickPostSerials(qint64 totalPosts);
    // Stores a shuffled run of floor(totalPosts / 9) pages, in one transaction.
    static QCoro::Task<void> _insertNewRandomPostSerials(QString postType, qint64 totalPosts);

    // Fixes the seed of every generator from now on (tests); nullopt goes back to the clock.
    static void setSeedForTesting(std::optional<quint64> seed);

    friend bool operator==(const xRandom &, const xRandom &) = default;
};
