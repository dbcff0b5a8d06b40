#pragma once

#include <QHash>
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

    // Per-platform update links and share texts, by name(); other platforms use the defaults.
    // NOLINTBEGIN(bugprone-reserved-identifier): the tables keep their documented names; no system header defines them
    [[nodiscard]] static QHash<QString, QString> _UPDATE_URLS();
    [[nodiscard]] static QHash<QString, QString> _SHARE_TEXTS();
    // NOLINTEND(bugprone-reserved-identifier)
    // Where this platform's users get a new build.
    [[nodiscard]] static QString updateUrl();
    // The text that recommends the application, for the clipboard.
    [[nodiscard]] static QString shareText();
};
