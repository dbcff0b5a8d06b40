/*
 * Writes one sample item as a PDF and examines the result as raw bytes, as text and page data read
 * back by the poppler tools, and as the HTML made for such an item. The failure tests check the
 * reason handed back and, on a small full disk, what is left in the directory. Fonts are
 * registered once before the tests, and each test starts from the same item(), whose texts serve
 * as markers.
 */
#include "catalogue/post.h"
#include "components/post_pdf.h"
#include "provider/fonts.h"
#include "small_disk.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
Post item()
{
    Post post;
    post.ID = 165;
    post.postTitle = u"Saved title আমরা"_qs;
    post.author.displayName = u"Writer Name"_qs;
    post.author.userNicename = u"writer"_qs;
    post.postDate = u"2021-03-05 09:15:00"_qs;
    QString body;
    for (int i = 0; i < 120; ++i) // enough for a second page
        body += u"<p>Paragraph "_qs + QString::number(i) + u" আমরা সবাই মিলে একটি লম্বা বাক্য লিখি।</p>"_qs;
    // The separator, the Arabic and the image come before the long body; the tests expect the
    // first as "* * *", the second kept and the third dropped.
    post.postContent = u"<p>opening words</p><sep></sep><ar>بِسْمِ</ar><img src=\"https://x.example/a.jpg\">"_qs + body;
    return post;
}

// Gives an empty string when the tool is not on the search path, which is how the caller decides
// to skip.
QString pdfTool(const QString &name) { return QStandardPaths::findExecutable(name); }

// Returns standard output only, after waiting up to 60 seconds; a tool that does not start gives
// an empty string.
QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

class TestPostPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Fonts::registerAll(); }

    void writesAPdfWithTheItemsText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"item.pdf"_qs);
        QVERIFY(PostPdf::write(item(), path, u"NotoSans"_qs, 18));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.contains("/FontFile2")); // the fonts go with it
        // "/Type /Page" also matches inside "/Type /Pages", so the page tree nodes are subtracted:
        // two pages under one node count 3 - 1 = 2.
        QVERIFY(bytes.count("/Type /Page") - bytes.count("/Type /Pages") >= 2); // 120 paragraphs: two pages

        // QSKIP leaves the function, so the pdfinfo checks are skipped too; the byte checks above
        // have already run.
        if (pdfTool(u"pdftotext"_qs).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the text is not read back");
        // Read back without white space: the extraction spaces letters as it sees fit. Its reading
        // of shaped conjuncts and vowel signs is its own, so only simple Bengali words are read.
        const auto compact = [](QString text) { return text.remove(QRegularExpression(u"\\s"_qs)); };
        // The "-" sends the text to standard output, where run() collects it.
        const QString text = compact(run(pdfTool(u"pdftotext"_qs), {path, u"-"_qs}));
        // The paragraphs count from 0, so "Paragraph 119" is the last one and shows that the body
        // was not cut short; the date comes from 2021-03-05.
        for (const QString &expected : {u"Saved title"_qs, u"Writer Name"_qs, u"March 5, 2021"_qs, u"opening words"_qs,
                 u"* * *"_qs, u"Paragraph 119"_qs, u"আমরা"_qs})
            QVERIFY2(text.contains(compact(expected)), qPrintable(expected));
        const QString info = run(pdfTool(u"pdfinfo"_qs), {path});
        QVERIFY2(info.contains(u"Title:"_qs) && info.contains(u"Saved title"_qs), qPrintable(info));
        const QRegularExpressionMatch pages = QRegularExpression(u"Pages:\\s+(\\d+)"_qs).match(info);
        QVERIFY(pages.hasMatch());
        QVERIFY(pages.captured(1).toInt() >= 2);
    }

    void aHiddenWriterAndImagesAreLeftOut()
    {
        Post post = item();
        // The display name stays set, so it is this nicename alone that must keep the writer out.
        post.author.userNicename = u"not-found"_qs;
        const QString html = PostPdf::html(post, 16);
        QVERIFY(!html.contains(u"Writer Name"_qs));
        QVERIFY(!html.contains(u"x.example"_qs));
        QVERIFY(html.contains(u"بِسْمِ"_qs));
    }

    void anUnwritablePathSaysWhy()
    {
        QString why;
        QVERIFY(!PostPdf::write(item(), u"/nonexistent-dir/item.pdf"_qs, u"NotoSans"_qs, 16, &why));
        QCOMPARE(why, u"No such file or directory"_qs);
    }

    // A PDF that does not reach the disk leaves the earlier file at that place whole, and no
    // part of the new one beside it.
    void aFullDiskKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString diskDir = dir.filePath(u"disk"_qs);
        SmallDisk disk(diskDir, 256 * 1024);
        SKIP_UNLESS_MOUNTED(disk);
        const QString path = diskDir + u"/item.pdf"_qs;
        QVERIFY(PostPdf::write(item(), path, u"NotoSans"_qs, 16));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray earlier = file.readAll();
        // Closed so that the same QFile can be opened again after the failed write; opening an
        // open file fails.
        file.close();
        disk.fill(0);

        QString why;
        Post changed = item();
        // A different title makes the new PDF differ, so equal bytes below mean the earlier file
        // was not replaced.
        changed.postTitle = u"Another title"_qs;
        QVERIFY(!PostPdf::write(changed, path, u"NotoSans"_qs, 16, &why));
        QCOMPARE(why, u"No space left on device"_qs);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
        // The trailing wildcard and the Hidden flag also catch a leftover whose name only begins
        // with item.pdf.
        QCOMPARE(QDir(diskDir).entryList({u"item.pdf*"_qs}, QDir::Files | QDir::Hidden), QStringList{u"item.pdf"_qs});
    }
};

QTEST_MAIN(TestPostPdf)
#include "tst_post_pdf.moc"
