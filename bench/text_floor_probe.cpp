// The floor of the start-up benchmark: a window with only the texts of a first archive page in
// the reader's fonts (bench/text_floor.qml), without the data layer, network or controls.
// Prints "ready <resident kB>" after its first frame. Run by velmora_bench_startup.
#include "bench_probe.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The same files the reader embeds for its default font and its icons.
    for (const char *file : {VELMORA_FLOOR_FONT_REGULAR, VELMORA_FLOOR_FONT_BOLD, VELMORA_FLOOR_FONT_ICONS})
        QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    QFont::insertSubstitution(QStringLiteral("NotoSans"), QStringLiteral("Noto Sans Bengali"));
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/floor/text_floor.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { reportReadyAndQuit(); });
    return QGuiApplication::exec();
}
