#include "app_start.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    AppStart::prepare();
    QQmlApplicationEngine engine;
    if (!AppStart::load(engine))
        return 1;
    return QGuiApplication::exec();
}
