#pragma once

#include "build_settings.h"

#include <QString>

// The version and build number, from the project's CMake settings.
struct AppVersion {
    static inline const QString version = QStringLiteral(VELMORA_VERSION);
    static constexpr int build = VELMORA_BUILD_NUMBER;
};
