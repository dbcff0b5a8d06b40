#pragma once

#include <QString>

struct AppVersion {
    static inline const QString version = QStringLiteral("1.1.9");
    static constexpr int build = 21;
};
