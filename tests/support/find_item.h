#pragma once

#include <QQuickItem>
#include <QString>

// The first item under `item` (itself included) with the object name `name`, depth first; the
// scene tests look up what a screen shows this way.
inline QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}
