// Files dropped on the import sheet, in a real scene offscreen, with the drag events a window
// system delivers: an export text fills the box; any other file is refused with a toast that
// says why, and the box keeps what it held.
#include "app_scene.h"
#include "base/toast.h"
#include "provider/theme_provider.h"
#include "shell/text_file.h"
#include "test_support.h"

#include <QMimeData>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// One data-driven test runs against files written once. initTestCase fills a temporary directory,
// drops_data pairs a list of URLs with the box text and toast expected afterwards, and drops()
// builds a new window for each row, opens the sheet, sends the drag events and compares. The Toast
// singleton outlives the rows' windows, so each row counts its signals with spies of its own.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
// The name is outside ASCII, so a row that expects this text also checks that the file is decoded
// as UTF-8.
const QByteArray exportText = R"([{"name":"ক","color_hex":"#ff00bcd4","items":[]}])";
const QString kept = u"what the box held"_qs;

// A failed QVERIFY returns from this helper only; the caller still runs on, with the test marked
// as failed. The file is flushed and closed when `file` goes out of scope.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Drags `urls` over the centre of `target` and drops them there.
void drop(QQuickWindow *window, QQuickItem *target, const QList<QUrl> &urls)
{
    // The events hold only a pointer to this local. That works because sendEvent delivers before
    // it returns; posted events would outlive it.
    QMimeData mime;
    mime.setUrls(urls);
    // Drag positions are in window coordinates: a 400 by 300 item at (50, 100) in the scene gives
    // (250, 250).
    const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    // Qt Quick picks the receiving item on enter, so a drop sent without one would reach no drop
    // area.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &dropped);
}
} // namespace

class TestImportDrop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_home = std::make_unique<TestHome>();
        QVERIFY(AppScene::prepare());
        QVERIFY(m_files.isValid());
        writeBytes(m_files.filePath(u"bookmarks.txt"_qs), exportText);
        // The bytes 0x89, 0xff and 0xfe cannot be decoded as UTF-8 here, which makes this the "not
        // text" case.
        writeBytes(m_files.filePath(u"photo.png"_qs), QByteArray("\x89PNG\r\n\x1a\n\xff\xfe", 10));
        writeBytes(m_files.filePath(u"notes.txt"_qs), "my notes");
        QFile large(m_files.filePath(u"large.txt"_qs));
        // One byte over the limit is the smallest size that must be refused.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(TextFile::maxBytes + 1)); // sparse
    }
    void cleanupTestCase() { m_home.reset(); }

    void drops_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("toast"); // empty: none
        const auto file = [this](const QString &name) { return QUrl::fromLocalFile(m_files.filePath(name)); };
        const QString invalid = u"Your pasted text is not in valid format!"_qs;
        QTest::addRow("an export text") << QList<QUrl>{file(u"bookmarks.txt"_qs)} << QString::fromUtf8(exportText)
                                        << QString();
        // notes.txt would raise a toast if it were read, so the empty toast column shows that only
        // the first URL counts.
        QTest::addRow("the first of two") << QList<QUrl>{file(u"bookmarks.txt"_qs), file(u"notes.txt"_qs)}
                                          << QString::fromUtf8(exportText) << QString();
        QTest::addRow("not text") << QList<QUrl>{file(u"photo.png"_qs)} << kept << invalid;
        QTest::addRow("text, but no export") << QList<QUrl>{file(u"notes.txt"_qs)} << kept << invalid;
        QTest::addRow("too large") << QList<QUrl>{file(u"large.txt"_qs)} << kept
                                   << u"Could not read the file: it is larger than 16 MB"_qs;
        // gone.txt is never written by initTestCase.
        QTest::addRow("gone") << QList<QUrl>{file(u"gone.txt"_qs)} << kept
                              << u"Could not read the file: No such file or directory"_qs;
        QTest::addRow("a folder") << QList<QUrl>{QUrl::fromLocalFile(m_files.path())} << kept
                                  << u"Could not read the file: it is not a file"_qs;
        QTest::addRow("a web address") << QList<QUrl>{QUrl(u"https://ruvo.example/bookmarks.txt"_qs)} << kept
                                       << u"Could not read the file: only files on this computer can be read"_qs;
    }
    void drops()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, box);
        QFETCH(QString, toast);
        QQmlApplicationEngine engine;
        AppScene::setUpEngine(engine);
        engine.loadData(R"(
            import QtQuick
            import QtQuick.Controls
            import Velmora
            ApplicationWindow {
                width: 500
                height: 800
                visible: true
                PageBookmarks { anchors.fill: parent }
            })");
        // value(0) gives null when the QML fails to load, which the next check reports.
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        auto *sheet = window->findChild<QObject *>(u"importSheet"_qs);
        QVERIFY(sheet);
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        sheet->setProperty("text", kept);

        // The spies start after the sheet has opened, so only what the drop causes is counted.
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        QSignalSpy errors(Toast::instance(), &Toast::errorRequested);
        drop(window, sheet->property("contentItem").value<QQuickItem *>(), urls);
        if (!toast.isEmpty()) {
            QTRY_COMPARE(toasts.size(), 1);
            QCOMPARE(toasts.first().first().toString(), toast);
            QCOMPARE(errors.size(), 1);
        }
        // Rows without a toast have not waited for anything, so the box must already be filled
        // when the drop event returns.
        QCOMPARE(sheet->property("text").toString(), box);
        QVERIFY(sheet->property("opened").toBool());
        // Lets a queued toast arrive before the last count, which catches a second toast or one
        // after an accepted file.
        QCoreApplication::processEvents();
        QCOMPARE(toasts.size(), toast.isEmpty() ? 0 : 1);
    }

private:
    std::unique_ptr<TestHome> m_home;
    QTemporaryDir m_files;
};

QTEST_MAIN(TestImportDrop)
#include "tst_import_drop.moc"
