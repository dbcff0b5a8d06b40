#pragma once

#include "helper/qml_singleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The core's way to show a short message over the interface. The interface draws it;
// tests listen to requested(). Safe to call from any thread.
class Toast : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr int defaultDurationMs = 2000;

    [[nodiscard]] static Toast *instance();
    // The QML singleton is the one instance.
    static Toast *create(QQmlEngine *, QJSEngine *) { return QmlSingleton::forQml(instance()); }
    Q_INVOKABLE static void show(const QString &text, int durationMs = defaultDurationMs);

Q_SIGNALS:
    void requested(const QString &text, int durationMs);

private:
    // Private, so that QML takes the one instance from create(): an inherited constructor would
    // stay public and QML would build a second object.
    explicit Toast(QObject *parent = nullptr) : QObject(parent) { }
};
