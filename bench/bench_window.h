#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>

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
