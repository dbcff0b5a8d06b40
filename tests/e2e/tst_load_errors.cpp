// Screens whose first load fails, in a real scene offscreen: instead of a progress indicator
// that never ends, each says what failed and offers Retry, which loads the screen once the
// cause is gone.
#include "app_scene.h"
#include "catalogue/post.h"
#include "find_item.h"
#include "provider/bookmark_provider.h"
#include "provider/theme_provider.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

// Breaks one table, or the read of the preferences, before a screen is built, waits for the
// message on the screen, then repairs the cause and clicks the retry button to see the content
// arrive. Each screen test makes its TestHome before its Scene, so the scene is destroyed first.
// The expected warning is registered before the Scene as well, since building the screen may
// already start the load.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
// One screen in a window of its own.
class Scene {
public:
    // A screen that can't be created is logged and leaves m_screen null, so a test has to check
    // ready() before it looks anything up.
    Scene(const QString &screen, const QVariantMap &properties = {})
    {
        AppScene::setUpEngine(m_engine);
        m_engine.loadData("import QtQuick\nimport QtQuick.Controls\nApplicationWindow { width: 500; height: 800; "
                          "visible: true }");
        // value(0) gives null for an empty list, which ready() then reports.
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
        QQmlComponent component(&m_engine);
        // For "PageLists" the document is "import Velmora", a line break and "PageLists {}".
        component.setData(u"import Velmora\n%1 {}"_qs.arg(screen).toUtf8(), QUrl());
        // Initial properties are set before creation completes, so a screen that loads on
        // completion already has its post.
        m_screen.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!m_screen)
            qWarning() << component.errors();
        else {
            // Without a visual parent the screen would neither be drawn nor be reachable from the
            // content item. Ownership stays with m_screen.
            m_screen->setParentItem(m_window->contentItem());
            m_screen->setSize(QSizeF(500, 800));
        }
    }
    ~Scene() { m_screen.reset(); }

    [[nodiscard]] bool ready() const { return m_window && m_screen; }
    [[nodiscard]] QQuickItem *item(const QString &name) const { return findItem(m_window->contentItem(), name); }
    // A missing item counts as not shown, and isVisible() is also false under a hidden parent.
    [[nodiscard]] bool shown(const QString &name) const
    {
        const QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // An empty result can mean an empty text or no such item.
    [[nodiscard]] QString text(const QString &name) const
    {
        const QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    // Sends a real mouse click to the item's centre in window coordinates. A missing item fails
    // the test but returns from here alone, so the caller runs on.
    void click(const QString &name) const
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

private:
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
    std::unique_ptr<QQuickItem> m_screen;
};

// Renames a table of a database file outside the app's connection, and back.
void renameTable(const QString &db, const QString &from, const QString &to)
{
    // Renaming keeps the rows, so the reverse rename is the whole repair.
    execOn(db, u"ALTER TABLE %1 RENAME TO %2"_qs.arg(from, to));
}
} // namespace

