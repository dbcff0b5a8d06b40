#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <span>

class ThemeProvider;

// How a preference appears on the settings screen: chosen from a list in a dialog, switched on
// and off, or stepped (the content size, a row of its own look).
enum class SettingKind { Choice, Switch, Size };

// One preference of the settings screen. Its stored key and value type are those of UserPref;
// `read` is the UserPref getter, `defaultValue` what that getter answers while the key is
// absent (a test holds the two together). The screen's values, its rows and the check of a key
// all come from this table.
struct SettingRow {
    QString key;
    SettingKind kind;
    QVariant defaultValue;
    QCoro::Task<QVariant> (*read)();
    // The rows' object names are "settings" + name (and + "Switch" for a switch).
    const char *name;
    // The row's title, translated in the context "PageSettings".
    const char *title;
    // Choice: the values offered, in order, and how a choice is stored and applied.
    QStringList (*options)() = nullptr;
    QCoro::Task<void> (ThemeProvider::*choose)(QString, bool) = nullptr;
    // Switch: what the theme provider is told once the value is stored (nothing when null).
    void (ThemeProvider::*stored)() = nullptr;
};

namespace SettingsTable {
// Every row, in the order the screen shows them.
[[nodiscard]] std::span<const SettingRow> rows();
// The row of `key`, or null for a key the screen does not know.
[[nodiscard]] const SettingRow *find(QStringView key);
// The row of `key` if it is of `kind`; anything else is a Failure naming the key.
[[nodiscard]] const SettingRow &expect(QStringView key, SettingKind kind);
// The row's title as the screen shows it.
[[nodiscard]] QString title(const SettingRow &row);
} // namespace SettingsTable
