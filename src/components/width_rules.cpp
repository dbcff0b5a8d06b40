/*
 * Turns an available width into a content width, with the rest split evenly as side space, and for
 * grids also into columns and spacings.
 */
#include "components/width_rules.h"

#include <algorithm>

SizeSingle xSize::getSpaceSingle(double w)
{
    const double maxWidth = w > _maxWidthSingle ? _maxWidthSingle : w;
    return {maxWidth, (w - maxWidth) / 2};
}

SizeGrid xSize::getSpaceGrid(double w)
{
    const double provisional = w > _maxWidthContainer ? _maxWidthContainer : w;
    SizeGrid g;
    // The division is cut to a whole number: a width of 700 gives 2 columns, then a content width
    // of 600 and a side padding of 50.
    g.columns = std::clamp(static_cast<int>(w / 320), 1, 3);
    if (g.columns == 1) {
        g.crossSpacing = 10;
        g.mainSpacing = 0;
        g.maxWidth = provisional;
    } else {
        g.mainSpacing = 25;
        if (w > 600 && w < 800) {
            g.maxWidth = 600;
            g.crossSpacing = 20;
        } else if (w > 800 && w < 1000) {
            g.maxWidth = 800;
            g.crossSpacing = 30;
        } else {
            g.maxWidth = provisional;
            g.crossSpacing = 25;
        }
    }
    g.sidePadding = (w - g.maxWidth) / 2;
    return g;
}
