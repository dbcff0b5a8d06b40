/*
 * Writes a full set of preferences through the store and reads them back through the UserPref
 * getters, blocking on each task with await(). The maps share the same keys, so a test can compare
 * readAll() with stored() after storeAll(), or with defaults() when nothing is stored.
 */
#include "pref_values.h"

#include "await.h"
#include "storage/user_pref.h"

namespace PrefValues {
QVariantMap stored()
{
    // The C++ type of each value matters, because storeAll() picks the setter from it: 20.0 goes
    // to setDouble(), while a plain 20 would go to setInt().
    return {{UserPref::THEME, u"DARK"_qs}, {UserPref::APP_FONT, u"Atma"_qs}, {UserPref::CONTENT_FONT, u"Galada"_qs},
        {UserPref::FONT_SIZE, 20.0}, {UserPref::LOAD_IMAGE, false}, {UserPref::IS_SHUFFLE_FIRST, false},
        {UserPref::LAUNCH_COUNT, qint64(7)}, {UserPref::DATABASE_VERSION, qint64(3)},
        {UserPref::UPDATE_STRING, u"{\"build\":22}"_qs}, {UserPref::READ_ALOUD_VOICE, u"bn_BD/Bengali+Adam"_qs}};
}

QVariantMap defaults()
{
    return {{UserPref::THEME, u"SYSTEM"_qs}, {UserPref::APP_FONT, u"NotoSans"_qs},
        {UserPref::CONTENT_FONT, u"NotoSans"_qs}, {UserPref::FONT_SIZE, 18.0}, {UserPref::LOAD_IMAGE, true},
        {UserPref::IS_SHUFFLE_FIRST, true}, {UserPref::LAUNCH_COUNT, qint64(0)},
        {UserPref::DATABASE_VERSION, qint64(1)}, {UserPref::UPDATE_STRING, QVariant()},
        {UserPref::READ_ALOUD_VOICE, QVariant()}};
}

void storeAll()
{
    PrefStore *prefs = await(UserPref::prefs());
    // Kept in one local map, since begin() and end() of two separate stored() calls would belong
    // to different maps.
    const QVariantMap values = stored();
    for (auto it = values.begin(); it != values.end(); ++it) {
        switch (it->typeId()) {
        case QMetaType::QString:
            await(prefs->setString(it.key(), it->toString()));
            break;
        case QMetaType::Double:
            await(prefs->setDouble(it.key(), it->toDouble()));
            break;
        case QMetaType::Bool:
            await(prefs->setBool(it.key(), it->toBool()));
            break;
        // The qint64 values, such as the launch count 7, arrive here.
        default:
            await(prefs->setInt(it.key(), it->toLongLong()));
        }
    }
}

QVariantMap readAll()
{
    // Awaited ahead of the map because each result is used twice, for the test and for the value.
    // An absent text becomes an invalid QVariant, matching defaults().
    const std::optional<QString> update = await(UserPref::updateStr());
    const std::optional<QString> voice = await(UserPref::readAloudVoice());
    return {{UserPref::THEME, await(UserPref::theme())}, {UserPref::APP_FONT, await(UserPref::appFont())},
        {UserPref::CONTENT_FONT, await(UserPref::contentFont())}, {UserPref::FONT_SIZE, await(UserPref::fontSize())},
        {UserPref::LOAD_IMAGE, await(UserPref::loadImage())},
        {UserPref::IS_SHUFFLE_FIRST, await(UserPref::isShuffleFirst())},
        {UserPref::LAUNCH_COUNT, await(UserPref::launchCount())},
        {UserPref::DATABASE_VERSION, await(UserPref::dbVersion())},
        {UserPref::UPDATE_STRING, update ? QVariant(*update) : QVariant()},
        {UserPref::READ_ALOUD_VOICE, voice ? QVariant(*voice) : QVariant()}};
}
} // namespace PrefValues
