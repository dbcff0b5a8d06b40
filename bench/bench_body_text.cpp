// The reading surface's model of a body: building it for the longest shipped item and for a
// body of 1 MB, against splitting the same HTML into blocks (which it follows, on the same
// worker thread); then finding in the 1 MB body, against a plain search of its text and
// against the budget of 100 ms for the first hit; last, saving the longest item as a PDF,
// against splitting its body.
#include "bench_util.h"
#include "components/body_text.h"
#include "components/folded_text.h"
#include "components/html_blocks.h"
#include "components/post_pdf.h"
#include "provider/fonts.h"
#include "test_support.h"

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {
QString longestBody()
{
    return scalarOn(QStringLiteral(VELMORA_ASSET_DB),
        QStringLiteral("SELECT post_content FROM posts ORDER BY length(post_content) DESC LIMIT 1"))
        .toString();
}

QString toBytes(const QString &html, qsizetype bytes)
{
    QString out;
    while (out.toUtf8().size() < bytes)
        out += html;
    return out;
}

void measureBuild(const QString &name, const QString &html)
{
    QList<HtmlBlock> blocks;
    const auto [build, split] = pairedMediansMs(
        5, [&] { (void)BodyText(blocks); }, [&] { (void)HtmlBlocks::split(html); },
        [&] {
            if (blocks.isEmpty())
                blocks = HtmlBlocks::split(html);
        });
    report(QStringLiteral("body text of ") + name + QStringLiteral(" vs split"), build, split);
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString longest = longestBody();
    if (longest.isEmpty())
        qFatal("no shipped item");
    const QString mega = toBytes(longest, 1 << 20);
    measureBuild(QStringLiteral("the longest item"), longest);
    measureBuild(QStringLiteral("1 MB"), mega);

    const BodyText body(HtmlBlocks::split(mega));
    // A word of the item's last sentence: its first hit is far into each copy.
    const QString term = body.text().right(40).split(u' ', Qt::SkipEmptyParts).value(1);
    const auto [find, plain] = pairedMediansMs(
        5,
        [&] {
            const FoldedText folded(body.text());
            (void)folded.find(term);
        },
        [&] {
            for (qsizetype at = body.text().indexOf(term); at >= 0; at = body.text().indexOf(term, at + 1)) { }
        });
    report(QStringLiteral("every hit in 1 MB vs plain indexOf"), find, plain);
    report(QStringLiteral("every hit in 1 MB vs its budget"), find, 100, 1);

    Fonts::registerAll();
    QTemporaryDir dir;
    Post post;
    post.postTitle = QStringLiteral("longest");
    post.postContent = longest;
    const auto [pdf, split] = pairedMediansMs(
        3, [&] { (void)PostPdf::write(post, dir.filePath(QStringLiteral("a.pdf")), QStringLiteral("NotoSans"), 16); },
        [&] { (void)HtmlBlocks::split(longest); });
    report(QStringLiteral("PDF of the longest item vs split"), pdf, split);
    return 0;
}
