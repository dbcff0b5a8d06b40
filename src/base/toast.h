#pragma once

#include "base/qml_singleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The core's way to show a short message over the interface. The interface draws it;
// tests listen to requested(). Safe to call from any thread.
class Toast : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_QML_SINGLETON(Toast)
public:
    static constexpr int defaultDurationMs = 2000;

    Q_INVOKABLE static void show(const QString &text, int durationMs = defaultDurationMs);

Q_SIGNALS:
    void requested(const QString &text, int durationMs);
};
