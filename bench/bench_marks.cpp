// Highlights and notes: opening the longest shipped item (2326) in the reader with 500 marks
// over its blocks in the marks file, against opening it with none, in one window; finding
// those 500 marks again after its body changed, against building that item's body text, and
// against the budget of 50 ms; then the marks screen's first rows with 5,000 marks in the file
// (the store's one query and the model), against the raw query of the same rows, and against
// the budget of 100 ms.
#include "app_scene.h"
#include "await.h"
#include "bench_util.h"
#include "bench_wait.h"
#include "bench_window.h"
#include "catalogue/methods.h"
#include "components/body_text.h"
#include "components/html_blocks.h"
#include "components/item_marks.h"
#include "components/mark_anchor.h"
#include "components/marks_model.h"
#include "storage/file_util.h"
#include "storage/mark_store.h"
#include "storage/reading_log.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
QString itemBody(qint64 id)
{
    return scalarOn(
        QStringLiteral(VELMORA_ASSET_DB), QStringLiteral("SELECT post_content FROM posts WHERE ID = %1").arg(id))
        .toString();
}

// 500 marks over the body: quotes of 20 to 120 characters spread through it.
QList<Mark> marksOver(const BodyText &body)
{
    QRandomGenerator random(7);
    QList<Mark> marks;
    for (int i = 0; i < 500; ++i) {
        const qsizetype length = 20 + random.bounded(100);
        const qsizetype start = random.bounded(qint64(std::max<qsizetype>(1, body.length() - length)));
        Mark mark;
        mark.id = i + 1;
        marks.append(MarkAnchor::anchored(mark, body, {start, start + length}));
    }
    return marks;
}

// `part` replaced once, where the HTML has it as it stands (not across markup).
void replaceOnce(QString &html, const QString &part, const QString &by)
{
    if (part.contains(u'\n') || part.contains(QChar(0x2028)))
        return;
    const qsizetype at = html.indexOf(part);
    if (at >= 0)
        html.replace(at, part.size(), by);
}

// The change a synchronisation brings: a paragraph before all, a letter changed in every tenth
// quote, the start of every fiftieth quote rewritten.
QString changed(QString html, const QList<Mark> &marks)
{
    for (qsizetype i = 0; i < marks.size(); i += 10) {
        const QString &quote = marks.at(i).quote;
        const QString middle = quote.mid(quote.size() / 2 - 4, 8);
        replaceOnce(html, middle, middle.left(7) + u'x');
    }
    for (qsizetype i = 5; i < marks.size(); i += 50)
        replaceOnce(html, marks.at(i).quote.left(16), QStringLiteral("নতুন করে লেখা বাক্য"));
    return QStringLiteral("<p>সম্পাদকের টীকা: লেখাটি হালনাগাদ করা হয়েছে।</p>") + html;
}

// The reader on item 2326, 700 × 1000, with 500 marks over its body (the first at its start)
// against none; each opening ready once its rows are drawn, and with marks once the first
// block has its marks.
void measureOpening()
{
    const qint64 id = 2326;
    const std::optional<Post> post = await(Methods::getSingleByID(id));
    if (!post)
        qFatal("item 2326 is not in the shipped content");
    const BodyText body(HtmlBlocks::split(post->postContent));
    QList<Mark> marks = marksOver(body);
    marks.first() = MarkAnchor::anchored(marks.first(), body, {0, 20});
    for (Mark &mark : marks) {
        mark.postId = id;
        mark.postTitle = post->postTitle;
    }
    MarkStore *store = MarkStore::instance();
    await(store->load());
    ReadingLog *log = ReadingLog::instance();
    await(log->load());

    QQmlEngine engine;
    AppScene::setUpEngine(engine);
    QQuickWindow window;
    showBenchWindow(window);
    QQmlComponent reader(&engine);
    reader.setData("import Velmora\nPageSingle { width: 700; height: 1000 }", QUrl());
    const QVariantMap props{{QStringLiteral("post"), QVariant::fromValue(*post)}};

    const auto markAll = [&] {
        store->clear();
        store->merge(marks);
        await(store->settle());
    };
    const auto open = [&](bool marked) {
        QObject *page = place(window, reader, props).release();
        untilDrawnPrecisely(window, [&] {
            const auto *state = page->property("pageState").value<QObject *>();
            const QQuickItem *list = page->findChild<QQuickItem *>(QStringLiteral("singleFlick"));
            if (!state->property("bodyReady").toBool() || !list || list->property("count").toInt() == 0)
                return false;
            return !marked || !list->property("itemMarks").value<ItemMarks *>()->marksIn(0).isEmpty();
        });
        if (marked
            && page->findChild<QObject *>(QStringLiteral("singleFlick"))
                    ->property("itemMarks")
                    .value<ItemMarks *>()
                    ->count()
                != int(marks.size()))
            qFatal("the reader does not hold the 500 marks");
        // Gone once the events it has in hand are delivered, outside the timing.
        page->deleteLater();
    };
    // The first opening of each compiles and caches what the others reuse.
    markAll();
    open(true);
    store->clear();
    open(false);
    int turn = 0;
    const auto [markedMs, plainMs] = pairedMediansMs(
        9, [&] { open(true); }, [&] { open(false); },
        [&] {
            // pairedMediansMs alternates which side goes first: the same turn order here.
            const bool markedNext = (turn / 2 + turn % 2) % 2 == 0;
            ++turn;
            log->clear();
            store->clear();
            await(store->settle());
            if (markedNext)
                markAll();
        });
    report(QStringLiteral("open item 2326, 500 marks vs none"), markedMs, plainMs, 1.1);
    store->clear();
    await(store->settle());
    log->clear();
}

