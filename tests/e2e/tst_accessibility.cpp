// Every screen of the running reader, offscreen, through the accessibility tree that a screen
// reader sees: each button, check box, list item and text field on show has a name.
#include "app_start.h"
#include "catalogue/bengali_digits.h"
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
#include <QRegularExpression>
#include <QSet>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <functional>
#include <memory>

// A statically linked QML module needs this reference, or the linker may drop it and the engine
// would not find its types.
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
    // An empty text marks a role that needs no name; both tree walks below test for it.
    default:
        return {};
    }
}

// Where an interface sits: the object names (or class names) of it and its ancestors.
QString pathOf(QAccessibleInterface *iface)
{
    QStringList parts;
    // Goes from the item outward but prepends, so the path reads from the outside in. It holds at
    // most six names and ends early at an interface without an object.
    for (QAccessibleInterface *at = iface; at && parts.size() < 6; at = at->parent()) {
        const QObject *object = at->object();
        if (!object)
            break;
        const QString name = object->objectName();
        parts.prepend(name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name);
    }
    // An unnamed item is told by the nearest named item around it.
    if (const auto *item = qobject_cast<const QQuickItem *>(iface->object()); item && item->objectName().isEmpty()) {
        // Follows the visual parents, not the accessible ones, and without the limit of six, so it
        // can name an item farther out than the path reaches.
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
    // A hidden interface is skipped with its whole subtree, so parts not on show cannot fail the
    // check. The depth limit ends a walk through a tree that goes too deep.
    if (!iface || !iface->isValid() || depth > 60 || iface->state().invisible)
        return;
    const QString role = actionableRole(iface->role());
    // A name made of blanks alone counts as missing.
    if (!role.isEmpty() && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << u"%1 at %2"_qs.arg(role, pathOf(iface));
    // Children are visited even when their parent is actionable or named: a named list item can
    // still hold an unnamed button.
    for (int i = 0; i < iface->childCount(); ++i)
        collectUnnamed(iface->child(i), unnamed, depth + 1);
}

// The names under `iface` that hold markup (a tag such as <b> or <font color=…>), each with its
// place: a screen reader would read the tags aloud.
void collectMarkup(QAccessibleInterface *iface, QStringList &marked, int depth = 0)
{
    static const QRegularExpression tag(u"<\\s*/?\\s*[A-Za-z][^<>]*>"_qs);
    if (!iface || !iface->isValid() || depth > 60 || iface->state().invisible)
        return;
    const QString name = iface->text(QAccessible::Name);
    if (tag.match(name).hasMatch())
        marked << u"%1 at %2"_qs.arg(name, pathOf(iface));
    for (int i = 0; i < iface->childCount(); ++i)
        collectMarkup(iface->child(i), marked, depth + 1);
}

// Every object a screen reader reaches from `iface`, shown or not.
void collectReachable(QAccessibleInterface *iface, QSet<QObject *> &reached, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 60)
        return;
    reached.insert(iface->object());
    for (int i = 0; i < iface->childCount(); ++i)
        collectReachable(iface->child(i), reached, depth + 1);
}

// The shown interface under `iface` with this role and name.
QAccessibleInterface *findNamed(QAccessibleInterface *iface, QAccessible::Role role, const QString &name, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 60 || iface->state().invisible)
        return nullptr;
    if (iface->role() == role && iface->text(QAccessible::Name) == name)
        return iface;
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface *found = findNamed(iface->child(i), role, name, depth + 1))
            return found;
    }
    return nullptr;
}

// The item of the popup shown over the screens (a dialog, sheet, drawer or menu), if any.
QQuickItem *shownPopupItem(QQuickWindow *window)
{
    for (QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (QQuickItem *item : layer->childItems()) {
            if (item->isVisible() && item->inherits("QQuickPopupItem") && item->parent()
                && !item->parent()->inherits("QQuickToolTip"))
                return item;
        }
    }
    return nullptr;
}

