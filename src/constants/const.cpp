/*
 * Builds the program's web addresses and platform defaults on demand. The API addresses all start
 * from apiBaseUrl(), so an override in the environment reaches each of them.
 */
#include "constants/const.h"

#include "build_settings.h"
#include "constants/os.h"

QString Const::apiBaseUrl()
{
    const QString overridden = qEnvironmentVariable("VELMORA_API_BASE_URL");
    // A variable that is set but empty counts as unset.
    if (overridden.isEmpty())
        return QStringLiteral(VELMORA_API_BASE_URL);
    // The API paths below begin without a slash, so one is added when the override lacks it: an
    // address ending in "8080" becomes "8080/".
    return overridden.endsWith(u'/') ? overridden : overridden + u'/';
}

QString Const::siteBaseUrl() { return QStringLiteral(VELMORA_SITE_BASE_URL); }
QString Const::contactEmail() { return QStringLiteral(VELMORA_CONTACT_EMAIL); }
QString Const::androidStoreUrl() { return QStringLiteral(VELMORA_ANDROID_STORE_URL); }
QString Const::bengaliDomain() { return QStringLiteral(VELMORA_BENGALI_DOMAIN); }

QString Const::urlPostUpdates() { return apiBaseUrl() + QStringLiteral("v1/app/post_update_dates?site=ruvo"); }
QString Const::urlGetPosts() { return apiBaseUrl() + QStringLiteral("v1/app/get_posts?site=ruvo&ids="); }
QString Const::urlAppUpdates()
{
    return apiBaseUrl() + QStringLiteral("v1/app/updates?app_name=velmora&platform=") + OS::name();
}

QString Const::DEFAULT_THEME() { return OS::isWindows() ? QStringLiteral("AUTO") : QStringLiteral("SYSTEM"); }
double Const::DEFAULT_FONT_SIZE() { return OS::isDesktop() ? 18.0 : 16.0; }
