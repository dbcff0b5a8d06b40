/*
 * Passes the site configuration on to QML, wrapping each drawer entry in a QVariant.
 */
#include "shell/site_qml.h"

#include "constants/site.h"

#include <QQmlEngine>

// The engine becomes the parent, so the object is deleted with it.
SiteQml *SiteQml::create(QQmlEngine *engine, QJSEngine *) { return new SiteQml(engine); }

QVariantList SiteQml::navItems()
{
    QVariantList items;
    const QList<NavItem> navItems = Site::navItems();
    for (const NavItem &item : navItems)
        items.append(QVariant::fromValue(item));
    return items;
}

QString SiteQml::postTypeName(const QString &postType) { return Site::postTypeName(postType); }
