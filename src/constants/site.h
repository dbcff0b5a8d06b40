#pragma once

#include "constants/nav_item.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

struct LiveConfigs {
    static inline QString site = QStringLiteral("ruvo");
};

// The site-dependent tables, keyed by site. Maps keep their insertion order.
class Site {
public:
    using PostTypeNames = QList<std::pair<QString, QString>>;

    struct Config {
        QStringList postTypesInListsPage;
        PostTypeNames postTypeNames;
        QStringList showPostSerials;
        QStringList showPostEstimated;
        QList<NavItem> navItems;
    };

    // The configuration of LiveConfigs::site, absent when that site has none.
    [[nodiscard]] static std::optional<Config> configs();
    [[nodiscard]] static PostTypeNames postTypeNames();
    [[nodiscard]] static QList<NavItem> navItems();

    // Display name of a post type; empty for "page" and for unknown types.
    [[nodiscard]] static QString postTypeName(const QString &postType);

private:
    static const QList<std::pair<QString, std::optional<Config>>> &_configs();
};
