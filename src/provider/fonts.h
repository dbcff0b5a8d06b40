#pragma once

#include <QString>

// The five font families of the reader and the icon font, embedded as resources. A family is
// registered when first needed: the font database reads every file it is given, so the start
// registers only the default and the icons, and the theme the fonts the user chose.
class Fonts {
public:
    // Registers every embedded font file and makes each of the five family names
    // ("NotoSans", "Atma", "Bornomala", "Galada", "HindSiliguri") resolve to its file's family.
    // Safe to call more than once.
    static void registerAll();
    // The same for one name (one of the five, or "Material Icons"); others are ignored.
    static void ensure(const QString &name);
    // The family a reader font name resolves to ("NotoSans" → "Noto Sans Bengali").
    [[nodiscard]] static QString familyOf(const QString &name);
};
