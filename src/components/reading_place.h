#pragma once

#include "storage/reading_record.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The reader's arithmetic of places, apart from the view that measures them: whether an item
// opened again goes back to the place reached before, where in a block the view starts, and how
// much of the body has been on screen. The reader hands in what its list has laid out (rows are
// made lazily, so a row may be missing); nothing here guesses a figure for a row it was not given.
class ReadingPlace : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // What progress() answers when the view has no row to measure by.
    static constexpr double notMeasured = -1;

    // An item opened again returns to the block reached before, unless it was opened from
    // search, was read to the end, was left at its top, or its body no longer has that block.
    Q_INVOKABLE [[nodiscard]] static bool returnsTo(const ReadingRecord &record, bool fromStart, int blockCount);
    // How far into a row the view's top lies, as a share of the row's height (0 to 1).
    Q_INVOKABLE [[nodiscard]] static double shareInto(double viewTop, double rowY, double rowHeight);
    // The view's top that leaves `share` of the row above it.
    Q_INVOKABLE [[nodiscard]] static double viewTopFor(double rowY, double rowHeight, double share);
    // How much of a body of `blockCount` blocks has been on screen, 0 to 1, measured by the row
    // at the view's bottom (`rowIndex`, laid out at `rowY` with `rowHeight`): the blocks above
    // it and the share of it above the bottom. A view that ends in the lines above the body
    // (`bodyTop`) has shown none of it. 1 only once the last block's bottom is on screen: the
    // reader hands in the last row when the view ends below it. notMeasured for a row that is
    // not laid out (index -1, no height).
    Q_INVOKABLE [[nodiscard]] static double progress(
        int blockCount, double viewBottom, double bodyTop, int rowIndex, double rowY, double rowHeight);
};
