#pragma once

#include <QString>

namespace BengaliScript {

// Rewrites each precomposed nukta letter (U+09DC, U+09DD, U+09DF) as its letter followed
// by U+09BC. A plain replacement on purpose: Unicode normalisation would also touch
// characters this must leave alone.
QString withDecomposedNukta(QString text);

// True when the text holds a nukta letter in either form.
bool hasNukta(const QString &text);

// The number written with Bengali digits (U+09E6..U+09EF).
QString digits(qint64 number);

} // namespace BengaliScript
