#pragma once

#include <QList>

// Items that the app's demos, screenshots and benchmarks open by ID. Full-size databases
// always hold them, as readable articles.
namespace DemoIds {

constexpr int minimumItems = 4000;

inline const QList<int> &all()
{
    static const QList<int> ids = {182, 231, 285, 174, 290, 3108, 226, 165, 6920, 227, 4818, 199, 239, 198, 3823, 5020,
        250, 4865, 4620, 169, 4846, 3845, 278, 153, 280, 267, 214, 4154, 281, 161, 5349, 159, 5228, 192};
    return ids;
}

} // namespace DemoIds
