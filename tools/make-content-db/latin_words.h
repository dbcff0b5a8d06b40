#pragma once

#include <QStringList>

// Lowercase romanised Bengali words that slugs are made of; none holds a digit.
namespace LatinWords {
const QStringList &slugWords();
}