class TestLoadErrors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Loaded once for the run, from a profile of the test's own.
        TestHome home;
        QVERIFY(AppScene::prepare());
    }

    // The bookmarks screen waits for the first listing of the shared provider, made here.
    void bookmarksScreen()
    {
        TestHome home;
        // The rename needs an existing folders table, so the database is awaited before its file
        // is touched.
        await(Repo::dbBookmark());
        const QString db = await(FileUtil::getBookmarkDBPath());
        renameTable(db, u"folders"_qs, u"folders_away"_qs);
        // The test also fails if this warning never comes. The pattern leaves room for what the
        // database driver adds after the table name.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(u"^Error: no such table: folders.*, while loading the bookmark folders$"_qs));
        Scene scene(u"PageBookmarks"_qs);
        QVERIFY(scene.ready());
        QTRY_VERIFY(scene.shown(u"loadErrorText"_qs));
        QVERIFY(scene.text(u"loadErrorText"_qs).startsWith(u"no such table: folders"_qs));
        QVERIFY(!scene.shown(u"scaffoldProgress"_qs));
        QCOMPARE(BookmarkProvider::instance()->loadError(), scene.text(u"loadErrorText"_qs));

        // The repair has to come before the click, or the retry would fail in the same way.
        renameTable(db, u"folders_away"_qs, u"folders"_qs);
        scene.click(u"loadErrorRetry"_qs);
        QTRY_VERIFY(scene.shown(u"bookmarksTools"_qs));
        QVERIFY(!scene.shown(u"loadError"_qs));
        QCOMPARE(BookmarkProvider::instance()->loadError(), QString());
    }

    void settingsScreen()
    {
        TestHome home;
        const QString why = u"the preferences are out of reach"_qs;
        UserPref::failForTesting(why);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(u"Error: %1, while reading the settings"_qs.arg(why)));
        Scene scene(u"PageSettings"_qs);
        QVERIFY(scene.ready());
        QTRY_VERIFY(scene.shown(u"loadErrorText"_qs));
        // Lifted before the checks below, since a failing one leaves the slot at once and the
        // failure would stay set for later tests.
        UserPref::failForTesting({});
        QCOMPARE(scene.text(u"loadErrorText"_qs), why);
        QVERIFY(!scene.shown(u"scaffoldProgress"_qs));
        QVERIFY(!scene.shown(u"settingsTheme"_qs));

        scene.click(u"loadErrorRetry"_qs);
        QTRY_VERIFY(scene.shown(u"settingsTheme"_qs));
        QVERIFY(!scene.shown(u"loadError"_qs));
        // A visible row could still be blank; a value in it shows that the settings were read.
        QVERIFY(!scene.text(u"settingsThemeValue"_qs).isEmpty());
    }

    // The lists screen says why under its filter and chips, which stay usable.
    void listsScreen()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        renameTable(db, u"posts"_qs, u"posts_away"_qs);
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(u"^Error: no such table: posts.*, while loading the list of post$"_qs));
        Scene scene(u"PageLists"_qs);
        QVERIFY(scene.ready());
        QTRY_VERIFY(scene.shown(u"listsLoadErrorText"_qs));
        QVERIFY(scene.text(u"listsLoadErrorText"_qs).startsWith(u"no such table: posts"_qs));
        QVERIFY(!scene.shown(u"listsLoading"_qs));
        QVERIFY(scene.shown(u"listsFilter"_qs));
        QCOMPARE(scene.item(u"listsView"_qs)->property("count").toInt(), 0);

        renameTable(db, u"posts_away"_qs, u"posts"_qs);
        scene.click(u"listsLoadErrorRetry"_qs);
        // The view exists during the error too, so success shows in its row count rising above 0.
        QTRY_VERIFY(scene.item(u"listsView"_qs)->property("count").toInt() > 0);
        QVERIFY(!scene.shown(u"listsLoadError"_qs));
    }

    void seriesScreen()
    {
        TestHome home;
        const QString db = await(FileUtil::getCurrentDBPath());
        // Built by hand, not fetched; its name, trio, returns in the expected warning.
        Post series;
        series.postType = u"series"_qs;
        series.postName = u"trio"_qs;
        series.postTitle = u"Trio"_qs;
        renameTable(db, u"postmeta"_qs, u"postmeta_away"_qs);
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(u"^Error: no such table: postmeta.*, while loading the episodes of trio$"_qs));
        Scene scene(u"PageSingleSeries"_qs, {{u"post"_qs, QVariant::fromValue(series)}});
        QVERIFY(scene.ready());
        QTRY_VERIFY(scene.shown(u"loadErrorText"_qs));
        QVERIFY(!scene.shown(u"scaffoldProgress"_qs));
        QVERIFY(!scene.shown(u"seriesFlick"_qs));

        renameTable(db, u"postmeta_away"_qs, u"postmeta"_qs);
        scene.click(u"loadErrorRetry"_qs);
        QTRY_VERIFY(scene.shown(u"seriesFlick"_qs));
        QVERIFY(!scene.shown(u"loadError"_qs));
    }
};

QTEST_MAIN(TestLoadErrors)
#include "tst_load_errors.moc"
