// The reader as it starts for a user, ending itself once the home screen has drawn its first
// archive page: prints "ready <resident kB>" then. With an item argument ("2326") it opens that
// item as the reader's command line does and waits for the item's body drawn instead. With
// "--until-index-whole" it goes on after "ready" until the search index answers (built when
// the start found none), as a reader left running does, so that the next start finds it whole.
// Run by velmora_bench_startup.
#include "app_start.h"
#include "base/detach.h"
#include "bench_probe.h"
#include "catalogue/search_index.h"
#include "shell/command_line.h"

#include <QCoroTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>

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

// True once the reader shows an item's body: its list has made rows for the split blocks,
// which it has only once they are ready. The screens are found through the visual tree.
bool bodyShown(QQuickItem *item)
{
    if (item->objectName() == QLatin1String("singleFlick") && item->property("count").toInt() > 0)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), bodyShown);
}

// Ends the process once the search index can answer: it is whole and names the content.
QCoro::Task<void> quitOnceIndexWhole()
{
    const QString term = SearchIndex::fold(QStringLiteral("the"));
    const QStringList types{QStringLiteral("post")};
    for (;;) {
        const auto page = co_await SearchIndex::find(term, types, 0, 1);
        if (page) {
            QCoreApplication::exit(0);
            co_return;
        }
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(50);
        co_await wait;
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    AppStart::prepare();
    QStringList arguments = QCoreApplication::arguments();
    const bool untilIndexWhole = arguments.removeAll(QStringLiteral("--until-index-whole")) > 0;
    const std::optional<ItemLink> item
        = arguments.size() > 1 ? CommandLine::itemOf(arguments.at(1)) : std::optional<ItemLink>();
    QQmlApplicationEngine engine;
    if (!AppStart::load(engine))
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (item)
        detach(CommandLine::openAtStart(*item), QStringLiteral("opening the item given at start"));
    const auto drawn = [&item](QQuickWindow *w) { return item ? bodyShown(w->contentItem()) : archiveShown(w); };
    bool shown = false;
    bool reported = false;
    // The frame after the one in which the page appeared is the first that shows it.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (reported)
            return;
        if (shown) {
            reported = true;
            reportReady();
            if (untilIndexWhole)
                detach(quitOnceIndexWhole(), QStringLiteral("waiting for the search index"));
            else
                QCoreApplication::exit(0);
            return;
        }
        shown = drawn(window);
        window->update();
    });
    return QGuiApplication::exec();
}
