// The reader as it starts for a user, ending itself once the home screen has drawn its first
// archive page: prints "ready <resident kB>" then. Run by velmora_bench_startup.
#include "app_start.h"
#include "bench_probe.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
// True once the home screen's state holds a page of items (the loading flag cleared).
bool archiveShown(QObject *root)
{
    for (QObject *o : root->findChildren<QObject *>()) {
        if (qstrcmp(o->metaObject()->className(), "MyHomePageState") == 0)
            return !o->property("loading").toBool();
    }
    return false;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    AppStart::prepare();
    QQmlApplicationEngine engine;
    if (!AppStart::load(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    bool shown = false;
    // The frame after the one in which the page appeared is the first that shows it.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (shown)
            reportReadyAndQuit();
        else if (archiveShown(window))
            shown = true;
        window->update();
    });
    return QGuiApplication::exec();
}