void measureRelocation()
{
    const QString html = itemBody(2326);
    if (html.isEmpty())
        qFatal("item 2326 is not in the shipped content");
    const BodyText before(HtmlBlocks::split(html));
    const QList<Mark> marks = marksOver(before);
    const BodyText after(HtmlBlocks::split(changed(html, marks)));
    int lost = 0;
    int edited = 0;
    for (const Mark &mark : marks) {
        const MarkAnchor::Found found = MarkAnchor::find(mark, after.text()).found;
        lost += found == MarkAnchor::Found::Lost;
        edited += found == MarkAnchor::Found::Edited;
    }
    const QList<HtmlBlock> blocks = HtmlBlocks::split(html);
    const auto [relocate, build] = pairedMediansMs(
        7,
        [&] {
            for (const Mark &mark : marks)
                (void)MarkAnchor::relocated(mark, after);
        },
        [&] { (void)BodyText(blocks); });
    QTextStream(stdout) << "500 marks in item 2326 (" << after.length() << " characters): " << edited << " edited, "
                        << lost << " lost" << Qt::endl;
    report(QStringLiteral("finding 500 marks again vs body text"), relocate, build);
    report(QStringLiteral("finding 500 marks again vs its budget"), relocate, 50, 1);
}

void measureScreen()
{
    TestHome home;
    MarkStore *store = MarkStore::instance();
    await(store->load());
    QRandomGenerator random(11);
    QList<Mark> marks;
    for (int i = 0; i < 5000; ++i) {
        Mark mark;
        mark.postId = 1 + random.bounded(400);
        mark.postTitle = QStringLiteral("লেখার শিরোনাম %1").arg(mark.postId);
        mark.start = random.bounded(20000);
        mark.quote = QStringLiteral("একটি উদ্ধৃতি, যা পাঠক চিহ্নিত করেছেন, সংখ্যা %1").arg(i);
        mark.end = mark.start + mark.quote.size();
        mark.before = QStringLiteral("আগের প্রসঙ্গ");
        mark.after = QStringLiteral("পরের প্রসঙ্গ");
        mark.note = i % 3 == 0 ? QStringLiteral("পাঠকের একটি ছোট নোট") : QString();
        marks.append(mark);
    }
    store->merge(marks);
    await(store->settle());
    const QString path = await(FileUtil::dirDatabases()) + QStringLiteral("/marks.db");
    Repo::closeAll();

    const auto [screen, raw] = pairedMediansMs(
        5,
        [&] {
            await(store->load());
            MarksModel model;
            if (model.rowCount() != 5000)
                qFatal("the marks screen has %d rows", model.rowCount());
            (void)model.data(model.index(0), MarksModel::QuoteRole);
        },
        [&] {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(path);
            db.open();
            {
                QSqlQuery query(QStringLiteral("SELECT * FROM marks"), db);
                int rows = 0;
                while (query.next())
                    rows += query.value(0).toLongLong() != 0;
                if (rows != 5000)
                    qFatal("the raw query has %d rows", rows);
            }
            db.close();
            db = {};
            QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        },
        [&] {
            await(store->settle());
            Repo::closeAll();
            store->resetForTesting();
        });
    report(QStringLiteral("marks screen, 5000 marks vs raw query"), screen, raw);
    report(QStringLiteral("marks screen, 5000 marks vs its budget"), screen, 100, 1);
    await(store->settle());
    Repo::closeAll();
}
} // namespace

int main(int argc, char *argv[])
{
    AppScene::useOffscreenByDefault();
    QGuiApplication app(argc, argv);
    if (!AppScene::prepare(AppScene::Fonts::All))
        qFatal("the appearance did not load");
    measureOpening();
    measureRelocation();
    measureScreen();
    return 0;
}
