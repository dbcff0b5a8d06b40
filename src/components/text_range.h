#pragma once

#include <QtGlobal>

// A run of characters of a text, from `start` up to but not including `end`.
struct TextRange {
    qsizetype start = 0;
    qsizetype end = 0;

    [[nodiscard]] bool isEmpty() const { return end <= start; }
    [[nodiscard]] qsizetype length() const { return end - start; }

    friend bool operator==(const TextRange &, const TextRange &) = default;
};
