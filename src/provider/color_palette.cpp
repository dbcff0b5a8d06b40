/*
 * Fills in the colours of the five concrete themes and serves them by name. The dark variants
 * build on one another through their base constructors, so a change in PaletteDark reaches each of
 * them unless the variant sets that field again.
 */
#include "provider/color_palette.h"

namespace {
// The top byte is alpha: 0x42000000 is black at 66 of 255, 0xff000000 is opaque black.
QColor argb(quint32 value) { return QColor::fromRgba(value); }
} // namespace

PaletteLight::PaletteLight()
{
    accent = argb(0xff33af7f);
    textOnAccent = argb(0xffffffff);
    backgroundCard = argb(0xffffffff);
    hoverCard = argb(0xffeeeeee);
    link = argb(0xff125b78);
    text = argb(0xff222222);
    border = argb(0xffdddddd);
    divider = argb(0xffe0e5eb);
    shadow = argb(0x42000000);
    shadow2 = argb(0xff000000);
    muted = argb(0x42000000);
    boxShadowCard = {BoxShadow{argb(0x1f000000)}};
    // markFills and markLines are read with the same index, so keep both lists in the same order.
    markFills = {argb(0xfffff09a), argb(0xffc8f0c8), argb(0xffcfe6ff), argb(0xffffd3e6)};
    markLines = {argb(0xff9a7400), argb(0xff2e8540), argb(0xff2f6fc0), argb(0xffc0407a)};
}

PaletteDark::PaletteDark()
{
    accent = argb(0xffd7385e);
    textOnAccent = argb(0xffffffff);
    backgroundCard = argb(0xff1e1e1e);
    hoverCard = argb(0xff000000);
    link = argb(0xff1bd0f9);
    text = argb(0xfffafbfb);
    border = argb(0xff636363);
    divider = argb(0xffe0e5eb);
    shadow = argb(0x3dffffff);
    shadow2 = argb(0xffffffff);
    muted = argb(0x1affffff);
    boxShadowCard = {BoxShadow{argb(0x1fffffff)}};
    markFills = {argb(0xff3d3610), argb(0xff173d22), argb(0xff183456), argb(0xff4a1f36)};
    markLines = {argb(0xffe0c040), argb(0xff5cc26c), argb(0xff62a8f0), argb(0xfff07ab0)};
}

// The base constructor has already run, so this replaces just the text colour.
PaletteDark2::PaletteDark2() { text = argb(0xffababab); }

PaletteDarkBlue::PaletteDarkBlue()
{
    accent = argb(0xff3cb188);
    backgroundCard = argb(0xff18222d);
    hoverCard = argb(0xff000021);
    link = argb(0xff3da6ff);
}

PaletteDarkBlue2::PaletteDarkBlue2() { text = argb(0xffababab); }

// Storing by value cuts each palette down to its ColorPalette part, which loses nothing because
// the derived types add no fields.
const QMap<QString, ColorPalette> &xColor::PALETTES()
{
    static const QMap<QString, ColorPalette> table{
        {QStringLiteral("LIGHT"), PaletteLight()},
        {QStringLiteral("DARK"), PaletteDark()},
        {QStringLiteral("DARK 2.0"), PaletteDark2()},
        {QStringLiteral("DARK BLUE"), PaletteDarkBlue()},
        {QStringLiteral("DARK BLUE 2.0"), PaletteDarkBlue2()},
    };
    return table;
}
