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
    // Errors stay longer: they have to be read, not only noticed.
    static constexpr int errorDurationMs = 4000;

    Q_INVOKABLE static void show(const QString &text, int durationMs = defaultDurationMs);
    // A failure or refusal: drawn with a warning sign; give it longer than a success toast.
    Q_INVOKABLE static void showError(const QString &text, int durationMs = errorDurationMs);

Q_SIGNALS:
    // Every toast, errors included.
    void requested(const QString &text, int durationMs);
    // Only errors, announced right after their requested(), with the same arguments.
    void errorRequested(const QString &text, int durationMs);
};
