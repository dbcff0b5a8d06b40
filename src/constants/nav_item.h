#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The kinds of drawer entry; QML reads them as NavItemType.Kind.archive.
namespace NavItemTypeNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(NavItemType)
enum class Kind { archive, page, custom };
Q_ENUM_NS(Kind)
} // namespace NavItemTypeNs
using NavItemType = NavItemTypeNs::Kind;

// One entry of the navigation drawer; "divider" in slug marks a separator line.
struct NavItem {
    Q_GADGET
    QML_VALUE_TYPE(navItem)
    QML_UNCREATABLE("NavItem comes from the site configuration")
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(NavItemTypeNs::Kind type MEMBER type CONSTANT)
public:
    QString slug;
    QString title;
    NavItemType type = NavItemType::archive;

    friend bool operator==(const NavItem &, const NavItem &) = default;
};
