// The reading history screen at 5,000 entries: from making the screen to its first rows drawn,
// against the one raw statement that reads every entry's title and type (SQLite C API, same
// run, same file); then its query alone against the same, and what the screen did before (one
// whole item per entry, in turn) for comparison. On a generated content database of 6,000
// items, offscreen.
#include "app_scene.h"
#include "await.h"
#include "bench_util.h"
#include "bench_window.h"
#include "catalogue/methods.h"
#include "storage/file_util.h"
#include "storage/reading_log.h"
#include "storage/repo.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <sqlite3.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
constexpr int entries = 5000;
const char *statement = "SELECT p.ID, p.post_title, p.post_type FROM posts AS p "
                        "WHERE p.ID IN (SELECT value FROM json_each(?))";

QList<qint64> firstIds(sqlite3 *db, int count)
{
    QList<qint64> ids;
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID FROM posts ORDER BY ID LIMIT ?", -1, &query, nullptr);
    sqlite3_bind_int(query, 1, count);
    while (sqlite3_step(query) == SQLITE_ROW)
        ids.append(sqlite3_column_int64(query, 0));
    sqlite3_finalize(query);
    return ids;
}

// The raw statement: every row stepped and its texts read.
qsizetype rawHeadings(sqlite3 *db, const QByteArray &idArray)
{
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db, statement, -1, &query, nullptr);
    sqlite3_bind_text(query, 1, idArray.constData(), int(idArray.size()), SQLITE_STATIC);
    qsizetype bytes = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        bytes += sqlite3_column_bytes(query, 1);
        bytes += sqlite3_column_bytes(query, 2);
    }
    sqlite3_finalize(query);
    return bytes;
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    AppScene::useOffscreenByDefault();
    QGuiApplication app(argc, argv);

    // More items than entries: every entry names an item of the content.
    const QString assets = home.filePath(QStringLiteral("assets"));
    QDir().mkpath(assets);
    if (QProcess::execute(QStringLiteral(VELMORA_CONTENT_TOOL),
            {QStringLiteral("--out"), assets + QStringLiteral("/ruvo_v3.db"), QStringLiteral("--items"),
                QStringLiteral("6000")})
        != 0)
        qFatal("the generator failed");
    FileUtil::setAssetDirForTesting(assets);
    const QString contentPath = await(FileUtil::getCurrentDBPath());

    if (!AppScene::prepare(AppScene::Fonts::All))
        qFatal("the appearance did not load");

    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(contentPath).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const QList<qint64> ids = firstIds(raw, entries);
    if (ids.size() != entries)
        qFatal("too few items");
    QStringList numbers;
    for (const qint64 id : ids)
        numbers.append(QString::number(id));
    const QByteArray idArray = (u'[' + numbers.join(u',') + u']').toUtf8();

    ReadingLog *log = ReadingLog::instance();
    await(log->load());
    qint64 now = 1'700'000'000'000;
    log->setClockForTesting([&now] { return now += 1000; });
    for (const qint64 id : ids)
        log->opened(id);
    await(log->settle());

    QQmlEngine engine;
    AppScene::setUpEngine(engine);
    QQuickWindow window;
    showBenchWindow(window);
    QTextStream(stdout) << "Reading history of " << entries << " entries, content of 6,000 items" << Qt::endl;

    QQmlComponent page(&engine);
    page.setData("import Velmora\nPageHistory { width: 700; height: 1000 }", QUrl());
    const auto openScreen = [&] {
        const auto open = place(window, page);
        untilDrawn(window, [&] {
            const QQuickItem *list = open->findChild<QQuickItem *>(QStringLiteral("historyList"));
            return list && list->property("count").toInt() == entries;
        });
    };
    openScreen(); // the types and the first delegates made once, as on any later visit
    const auto rawStatement = [&] { rawHeadings(raw, idArray); };
    const auto [screenMs, rawMs] = pairedMediansMs(9, openScreen, rawStatement);
    report(QStringLiteral("history screen to its first rows drawn"), screenMs, rawMs);
    QTextStream(stdout) << "  (target: first rows within 50 ms)" << Qt::endl;

    const auto headings = [&] { await(Methods::getHeadings(ids)); };
    const auto [queryMs, rawAgainMs] = pairedMediansMs(9, headings, rawStatement);
    report(QStringLiteral("getHeadings alone"), queryMs, rawAgainMs);

    // What the screen did before: each entry's whole item, one after the other.
    const auto oneByOne = [&] {
        for (const qint64 id : ids)
            await(Methods::getSingleByID(id));
    };
    const auto [formerMs, rawThirdMs] = pairedMediansMs(3, oneByOne, rawStatement);
    report(QStringLiteral("each item by getSingleByID in turn (former)"), formerMs, rawThirdMs);
    sqlite3_close(raw);
    return 0;
}
