#pragma once

#include <QString>

// The five font families of the reader and the icon font, embedded as resources.
class Fonts {
public:
    // Registers every embedded font file and makes each of the five family names
    // ("NotoSans", "Atma", "Bornomala", "Galada", "HindSiliguri") resolve to its file's family.
    // Safe to call more than once.
    static void registerAll();
    // The family a reader font name resolves to ("NotoSans" → "Noto Sans Bengali").
    [[nodiscard]] static QString familyOf(const QString &name);
};
