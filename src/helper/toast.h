#pragma once

#include <QObject>
#include <QString>

// The core's way to show a short message over the interface. The interface draws it;
// tests listen to requested(). Safe to call from any thread.
class Toast : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultDurationMs = 2000;

    [[nodiscard]] static Toast *instance();
    static void show(const QString &text, int durationMs = defaultDurationMs);

Q_SIGNALS:
    void requested(const QString &text, int durationMs);

private:
    using QObject::QObject;
};
