#pragma once

#include "catalogue/archive.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One page of search results and the term that found them.
struct SearchData {
    Q_GADGET
    QML_VALUE_TYPE(searchData)
    QML_UNCREATABLE("Search results come from the content database")
    Q_PROPERTY(Archive archive MEMBER archive CONSTANT)
    Q_PROPERTY(QString searchTxt MEMBER searchTxt CONSTANT)
public:
    Archive archive;
    QString searchTxt;

    // The shared empty result, shown before the first search and after the term is cleared.
    [[nodiscard]] static const SearchData &dummy()
    {
        static const SearchData empty = [] {
            SearchData d;
            d.archive = Archive::dummy();
            return d;
        }();
        return empty;
    }

    friend bool operator==(const SearchData &, const SearchData &) = default;
};
