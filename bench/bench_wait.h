#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>
#include <functional>

// Waiting without a polling step. QTest::qWaitFor sleeps 10 ms between its looks at the
// condition, so that a wait of a few milliseconds reads as 10 or 20; these wake on the event
// that makes the condition true (a database answer, a timer, a frame) and look at once.

// Runs the event loop until `ready` holds, looking after every batch of events; false once
// `timeoutMs` has passed without it.
inline bool waitPrecisely(const std::function<bool()> &ready, int timeoutMs = 120000)
{
    if (ready())
        return true;
    bool late = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &guard, [&] { late = true; });
    guard.start(timeoutMs);
    while (!late) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (ready())
            return true;
    }
    return ready();
}

// Waits for `ready`, then for the next frame drawn: the same mark as untilDrawn, looked at as
// soon as it is reached.
inline void untilDrawnPrecisely(QQuickWindow &window, const std::function<bool()> &ready)
{
    if (!waitPrecisely(ready))
        qFatal("the screen did not get ready");
    bool swapped = false;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; }, Qt::SingleShotConnection);
    window.update();
    if (!waitPrecisely([&] { return swapped; }, 10000))
        qFatal("no frame");
}
