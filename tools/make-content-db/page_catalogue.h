#pragma once

#include <QList>
#include <QString>

// The site's plain pages, in the order they were created. The first three are on every
// site, however small.
struct PageInfo {
    QString slug;
    QString title;
};

namespace PageCatalogue {
const QList<PageInfo> &all();
}
