/*
 * Keeps one static table of the preferences on the settings screen and answers lookups in it. Each
 * row ties a UserPref key to its default, its getter wrapped by readAs(), its untranslated title
 * and, where the kind calls for it, the ThemeProvider functions that apply it. find() scans the
 * table and expect() adds a check of the kind on top. The table lives until the program ends, so
 * callers may hold on to the pointers and references they get.
 */
#include "page/settings_table.h"

#include "base/failure.h"
#include "constants/const.h"
#include "provider/theme_provider.h"
#include "storage/user_pref.h"

#include <QCoreApplication>
#include <array>

namespace {
// A UserPref getter with its answer as a QVariant, so that one column holds every type.
template <auto Getter> QCoro::Task<QVariant> readAs() { co_return QVariant::fromValue(co_await Getter()); }

// Fields are filled by position: a switch passes nullptr for `options` and `choose` to reach
// `stored`, while OpenLast and FontSize leave all three null. Test these pointers before calling
// through them.
std::span<const SettingRow> table()
{
    // Built on first use: the platform defaults are read then, as UserPref reads them.
    static const auto rows = std::to_array<SettingRow>({
        {UserPref::THEME, SettingKind::Choice, Const::DEFAULT_THEME(), &readAs<&UserPref::theme>, "Theme",
            QT_TRANSLATE_NOOP("PageSettings", "থিম"), &ThemeProvider::themeNames, &ThemeProvider::changeTheme},
        {UserPref::APP_FONT, SettingKind::Choice, QStringLiteral("NotoSans"), &readAs<&UserPref::appFont>, "AppFont",
            QT_TRANSLATE_NOOP("PageSettings", "ইন্টারফেইস ফন্ট"), &ThemeProvider::fontNames,
            &ThemeProvider::changeAppFont},
        {UserPref::CONTENT_FONT, SettingKind::Choice, QStringLiteral("NotoSans"), &readAs<&UserPref::contentFont>,
            "ContentFont", QT_TRANSLATE_NOOP("PageSettings", "কন্টেন্ট ফন্ট"), &ThemeProvider::fontNames,
            &ThemeProvider::changeContentFont},
        {UserPref::LOAD_IMAGE, SettingKind::Switch, true, &readAs<&UserPref::loadImage>, "LoadImage",
            QT_TRANSLATE_NOOP("PageSettings", "লোড ইমেজ"), nullptr, nullptr, &ThemeProvider::changeLoadImage},
        {UserPref::IS_SHUFFLE_FIRST, SettingKind::Switch, true, &readAs<&UserPref::isShuffleFirst>, "ShuffleFirst",
            QT_TRANSLATE_NOOP("PageSettings", "Shuffle Page First"), nullptr, nullptr,
            &ThemeProvider::changeIsShufflePage},
        // Read once at start-up: nothing to tell.
        {UserPref::OPEN_LAST_AT_START, SettingKind::Switch, false, &readAs<&UserPref::openLastAtStart>, "OpenLast",
            QT_TRANSLATE_NOOP("PageSettings", "শুরুতে শেষ পড়া কনটেন্টটি খুলুন")},
        {UserPref::FONT_SIZE, SettingKind::Size, Const::DEFAULT_FONT_SIZE(), &readAs<&UserPref::fontSize>, "FontSize",
            QT_TRANSLATE_NOOP("PageSettings", "ফন্ট সাইজ")},
    });
    return rows;
}
} // namespace

namespace SettingsTable {
std::span<const SettingRow> rows() { return table(); }

const SettingRow *find(QStringView key)
{
    for (const SettingRow &row : table()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// One exception covers both an unknown key and a known one of another kind: asking for
// UserPref::FONT_SIZE as a Switch throws although the row exists.
const SettingRow &expect(QStringView key, SettingKind kind)
{
    const SettingRow *row = find(key);
    if (!row || row->kind != kind)
        throw Failure(QStringLiteral("No such setting: ") + key.toString());
    return *row;
}

// The context must equal the one in the QT_TRANSLATE_NOOP marks, otherwise the lookup falls back
// to the source text.
QString title(const SettingRow &row) { return QCoreApplication::translate("PageSettings", row.title); }
} // namespace SettingsTable
