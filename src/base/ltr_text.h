#pragma once

#include <QString>

// Bengali text reads left to right, but a text that starts with an Arabic quotation would take
// the right-to-left direction of its first letters: its lines would start on the right, the
// Bengali words around the quotation would change places and a closing "..." would jump to
// the other end. For display, ltr() gives such a text a left-to-right base (a left-to-right
// mark in front) and isolates each right-to-left run (U+2067 … U+2069), so that the runs keep
// their own order inside and disturb nothing around them. A text without right-to-left letters
// comes back as it is. Only what is shown changes; stored text stays as it is.
namespace LtrText {

[[nodiscard]] QString ltr(const QString &text);
// Whether `text` holds a right-to-left letter.
[[nodiscard]] bool hasRtl(const QString &text);

} // namespace LtrText
