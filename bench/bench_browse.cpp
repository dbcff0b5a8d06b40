// The browsing screens on the shipped content database and on one ten times its size:
// - search while typing: from the last of five keystrokes 250 ms apart until the results are
//   drawn, against a single keystroke of the final term (the same 200 ms typing delay and one
//   search), so the ratio shows what the stale searches cost;
// - the lists screen: from opening until its first rows are drawn, against getContentForLists
//   alone, and the resident memory the open screen holds, against the text of its rows.
// Prints times and ratios; never fails.
#include "app_scene.h"
#include "await.h"
#include "bench_util.h"
#include "bench_wait.h"
#include "bench_window.h"
#include "catalogue/methods.h"
#include "page/page_search_state.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/user_pref.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <malloc.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
const QString shippedAsset = QStringLiteral(VELMORA_ASSET_DB);
const QString generator = QStringLiteral(VELMORA_CONTENT_TOOL);

void freshHome(const QString &assetDir, const QString &dir)
{
    FileUtil::setAssetDirForTesting(assetDir);
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir + QStringLiteral("/config")));
    Repo::closeAll();
    UserPref::resetForTesting();
    await(Repo::dbMain());
}

// The cards' images live on the example site, which the bench does not reach.
QtMessageHandler g_previousHandler = nullptr;
void dropImageWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("QQuickImage")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

PageSearchState *searchState(QObject *page) { return page->property("pageState").value<PageSearchState *>(); }

// Types `keys` one after another, `gapMs` apart, into a fresh search screen; the time from the
// last key until its results are drawn, and how many searches reached the database.
std::pair<double, int> typeAndWait(QQuickWindow &window, QQmlComponent &component, const QStringList &keys, int gapMs)
{
    std::unique_ptr<QObject> page = place(window, component);
    PageSearchState *state = searchState(page.get());
    state->setSearchWhileTyping(true);
    QSignalSpy started(state, &PageSearchState::searchStarted);
    QElapsedTimer clock;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            QTest::qWait(gapMs);
        clock.start();
        state->textEdited(keys.at(i));
    }
    const QString last = keys.constLast();
    untilDrawn(window, [&] { return !state->loading() && state->searchData().searchTxt == last; });
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    // Let a search still running end before the next round.
    if (!QTest::qWaitFor([&] { return !state->loading(); }, 60000))
        qFatal("the search did not end");
    return {ms, int(started.size())};
}

struct ListsFigures {
    double openMs = 0;
    double queryMs = 0;
    double floorMs = 0;
    double addedMb = 0;
    double rowsTextMb = 0;
    int rows = 0;
};

ListsFigures benchLists(QQuickWindow &window, QQmlComponent &lists, int runs)
{
    ListsFigures f;
    const auto open = [&] {
        std::unique_ptr<QObject> page = place(window, lists);
        QObject *state = page->property("pageState").value<QObject *>();
        untilDrawnPrecisely(window, [&] {
            QObject *body = page->property("bodyItem").value<QObject *>();
            return !state->property("loading").toBool() && body && body->property("count").toInt() > 0;
        });
    };
    open(); // compile the screen once
    const auto [openMs, queryMs]
        = pairedMediansMs(runs, open, [] { await(Methods::getContentForLists(QStringLiteral("post"), QString())); });
    f.openMs = openMs;
    f.queryMs = queryMs;

    // The floor under any screen: a plain item of the window's size placed and drawn.
    QQmlComponent blank(lists.engine());
    blank.setData("import QtQuick\nRectangle { width: 1200; height: 900; color: \"white\" }", QUrl());
    f.floorMs = medianMs(runs, [&] {
        std::unique_ptr<QObject> item = place(window, blank);
        untilDrawnPrecisely(window, [] { return true; });
    });

    const Content content = await(Methods::getContentForLists(QStringLiteral("post"), QString()));
    f.rows = int(content.dataArr.size());
    // The rows' text as the database stores it (UTF-8); writers' names are shared between rows.
    qint64 bytes = 0;
    QSet<QString> names;
    for (const ContentData &line : content.dataArr) {
        bytes += line.title.toUtf8().size();
        names.insert(line.authorName);
    }
    for (const QString &name : names)
        bytes += name.toUtf8().size();
    f.rowsTextMb = double(bytes) / (1024.0 * 1024.0);

    // What the open screen holds: the resident memory it gives back when it closes (the query's
    // passing allocations are gone by then on both sides).
    std::unique_ptr<QObject> page = place(window, lists);
    QObject *state = page->property("pageState").value<QObject *>();
    untilDrawnPrecisely(window, [&] {
        QObject *body = page->property("bodyItem").value<QObject *>();
        return !state->property("loading").toBool() && body && body->property("count").toInt() > 0;
    });
    malloc_trim(0);
    const double whileOpen = residentMb();
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    f.addedMb = whileOpen - residentMb();
    return f;
}

