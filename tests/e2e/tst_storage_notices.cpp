// Storage failures as the user meets them, in a real scene offscreen: the home screen ends in
// an error that names the folder instead of an endless progress indicator, and each notice is
// shown once in a dialog that the user closes.
#include "app_scene.h"
#include "find_item.h"
#include "storage/storage_notice.h"
#include "test_support.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
bool shown(QQuickWindow *window, const QString &name)
{
    const QQuickItem *item = findItem(window->contentItem(), name);
    return item && item->isVisible();
}

void click(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}
} // namespace

class TestStorageNotices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QQuickStyle::setStyle(u"Material"_qs); }

    void anUnplaceableContentFileOnScreen()
    {
        TestHome home;
        StorageNotice::instance()->resetForTesting();
        // A file where the databases folder should be: nothing can be placed there, not even
        // by root.
        const QString dir = home.databasesDir();
        QDir().mkpath(QFileInfo(dir).absolutePath());
        QVERIFY(QFile(dir).open(QIODevice::WriteOnly));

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
                RuvoApp { anchors.fill: parent }
            })");
        QCOMPARE(engine.rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QVERIFY(window);

        QTRY_VERIFY_WITH_TIMEOUT(shown(window, u"homeLoadErrorText"_qs), 20000);
        QVERIFY(findItem(window->contentItem(), u"homeLoadErrorText"_qs)->property("text").toString().contains(dir));
        QVERIFY(!shown(window, u"scaffoldProgress"_qs));

        // Each notice names the folder and is shown in turn.
        const QStringList told = StorageNotice::instance()->messages();
        QVERIFY(!told.isEmpty());
        auto *dialog = window->findChild<QObject *>(u"storageNoticeDialog"_qs);
        QVERIFY(dialog);
        for (const QString &message : told) {
            QVERIFY(message.contains(dir));
            QTRY_VERIFY(dialog->property("opened").toBool() && dialog->property("message").toString() == message);
            QVERIFY(findItem(window->contentItem(), u"storageNoticeText"_qs)->isVisible());
            click(window, findItem(window->contentItem(), u"storageNoticeOk"_qs));
        }
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(StorageNotice::instance()->pending(), QStringList());

        // Told once: the same failure again (the next request) opens nothing.
        StorageNotice::raise(told.first());
        QCoreApplication::processEvents();
        QCOMPARE(StorageNotice::instance()->pending(), QStringList());
        QVERIFY(!dialog->property("visible").toBool());
    }
};

QTEST_MAIN(TestStorageNotices)
#include "tst_storage_notices.moc"
