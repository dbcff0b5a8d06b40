// Every screen of the running reader, offscreen, through the accessibility tree that a screen
// reader sees: each button, check box, list item and text field on show has a name.
#include "app_start.h"
#include "catalogue/methods.h"
#include "components/authors_model.h"
#include "find_item.h"
#include "provider/theme_provider.h"
#include "shell/router.h"
#include "storage/reading_log.h"
#include "test_support.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
// The roles a screen reader lets the user act on, by name; each such item needs a name of its
// own to be told apart.
QString actionableRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
        return u"button"_qs;
    case QAccessible::CheckBox:
        return u"check box"_qs;
    case QAccessible::RadioButton:
        return u"radio button"_qs;
    case QAccessible::ComboBox:
        return u"combo box"_qs;
    case QAccessible::ListItem:
        return u"list item"_qs;
    case QAccessible::EditableText:
        return u"text field"_qs;
    case QAccessible::PageTab:
        return u"screen"_qs;
    case QAccessible::Link:
        return u"link"_qs;
    case QAccessible::MenuItem:
        return u"menu item"_qs;
    default:
        return {};
    }
}

// Where an interface sits: the object names (or class names) of it and its ancestors.
QString pathOf(QAccessibleInterface *iface)
{
    QStringList parts;
    for (QAccessibleInterface *at = iface; at && parts.size() < 6; at = at->parent()) {
        const QObject *object = at->object();
        if (!object)
            break;
        const QString name = object->objectName();
        parts.prepend(name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name);
    }
    // An unnamed item is told by the nearest named item around it.
    if (const auto *item = qobject_cast<const QQuickItem *>(iface->object()); item && item->objectName().isEmpty()) {
        for (const QQuickItem *at = item->parentItem(); at; at = at->parentItem()) {
            if (!at->objectName().isEmpty())
                return parts.join(u" > "_qs) + u" (in %1)"_qs.arg(at->objectName());
        }
    }
    return parts.join(u" > "_qs);
}

// The unnamed actionable interfaces under `iface`, each as its role and place.
void collectUnnamed(QAccessibleInterface *iface, QStringList &unnamed, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 60 || iface->state().invisible)
        return;
    const QString role = actionableRole(iface->role());
    if (!role.isEmpty() && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << u"%1 at %2"_qs.arg(role, pathOf(iface));
    for (int i = 0; i < iface->childCount(); ++i)
        collectUnnamed(iface->child(i), unnamed, depth + 1);
}

// How many actionable interfaces there are under `iface`: a walk that finds none would prove
// nothing.
int countActionable(QAccessibleInterface *iface, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 60 || iface->state().invisible)
        return 0;
    int count = actionableRole(iface->role()).isEmpty() ? 0 : 1;
    for (int i = 0; i < iface->childCount(); ++i)
        count += countActionable(iface->child(i), depth + 1);
    return count;
}
} // namespace

