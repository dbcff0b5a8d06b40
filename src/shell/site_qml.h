#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The site configuration for QML (singleton `Site`): the drawer entries and the display names
// of the post types.
class SiteQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Site)
    QML_SINGLETON
    // NavItem values (slug, title, type), in the configured order.
    Q_PROPERTY(QVariantList navItems READ navItems CONSTANT)
public:
    static SiteQml *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] static QVariantList navItems();
    // Empty for "page" and for unknown types.
    Q_INVOKABLE [[nodiscard]] static QString postTypeName(const QString &postType);

private:
    // Private, so that QML takes the one instance from create(): an inherited constructor would
    // stay public and QML would build a second object.
    explicit SiteQml(QObject *parent = nullptr) : QObject(parent) { }
};
