#pragma once

#include <QQmlNetworkAccessManagerFactory>

class QQmlEngine;

// Network access for QML images with a disk cache under the user's cache directory, so that
// item images load once and show without a network afterwards. An image that cannot be
// fetched is reported once per host, as a warning of "velmora.shell".
class ImageCacheFactory : public QQmlNetworkAccessManagerFactory {
public:
    // Called from the engine's loader threads as well: it keeps no state.
    QNetworkAccessManager *create(QObject *parent) override;

    // "images" under the cache location.
    [[nodiscard]] static QString cacheDirectory();
    // Gives the engine the one factory of the process (the engine does not own it).
    static void install(QQmlEngine *engine);
    // Whether `error` is the text of a failed fetch already reported: the engine's own
    // warning about that image says nothing more (QmlWarnings).
    [[nodiscard]] static bool isReportedFailure(const QString &error);
};
