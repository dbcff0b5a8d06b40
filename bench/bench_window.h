#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>

// Shows the window at the size the benches draw the reader in, and waits until it is on screen.
inline void showBenchWindow(QQuickWindow &window)
{
    window.resize(700, 1000);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");
}

// Creates the component's item in the window (with these initial properties).
inline std::unique_ptr<QObject> place(
    QQuickWindow &window, QQmlComponent &component, const QVariantMap &properties = {})
{
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    auto *item = qobject_cast<QQuickItem *>(object.get());
    if (!item)
        qFatal("%s", qPrintable(component.errorString()));
    item->setParentItem(window.contentItem());
    return object;
}

// A small item turning for ever in the window: frames keep coming while it is there, so a gap
// between two (longestFrameGapMs) is time the interface thread was busy.
inline std::unique_ptr<QObject> spinnerIn(QQmlEngine &engine, QQuickWindow &window)
{
    QQmlComponent spinner(&engine);
    spinner.setData("import QtQuick\nRectangle { width: 10; height: 10; "
                    "RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite } }",
        QUrl());
    return place(window, spinner);
}

// Waits for `ready`, then for the next frame drawn.
inline void untilDrawn(QQuickWindow &window, const std::function<bool()> &ready)
{
    if (!QTest::qWaitFor(ready, 120000))
        qFatal("the screen did not get ready");
    bool swapped = false;
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; }, Qt::SingleShotConnection);
    window.update();
    if (!QTest::qWaitFor([&] { return swapped; }, 10000))
        qFatal("no frame");
}

// The longest time between two frames while `work` runs, in milliseconds; an animation in the
// window keeps frames coming, so a gap is time the interface thread was busy.
inline double longestFrameGapMs(QQuickWindow &window, const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    work();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    QObject::disconnect(connection);
    return double(longest) / 1e6;
}
