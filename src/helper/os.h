#pragma once

#include <QString>

// The platform the program runs on, fixed for the run.
class OS {
public:
    [[nodiscard]] static bool isLinux();
    [[nodiscard]] static bool isIOS();
    [[nodiscard]] static bool isWindows();
    [[nodiscard]] static bool isMacOS();
    [[nodiscard]] static bool isAndroid();
    [[nodiscard]] static bool isDesktop();
    // "linux", "windows", "macos", "android" or "ios".
    [[nodiscard]] static QString name();
};
