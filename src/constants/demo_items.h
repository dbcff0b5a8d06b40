#pragma once

#include <QList>

// The items of the three ready-made bookmark folders, each folder's in display order. The
// generator always puts them into full-size content databases as readable articles, so that
// the folders, screenshots and benchmarks open real items.
namespace DemoItems {

// Content databases with at least this many items hold every demo item.
constexpr int minimumItems = 4000;

inline const QList<QList<int>> &folders()
{
    static const QList<QList<int>> ids = {
        {182, 231, 285, 174, 290, 3108},
        {226, 165, 6920, 227, 4818, 199, 239, 198, 3823, 5020, 250, 4865, 4620, 169, 4846, 3845, 278, 153, 280, 267,
            214},
        {4154, 281, 161, 5349, 159, 5228, 192},
    };
    return ids;
}

// Every demo item, folder after folder.
inline const QList<int> &all()
{
    static const QList<int> ids = [] {
        QList<int> joined;
        for (const QList<int> &folder : folders())
            joined += folder;
        return joined;
    }();
    return ids;
}

} // namespace DemoItems