ListsFigures benchOne(const QString &label, const QString &assetDir, const QString &home, QQuickWindow &window,
    QQmlEngine &engine, int runs)
{
    QTextStream out(stdout);
    out << "\n== " << label << Qt::endl;
    freshHome(assetDir, home);

    QQmlComponent search(&engine);
    search.setData("import Velmora\nPageSearch { width: 1200; height: 900 }", QUrl());
    QQmlComponent lists(&engine);
    lists.setData("import Velmora\nPageLists { width: 1200; height: 900 }", QUrl());

    // Five keys of a word that many items hold, each key a longer prefix.
    const QString word = QStringLiteral("barakah");
    QStringList keys;
    for (int n = word.size() - 4; n <= word.size(); ++n)
        keys.append(word.left(n));
    typeAndWait(window, search, {word}, 250); // compile the screen once
    std::vector<double> typed, single;
    int startedWhileTyping = 0;
    for (int i = 0; i < runs; ++i) {
        const auto [typedMs, started] = typeAndWait(window, search, keys, 250);
        typed.push_back(typedMs);
        startedWhileTyping = started;
        single.push_back(typeAndWait(window, search, {word}, 250).first);
    }
    std::sort(typed.begin(), typed.end());
    std::sort(single.begin(), single.end());
    const double oneSearch = medianMs(runs, [&] { await(Methods::search(word, 1)); });
    report(QStringLiteral("search while typing, 5 keys 250 ms apart"), typed[typed.size() / 2],
        single[single.size() / 2], 1.2);
    out << QString::asprintf(
        "  searches that reached the database: %d of 5; one search alone: %.3f ms", startedWhileTyping, oneSearch)
        << Qt::endl;

    const ListsFigures f = benchLists(window, lists, runs);
    report(QStringLiteral("lists screen until its first rows are drawn"), f.openMs, f.queryMs, 1.5);
    out << QString::asprintf("  floor: a plain item placed and drawn %.3f ms; query plus floor %.3f ms, ratio %.2fx",
        f.floorMs, f.queryMs + f.floorMs, f.openMs / (f.queryMs + f.floorMs))
        << Qt::endl;
    out << QString::asprintf("  %d rows; resident memory the open screen holds %.1f MB, rows' text (UTF-8) %.1f MB",
        f.rows, f.addedMb, f.rowsTextMb)
        << Qt::endl;
    return f;
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    AppScene::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    g_previousHandler = qInstallMessageHandler(dropImageWarnings);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-bench"));

    // A database ten times the shipped one, made by the same generator.
    const QString bigDir = root.filePath(QStringLiteral("big"));
    QDir().mkpath(bigDir);
    QProcess make;
    make.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    make.start(generator,
        {QStringLiteral("--out"), bigDir + QStringLiteral("/ruvo_v3.db"), QStringLiteral("--items"),
            QStringLiteral("44000")});
    if (!make.waitForFinished(-1) || make.exitCode() != 0) {
        QTextStream(stdout) << "could not make the large content database" << Qt::endl;
        return 1;
    }

    freshHome(QFileInfo(shippedAsset).absolutePath(), root.filePath(QStringLiteral("small")));
    if (!AppScene::prepare(AppScene::Fonts::All))
        qFatal("the appearance did not load");

    QQmlEngine engine;
    AppScene::setUpEngine(engine);
    QQuickWindow window;
    window.resize(1200, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");

    QTextStream out(stdout);
    out << "Times are medians; the typing figure is against one keystroke of the final term." << Qt::endl;
    const ListsFigures small = benchOne(QStringLiteral("shipped content database, 4,400 items"),
        QFileInfo(shippedAsset).absolutePath(), root.filePath(QStringLiteral("small")), window, engine, 5);
    const ListsFigures large = benchOne(QStringLiteral("generated content database, 44,000 items"), bigDir,
        root.filePath(QStringLiteral("large")), window, engine, 3);

    out << Qt::endl << "== the lists screen as the database grows tenfold" << Qt::endl;
    out << QString::asprintf(
        "resident memory the open screen holds: %.1f MB -> %.1f MB (+%.1f MB); rows' text: %.1f MB -> %.1f MB "
        "(+%.1f MB) (target: grows by less than the rows' text)",
        small.addedMb, large.addedMb, large.addedMb - small.addedMb, small.rowsTextMb, large.rowsTextMb,
        large.rowsTextMb - small.rowsTextMb)
        << Qt::endl;
    return 0;
}
