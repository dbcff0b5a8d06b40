/*
 * Serves typed preference reads from one process-wide store. Each getter awaits prefs(), which
 * loads the store when there is none yet and hands out a pointer that s_store keeps owning. A
 * missing value is then replaced by the getter's default, except in readAloudVoice and updateStr,
 * which pass the absence on. The getters never write a default back.
 */
#include "storage/user_pref.h"

#include "base/failure.h"
#include "base/single_flight.h"
#include "constants/const.h"

#include <QDir>
#include <QStandardPaths>
#include <memory>

namespace {
std::unique_ptr<PrefStore> s_store;
SingleFlight<PrefStore *> s_loading;
QString s_failure;
} // namespace

QString UserPref::storePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.json");
}

QCoro::Task<PrefStore *> UserPref::prefs()
{
    // Tested before the store, so a forced failure also reaches callers when the preferences are
    // already loaded.
    if (!s_failure.isEmpty())
        throw Failure(s_failure);
    if (!s_store) {
        std::function<QCoro::Task<PrefStore *>()> load = []() -> QCoro::Task<PrefStore *> {
            PrefStore *store = co_await PrefStore::load(UserPref::storePath());
            co_return store;
        };
        // A failure thrown here leaves s_store empty, so a later call asks for the load again.
        PrefStore *loaded = co_await s_loading.run(std::move(load));
        // Callers that shared the load resume one after another with the same pointer. The first
        // gives it to s_store; a second reset with that pointer would delete the very store it is
        // meant to keep.
        if (!s_store)
            s_store.reset(loaded);
    }
    co_return s_store.get();
}

QCoro::Task<QString> UserPref::theme()
{
    const PrefStore *store = co_await prefs();
    co_return store->getString(THEME).value_or(Const::DEFAULT_THEME());
}

QCoro::Task<QString> UserPref::appFont()
{
    const PrefStore *store = co_await prefs();
    co_return store->getString(APP_FONT).value_or(QStringLiteral("NotoSans"));
}

QCoro::Task<QString> UserPref::contentFont()
{
    const PrefStore *store = co_await prefs();
    co_return store->getString(CONTENT_FONT).value_or(QStringLiteral("NotoSans"));
}

QCoro::Task<double> UserPref::fontSize()
{
    const PrefStore *store = co_await prefs();
    co_return store->getDouble(FONT_SIZE).value_or(Const::DEFAULT_FONT_SIZE());
}

QCoro::Task<bool> UserPref::loadImage()
{
    const PrefStore *store = co_await prefs();
    co_return store->getBool(LOAD_IMAGE).value_or(true);
}

QCoro::Task<bool> UserPref::isShuffleFirst()
{
    const PrefStore *store = co_await prefs();
    co_return store->getBool(IS_SHUFFLE_FIRST).value_or(true);
}

QCoro::Task<bool> UserPref::openLastAtStart()
{
    const PrefStore *store = co_await prefs();
    co_return store->getBool(OPEN_LAST_AT_START).value_or(false);
}

QCoro::Task<std::optional<QString>> UserPref::readAloudVoice()
{
    const PrefStore *store = co_await prefs();
    co_return store->getString(READ_ALOUD_VOICE);
}

namespace {
// Shared by launchCount and countLaunch, so that both start from 0 when the key is missing.
constexpr qint64 launchCountDefault = 0;
}

QCoro::Task<qint64> UserPref::launchCount()
{
    const PrefStore *store = co_await prefs();
    co_return store->getInt(LAUNCH_COUNT).value_or(launchCountDefault);
}

QCoro::Task<qint64> UserPref::countLaunch()
{
    PrefStore *store = co_await prefs();
    const qint64 before = co_await store->increment(LAUNCH_COUNT, launchCountDefault);
    co_return before;
}

QCoro::Task<qint64> UserPref::dbVersion()
{
    const PrefStore *store = co_await prefs();
    co_return store->getInt(DATABASE_VERSION).value_or(1);
}

QCoro::Task<std::optional<QString>> UserPref::updateStr()
{
    const PrefStore *store = co_await prefs();
    co_return store->getString(UPDATE_STRING);
}

void UserPref::resetForTesting()
{
    // Destroys the store, so pointers obtained from prefs() earlier must not be used afterwards. A
    // reason set by failForTesting stays in force.
    s_store.reset();
    s_loading.reset();
}

void UserPref::failForTesting(const QString &why) { s_failure = why; }
