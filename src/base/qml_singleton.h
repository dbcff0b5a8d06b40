#pragma once

#include <QCoreApplication>
#include <QQmlEngine>

// Helpers for the objects that are QML singletons and C++ singletons at once.
namespace QmlSingleton {

// Moves a newly made instance to the application's thread, so that it lives there whichever
// thread asked for it first.
template <typename T> T *onAppThread(T *object)
{
    if (auto *app = QCoreApplication::instance())
        object->moveToThread(app->thread());
    return object;
}

// What a singleton's create() hands to QML: the C++ instance, which the engine must not delete.
template <typename T> T *forQml(T *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace QmlSingleton

// create() for QML: the engine takes the C++ instance() instead of building its own.
#define VELMORA_QML_SINGLETON_CREATE(Type)                                                                             \
    static Type *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::forQml(instance()); }

// The whole recipe for a QObject that is a QML singleton and a C++ singleton at once:
// instance() makes it on first use, on the application's thread; create() hands it to QML; the
// constructor is private, so that QML cannot build a second object. Leaves the class private.
// NOLINTBEGIN(bugprone-macro-parentheses): Type names a class, which parentheses would not parse
#define VELMORA_QML_SINGLETON(Type)                                                                                    \
public:                                                                                                                \
    [[nodiscard]] static Type *instance()                                                                              \
    {                                                                                                                  \
        static Type *const object = QmlSingleton::onAppThread(new Type);                                               \
        return object;                                                                                                 \
    }                                                                                                                  \
    VELMORA_QML_SINGLETON_CREATE(Type)                                                                                 \
                                                                                                                       \
private:                                                                                                               \
    explicit Type(QObject *parent = nullptr) : QObject(parent) { }
// NOLINTEND(bugprone-macro-parentheses)
