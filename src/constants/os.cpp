/*
 * Tells the platform from Qt's macros at compile time, and picks the update link and share text
 * for it. Both look up name() in a small table and fall back to the site's download page, so an
 * entry for another platform must use its exact name() as the key.
 */
#include "constants/os.h"

#include "constants/const.h"

// Qt defines Q_OS_LINUX on Android as well, so Android has to be excluded here.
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
    // Also the answer for a system that none of the tests recognises.
    return QStringLiteral("linux");
}

QHash<QString, QString> OS::_UPDATE_URLS() { return {{QStringLiteral("android"), Const::androidStoreUrl()}}; }

QHash<QString, QString> OS::_SHARE_TEXTS()
{
    return {{QStringLiteral("android"),
        u"ভেলমোরা মোবাইল এপ\n\nPlay Store Link: "_qs + Const::siteBaseUrl() + QStringLiteral("/playstore")}};
}

QString OS::updateUrl() { return _UPDATE_URLS().value(name(), Const::siteBaseUrl() + QStringLiteral("/download")); }

QString OS::shareText()
{
    return _SHARE_TEXTS().value(
        name(), u"ভেলমোরা এপ\n\nDownload Link: "_qs + Const::siteBaseUrl() + QStringLiteral("/download"));
}
