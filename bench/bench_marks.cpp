// Highlights and notes: finding 500 marks again in the longest shipped item (2326) after its
// body changed, against building that item's body text, and against the budget of 50 ms; then
// the marks screen's first rows with 5,000 marks in the file (the store's one query and the
// model), against the raw query of the same rows, and against the budget of 100 ms.
#include "bench_util.h"
#include "components/body_text.h"
#include "components/html_blocks.h"
#include "components/mark_anchor.h"
#include "components/marks_model.h"
#include "storage/file_util.h"
#include "storage/mark_store.h"
#include "storage/repo.h"
#include "test_support.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    measureRelocation();
    measureScreen();
    return 0;
}