// How many actionable interfaces there are under `iface`: a walk that finds none would prove
// nothing.
int countActionable(QAccessibleInterface *iface, int depth = 0)
{
    // The same conditions as in collectUnnamed, so that both walks cover the same interfaces.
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
        // Made before the app starts, so that the app finds the test's home in place when it first
        // reads its files.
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
        // The cards come after the page itself; checking sooner could pass without having looked
        // at one.
        QTRY_VERIFY(findItem(home, u"cardInk"_qs));
        checkNamed(home);

        QObject *drawer = m_window->findChild<QObject *>(u"appDrawer"_qs);
        // The lookup is part of the condition, so it is repeated until the drawer exists.
        QTRY_VERIFY((drawer = m_window->findChild<QObject *>(u"appDrawer"_qs)));
        QMetaObject::invokeMethod(drawer, "open");
        // Position runs from 0 closed to 1 fully open, so the check waits for the slide to end.
        QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
        // The drawer lives in the window's overlay, outside the screen.
        checkNamed(m_window);
        QMetaObject::invokeMethod(drawer, "close");
        QTRY_COMPARE(drawer->property("position").toDouble(), 0.0);
    }

    void screens_data()
    {
        // Each value is both the page's object name, which shown() looks for, and the key that
        // picks the branch in screens().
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
            // Waits for a card as well as for loading to end, since loading may still be false
            // just after the query is sent.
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
            // The author route needs an author object, so the list is opened and loaded first and
            // its first entry is used. This leaves two pages above home, which backToHome takes
            // off one by one.
            XRoute::instance()->open(XRoute::AUTHOR);
            QObject *authors = shown(u"pageAuthorList"_qs, loaded);
            QVERIFY(authors);
            auto *model = state(authors)->property("model").value<AuthorsModel *>();
            QVERIFY(model && model->count() > 0);
            XRoute::instance()->author(model->authors().constFirst());
            page = shown(
                screen, [](QObject *p) { return state(p)->property("archive").value<Archive>().author.has_value(); });
        } else if (screen == u"pageSingleSeries"_qs) {
            // The route takes a whole Post, so it is fetched here first; the check below guards
            // the dereference.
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
            // Logged before the screen opens, so that it has both kinds of row to show.
            log->opened(6);
            log->opened(9);
            log->noteFinished(9);
            XRoute::instance()->history();
            page = shown(screen, [](QObject *p) {
                return !state(p)->property("loading").toBool()
                    && findItem(qobject_cast<QQuickItem *>(p), u"historyRow"_qs);
            });
        } else {
            // Reached by pageCreateFolder. A new row without a branch of its own would land here
            // too, then time out waiting for its name.
            XRoute::instance()->open(XRoute::CREATE_FOLDER);
            page = shown(screen, [](QObject *) { return true; });
        }
        QVERIFY2(page, qPrintable(screen));
        checkNamed(page);
        // Runs even when checkNamed has failed, because a failed QVERIFY there returns from
        // checkNamed alone. The next row then still starts from home.
        backToHome();
    }

    // A screen reader's walk through a long item (49 KB, far taller than the window): the
    // title, then every block to the last, each with its text (no markup in a name) and role,
    // in reading order.
    void readerText()
    {
        XRoute::instance()->singleById(337);
        QObject *page = shown(u"pageSingle"_qs, [](QObject *p) {
            auto *body = p->findChild<QObject *>(u"singleFlick"_qs);
            return body && body->property("count").toInt() > 0
                && body->property("bodyText").value<QObject *>()->property("ready").toBool();
        });
        QVERIFY(page);
        // A screen reader that starts listening with the item open.
        QAccessible::setActive(true);
        auto *body = page->findChild<QQuickItem *>(u"singleFlick"_qs);
        QVERIFY(body);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(page);
        QVERIFY(iface);
        // Reading on from block to block reaches the last one with text: every row is made
        // while a screen reader listens, not only those near the view.
        const QString last = lastBlockText(body);
        QVERIFY(!last.isEmpty());
        QStringList order;
        QStringList faults;
        int blocks = 0;
        const bool reachesTheEnd = QTest::qWaitFor(
            [&] {
                order.clear();
                faults.clear();
                blocks = 0;
                walkText(iface, order, faults, blocks);
                return order.contains(last);
            },
            10000);
        QVERIFY2(reachesTheEnd, qPrintable(u"%1 blocks in the tree, the last not among them"_qs.arg(blocks)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_qs)));
        QVERIFY2(blocks > 0, "no block of the body in the tree");
        const QString title = page->findChild<QObject *>(u"singleTitle"_qs)->property("text").toString();
        // The lines above the body (serial, title, writer, date) come before its first block,
        // the footer's after its last.
        const qsizetype titleAt = order.indexOf(title);
        QVERIFY2(titleAt >= 0 && titleAt < firstBlock(order, page), qPrintable(order.mid(0, 6).join(u" | "_qs)));
        backToHome();
    }

    // A failed check leaves no popup or screen behind for the next.
    void cleanup()
    {
        for (int i = 0; i < 5 && shownPopupItem(m_window); ++i) {
            QTest::keyClick(m_window, Qt::Key_Escape);
            QTest::qWait(300);
        }
        backToHome();
    }

    // A search result whose title and text hold the match is read by its letters: the marking
    // of the match (bold, the accent colour) is shown, never read.
    void searchResultsReadWithoutMarkup()
    {
        XRoute::instance()->search();
        QObject *page = shown(u"pageSearch"_qs, [](QObject *) { return true; });
        QVERIFY(page);
        QMetaObject::invokeMethod(state(page), "submitted", Q_ARG(QString, u"barakah"_qs));
        auto *pageItem = qobject_cast<QQuickItem *>(page);
        QTRY_VERIFY_WITH_TIMEOUT(
            !state(page)->property("loading").toBool() && findItem(pageItem, u"cardInk"_qs), 10000);
        // The walk proves something only where a card shows a marked match.
        QQuickItem *excerpt = findItem(pageItem, u"uiExcerpt"_qs);
        QVERIFY(excerpt);
        QVERIFY2(excerpt->property("text").toString().contains(u"<font"_qs), "no marked match on show");
        checkNamed(m_window);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(excerpt);
        QVERIFY(iface);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        backToHome();
    }

    // Each dialog, sheet, drawer and menu, opened from the keyboard as a user opens it: named,
    // a dialog (a menu: a popup menu), the only thing a screen reader finds while it is open,
    // and once Escape closes it the focus is back on what opened it, ring shown.
    void dialogs_data()
    {
        QTest::addColumn<QString>("screen");
        // The control that opens it, by its accessible name, and the key pressed on it.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const int dialog = QAccessible::Dialog;
        QTest::addRow("drawer") << u"home"_qs << u"মেনু খুলুন"_qs << int(Qt::Key_Return) << u"মেনু"_qs << dialog;
        QTest::addRow("id jump") << u"home"_qs << u"আইডি দিয়ে কনটেন্টে যান"_qs << int(Qt::Key_Return)
                                 << u"আইডি দিয়ে কনটেন্টে যান"_qs << dialog;
        QTest::addRow("page jump") << u"home"_qs << u"পৃষ্ঠায় যান"_qs << int(Qt::Key_Return) << u"পৃষ্ঠায় যান"_qs << dialog;
        QTest::addRow("sheet of keys") << u"home"_qs << u"সার্চ"_qs << int(Qt::Key_F1) << u"কীবোর্ড শর্টকাট"_qs << dialog;
        QTest::addRow("theme options") << u"settings"_qs << u"থিম"_qs << int(Qt::Key_Return) << u"থিম"_qs << dialog;
        QTest::addRow("clear history question") << u"settings"_qs << u"পড়ার ইতিহাস মুছে ফেলুন"_qs << int(Qt::Key_Return)
                                                << u"পড়ার ইতিহাস মুছে ফেলবেন?"_qs << dialog;
        QTest::addRow("import sheet") << u"bookmarks"_qs << u"Import Bookmarks"_qs << int(Qt::Key_Return)
                                      << u"Import Bookmarks"_qs << dialog;
        QTest::addRow("card menu") << u"home"_qs << u"#cardInk_button"_qs << int(Qt::Key_Menu) << u"অপশন"_qs
                                   << int(QAccessible::PopupMenu);
    }
    void dialogs()
    {
        QFETCH(QString, screen);
        QFETCH(QString, opener);
        QFETCH(int, key);
        QFETCH(QString, name);
        QFETCH(int, role);
        QObject *page = nullptr;
        if (screen == u"settings"_qs) {
            XRoute::instance()->settings();
            page = shown(u"pageSettings"_qs, [](QObject *p) { return state(p)->property("hasTheme").toBool(); });
        } else if (screen == u"bookmarks"_qs) {
            XRoute::instance()->bookmarks();
            page = shown(u"pageBookmarks"_qs,
                [](QObject *p) { return p->findChild<QObject *>(u"bookmarksFlick"_qs) != nullptr; });
        } else {
            page = shown(u"myHomePage"_qs, [](QObject *p) { return !state(p)->property("loading").toBool(); });
        }
        QVERIFY(page);
        QAccessible::setActive(true);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window);
        QQuickItem *button = nullptr;
        if (opener.startsWith(u'#')) {
            button = findItem(qobject_cast<QQuickItem *>(page), opener.mid(1));
        } else {
            QAccessibleInterface *found = findNamed(window, QAccessible::Button, opener);
            button = found ? qobject_cast<QQuickItem *>(found->object()) : nullptr;
        }
        QVERIFY2(button, qPrintable(opener));
        // Back may have left the focus on it already, given without the keyboard's reason.
        button->setFocus(false);
        button->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasActiveFocus());

        QTest::keyClick(m_window, Qt::Key(key));
        QQuickItem *popupItem = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((popupItem = shownPopupItem(m_window)), 5000);
        QObject *popup = popupItem->parent();
        QTRY_VERIFY(popup->property("opened").toBool());
        QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(popupItem);
        QVERIFY(dialog);
        QCOMPARE(int(dialog->role()), role);
        QCOMPARE(dialog->text(QAccessible::Name), name);
        if (role == QAccessible::Dialog)
            QVERIFY(popup->property("modal").toBool());
        // The covered screen has left the tree; the popup is in it, and all it holds is named.
        QSet<QObject *> reached;
        collectReachable(window, reached);
        QVERIFY(reached.contains(popupItem));
        QVERIFY2(!reached.contains(page), "the covered screen is still in the tree");
        QVERIFY2(!reached.contains(button), "the covered opener is still in the tree");
        QStringList unnamed;
        collectUnnamed(dialog, unnamed);
        collectMarkup(dialog, unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(u"without a plain name:\n  "_qs + unnamed.join(u"\n  "_qs)));

        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!shownPopupItem(m_window), 5000);
        reached.clear();
        collectReachable(window, reached);
        QVERIFY2(reached.contains(page), "the screen is not back in the tree");
        // The focus is back where the user left it, and seen there.
        // Qt gives the focus back at once; the ring follows an event later.
        QTRY_VERIFY2(button->hasActiveFocus(), qPrintable(describeFocus()));
        QTRY_VERIFY(button->property("visualFocus").toBool());
        QQuickItem *ring = findItem(button, u"focusRing"_qs);
        QVERIFY(ring && ring->property("shown").toBool());
        backToHome();
    }

    // What a screen reader tells of a chosen value: the current page chip and the chosen
    // option are selected (no other), the drawer's current archive is selected, a switch is a
    // check box with its state.
    void chosenStates()
    {
        QObject *home = shown(u"myHomePage"_qs, [](QObject *p) { return !state(p)->property("loading").toBool(); });
        QVERIFY(home);
        QAccessible::setActive(true);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window);
        const auto selectedNames = [](QAccessibleInterface *root) {
            QStringList names;
            std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *at, int depth) {
                if (!at || !at->isValid() || depth > 60 || at->state().invisible)
                    return;
                if (at->state().selected)
                    names << at->text(QAccessible::Name);
                for (int i = 0; i < at->childCount(); ++i)
                    walk(at->child(i), depth + 1);
            };
            walk(root, 0);
            return names;
        };
        QAccessibleInterface *chip = findNamed(window, QAccessible::Button, u"পৃষ্ঠা ১"_qs);
        QVERIFY(chip);
        QVERIFY(chip->state().selectable);
        const int page = state(home)->property("archive").value<Archive>().currentPage;
        QCOMPARE(selectedNames(window), QStringList{page == 0 ? u"এলোমেলো পৃষ্ঠা"_qs : u"পৃষ্ঠা %1"_qs.arg(t_num(page))});

        QObject *drawer = m_window->findChild<QObject *>(u"appDrawer"_qs);
        QVERIFY(drawer);
        QMetaObject::invokeMethod(drawer, "open");
        QTRY_COMPARE(drawer->property("position").toDouble(), 1.0);
        const QStringList inDrawer = selectedNames(window);
        QCOMPARE(inDrawer.size(), 1);
        QVERIFY(!inDrawer.constFirst().isEmpty());
        QMetaObject::invokeMethod(drawer, "close");
        QTRY_COMPARE(drawer->property("position").toDouble(), 0.0);

        XRoute::instance()->settings();
        QObject *settings
            = shown(u"pageSettings"_qs, [](QObject *p) { return state(p)->property("hasTheme").toBool(); });
        QVERIFY(settings);
        // Each switch, told by its tile.
        int switches = 0;
        QList<QQuickItem *> items{qobject_cast<QQuickItem *>(settings)};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            items << item->childItems();
            if (!item->objectName().endsWith(u"Switch"_qs) || !item->inherits("QQuickSwitch"))
                continue;
            ++switches;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
            QVERIFY(iface);
            QAccessibleInterface *tile = iface->parent();
            QVERIFY(tile && tile->state().checkable);
            QCOMPARE(bool(tile->state().checked), item->property("checked").toBool());
        }
        QVERIFY(switches > 0);
        // The theme's options: the chosen one selected, the others not.
        QObject *options = m_window->findChild<QObject *>(u"optionsDialog"_qs);
        QVERIFY(options);
        QVERIFY(QMetaObject::invokeMethod(settings, "showOptions", Q_ARG(QString, u"theme"_qs)));
        QTRY_VERIFY(options->property("opened").toBool());
        const QString current = options->property("current").toString();
        QVERIFY(!current.isEmpty());
        QCOMPARE(selectedNames(window), QStringList{current});
        QMetaObject::invokeMethod(options, "close");
        QTRY_VERIFY(!shownPopupItem(m_window));
        backToHome();
    }

