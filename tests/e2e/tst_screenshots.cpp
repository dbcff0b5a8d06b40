// Renders the reader's screens in every palette at three window widths into PNG files under
// the build tree (screenshots/), for people to look at. It checks that each one rendered,
// not how it looks.
#include "app_start.h"
#include "provider/theme_provider.h"
#include "shell/router.h"
#include "test_support.h"

#include <QCursor>
#include <QDir>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
const QList<std::pair<QString, QString>> palettes{
    {u"LIGHT"_qs, u"light"_qs},
    {u"DARK"_qs, u"dark"_qs},
    {u"DARK 2.0"_qs, u"dark2"_qs},
    {u"DARK BLUE"_qs, u"dark-blue"_qs},
    {u"DARK BLUE 2.0"_qs, u"dark-blue2"_qs},
};
const QList<int> widths{500, 700, 1200};

QObject *homeState(QObject *root)
{
    for (QObject *o : root->findChildren<QObject *>()) {
        if (qstrcmp(o->metaObject()->className(), "MyHomePageState") == 0)
            return o;
    }
    return nullptr;
}

// More than one colour: the scene drew something besides its background.
bool hasContent(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}
} // namespace

class TestScreenshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_home = std::make_unique<TestHome>();
        AppStart::prepare();
        QVERIFY(AppStart::load(m_engine));
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
        QVERIFY(m_window);
        QTRY_VERIFY_WITH_TIMEOUT(ThemeProvider::instance()->isLoaded(), 10000);
        // The boot sequence asks for full screen; the shots need their own sizes.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->windowStates() & Qt::WindowFullScreen, 10000);
        m_window->showNormal();
        QTRY_VERIFY_WITH_TIMEOUT(homeState(m_window) && !homeState(m_window)->property("loading").toBool(), 20000);
        m_out = QDir(QCoreApplication::applicationDirPath()).filePath(u"screenshots"_qs);
        QDir().mkpath(m_out);
    }

    void homeAndDrawer_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        for (const auto &[theme, name] : palettes) {
            for (int width : widths)
                QTest::addRow("%s %d", qPrintable(name), width) << theme << name << width;
        }
    }
    void homeAndDrawer()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QFETCH(int, width);
        await(ThemeProvider::instance()->changeTheme(theme, true));
        m_window->resize(width, 900);
        save(u"home-%1-%2.png"_qs.arg(name).arg(width));

        QObject *drawer = m_window->findChild<QObject *>(u"appDrawer"_qs);
        QVERIFY(drawer);
        QMetaObject::invokeMethod(drawer, "open");
        QTRY_VERIFY(drawer->property("position").toDouble() == 1.0);
        save(u"drawer-%1-%2.png"_qs.arg(name).arg(width));
        QMetaObject::invokeMethod(drawer, "close");
        QTRY_VERIFY(drawer->property("position").toDouble() == 0.0);
    }

    // An item whose body holds every kind of block: text, quote, image, separator and ar.
    void reader_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("font");
        for (const auto &[theme, name] : palettes) {
            for (const QString &font : {u"NotoSans"_qs, u"Galada"_qs})
                QTest::addRow("%s %s", qPrintable(name), qPrintable(font)) << theme << name << font;
        }
    }
    void reader()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QFETCH(QString, font);
        await(ThemeProvider::instance()->changeTheme(theme, true));
        await(ThemeProvider::instance()->changeContentFont(font, true));
        m_window->resize(700, 1000);
        QObject *page = openItem(6);
        QVERIFY(page);
        save(u"reader-%1-%2.png"_qs.arg(name, font));

        QObject *sheet = page->findChild<QObject *>(u"bookmarkSheet"_qs);
        QVERIFY(sheet);
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_VERIFY(sheet->property("mode").toString() != u"loading"_qs);
        save(u"bookmark-sheet-%1-%2.png"_qs.arg(name, font));
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
        back();
    }

    // The settings screen and its theme dialog in a light and a dark palette.
    void settings_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addRow("light") << u"LIGHT"_qs << u"light"_qs;
        QTest::addRow("dark blue") << u"DARK BLUE"_qs << u"dark-blue"_qs;
    }
    void settings()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        await(ThemeProvider::instance()->changeTheme(theme, true));
        m_window->resize(700, 900);
        XRoute::instance()->settings();
        QObject *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_window->findChild<QObject *>(u"pageSettings"_qs))
                && page->property("pageState").value<QObject *>()->property("hasTheme").toBool(),
            10000);
        save(u"settings-%1.png"_qs.arg(name));
        QMetaObject::invokeMethod(page, "showOptions", Q_ARG(QVariant, u"theme"_qs));
        QObject *dialog = page->property("optionsDialog").value<QObject *>();
        QTRY_VERIFY(dialog->property("opened").toBool());
        save(u"settings-theme-%1.png"_qs.arg(name));
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"ruvoApp"_qs), "back");
        QTRY_VERIFY(!m_window->findChild<QObject *>(u"pageSettings"_qs));
    }

    // One item's body at three text sizes, side by side.
    void textSizes()
    {
        await(ThemeProvider::instance()->changeTheme(u"LIGHT"_qs, true));
        await(ThemeProvider::instance()->changeContentFont(u"NotoSans"_qs, true));
        m_window->resize(420, 760);
        QVERIFY(openItem(6));
        QList<QImage> shots;
        for (const double size : {14.0, 18.0, 24.0}) {
            await(ThemeProvider::instance()->changeFontSize(size, true));
            shots.append(settled());
        }
        await(ThemeProvider::instance()->changeFontSize(18, true));
        back();

        QImage row(shots.size() * shots.constFirst().width(), shots.constFirst().height(), QImage::Format_RGB32);
        QPainter painter(&row);
        for (qsizetype i = 0; i < shots.size(); ++i)
            painter.drawImage(int(i) * shots.constFirst().width(), 0, shots.at(i));
        painter.end();
        save(u"reader-text-sizes.png"_qs, row);
    }

    void cleanupTestCase() { await(ThemeProvider::instance()->changeContentFont(u"NotoSans"_qs, true)); }

private:
    QObject *openItem(qint64 id)
    {
        XRoute::instance()->singleById(id);
        QObject *page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                page = m_window->findChild<QObject *>(u"pageSingle"_qs);
                return page && page->property("visible").toBool();
            },
            10000);
        return shown ? page : nullptr;
    }

    void back()
    {
        QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"ruvoApp"_qs), "back");
        QTRY_VERIFY(!m_window->findChild<QObject *>(u"pageSingle"_qs));
    }

    // The window once no hover is left over from an earlier click and no screen is half pushed.
    QImage settled()
    {
        QCursor::setPos(m_window->screen()->geometry().bottomRight());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_window, &leave);
        QObject *stack = m_window->findChild<QObject *>(u"routeStack"_qs);
        if (!QTest::qWaitFor([stack] { return !stack || !stack->property("busy").toBool(); }, 10000))
            qWarning("the screen is still moving");
        QTest::qWait(300); // layout, images and animations settle
        return m_window->grabWindow();
    }

    void save(const QString &file, const QImage &image)
    {
        QVERIFY(!image.isNull());
        QVERIFY2(hasContent(image), qPrintable(file));
        QVERIFY(image.save(QDir(m_out).filePath(file)));
    }
    void save(const QString &file) { save(file, settled()); }

    std::unique_ptr<TestHome> m_home;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
    QString m_out;
};

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
