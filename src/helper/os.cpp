/*
 * Answers which platform the program was built for, through Qt's Q_OS_ macros, so each test is
 * constant within a build.
 */
#include "helper/os.h"

// Android defines Q_OS_LINUX too and must not count as desktop Linux.
bool OS::isLinux()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    return true;
#else
    return false;
#endif
}

bool OS::isIOS()
{
#ifdef Q_OS_IOS
    return true;
#else
    return false;
#endif
}

bool OS::isWindows()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool OS::isMacOS()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

bool OS::isAndroid()
{
#ifdef Q_OS_ANDROID
    return true;
#else
    return false;
#endif
}

bool OS::isDesktop() { return isMacOS() || isLinux() || isWindows(); }

QString OS::name()
{
    if (isAndroid())
        return QStringLiteral("android");
    if (isIOS())
        return QStringLiteral("ios");
    if (isWindows())
        return QStringLiteral("windows");
    if (isMacOS())
        return QStringLiteral("macos");
    // Reached on any system the four tests above do not match.
    return QStringLiteral("linux");
}
