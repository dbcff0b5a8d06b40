#include "app_start.h"
#include "base/detach.h"
#include "shell/command_line.h"
#include "shell/single_instance.h"
#include "shell/util.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

int main(int argc, char *argv[])
{
    // --help and --version print their text and end before any window, so they work without
    // a display.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QString::fromLocal8Bit(argv[i]));
    if (const CommandLine::Result answer = CommandLine::parse(rawArguments); answer.exitCode) {
        answer.print();
        return *answer.exitCode;
    }

    QGuiApplication app(argc, argv);
    // Qt has taken its own options (-platform, -style, …) out of the arguments by now.
    const CommandLine::Result command = CommandLine::parse(QCoreApplication::arguments());
    AppStart::identify();
    // One reader per profile: a later start hands its item to the running one and ends.
    SingleInstance instance;
    const std::optional<int> handedOver = instance.handOverOrListen(command.itemArgument);
    command.print(handedOver.has_value());
    if (handedOver)
        return *handedOver;

    AppStart::prepare();
    QQmlApplicationEngine engine;
    if (!AppStart::load(engine))
        return 1;
    AppStart::quitOnTerminationSignals();
    instance.setWindow(qobject_cast<QWindow *>(engine.rootObjects().constFirst()));
    // The home screen is in place; the item goes on top of it, so Back returns there.
    if (command.item)
        detach(CommandLine::openAtStart(*command.item), QStringLiteral("opening the item given at start"));
    else
        detach(Util::openLastReadAtStart(), QStringLiteral("opening the item read last"));
    return QGuiApplication::exec();
}
