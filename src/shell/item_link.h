#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// What a link to an item of the site names: its id, or its post type and slug.
struct ItemLink {
    std::optional<qint64> id;
    QString postType;
    QString slug;
};
