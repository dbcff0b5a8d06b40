#pragma once

#include <QVariantMap>

// Every preference key with a value other than its default, for tests of what is kept.
namespace PrefValues {
// Key → the value stored by storeAll().
[[nodiscard]] QVariantMap stored();
// Key → what the getters read when the key is absent (Linux, desktop); an invalid QVariant for
// an absent text.
[[nodiscard]] QVariantMap defaults();
// Writes stored() through the store of the run.
void storeAll();
// Every preference as the UserPref getters read it.
[[nodiscard]] QVariantMap readAll();
} // namespace PrefValues