class TestAccessibility : public QObject {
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
        QVERIFY(shown(u"myHomePage"_qs, [](QObject *p) { return !state(p)->property("loading").toBool(); }));
    }

    void homeScreenAndDrawer()
    {
        auto *home = m_window->findChild<QQuickItem *>(u"myHomePage"_qs);
        QTRY_VERIFY(findItem(home, u"cardInk"_qs));
        checkNamed(home);

        QObject *drawer = m_window->findChild<QObject *>(u"appDrawer"_qs);
        QTRY_VERIFY((drawer = m_window->findChild<QObject *>(u"appDrawer"_qs)));
        QMetaObject::invokeMethod(drawer, "open");
        QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
        // The drawer lives in the window's overlay, outside the screen.
        checkNamed(m_window);
        QMetaObject::invokeMethod(drawer, "close");
        QTRY_COMPARE(drawer->property("position").toDouble(), 0.0);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"pageSingle", "pageSearch", "pageLists", "pageAuthorList", "pageSingleAuthor",
                 "pageSingleSeries", "pageSettings", "pageBookmarks", "pageCreateFolder", "pageHistory"})
            QTest::addRow("%s", screen) << QString::fromLatin1(screen);
    }
    void screens()
    {
        QFETCH(QString, screen);
        const auto loaded = [](QObject *p) { return !state(p)->property("loading").toBool(); };
        QObject *page = nullptr;
        if (screen == u"pageSingle"_qs) {
            XRoute::instance()->singleById(6);
            page = shown(screen, [](QObject *) { return true; });
        } else if (screen == u"pageSearch"_qs) {
            XRoute::instance()->search();
            page = shown(screen, [](QObject *) { return true; });
            QVERIFY(page);
            QMetaObject::invokeMethod(state(page), "submitted", Q_ARG(QString, u"barakah"_qs));
            QTRY_VERIFY_WITH_TIMEOUT(
                !state(page)->property("loading").toBool() && findItem(qobject_cast<QQuickItem *>(page), u"cardInk"_qs),
                10000);
        } else if (screen == u"pageLists"_qs) {
            XRoute::instance()->open(XRoute::LISTS);
            page = shown(screen, loaded);
        } else if (screen == u"pageAuthorList"_qs) {
            XRoute::instance()->open(XRoute::AUTHOR);
            page = shown(screen, loaded);
        } else if (screen == u"pageSingleAuthor"_qs) {
            XRoute::instance()->open(XRoute::AUTHOR);
            QObject *authors = shown(u"pageAuthorList"_qs, loaded);
            QVERIFY(authors);
            auto *model = state(authors)->property("model").value<AuthorsModel *>();
            QVERIFY(model && model->count() > 0);
            XRoute::instance()->author(model->authors().constFirst());
            page = shown(
                screen, [](QObject *p) { return state(p)->property("archive").value<Archive>().author.has_value(); });
        } else if (screen == u"pageSingleSeries"_qs) {
            const std::optional<Post> series = await(Methods::getSingle(u"series"_qs, u"shohoj"_qs));
            QVERIFY(series);
            XRoute::instance()->singleSeries(QVariant::fromValue(*series));
            page = shown(screen, [](QObject *p) { return state(p)->property("hasArchive").toBool(); });
        } else if (screen == u"pageSettings"_qs) {
            XRoute::instance()->settings();
            page = shown(screen, [](QObject *p) { return state(p)->property("hasTheme").toBool(); });
        } else if (screen == u"pageBookmarks"_qs) {
            XRoute::instance()->bookmarks();
            page = shown(screen, [](QObject *p) { return p->findChild<QObject *>(u"bookmarksFlick"_qs) != nullptr; });
        } else if (screen == u"pageHistory"_qs) {
            // One item started, one read to the end.
            ReadingLog *log = ReadingLog::instance();
            log->opened(6);
            log->opened(9);
            log->noteFinished(9);
            XRoute::instance()->history();
            page = shown(screen, [](QObject *p) {
                return !state(p)->property("loading").toBool()
                    && findItem(qobject_cast<QQuickItem *>(p), u"historyRow"_qs);
            });
        } else {
            XRoute::instance()->open(XRoute::CREATE_FOLDER);
            page = shown(screen, [](QObject *) { return true; });
        }
        QVERIFY2(page, qPrintable(screen));
        checkNamed(page);
        backToHome();
    }

    // A screen reader's walk through an item: the title, then every block made so far, each
    // with its text (no markup in a name) and role, in reading order.
    void readerText()
    {
        XRoute::instance()->singleById(6);
        QObject *page = shown(u"pageSingle"_qs, [](QObject *p) {
            auto *body = p->findChild<QObject *>(u"singleFlick"_qs);
            return body && body->property("count").toInt() > 0
                && body->property("bodyText").value<QObject *>()->property("ready").toBool();
        });
        QVERIFY(page);
        QAccessible::setActive(true);
        auto *body = page->findChild<QQuickItem *>(u"singleFlick"_qs);
        QVERIFY(body);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(page);
        QVERIFY(iface);
        QStringList order;
        QStringList faults;
        int blocks = 0;
        walkText(iface, order, faults, blocks);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_qs)));
        QVERIFY2(blocks > 0, "no block of the body in the tree");
        const QString title = page->findChild<QObject *>(u"singleTitle"_qs)->property("text").toString();
        // The lines above the body (serial, title, writer, date) come before its first block,
        // the footer's after its last.
        const qsizetype titleAt = order.indexOf(title);
        QVERIFY2(titleAt >= 0 && titleAt < firstBlock(order, page), qPrintable(order.mid(0, 6).join(u" | "_qs)));
        backToHome();
    }

