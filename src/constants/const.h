#pragma once

#include <QString>

// Web addresses and platform-dependent defaults. The base URLs come from the build settings;
// VELMORA_API_BASE_URL in the environment points a run at another API server (tests, local demo).
class Const {
public:
    [[nodiscard]] static QString apiBaseUrl();
    [[nodiscard]] static QString siteBaseUrl();
    [[nodiscard]] static QString contactEmail();
    [[nodiscard]] static QString androidStoreUrl();
    [[nodiscard]] static QString bengaliDomain();

    [[nodiscard]] static QString urlPostUpdates();
    [[nodiscard]] static QString urlGetPosts();
    [[nodiscard]] static QString urlAppUpdates();

    [[nodiscard]] static QString DEFAULT_THEME();
    [[nodiscard]] static double DEFAULT_FONT_SIZE();
};
