#pragma once

#include "storage/pref_store.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// Typed reads of every preference the program keeps, with their defaults.
// Writers take the store from prefs() and write the key themselves.
class UserPref {
public:
    static inline const QString THEME = QStringLiteral("theme");
    static inline const QString APP_FONT = QStringLiteral("app_font");
    static inline const QString CONTENT_FONT = QStringLiteral("content_font");
    static inline const QString FONT_SIZE = QStringLiteral("font_size");
    static inline const QString LOAD_IMAGE = QStringLiteral("load_image");
    static inline const QString IS_SHUFFLE_FIRST = QStringLiteral("is_shuffle_first");
    // Off by default: a start shows the home screen unless the user asks for the last item.
    static inline const QString OPEN_LAST_AT_START = QStringLiteral("open_last_at_start");
    // The id of the Bengali voice that reads aloud; absent until one is chosen.
    static inline const QString READ_ALOUD_VOICE = QStringLiteral("read_aloud_voice");
    static inline const QString LAUNCH_COUNT = QStringLiteral("launch_count");
    static inline const QString DATABASE_VERSION = QStringLiteral("database_version");
    static inline const QString UPDATE_STRING = QStringLiteral("update_string");

    // The one store of the run, loaded on first use; overlapping first calls share one load.
    [[nodiscard]] static QCoro::Task<PrefStore *> prefs();
    // Where the store lives: "preferences.json" in the user's config directory.
    [[nodiscard]] static QString storePath();

    [[nodiscard]] static QCoro::Task<QString> theme();
    [[nodiscard]] static QCoro::Task<QString> appFont();
    [[nodiscard]] static QCoro::Task<QString> contentFont();
    [[nodiscard]] static QCoro::Task<double> fontSize();
    [[nodiscard]] static QCoro::Task<bool> loadImage();
    [[nodiscard]] static QCoro::Task<bool> isShuffleFirst();
    [[nodiscard]] static QCoro::Task<bool> openLastAtStart();
    [[nodiscard]] static QCoro::Task<std::optional<QString>> readAloudVoice();
    [[nodiscard]] static QCoro::Task<qint64> launchCount();
    [[nodiscard]] static QCoro::Task<qint64> dbVersion();
    [[nodiscard]] static QCoro::Task<std::optional<QString>> updateStr();

    // Counts a start: adds one to "launch_count" as the file holds it at that moment, so that
    // two processes starting together both count. Yields the count before.
    static QCoro::Task<qint64> countLaunch();

    // Drops the cached store so that the next prefs() reads the file again (tests only).
    static void resetForTesting();
    // While set, prefs() fails with this reason instead of answering, as if the store could not
    // be had (tests only); an empty text ends it.
    static void failForTesting(const QString &why);
};
