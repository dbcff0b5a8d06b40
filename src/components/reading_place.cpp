/*
 * Stateless arithmetic that turns row positions and heights into shares, and shares back into
 * positions.
 */
#include "components/reading_place.h"

#include <algorithm>

bool ReadingPlace::returnsTo(const ReadingRecord &record, bool fromStart, int blockCount)
{
    return !fromStart && record.valid() && !record.finished && record.hasPlace() && record.block < blockCount;
}

double ReadingPlace::shareInto(double viewTop, double rowY, double rowHeight)
{
    if (rowHeight <= 0)
        return 0;
    return std::clamp((viewTop - rowY) / rowHeight, 0.0, 1.0);
}

double ReadingPlace::viewTopFor(double rowY, double rowHeight, double share)
{
    return rowY + std::clamp(share, 0.0, 1.0) * std::max(0.0, rowHeight);
}

double ReadingPlace::progress(
    int blockCount, double viewBottom, double bodyTop, int rowIndex, double rowY, double rowHeight)
{
    // Comes before the row check, so a view ending above the body gives 0 even without a row.
    if (blockCount <= 0 || viewBottom <= bodyTop)
        return 0;
    if (rowIndex < 0 || rowIndex >= blockCount || rowHeight <= 0)
        return notMeasured;
    const double seen = std::clamp((viewBottom - rowY) / rowHeight, 0.0, 1.0);
    // Row 3 of 10 blocks, a quarter seen, gives (3 + 0.25) / 10 = 0.325.
    return (rowIndex + seen) / blockCount;
}
