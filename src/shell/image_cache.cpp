/*
 * Gives the QML engine network managers that keep what they fetch on disk, and records failed
 * fetches. install() sets the factory, the engine calls create() from its threads, and each
 * manager's finished signal leads to noteFailure(). The record is one for the whole process,
 * guarded by its mutex, and isReportedFailure() reads it.
 */
#include "shell/image_cache.h"

#include "base/log.h"

#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QSet>
#include <QStandardPaths>

namespace {
constexpr qint64 maximumCacheBytes = 200LL * 1024 * 1024;

// The failed fetches of every loader thread: the hosts reported, and the texts of the
// failures (each names at most one image, so they stay as few as the images).
struct Failures {
    QMutex mutex;
    QSet<QString> hosts;
    QSet<QString> errors;
};

Failures &failures()
{
    static Failures f;
    return f;
}

void noteFailure(const QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError || reply->error() == QNetworkReply::OperationCanceledError)
        return;
    const QString host = reply->url().host();
    Failures &f = failures();
    // One lock spans the check and the insert, so two threads failing on one host cannot both
    // warn.
    const QMutexLocker lock(&f.mutex);
    // Stored before the host check, so isReportedFailure() also knows the texts of failures that
    // are not logged.
    f.errors.insert(reply->errorString());
    if (f.hosts.contains(host))
        return;
    f.hosts.insert(host);
    qCWarning(lcShell).noquote().nospace() << "Images from " << host << " cannot be loaded (" << reply->errorString()
                                           << "); later failures of this host are not reported";
}
} // namespace

QNetworkAccessManager *ImageCacheFactory::create(QObject *parent)
{
    auto *manager = new QNetworkAccessManager(parent);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(cacheDirectory());
    cache->setMaximumCacheSize(maximumCacheBytes);
    manager->setCache(cache);
    QObject::connect(manager, &QNetworkAccessManager::finished, manager, &noteFailure);
    return manager;
}

bool ImageCacheFactory::isReportedFailure(const QString &error)
{
    Failures &f = failures();
    const QMutexLocker lock(&f.mutex);
    return f.errors.contains(error);
}
QString ImageCacheFactory::cacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

void ImageCacheFactory::install(QQmlEngine *engine)
{
    // Static, so that it outlives this call: the engine goes on using the pointer.
    static ImageCacheFactory factory;
    engine->setNetworkAccessManagerFactory(&factory);
}
