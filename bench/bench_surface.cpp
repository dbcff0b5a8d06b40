// The reader's text surface under the pointer and the find bar, with an animation in the window
// so that a long gap between frames is time the interface thread was busy:
// - dragging a selection from the first block's text down across 50 blocks of the longest
//   shipped item, the pointer held at the bottom edge so that the view scrolls itself;
// - typing a term letter by letter into the find bar over a 1 MB body, each letter drawn;
// - the first hit in a 1 MB body: from setting the term to hitCount > 0, and to its frame.
#include "app_scene.h"
#include "await.h"
#include "bench_items.h"
#include "bench_util.h"
#include "bench_wait.h"
#include "bench_window.h"
#include "catalogue/methods.h"

#include <QElapsedTimer>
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
QObject *bodyOf(QObject *page) { return page->property("bodyItem").value<QObject *>(); }
QObject *bodyTextOf(QObject *page)
{
    QObject *body = bodyOf(page);
    return body ? body->property("bodyText").value<QObject *>() : nullptr;
}

// Opens the item in a reader at its top and waits for its body's rows and text.
std::unique_ptr<QObject> openReader(QQuickWindow &window, QQmlComponent &reader, const Post &post)
{
    auto page = place(
        window, reader, {{QStringLiteral("post"), QVariant::fromValue(post)}, {QStringLiteral("fromStart"), true}});
    untilDrawnPrecisely(window, [&] {
        QObject *body = bodyOf(page.get());
        QObject *text = bodyTextOf(page.get());
        return body && text && body->property("count").toInt() > 0 && text->property("ready").toBool();
    });
    return page;
}

// A point inside the text of the first block that has text, in window coordinates.
QPoint pointInFirstText(QObject *page)
{
    auto *body = qobject_cast<QQuickItem *>(bodyOf(page));
    for (int index = 0; index < 20; ++index) {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(body, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
        if (!row)
            continue;
        auto *block = row->property("block").value<QQuickItem *>();
        auto *edit = block ? block->property("textItem").value<QQuickItem *>() : nullptr;
        if (!edit || edit->height() < 1)
            continue;
        QRectF rect;
        QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, rect), Q_ARG(int, 2));
        return edit->mapToScene(QPointF(rect.x() + 2, rect.y() + rect.height() / 2)).toPoint();
    }
    qFatal("no block with text in view");
}

int blockOfActiveEnd(QObject *text)
{
    int block = -1;
    QMetaObject::invokeMethod(
        text, "blockAt", Q_RETURN_ARG(int, block), Q_ARG(int, text->property("selectionActive").toInt()));
    return block;
}

struct Drag {
    double gapMs = 0;
    double ms = 0;
    int frames = 0;
    int blocks = 0;
    qsizetype selected = 0;
};

// Press on the first block's text, move down to the view's bottom edge in steps of 20 px, then
// keep moving there a frame at a time while the view scrolls, until the selection's end is 50
// blocks on; release.
Drag dragAcross(QQuickWindow &window, QObject *page, int blocks)
{
    QObject *text = bodyTextOf(page);
    auto *area = page->findChild<QQuickItem *>(QStringLiteral("selectionArea"));
    if (!area)
        qFatal("no selection area");
    const QPoint from = pointInFirstText(page);
    const int edgeY = int(area->mapToScene(QPointF(0, area->height() - 6)).y());
    Drag drag;
    int frames = 0;
    const auto counting = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&] { ++frames; }, Qt::DirectConnection);
    QElapsedTimer clock;
    drag.gapMs = longestFrameGapMs(window, [&] {
        clock.start();
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, from);
        const int startBlock = blockOfActiveEnd(text);
        QPoint at = from;
        while (at.y() < edgeY) {
            at = QPoint(from.x() + 10, std::min(edgeY, at.y() + 20));
            QTest::mouseMove(&window, at);
            untilDrawnPrecisely(window, [] { return true; });
        }
        for (int step = 0; blockOfActiveEnd(text) < startBlock + blocks; ++step) {
            if (step > 20000)
                qFatal("the drag did not reach %d blocks", blocks);
            at.setX(from.x() + 10 + step % 2); // the pointer held at the edge still moves a little
            QTest::mouseMove(&window, at);
            untilDrawnPrecisely(window, [] { return true; });
        }
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at);
        untilDrawnPrecisely(window, [] { return true; });
        drag.ms = double(clock.nsecsElapsed()) / 1e6;
        drag.blocks = blockOfActiveEnd(text) - startBlock;
    });
    QObject::disconnect(counting);
    drag.frames = frames;
    drag.selected = text->property("selectedText").toString().size();
    return drag;
}

QObject *openFindBar(QObject *page)
{
    QMetaObject::invokeMethod(page, "openFind");
    QObject *bar = page->findChild<QObject *>(QStringLiteral("findBar"));
    if (!bar || !bar->property("visible").toBool())
        qFatal("no find bar");
    return bar;
}