private:
    // Where the body's first block is in the reading order.
    static qsizetype firstBlock(const QStringList &order, QObject *page)
    {
        auto *state = page->findChild<QObject *>(u"singleFlick"_qs)->property("bodyText").value<QObject *>();
        QString first;
        QMetaObject::invokeMethod(state, "blockText", Q_RETURN_ARG(QString, first), Q_ARG(int, 0));
        return order.indexOf(first);
    }
    // The texts of the tree in reading order; a block of the body (paragraph, heading, image)
    // without a name, or a name with markup, is a fault.
    static void walkText(
        QAccessibleInterface *iface, QStringList &order, QStringList &faults, int &blocks, int depth = 0)
    {
        if (!iface || depth > 64 || iface->state().invisible)
            return;
        const QAccessible::Role role = iface->role();
        const QString name = iface->text(QAccessible::Name);
        const bool block
            = role == QAccessible::Paragraph || role == QAccessible::Heading || role == QAccessible::Graphic;
        if (block) {
            ++blocks;
            if (name.trimmed().isEmpty())
                faults << u"a block without text at %1"_qs.arg(pathOf(iface));
        }
        if (name.contains(u'<') || name.contains(u'>'))
            faults << u"markup in the name %1"_qs.arg(name.left(80));
        if ((block || role == QAccessible::StaticText) && !name.trimmed().isEmpty())
            order << name;
        for (int i = 0; i < iface->childCount(); ++i)
            walkText(iface->child(i), order, faults, blocks, depth + 1);
    }

    static QObject *state(QObject *page) { return page->property("pageState").value<QObject *>(); }

    // The screen with this object name once it is on show and `ready` says its data is there.
    QObject *shown(const QString &objectName, const std::function<bool(QObject *)> &ready)
    {
        QObject *page = nullptr;
        const bool ok = QTest::qWaitFor(
            [&] {
                page = m_window->findChild<QObject *>(objectName);
                const QObject *stack = m_window->findChild<QObject *>(u"routeStack"_qs);
                return page && page->property("visible").toBool() && !stack->property("busy").toBool() && ready(page);
            },
            20000);
        // One more round of events, for what the data makes (delegates, loaders).
        QTest::qWait(50);
        return ok ? page : nullptr;
    }

    void checkNamed(QObject *root)
    {
        QVERIFY(root);
        // As when a screen reader starts: every control joins the tree (the offscreen platform
        // has no bridge to turn this on by itself).
        QAccessible::setActive(true);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(root);
        QVERIFY2(iface, qPrintable(root->objectName()));
        QVERIFY2(countActionable(iface) > 0, qPrintable(root->objectName()));
        QStringList unnamed;
        collectUnnamed(iface, unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(u"without a name:\n  "_qs + unnamed.join(u"\n  "_qs)));
    }

    void backToHome()
    {
        QObject *app = m_window->findChild<QObject *>(u"ruvoApp"_qs);
        QObject *stack = m_window->findChild<QObject *>(u"routeStack"_qs);
        QVERIFY(app && stack);
        while (stack->property("depth").toInt() > 1) {
            const int depth = stack->property("depth").toInt();
            QMetaObject::invokeMethod(app, "back");
            QTRY_VERIFY(stack->property("depth").toInt() < depth);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 20000);
    }

    std::unique_ptr<TestHome> m_home;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
