// Opening the longest item of the shipped content database in the reader until its body is
// drawn, against drawing the same HTML in one plain rich-text item, in the same window and run.
// Then bodies of unusual shapes at 1-2 MB: time until drawn against the longest shipped item,
// the longest gap between frames while opening (an animation keeps frames coming), and the
// resident memory they add over a short item. With "--open", only the first opening and the
// process's resident memory with that item open.
#include "app_scene.h"
#include "await.h"
#include "bench_cpu.h"
#include "bench_items.h"
#include "bench_util.h"
#include "bench_window.h"
#include "catalogue/methods.h"
#include "components/html_blocks.h"
#include "components/qt_speech_engine.h"
#include "provider/theme_provider.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
// Whether a reader's body is split and in its list; a plain text item is ready at once.
bool bodyReady(QObject *object)
{
    const QVariant state = object->property("pageState");
    return !state.isValid() || state.value<QObject *>()->property("bodyReady").toBool();
}

// Creates the item in the window and waits for the frame that shows it with its body. Gives
// the item when `keep` asks for it, so that its memory can be read.
std::unique_ptr<QObject> drawOnce(
    QQuickWindow &window, QQmlComponent &component, const QVariantMap &properties, bool keep = false)
{
    std::unique_ptr<QObject> object = place(window, component, properties);
    untilDrawn(window, [&] { return bodyReady(object.get()); });
    if (!keep)
        object.reset();
    return object;
}

// Scrolls the reader's body to its end as Page Down would, a screen per frame.
void scrollToEnd(QQuickWindow &window, QObject *reader)
{
    auto *list = reader->findChild<QQuickItem *>(QStringLiteral("singleFlick"));
    if (!list)
        qFatal("no reader list");
    for (int step = 0; step < 100000 && !list->property("atYEnd").toBool(); ++step) {
        list->setProperty("contentY", list->property("contentY").toDouble() + list->height() * 0.9);
        untilDrawn(window, [] { return true; });
    }
}

QString repeated(const QString &piece, qsizetype bytes)
{
    QString text;
    const qsizetype pieceBytes = piece.toUtf8().size();
    for (qsizetype size = 0; size < bytes; size += pieceBytes)
        text += piece;
    return text;
}

// Bodies of unusual shapes, each about `bytes` of HTML.
QList<std::pair<QString, QString>> unusualBodies(qsizetype bytes)
{
    const QString sentence = QStringLiteral("আমরা সবাই মিলে একটি লম্বা বাক্য লিখি। ");
    return {
        {QStringLiteral("one giant paragraph"), u"<p>"_qs + repeated(sentence, bytes) + u"</p>"_qs},
        {QStringLiteral("nested unclosed inline elements"), repeated(QStringLiteral("<b>ক "), bytes)},
        {QStringLiteral("nested blocks"), repeated(QStringLiteral("<div>"), bytes / 2) + u"গভীর"_qs},
        {QStringLiteral("a very long table"),
            u"<table>"_qs + repeated(QStringLiteral("<tr><td>ঘর</td><td>১২</td></tr>"), bytes) + u"</table>"_qs},
        {QStringLiteral("empty images and paragraphs"), repeated(QStringLiteral("<img><p></p>"), bytes)},
        {QStringLiteral("nested custom elements"), repeated(QStringLiteral("<x-box>ক"), bytes)},
        {QStringLiteral("images inside deep nesting"),
            repeated(QStringLiteral("<i>"), bytes / 4)
                + repeated(QStringLiteral("<img src=\"https://x.example/a.jpg\">ছবি"), bytes / 2)},
        {QStringLiteral("joiners and direction overrides"),
            u"<p>"_qs + repeated(QStringLiteral("র\u200D\u09CDয \u202Eউল্টো\u202C "), bytes) + u"</p>"_qs},
    };
}
} // namespace

