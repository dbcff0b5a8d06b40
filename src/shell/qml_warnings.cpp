/*
 * Takes over the printing of QML warnings from the engine. Each warning of a batch is first
 * matched against the image cache's reported failures, and the rest are logged at their own level
 * with their file and line.
 */
#include "shell/qml_warnings.h"

#include "shell/image_cache.h"

#include <QQmlEngine>
#include <QQmlError>

namespace {
// What the engine itself would print.
void print(const QQmlError &error)
{
    // Kept in a local, since the logger stores only the pointer to the file name.
    const QByteArray file = error.url().toString().toLatin1();
    const QMessageLogger logger(file.constData(), error.line(), nullptr);
    switch (error.messageType()) {
    case QtDebugMsg:
        logger.debug().noquote().nospace() << error.toString();
        break;
    case QtInfoMsg:
        logger.info().noquote().nospace() << error.toString();
        break;
    // A fatal message is logged as critical, because QMessageLogger's fatal() would end the
    // program.
    case QtCriticalMsg:
    case QtFatalMsg:
        logger.critical().noquote().nospace() << error.toString();
        break;
    case QtWarningMsg:
        logger.warning().noquote().nospace() << error.toString();
        break;
    }
}

// "QML Image: Connection refused": an image element's warning about a fetch that failed.
bool isReportedImageFailure(const QQmlError &error)
{
    const QString description = error.description();
    if (!description.startsWith(QLatin1String("QML ")))
        return false;
    // In "QML Image: Connection refused" the colon is at 9, so the text from 11 on, "Connection
    // refused", goes to the cache.
    const qsizetype colon = description.indexOf(QLatin1String(": "));
    return colon > 0 && ImageCacheFactory::isReportedFailure(description.sliced(colon + 2));
}
} // namespace

void QmlWarnings::install(QQmlEngine *engine)
{
    // Without this the engine would print too, and warnings would appear twice.
    engine->setOutputWarningsToStandardError(false);
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &error : warnings)
            if (!isReportedImageFailure(error))
                print(error);
    });
}
