// What remembering the reading costs the screens, each against the same screen without it, in
// one window and run: opening the longest item with a stored place in its middle against
// opening it with none, the home screen's first page with the continue-reading card against
// without, and an archive page whose nine cards all carry read marks against none. Then the
// longest gap between frames while the longest item scrolls for 10 s, places being recorded
// and written meanwhile.
#include "app_scene.h"
#include "await.h"
#include "bench_items.h"
#include "bench_util.h"
#include "bench_wait.h"
#include "bench_window.h"
#include "catalogue/methods.h"
#include "storage/reading_log.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
QQuickItem *child(QObject *object, const char *name)
{
    return object->findChild<QQuickItem *>(QString::fromLatin1(name));
}

bool readerReady(QObject *reader)
{
    const auto *state = reader->property("pageState").value<QObject *>();
    const QQuickItem *list = child(reader, "singleFlick");
    return state->property("bodyReady").toBool() && list && list->property("count").toInt() > 0;
}
} // namespace

int main(int argc, char *argv[])
{
    AppScene::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    if (!AppScene::prepare(AppScene::Fonts::All))
        qFatal("the appearance did not load");
    ReadingLog *log = ReadingLog::instance();
    await(log->load());

    const Post post = longestItem();
    const qint64 id = post.ID;

    QQmlEngine engine;
    AppScene::setUpEngine(engine);
    QQuickWindow window;
    showBenchWindow(window);
    QTextStream out(stdout);

    // The reader: the place in the middle of the body, or none.
    QQmlComponent reader(&engine);
    reader.setData("import Velmora\nPageSingle { width: 700; height: 1000 }", QUrl());
    const QVariantMap readerProps{{QStringLiteral("post"), QVariant::fromValue(post)}};
    int middle = 0;
    {
        const auto open = place(window, reader, readerProps);
        untilDrawn(window, [&] { return readerReady(open.get()); });
        middle = child(open.get(), "singleFlick")->property("count").toInt() / 2;
    }
    const auto withPlace = [&] {
        log->clear();
        log->opened(id);
        log->notePlace(id, middle, 0.3, 0.5);
    };
    const auto openReader = [&] {
        const auto open = place(window, reader, readerProps);
        untilDrawnPrecisely(window, [&] { return readerReady(open.get()); });
    };
    const auto [placedMs, topMs] = pairedMediansMs(
        9,
        [&] {
            withPlace();
            openReader();
        },
        [&] {
            log->clear();
            openReader();
        });
    report(QStringLiteral("open item %1 at a stored place").arg(id), placedMs, topMs, 1.1);

    // The home screen's first page: the card of an unfinished item, or none.
    QQmlComponent homePage(&engine);
    homePage.setData("import Velmora\nMyHomePage { width: 700; height: 1000 }", QUrl());
    const auto openHome = [&](bool card) {
        const auto open = place(window, homePage, {});
        untilDrawn(window, [&] {
            const QQuickItem *grid = child(open.get(), "archiveGrid");
            const QQuickItem *continueCard = child(open.get(), "continueCard");
            return grid && grid->childItems().size() >= 9
                && (!card || (continueCard && continueCard->isVisible() && continueCard->height() > 0));
        });
    };
    openHome(false);
    const auto [cardMs, plainMs] = pairedMediansMs(
        9,
        [&] {
            withPlace();
            openHome(true);
        },
        [&] {
            log->clear();
            openHome(false);
        });
    report(QStringLiteral("home screen's first page with its card"), cardMs, plainMs, 1.05);

    // An archive page of nine cards: every one marked (read or started), or none.
    const Archive page = await(Methods::getArchive(1, QStringLiteral("post")));
    QQmlComponent archive(&engine);
    archive.setData("import Velmora\nComponentArchive { width: 700; height: 1000 }", QUrl());
    const QVariantMap archiveProps{{QStringLiteral("archive"), QVariant::fromValue(page)}};
    const auto markAll = [&] {
        log->clear();
        for (qsizetype i = 0; i < page.posts.size(); ++i) {
            log->opened(page.posts.at(i).ID);
            if (i % 2 == 0)
                log->noteFinished(page.posts.at(i).ID);
            else
                log->notePlace(page.posts.at(i).ID, 1, 0, 0.4);
        }
    };
    const auto openArchive = [&] {
        const auto open = place(window, archive, archiveProps);
        untilDrawn(window, [&] {
            const QQuickItem *grid = child(open.get(), "archiveGrid");
            return grid && grid->childItems().size() >= page.posts.size();
        });
    };
    openArchive();
    const auto [markedMs, unmarkedMs] = pairedMediansMs(
        9,
        [&] {
            markAll();
            openArchive();
        },
        [&] {
            log->clear();
            openArchive();
        });
    report(QStringLiteral("archive page, %1 cards marked").arg(page.posts.size()), markedMs, unmarkedMs, 1.05);

    // Scrolling for 10 s, a few pixels a frame, with an animation keeping frames coming: the
    // places are recorded on every move and written every few seconds.
    std::unique_ptr<QObject> spinning = spinnerIn(engine, window);
    log->clear();
    const auto open = place(window, reader, readerProps);
    untilDrawn(window, [&] { return readerReady(open.get()); });
    QQuickItem *list = child(open.get(), "singleFlick");
    int writes = 0;
    const double gapMs = longestFrameGapMs(window, [&] {
        QElapsedTimer clock;
        clock.start();
        int lastBlock = -1;
        while (clock.elapsed() < 10'000) {
            if (list->property("atYEnd").toBool())
                list->setProperty("contentY", list->property("originY"));
            list->setProperty("contentY", list->property("contentY").toDouble() + 6);
            untilDrawn(window, [] { return true; });
            const int block = log->recordOf(id).block;
            writes += block != lastBlock ? 1 : 0;
            lastBlock = block;
        }
    });
    out << QString::asprintf("%-44s%9.1f ms   (target <= 50 ms; %d places recorded, written every %d ms)",
        "longest frame gap scrolling 10 s", gapMs, writes, ReadingLog::flushDelayMs)
        << Qt::endl;
    return 0;
}
