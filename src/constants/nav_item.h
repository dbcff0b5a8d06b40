#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace NavItemTypeNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(NavItemType)
enum class NavItemType { archive, page, custom };
Q_ENUM_NS(NavItemType)
} // namespace NavItemTypeNs
using NavItemTypeNs::NavItemType;

// One entry of the navigation drawer; "divider" in slug marks a separator line.
struct NavItem {
    Q_GADGET
    QML_VALUE_TYPE(navItem)
    QML_UNCREATABLE("NavItem comes from the site configuration")
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(NavItemTypeNs::NavItemType type MEMBER type CONSTANT)
public:
    QString slug;
    QString title;
    NavItemType type = NavItemType::archive;

    friend bool operator==(const NavItem &, const NavItem &) = default;
};
