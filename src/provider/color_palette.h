#pragma once

#include <QColor>
#include <QMap>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One box shadow of a card: offset (0, 1), blur 1, spread 1; only the colour differs by theme.
struct BoxShadow {
    QColor color;
    double offsetX = 0;
    double offsetY = 1;
    double blurRadius = 1;
    double spreadRadius = 1;

    friend bool operator==(const BoxShadow &, const BoxShadow &) = default;
};

// The colours of one theme. The concrete palettes below only change field values.
struct ColorPalette {
    Q_GADGET
    QML_VALUE_TYPE(colorPalette)
    QML_UNCREATABLE("Palettes come from ThemeProvider")
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor textOnAccent MEMBER textOnAccent CONSTANT)
    Q_PROPERTY(QColor backgroundCard MEMBER backgroundCard CONSTANT)
    Q_PROPERTY(QColor hoverCard MEMBER hoverCard CONSTANT)
    Q_PROPERTY(QColor link MEMBER link CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(QColor shadow2 MEMBER shadow2 CONSTANT)
    Q_PROPERTY(QColor muted MEMBER muted CONSTANT)
    // The colour of the single card shadow (offset 0,1, blur 1, spread 1).
    Q_PROPERTY(QColor boxShadowColor READ boxShadowColor CONSTANT)
    // The keyboard focus outline. The link colour stands out from both the page and the card
    // background (backgroundCard) and from the hover wash by well over 3:1 in every palette.
    Q_PROPERTY(QColor focusRing READ focusRing CONSTANT)
    // Selected text in an item's body: the link colour under the page colour, both well over
    // 3:1 against the page (and 4.5:1 against each other) in every palette.
    Q_PROPERTY(QColor selection READ selection CONSTANT)
    Q_PROPERTY(QColor selectedText READ selectedText CONSTANT)
    // The hits of a find in an item: a light amber wash that keeps the text over it readable,
    // and the current hit's outline, 3:1 against the page.
    Q_PROPERTY(QColor hit READ hit CONSTANT)
    Q_PROPERTY(QColor hitCurrent READ hitCurrent CONSTANT)
public:
    // A highlight in the body, by MarkColour: a wash under the text that keeps the text (and
    // a link) readable over it, and a line along its foot in the same hue, 3:1 against the
    // page, that shows the mark where the wash alone is faint.
    Q_INVOKABLE [[nodiscard]] QColor markFill(int colour) const { return markFills.value(colour, markFills.value(0)); }
    Q_INVOKABLE [[nodiscard]] QColor markLine(int colour) const { return markLines.value(colour, markLines.value(0)); }

    QColor accent;
    QColor textOnAccent;
    QColor backgroundCard;
    QColor hoverCard;
    QColor link;
    QColor text;
    QColor border;
    QColor divider;
    QColor shadow;
    QColor shadow2;
    QColor muted;
    QList<BoxShadow> boxShadowCard;
    // Yellow, green, blue, pink.
    QList<QColor> markFills;
    QList<QColor> markLines;

    [[nodiscard]] QColor boxShadowColor() const { return boxShadowCard.value(0).color; }
    [[nodiscard]] QColor focusRing() const { return link; }
    [[nodiscard]] QColor selection() const { return link; }
    [[nodiscard]] QColor selectedText() const { return backgroundCard; }
    [[nodiscard]] static QColor hit() { return QColor::fromRgba(0x33ffb300); }
    [[nodiscard]] QColor hitCurrent() const
    {
        return QColor::fromRgba(backgroundCard.lightnessF() > 0.5 ? 0xffb35c00 : 0xffffb74d);
    }

    friend bool operator==(const ColorPalette &, const ColorPalette &) = default;
};

struct PaletteLight : ColorPalette {
    PaletteLight();
};
struct PaletteDark : ColorPalette {
    PaletteDark();
};
struct PaletteDark2 : PaletteDark {
    PaletteDark2();
};
struct PaletteDarkBlue : PaletteDark {
    PaletteDarkBlue();
};
struct PaletteDarkBlue2 : PaletteDarkBlue {
    PaletteDarkBlue2();
};

// The palette table: one shared instance per concrete theme name, built on first use.
class xColor {
public:
    [[nodiscard]] static const QMap<QString, ColorPalette> &PALETTES();
};
