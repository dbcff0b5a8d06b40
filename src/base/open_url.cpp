/*
 * Checks a link's scheme before the desktop sees it, and reports failure in both log and
 * interface.
 */
#include "base/open_url.h"

#include "base/log.h"
#include "base/toast.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

bool openUrlInSystem(const QString &url)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    const QUrl parsed(url);
    // openUrl() comes last, so a file: link or a bare path (empty scheme) never reaches it.
    const bool handed
        = parsed.isValid() && schemes.contains(parsed.scheme().toLower()) && QDesktopServices::openUrl(parsed);
    if (handed)
        return true;
    // Shows the text as given: an invalid QUrl would print empty.
    qCWarning(lcBase).noquote() << QStringLiteral("Could not open ") + url;
    Toast::showError(QCoreApplication::translate("OpenUrl", "Could not open ") + url);
    return false;
}