private:
    static QObject *state(QObject *page) { return page->property("pageState").value<QObject *>(); }
    // Where the body's first block is in the reading order.
    // The text of the body's last block that has any (an image has none).
    static QString lastBlockText(QObject *body)
    {
        QObject *bodyText = body->property("bodyText").value<QObject *>();
        QString text;
        for (int block = body->property("count").toInt() - 1; block >= 0 && text.isEmpty(); --block)
            QMetaObject::invokeMethod(bodyText, "blockText", Q_RETURN_ARG(QString, text), Q_ARG(int, block));
        return text;
    }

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

    // Where the focus is, for a failure's message.
    QString describeFocus() const
    {
        const QQuickItem *item = m_window->activeFocusItem();
        return item
            ? u"focus on %1 (%2)"_qs.arg(item->objectName(), QString::fromLatin1(item->metaObject()->className()))
            : u"no focus"_qs;
    }

    // The screen with this object name once it is on show and `ready` says its data is there.
    QObject *shown(const QString &objectName, const std::function<bool(QObject *)> &ready)
    {
        QObject *page = nullptr;
        const bool ok = QTest::qWaitFor(
            [&] {
                // Looked up anew on each poll, since the page may not exist yet when the wait
                // begins.
                page = m_window->findChild<QObject *>(objectName);
                const QObject *stack = m_window->findChild<QObject *>(u"routeStack"_qs);
                // The order matters: `ready` reads properties of the page, so it runs only once
                // the page exists, is visible and the stack's transition is over.
                return page && page->property("visible").toBool() && !stack->property("busy").toBool() && ready(page);
            },
            20000);
        // One more round of events, for what the data makes (delegates, loaders).
        QTest::qWait(50);
        // After a timeout `page` may still point to a page that is hidden or not ready, so the
        // result goes by `ok`.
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
        QStringList marked;
        collectMarkup(iface, marked);
        QVERIFY2(marked.isEmpty(), qPrintable(u"named with markup:\n  "_qs + marked.join(u"\n  "_qs)));
    }

    void backToHome()
    {
        QObject *app = m_window->findChild<QObject *>(u"ruvoApp"_qs);
        QObject *stack = m_window->findChild<QObject *>(u"routeStack"_qs);
        QVERIFY(app && stack);
        // A depth of 1 means that only the home screen is left.
        while (stack->property("depth").toInt() > 1) {
            const int depth = stack->property("depth").toInt();
            QMetaObject::invokeMethod(app, "back");
            // Waits for the page to go before asking again, so that one page does not get two
            // calls. If the depth never falls, the failed check returns and ends the loop.
            QTRY_VERIFY(stack->property("depth").toInt() < depth);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 20000);
    }

    // Declared before the engine and so destroyed after it: the home outlasts the running app.
    std::unique_ptr<TestHome> m_home;
    QQmlApplicationEngine m_engine;
    // Belongs to the engine as its root object; it is not deleted here.
    QQuickWindow *m_window = nullptr;
};

// Unlike the guiless tests, this one shows a window and so needs a GUI application object.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