int main(int argc, char *argv[])
{
    AppScene::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    if (!AppScene::prepare(AppScene::Fonts::All))
        qFatal("the appearance did not load");

    const Post post = longestItem();
    const qint64 id = post.ID;

    QQmlEngine engine;
    AppScene::setUpEngine(engine);
    QQmlComponent reader(&engine);
    reader.setData("import Velmora\nPageSingle { width: 700; height: 1000 }", QUrl());
    QQmlComponent plain(&engine);
    plain.setData("import QtQuick\nText { width: 680; wrapMode: Text.Wrap; textFormat: Text.RichText }", QUrl());

    QQuickWindow window;
    showBenchWindow(window);
    // The app lists the voices once, just after its first frame; left to the first reader
    // opened here, that listing (a second of a busy worker and a spawned speech server) would
    // run through the timed openings.
    if (!QTest::qWaitFor([] { return QtSpeechEngine::shared()->voicesListed(); }, 30000))
        qWarning("the voices were not listed within 30 s");

    const QVariantMap readerProps{{QStringLiteral("post"), QVariant::fromValue(post)}};
    const QVariantMap plainProps{
        {QStringLiteral("text"), ThemeProvider::instance()->htmlStyleSheet() + post.postContent}};
    drawOnce(window, reader, readerProps); // warm both: compile the components, fill glyph caches
    drawOnce(window, plain, plainProps);
    const auto [readerMs, plainMs] = pairedMediansMs(
        9, [&] { drawOnce(window, reader, readerProps); }, [&] { drawOnce(window, plain, plainProps); });
    report(
        QStringLiteral("open item %1 (%2 KB of HTML) until drawn").arg(id).arg(post.postContent.toUtf8().size() / 1024),
        readerMs, plainMs);
    {
        // The whole process with the item open and drawn, after the runs above.
        const auto open = drawOnce(window, reader, readerProps, true);
        QTextStream(stdout) << QString::asprintf("resident with item %lld open%17s%9.1f MB", qlonglong(id), "",
            residentMb()) << Qt::endl;
    }
    // "--open": only the opening and its memory (bench/compare-reader.sh runs builds so).
    if (QCoreApplication::arguments().contains(QStringLiteral("--open")))
        return 0;

    // What a read-only rich TextEdit, as the reader's blocks are, costs over a Text of the same
    // HTML: laying out a document against laying out rich text.
    {
        QQmlComponent edit(&engine);
        edit.setData("import QtQuick\nTextEdit { width: 680; wrapMode: TextEdit.Wrap; textFormat: TextEdit.RichText; "
                     "readOnly: true; selectByMouse: false }",
            QUrl());
        drawOnce(window, edit, plainProps);
        const auto [editMs, textMs] = pairedMediansMs(
            9, [&] { drawOnce(window, edit, plainProps); }, [&] { drawOnce(window, plain, plainProps); });
        report(QStringLiteral("its HTML in one TextEdit vs one Text"), editMs, textMs);
    }

    // The same body repeated to a megabyte of HTML.
    Post big = post;
    while (big.postContent.toUtf8().size() < 1'000'000)
        big.postContent += post.postContent;
    const QVariantMap bigReaderProps{{QStringLiteral("post"), QVariant::fromValue(big)}};
    const QVariantMap bigPlainProps{
        {QStringLiteral("text"), ThemeProvider::instance()->htmlStyleSheet() + big.postContent}};
    const auto [bigReaderMs, bigPlainMs] = pairedMediansMs(
        3, [&] { drawOnce(window, reader, bigReaderProps); }, [&] { drawOnce(window, plain, bigPlainProps); });
    report(QStringLiteral("the same repeated to %1 KB").arg(big.postContent.toUtf8().size() / 1024), bigReaderMs,
        bigPlainMs);

    Post shortItem = post;
    shortItem.postContent = QStringLiteral("<p>ছোট একটি লেখা।</p>");

    // With nothing moving, the reader should cost what an untouched window costs: 10 s after
    // scrolling the longest item to its end and after opening the megabyte body, against 10 s
    // of a short item left alone.
    {
        auto idle = drawOnce(window, reader, {{QStringLiteral("post"), QVariant::fromValue(shortItem)}}, true);
        QTest::qWait(2000);
        const double idleCpu = idleCpuSeconds(10);
        idle.reset();
        const auto measure = [&](const QString &what, const QVariantMap &props, bool scroll) {
            const auto open = drawOnce(window, reader, props, true);
            if (scroll)
                scrollToEnd(window, open.get());
            const double cpu = idleCpuSeconds(10);
            // A floor of 10 ms keeps the ratio meaningful when the idle window costs nothing.
            QTextStream(stdout) << QString::asprintf(
                "%-44s%9.3f s CPU   idle %7.3f s   ratio %5.2fx   (target <= 1.1x)", qPrintable(what), cpu, idleCpu,
                cpu / std::max(idleCpu, 0.01))
                                << Qt::endl;
        };
        measure(QStringLiteral("10 s after scrolling item %1 to its end").arg(id), readerProps, true);
        measure(QStringLiteral("10 s after opening %1 KB").arg(big.postContent.toUtf8().size() / 1024), bigReaderProps,
            false);
        measure(QStringLiteral("10 s after scrolling %1 KB to its end").arg(big.postContent.toUtf8().size() / 1024),
            bigReaderProps, true);
    }

    // Unusual bodies against the longest shipped item, with an animation that asks for frames.
    std::unique_ptr<QObject> spinning = spinnerIn(engine, window);
    QTextStream out(stdout);
    out << Qt::endl
        << "unusual bodies: time until drawn vs item " << id << " (target <= 2x), longest frame gap while opening "
        << "(target <= 50 ms), resident memory over a short item (target <= 50 MB)" << Qt::endl;
    for (const qsizetype bytes : {qsizetype(1) << 20, qsizetype(2) << 20}) {
        for (const auto &[shape, body] : unusualBodies(bytes)) {
            Post unusual = post;
            unusual.postContent = body;
            const QVariantMap props{{QStringLiteral("post"), QVariant::fromValue(unusual)}};
            double gapMs = 0;
            const double ms = medianMs(3,
                [&] { gapMs = std::max(gapMs, longestFrameGapMs(window, [&] { drawOnce(window, reader, props); })); });
            const auto kept
                = drawOnce(window, reader, {{QStringLiteral("post"), QVariant::fromValue(shortItem)}}, true);
            const double baseMb = residentMb();
            const auto open = drawOnce(window, reader, props, true);
            const double grownMb = residentMb() - baseMb;
            // The floor: splitting alone, which parses the whole body.
            const double splitMs = medianMs(3, [&] { static_cast<void>(HtmlBlocks::split(body)); });
            out << QString::asprintf(
                "%-34s %5lld KB  %8.1f ms  %5.2fx   split alone %7.1f ms   gap %6.1f ms   memory %+6.1f MB",
                qPrintable(shape), qlonglong(body.toUtf8().size() / 1024), ms, ms / readerMs, splitMs, gapMs, grownMb)
                << Qt::endl;
        }
    }
    return 0;
}
