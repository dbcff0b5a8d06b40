// The QML engine's warnings as the reader prints them: images that cannot be loaded are
// reported once per host; every other warning as the engine would print it.
#include "shell/image_cache.h"
#include "shell/qml_warnings.h"
#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>
#include <memory>

class TestQmlWarnings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anUnreachableImageHostIsReportedOnce()
    {
        TestHome home;
        QQmlEngine engine;
        ImageCacheFactory::install(&engine);
        QmlWarnings::install(&engine);
        LogCapture out;
        // Nothing listens on port 9 of the loopback: every image fails at once.
        QQmlComponent component(&engine);
        component.setData(
            "\nimport QtQuick\n"
            "Item {\n"
            "    property int broken: undefinedName\n"
            "    Repeater {\n"
            "        model: 5\n"
            "        Image { required property int index; source: 'http://127.0.0.1:9/' + index + '.png' }\n"
            "    }\n"
            "    Image { source: 'http://127.0.0.2:9/a.png' }\n"
            "    Image { source: 'http://127.0.0.2:9/b.png' }\n"
            "}\n",
            QUrl(u"file:///warnings.qml"_qs));
        // The binding's error still reaches the log, as the engine prints it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"warnings.qml:4:.*undefinedName"_qs));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        const QList<QQuickItem *> images = root->findChildren<QQuickItem *>();
        QTRY_VERIFY_WITH_TIMEOUT(std::ranges::all_of(images,
                                     [](QQuickItem *item) {
                                         return !item->inherits("QQuickImageBase")
                                             || item->property("status").toInt() == 3; // Image.Error
                                     }),
            20000);
        QStringList lines = out.text().split(u'\n', Qt::SkipEmptyParts);
        lines.sort(); // the two hosts fail in either order
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith(u"Images from 127.0.0.1 cannot be loaded"_qs), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).startsWith(u"Images from 127.0.0.2 cannot be loaded"_qs), qPrintable(lines.at(1)));
    }
};

QTEST_MAIN(TestQmlWarnings)
#include "tst_qml_warnings.moc"
