#pragma once

#include <QQuickImageProvider>

class QQmlEngine;

// "image://tinted/<rrggbb or aarrggbb>/<resource path>": a one-colour picture from the
// resources, filled with the given colour where it is not transparent.
class TintedImageProvider : public QQuickImageProvider {
public:
    TintedImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) { }
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Gives the engine the provider under the name "tinted".
    static void install(QQmlEngine *engine);
};