// What the field's textEdited does: the field's text, searched.
void typeInto(QObject *bar, const QString &text)
{
    bar->property("field").value<QObject *>()->setProperty("text", text);
    if (!QMetaObject::invokeMethod(bar, "search", Q_ARG(QString, text)))
        qFatal("the find bar did not search");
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
    Post big = post;
    while (big.postContent.toUtf8().size() < 1'000'000)
        big.postContent += post.postContent;

    QQmlEngine engine;
    AppScene::setUpEngine(engine);
    QQmlComponent reader(&engine);
    reader.setData("import Velmora\nPageSingle { width: 700; height: 1000 }", QUrl());

    QQuickWindow window;
    showBenchWindow(window);
    std::unique_ptr<QObject> spinning = spinnerIn(engine, window);
    openReader(window, reader, post); // warm: compile the components, fill the glyph caches
    QTextStream out(stdout);

    // The drag, three times on a freshly opened item, and once more on the 1 MB body.
    constexpr int runs = 3;
    const auto dragOn = [&](const Post &item, const QString &name) {
        std::vector<double> gaps;
        Drag drag;
        for (int run = 0; run < runs; ++run) {
            const auto page = openReader(window, reader, item);
            QTest::qWait(200);
            drag = dragAcross(window, page.get(), 50);
            gaps.push_back(drag.gapMs);
        }
        std::sort(gaps.begin(), gaps.end());
        out << QString::asprintf("drag a selection over %d blocks of %-12s longest frame gap %6.1f ms (%.1f-%.1f)   "
                                 "(target <= 50 ms)   %d frames in %.0f ms, %lld characters",
            drag.blocks, qPrintable(name), gaps[gaps.size() / 2], gaps.front(), gaps.back(), drag.frames, drag.ms,
            qlonglong(drag.selected))
            << Qt::endl;
    };
    dragOn(post, QStringLiteral("item %1").arg(id));
    dragOn(big, QStringLiteral("%1 KB").arg(big.postContent.toUtf8().size() / 1024));

    // A word of the item's last sentence, as bench_body_text takes it: its first hit is far into
    // each copy.
    const auto page = openReader(window, reader, big);
    QString lastText;
    {
        QObject *text = bodyTextOf(page.get());
        const int blocks = bodyOf(page.get())->property("count").toInt();
        for (int block = blocks - 1; block >= 0 && lastText.size() < 40; --block) {
            QString piece;
            QMetaObject::invokeMethod(text, "blockText", Q_RETURN_ARG(QString, piece), Q_ARG(int, block));
            lastText = piece + u' ' + lastText;
        }
    }
    const QString term = lastText.right(40).split(u' ', Qt::SkipEmptyParts).value(1);
    if (term.isEmpty())
        qFatal("no term");

    // Typing the term a letter (a UTF-16 unit) at a time, each drawn before the next.
    std::vector<double> typingGaps, letterMs;
    for (int run = 0; run < runs; ++run) {
        const auto typing = openReader(window, reader, big);
        QObject *bar = openFindBar(typing.get());
        untilDrawnPrecisely(window, [] { return true; });
        typingGaps.push_back(longestFrameGapMs(window, [&] {
            for (qsizetype letters = 1; letters <= term.size(); ++letters) {
                QElapsedTimer clock;
                clock.start();
                typeInto(bar, term.left(letters));
                untilDrawnPrecisely(window, [] { return true; });
                letterMs.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
        }));
    }
    std::sort(typingGaps.begin(), typingGaps.end());
    std::sort(letterMs.begin(), letterMs.end());
    out << QString::asprintf("type \"%s\" (%lld letters) into find, %lld KB   longest frame gap %6.1f ms (%.1f-%.1f)   "
                             "(target <= 50 ms)   a letter to its frame: median %.1f ms, longest %.1f ms",
        qPrintable(term), qlonglong(term.size()), qlonglong(big.postContent.toUtf8().size() / 1024),
        typingGaps[typingGaps.size() / 2], typingGaps.front(), typingGaps.back(), letterMs[letterMs.size() / 2],
        letterMs.back())
        << Qt::endl;

    // The first hit, on a body opened afresh each time (its folded text not yet made).
    std::vector<double> toHit, toFrame;
    int hits = 0;
    for (int run = 0; run < 5; ++run) {
        const auto finding = openReader(window, reader, big);
        QObject *bar = openFindBar(finding.get());
        QObject *text = bodyTextOf(finding.get());
        untilDrawnPrecisely(window, [] { return true; });
        QElapsedTimer clock;
        clock.start();
        typeInto(bar, term);
        if (!waitPrecisely([&] { return text->property("hitCount").toInt() > 0; }))
            qFatal("no hit");
        toHit.push_back(double(clock.nsecsElapsed()) / 1e6);
        untilDrawnPrecisely(window, [] { return true; });
        toFrame.push_back(double(clock.nsecsElapsed()) / 1e6);
        hits = text->property("hitCount").toInt();
    }
    std::sort(toHit.begin(), toHit.end());
    std::sort(toFrame.begin(), toFrame.end());
    out << QString::asprintf("first hit of \"%s\" in %lld KB (%d hits)   to hitCount > 0 %6.1f ms (%.1f-%.1f)   "
                             "(target <= 100 ms)   to its frame %.1f ms",
        qPrintable(term), qlonglong(big.postContent.toUtf8().size() / 1024), hits, toHit[toHit.size() / 2],
        toHit.front(), toHit.back(), toFrame[toFrame.size() / 2])
        << Qt::endl;
    return 0;
}
