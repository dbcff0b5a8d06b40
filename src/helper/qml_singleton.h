#pragma once

#include <QCoreApplication>
#include <QQmlEngine>

// Helpers for the objects that are QML singletons and C++ singletons at once.
namespace QmlSingleton {

// Moves a newly made instance to the application's thread, so that it lives there whichever
// thread asked for it first.
template <typename T>
T *onAppThread(T *object)
{
    if (auto *app = QCoreApplication::instance())
        object->moveToThread(app->thread());
    return object;
}

// What a singleton's create() hands to QML: the C++ instance, which the engine must not delete.
template <typename T>
T *forQml(T *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace QmlSingleton
