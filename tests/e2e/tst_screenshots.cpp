// Renders the reader's screens in every palette at three window widths into PNG files under
// the build tree (screenshots/), for people to look at. It checks that each one rendered,
// not how it looks.
#include "app_start.h"
#include "catalogue/methods.h"
#include "components/authors_model.h"
#include "components/body_text_state.h"
#include "components/item_marks.h"
#include "components/mark_transfer.h"
#include "find_item.h"
#include "page/page_bookmarks_state.h"
#include "provider/bookmark_provider.h"
#include "provider/theme_provider.h"
#include "shell/router.h"
#include "storage/mark_store.h"
#include "storage/reading_log.h"
#include "test_support.h"

#include <QCursor>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Drives one running app through its screens: a test sets the theme and the window size, opens a
// screen through the router, waits until its data is there, takes the picture and goes back. The
// engine, the window and the profile are made once in initTestCase() and shared, as are the
// provider and store singletons. So a test has to end on the home screen and undo what would show
// in later pictures. Pictures reach the disk through save(), which rejects a null or
// single-coloured image.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {
// First the name changeTheme() takes, then the part used in row and file names: "DARK BLUE 2.0" at
// 500 wide ends up in home-dark-blue2-500.png.
const QList<std::pair<QString, QString>> palettes{
    {u"LIGHT"_qs, u"light"_qs},
    {u"DARK"_qs, u"dark"_qs},
    {u"DARK 2.0"_qs, u"dark2"_qs},
    {u"DARK BLUE"_qs, u"dark-blue"_qs},
    {u"DARK BLUE 2.0"_qs, u"dark-blue2"_qs},
};
// With the five palettes these give homeAndDrawer() 15 rows.
const QList<int> widths{500, 700, 1200};

// Finds the object by the exact class name in its meta object, so a subclass would not match.
// Returns null while no such object exists, which lets initTestCase() poll with it.
QObject *homeState(QObject *root)
{
    for (QObject *o : root->findChildren<QObject *>()) {
        if (qstrcmp(o->metaObject()->className(), "MyHomePageState") == 0)
            return o;
    }
    return nullptr;
}

// Rows of theme, file name part and width: light and dark blue, each 500 and 1200 wide.
void lightAndDarkBlueAtTwoWidths()
{
    // Qt Test needs the columns before the first row, and QFETCH looks them up by these same
    // names.
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    for (const auto &[theme, name] :
        {std::pair{u"LIGHT"_qs, u"light"_qs}, std::pair{u"DARK BLUE"_qs, u"dark-blue"_qs}}) {
        // Gives four rows: "light 500", "light 1200", "dark-blue 500" and "dark-blue 1200".
        for (int width : {500, 1200})
            QTest::addRow("%s %d", qPrintable(name), width) << theme << name << width;
    }
}

// More than one colour: the scene drew something besides its background.
bool hasContent(const QImage &image)
{
    // The top left pixel stands for the background and every seventh pixel in both directions is
    // compared with it, so a 500 by 900 picture takes at most 72 * 129 = 9288 reads. The image
    // must not be empty, which save() checks beforehand. Something smaller than the 7 pixel grid
    // can slip through.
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

// Qt Test runs the slots in the order they are declared, and a slot ending in _data supplies the
// rows for the slot it is named after. With one window behind them, a screen left open by one test
// would still be there in the next.
class TestScreenshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Made before the app is prepared, and held in a member so that the profile outlives every
        // test.
        m_home = std::make_unique<TestHome>();
        AppStart::prepare();
        QVERIFY(AppStart::load(m_engine));
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
        QVERIFY(m_window);
        QTRY_VERIFY_WITH_TIMEOUT(ThemeProvider::instance()->isLoaded(), 10000);
        // The boot sequence asks for full screen; the shots need their own sizes.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->windowStates() & Qt::WindowFullScreen, 10000);
        // The wait above has to come first: a showNormal() sent before the boot sequence asks for
        // full screen would be overridden by that request.
        m_window->showNormal();
        // The state object is looked up again on each poll, as it may not exist yet, and the null
        // check guards the read of its property.
        QTRY_VERIFY_WITH_TIMEOUT(homeState(m_window) && !homeState(m_window)->property("loading").toBool(), 20000);
        // The folder sits beside the test binary, so the pictures do not depend on the working
        // directory.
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
        // await() returns once the change is done, so the picture can't be taken under the
        // previous palette.
        await(ThemeProvider::instance()->changeTheme(theme, true));
        m_window->resize(width, 900);
        save(u"home-%1-%2.png"_qs.arg(name).arg(width));

        QObject *drawer = m_window->findChild<QObject *>(u"appDrawer"_qs);
        QVERIFY(drawer);
        QMetaObject::invokeMethod(drawer, "open");
        // A drawer's position runs from 0 to 1 while it slides. Waiting for exactly 1 keeps a half
        // open drawer out of the picture.
        QTRY_VERIFY(drawer->property("position").toDouble() == 1.0);
        save(u"drawer-%1-%2.png"_qs.arg(name).arg(width));
        QMetaObject::invokeMethod(drawer, "close");
        // The next row begins with a picture of the bare home screen, so the drawer has to be
        // fully shut here.
        QTRY_VERIFY(drawer->property("position").toDouble() == 0.0);
    }

    // An item whose body holds every kind of block: text, quote, image, separator and ar.
    void reader_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("font");
        // Five palettes with two fonts make ten rows, and each row saves two pictures: the reader
        // and the bookmark sheet.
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
        // Returns null if the page does not show up in time. The page stays open for the sheet
        // below until back() closes it.
        QObject *page = openItem(6);
        QVERIFY(page);
        save(u"reader-%1-%2.png"_qs.arg(name, font));

        QObject *sheet = page->findChild<QObject *>(u"bookmarkSheet"_qs);
        QVERIFY(sheet);
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        // An opened sheet may still be loading its content, so its mode is waited for as well.
        QTRY_VERIFY(sheet->property("mode").toString() != u"loading"_qs);
        save(u"bookmark-sheet-%1-%2.png"_qs.arg(name, font));
        QMetaObject::invokeMethod(sheet, "close");
        // Waits on visible, not opened: a popup stops being opened as soon as it starts to close,
        // but stays visible until its closing transition is over.
        QTRY_VERIFY(!sheet->property("visible").toBool());
        back();
    }

    // The settings screen and its theme dialog in a light and a dark palette.
    void settings_data()
    {
        // contextMenus_data() uses these rows too, so a change here also alters the menu pictures.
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
        // The condition assigns page on each poll, and && keeps the property from being read while
        // there is no page. Once the wait succeeds, page points to the screen for the rest of the
        // test.
        QTRY_VERIFY_WITH_TIMEOUT((page = m_window->findChild<QObject *>(u"pageSettings"_qs))
                && page->property("pageState").value<QObject *>()->property("hasTheme").toBool(),
            10000);
        save(u"settings-%1.png"_qs.arg(name));
        // Page and test share a thread, so the call has finished by the time optionsDialog is read
        // on the next line.
        QMetaObject::invokeMethod(page, "showOptions", Q_ARG(QString, u"theme"_qs));
        QObject *dialog = page->property("optionsDialog").value<QObject *>();
        QTRY_VERIFY(dialog->property("opened").toBool());
        save(u"settings-theme-%1.png"_qs.arg(name));
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"ruvoApp"_qs), "back");
        // The page stays findable until it has been destroyed, so its absence shows that the way
        // back is complete.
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
        // The reader stays open while the size changes, so the three pictures show the same item
        // in the same window and come out equally large. settled() gives each new layout time to
        // finish.
        for (const double size : {14.0, 18.0, 24.0}) {
            await(ThemeProvider::instance()->changeFontSize(size, true));
            shots.append(settled());
        }
        // The size lives in the shared provider, so without this the later reader pictures would
        // be taken at 24.
        await(ThemeProvider::instance()->changeFontSize(18, true));
        back();

        // Sized from the first shot: with three shots of 420 by 760 the strip is 1260 by 760, and
        // they are drawn at x = 0, 420 and 840.
        QImage row(shots.size() * shots.constFirst().width(), shots.constFirst().height(), QImage::Format_RGB32);
        QPainter painter(&row);
        for (qsizetype i = 0; i < shots.size(); ++i)
            painter.drawImage(int(i) * shots.constFirst().width(), 0, shots.at(i));
        // Painting ends before the image is handed on for saving, so no painter is still active on
        // it.
        painter.end();
        save(u"reader-text-sizes.png"_qs, row);
    }

    // The browsing screens: search, lists, writers, a writer's archive and a series, in a light
    // and a dark palette at two widths.
    void browsing_data() { lightAndDarkBlueAtTwoWidths(); }
    void browsing()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QFETCH(int, width);
        await(ThemeProvider::instance()->changeTheme(theme, true));
        m_window->resize(width, 900);
        // For the dark blue row at 1200 this is "-dark-blue-1200.png", and each screen puts its
        // own name in front.
        const QString suffix = u"-%1-%2.png"_qs.arg(name).arg(width);
        // The screen with this name once it is on top and `ready` says its data is there.
        const auto shown = [this](const QString &objectName, const std::function<bool(QObject *)> &ready) {
            QObject *page = nullptr;
            // qWaitFor() keeps the event loop running between polls, which lets the screen's own
            // loading go on. The page is searched for on each poll because it may not have been
            // created yet. After 20 seconds the result is null, so the caller's QVERIFY fails.
            const bool ok = QTest::qWaitFor(
                [&] {
                    page = m_window->findChild<QObject *>(objectName);
                    return page && page->property("visible").toBool() && ready(page);
                },
                20000);
            return ok ? page : nullptr;
        };
        const auto state = [](QObject *page) { return page->property("pageState").value<QObject *>(); };
        // QTRY_VERIFY returns from the lambda alone, so a page that won't go away marks the test
        // as failed without stopping it.
        const auto leave = [this](const QString &objectName) {
            QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"ruvoApp"_qs), "back");
            QTRY_VERIFY(!m_window->findChild<QObject *>(objectName));
        };

        XRoute::instance()->search();
        QObject *search = shown(u"pageSearch"_qs, [](QObject *) { return true; });
        QVERIFY(search);
        QTRY_VERIFY(search->findChild<QObject *>(u"searchInput"_qs));
        // The text is set so that the word can be seen in the field. The search itself is started
        // by calling submitted() on the state in the next step.
        search->findChild<QObject *>(u"searchInput"_qs)->setProperty("text", u"barakah"_qs);
        QMetaObject::invokeMethod(state(search), "submitted", Q_ARG(QString, u"barakah"_qs));
        // Not loading alone proves little, since it may also hold before the search has begun. The
        // title has to be filled as well.
        QTRY_VERIFY_WITH_TIMEOUT(!state(search)->property("loading").toBool()
                && !state(search)->property("resultTitle").toString().isEmpty(),
            10000);
        save(u"search"_qs + suffix);
        leave(u"pageSearch"_qs);

        XRoute::instance()->open(XRoute::LISTS);
        QVERIFY(shown(u"pageLists"_qs, [&](QObject *p) { return !state(p)->property("loading").toBool(); }));
        save(u"lists"_qs + suffix);
        leave(u"pageLists"_qs);

        XRoute::instance()->open(XRoute::AUTHOR);
        QObject *authors
            = shown(u"pageAuthorList"_qs, [&](QObject *p) { return !state(p)->property("loading").toBool(); });
        QVERIFY(authors);
        save(u"authors"_qs + suffix);
        // The writers come from the list's own model, which must have at least one, because
        // constFirst() may not be called on an empty list.
        auto *model = state(authors)->property("model").value<AuthorsModel *>();
        QVERIFY(model && model->count() > 0);
        XRoute::instance()->author(model->authors().constFirst());
        // The archive is there from the start but has no author until its data has arrived, so the
        // author is what is waited for.
        QVERIFY(shown(u"pageSingleAuthor"_qs,
            [&](QObject *p) { return state(p)->property("archive").value<Archive>().author.has_value(); }));
        save(u"author"_qs + suffix);
        // The writer's page was opened on top of the list, so the two are left in reverse order.
        leave(u"pageSingleAuthor"_qs);
        leave(u"pageAuthorList"_qs);

        // The optional is checked before it is dereferenced; without a series named shohoj in the
        // catalogue the test stops here.
        const std::optional<Post> series = await(Methods::getSingle(u"series"_qs, u"shohoj"_qs));
        QVERIFY(series);
        XRoute::instance()->singleSeries(QVariant::fromValue(*series));
        QVERIFY(shown(u"pageSingleSeries"_qs, [&](QObject *p) { return state(p)->property("hasArchive").toBool(); }));
        save(u"series"_qs + suffix);
        leave(u"pageSingleSeries"_qs);
    }

    // The bookmarks screen with the demo folders (one open), in Delete mode with a tick, the
    // export sheet, and the folder editor creating and editing, light and dark blue at two widths.
    void bookmarks_data() { lightAndDarkBlueAtTwoWidths(); }
    void bookmarks()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        QFETCH(int, width);
        BookmarkProvider *provider = BookmarkProvider::instance();
        QTRY_VERIFY_WITH_TIMEOUT(!provider->isLoading(), 10000);
        // The profile is shared, so the first row adds the demo folders and later rows find them
        // in place. load() then brings the provider in line with the database.
        if (provider->folders().isEmpty()) {
            await(Folder::insertDemoFolders());
            await(provider->load());
        }
        // The steps below take folders at indexes 0, 1 and 2, so a different count has to fail
        // here and not at an index out of range.
        QCOMPARE(provider->folders().size(), 3);
        await(ThemeProvider::instance()->changeTheme(theme, true));
        m_window->resize(width, 900);
        const QString suffix = u"-%1-%2.png"_qs.arg(name).arg(width);
        const auto shown = [this](const QString &objectName) {
            QObject *page = nullptr;
            const bool ok = QTest::qWaitFor(
                [&] {
                    page = m_window->findChild<QObject *>(objectName);
                    return page && page->property("visible").toBool();
                },
                10000);
            return ok ? page : nullptr;
        };
        const auto leave = [this](const QString &objectName) {
            QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"ruvoApp"_qs), "back");
            QTRY_VERIFY(!m_window->findChild<QObject *>(objectName));
        };

        XRoute::instance()->bookmarks();
        QObject *page = shown(u"pageBookmarks"_qs);
        QVERIFY(page);
        // The page can be visible before its list has been created, so the list is waited for
        // separately.
        QTRY_VERIFY(page->findChild<QObject *>(u"bookmarksFlick"_qs));
        save(u"bookmarks"_qs + suffix);

        auto *state = page->property("pageState").value<PageBookmarksState *>();
        QVERIFY(state);
        // One folder is ticked for the picture, then the mode is left without the tickAsync() call
        // that the export step makes. The folders are still needed afterwards, by the export, by
        // the editor and by the next row.
        state->enterSelectMode(PageBookmarksState::DELETE);
        state->tapFolder(provider->folders().at(1));
        save(u"bookmarks-delete-mode"_qs + suffix);
        state->exitSelectMode();

        state->enterSelectMode(PageBookmarksState::EXPORT);
        state->tapFolder(provider->folders().at(2));
        state->tapFolder(provider->folders().at(0));
        // Confirms the two ticked folders. The sheet may still be sliding in when this returns,
        // hence the wait for opened.
        await(state->tickAsync());
        QObject *sheet = page->property("exportSheet").value<QObject *>();
        QTRY_VERIFY(sheet->property("opened").toBool());
        save(u"bookmarks-export"_qs + suffix);
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Closing the sheet is followed by an explicit end of the selection, so the ticks do not
        // carry over into the next step.
        state->exitSelectMode();

        XRoute::instance()->open(XRoute::CREATE_FOLDER);
        QVERIFY(shown(u"pageCreateFolder"_qs));
        save(u"folder-create"_qs + suffix);
        // Has to finish before the editor is opened again: both openings use the object name
        // pageCreateFolder, so a page still on its way out could be taken for the new one.
        leave(u"pageCreateFolder"_qs);
        // The same route as before, now with a folder among its properties, which turns creating
        // into editing.
        XRoute::instance()->open(
            XRoute::CREATE_FOLDER, {{u"folder"_qs, QVariant::fromValue(provider->folders().at(2))}});
        QVERIFY(shown(u"pageCreateFolder"_qs));
        save(u"folder-edit"_qs + suffix);
        leave(u"pageCreateFolder"_qs);
        // The bookmarks screen lay beneath the editor, so it goes last and the next row starts
        // from the home screen.
        leave(u"pageBookmarks"_qs);
    }

    // The context menus of an archive card (at the pointer) and of a folder (opened by the
    // keyboard), and the sheet of keys, in a light and a dark palette.
    void contextMenus_data() { settings_data(); }
    void contextMenus()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        await(ThemeProvider::instance()->changeTheme(theme, true));
        m_window->resize(700, 900);
        // Opens the menu of the area and saves the window with it.
        const auto shoot = [this](QObject *area, const QString &file, bool byKeys) {
            QVERIFY(area);
            // The pointer way passes a fixed point, 160 across and 40 down, while the keyboard way
            // passes none and leaves the place to the area.
            if (byKeys)
                QMetaObject::invokeMethod(area, "openForKeys");
            else
                QMetaObject::invokeMethod(area, "openAt", Q_ARG(double, 160), Q_ARG(double, 40));
            QObject *menu = area->property("made").value<QObject *>();
            QVERIFY(menu);
            QTRY_VERIFY(menu->property("opened").toBool());
            save(file);
            QMetaObject::invokeMethod(menu, "close");
            QTRY_VERIFY(!menu->property("visible").toBool());
        };

        QObject *card = nullptr;
        // The home screen may still be filling its cards, so the search is repeated. The
        // assignment inside the condition keeps the card that was found.
        QTRY_VERIFY_WITH_TIMEOUT((card = findItem(m_window->contentItem(), u"cardArchive"_qs)), 10000);
        shoot(card->property("menuArea").value<QObject *>(), u"menu-card-%1.png"_qs.arg(name), false);

        BookmarkProvider *provider = BookmarkProvider::instance();
        QTRY_VERIFY_WITH_TIMEOUT(!provider->isLoading(), 10000);
        // When bookmarks() has run before, its folders are still there. This branch lets the test
        // run by itself, as a folder is needed to have a folder menu.
        if (provider->folders().isEmpty()) {
            await(Folder::insertDemoFolders());
            await(provider->load());
        }
        XRoute::instance()->bookmarks();
        QObject *page = nullptr;
        QQuickItem *area = nullptr;
        // Both the page and a folder's menu area have to exist. The page alone may come up before
        // its rows do.
        QTRY_VERIFY_WITH_TIMEOUT((page = m_window->findChild<QObject *>(u"pageBookmarks"_qs))
                && (area = findItem(m_window->contentItem(), u"folderMenuArea"_qs)),
            10000);
        shoot(area, u"menu-folder-%1.png"_qs.arg(name), true);
        QObject *app = m_window->findChild<QObject *>(u"ruvoApp"_qs);
        QMetaObject::invokeMethod(app, "back");
        // The sheet of keys is to be pictured over the home screen, so the bookmarks screen has to
        // be gone first.
        QTRY_VERIFY(!m_window->findChild<QObject *>(u"pageBookmarks"_qs));

        // The sheet of every key, over the home screen.
        QMetaObject::invokeMethod(app, "showShortcuts");
        QObject *sheet = app->property("shortcutSheet").value<QObject *>();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        save(u"shortcuts-%1.png"_qs.arg(name));
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    // Arabic among Bengali, light: an item whose body quotes Arabic (with markup, and inside a
    // block quote), the card of an item whose excerpt starts with Arabic, and a series read row
    // by row at two and three columns.
    void arabicTextAndSeries()
    {
        await(ThemeProvider::instance()->changeTheme(u"LIGHT"_qs, true));
        await(ThemeProvider::instance()->changeContentFont(u"NotoSans"_qs, true));
        m_window->resize(700, 1000);
        // The null check below also covers a page that was created but never became visible in
        // time.
        QObject *page = openItem(9);
        QVERIFY(page);
        save(u"reader-arabic-light.png"_qs);
        back();

        // The card on its own, on the screen's background, as an archive shows it 460 wide.
        const std::optional<Post> item = await(arabicLedPost());
        // Empty when none of the posts on the first five archive pages fits; the test then stops
        // before the card is made.
        QVERIFY(item);
        QQmlComponent cardComponent(&m_engine);
        // The card is 460 wide and starts at x = 20, which leaves 20 free on the right of the 500
        // wide backdrop. The height adds the 20 above the card. With z at 100 the backdrop covers
        // the home screen underneath.
        cardComponent.setData("import QtQuick\nimport Velmora\n"
                              "Rectangle {\n"
                              "    id: backdrop\n"
                              "    property post item\n"
                              "    width: 500; height: card.height + 20; z: 100\n"
                              "    color: ThemeProvider.col.background\n"
                              "    CardArchive { id: card; x: 20; y: 20; width: 460; post: backdrop.item }\n"
                              "}\n",
            QUrl());
        // The post is handed over at creation, so the card's binding to backdrop.item has it from
        // the start. The unique_ptr keeps ownership, as the visual parent set below does not take
        // it.
        std::unique_ptr<QObject> made(
            cardComponent.createWithInitialProperties({{u"item"_qs, QVariant::fromValue(*item)}}));
        auto *card = qobject_cast<QQuickItem *>(made.get());
        QVERIFY2(card, qPrintable(cardComponent.errorString()));
        card->setParentItem(m_window->contentItem());
        // The place of the backdrop in the window, rounded outwards to whole pixels, is used to
        // cut it out of the full window picture.
        const QRect shown = card->mapRectToScene(card->boundingRect()).toAlignedRect();
        save(u"card-arabic-excerpt-light.png"_qs, settled().copy(shown));
        // Must go before the series pages are opened, or the backdrop at z 100 would stay in the
        // window.
        made.reset();

        const std::optional<Post> series = await(Methods::getSingle(u"series"_qs, u"shohoj"_qs));
        QVERIFY(series);
        // The page is closed and opened anew for each width, after the resize, so it is laid out
        // at its final size from the beginning.
        for (int width : {700, 1200}) {
            m_window->resize(width, 900);
            XRoute::instance()->singleSeries(QVariant::fromValue(*series));
            QObject *seriesPage = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((seriesPage = m_window->findChild<QObject *>(u"pageSingleSeries"_qs))
                    && seriesPage->property("pageState").value<QObject *>()->property("hasArchive").toBool(),
                20000);
            save(u"series-rows-light-%1.png"_qs.arg(width));
            QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"ruvoApp"_qs), "back");
            QTRY_VERIFY(!m_window->findChild<QObject *>(u"pageSingleSeries"_qs));
        }
    }

    // Read marks on the home screen's cards and the lists screen's rows (read to the end,
    // started at two places), and the reading history, in a light and a dark palette.
    void readingMemory_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addRow("light") << u"LIGHT"_qs << u"light"_qs;
        QTest::addRow("dark") << u"DARK"_qs << u"dark"_qs;
    }
    void readingMemory()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        ReadingLog *log = ReadingLog::instance();
        // Items opened by earlier tests may have left records, which would mark cards that are
        // meant to look unread.
        log->clear();
        // The home screen's cards and the newest items, which the lists screen shows first.
        QList<Post> items = homeState(m_window)->property("archive").value<Archive>().posts;
        // The two lists are simply joined. A post found in both is logged once for each position
        // and may get two different kinds of record.
        items.append(await(Methods::getArchive(1, u"post"_qs)).posts);
        // Eight items give each of the four cases below at least two.
        QVERIFY(items.size() >= 8);
        // The index decides the kind: 0 is read to the end, 1 and 2 are started at different
        // places, 3 gets no record, and 4 begins again with read to the end. In each case opened()
        // comes before the call that notes the progress.
        for (qsizetype i = 0; i < items.size(); ++i) {
            const qint64 id = items.at(i).ID;
            switch (i % 4) {
            case 0:
                log->opened(id);
                log->noteFinished(id);
                break;
            case 1:
                log->opened(id);
                log->notePlace(id, 3, 0.5, 0.4);
                break;
            case 2:
                log->opened(id);
                log->notePlace(id, 9, 0.2, 0.85);
                break;
            default:
                break; // unread
            }
        }
        await(ThemeProvider::instance()->changeTheme(theme, true));
        m_window->resize(1200, 900);
        save(u"marks-%1-1200.png"_qs.arg(name));

        // `ready` names a property of the page's state that must have become false: with "loading"
        // the wait ends once the state has stopped loading.
        const auto shown = [this](const QString &objectName, const char *ready) {
            QObject *page = nullptr;
            const bool ok = QTest::qWaitFor(
                [&] {
                    page = m_window->findChild<QObject *>(objectName);
                    return page && page->property("visible").toBool()
                        && !page->property("pageState").value<QObject *>()->property(ready).toBool();
                },
                20000);
            return ok ? page : nullptr;
        };
        const auto leave = [this](const QString &objectName) {
            QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"ruvoApp"_qs), "back");
            QTRY_VERIFY(!m_window->findChild<QObject *>(objectName));
        };
        m_window->resize(700, 900);
        XRoute::instance()->open(XRoute::LISTS);
        QVERIFY(shown(u"pageLists"_qs, "loading"));
        save(u"marks-lists-%1-700.png"_qs.arg(name));
        leave(u"pageLists"_qs);

        XRoute::instance()->history();
        QObject *history = shown(u"pageHistory"_qs, "loading");
        QVERIFY(history);
        // The end of loading does not prove that a row has been created, so one is looked for
        // before the picture.
        QTRY_VERIFY(findItem(qobject_cast<QQuickItem *>(history), u"historyRow"_qs));
        save(u"history-%1.png"_qs.arg(name));
        QObject *dialog = history->property("clearDialog").value<QObject *>();
        QMetaObject::invokeMethod(dialog, "open");
        QTRY_VERIFY(dialog->property("opened").toBool());
        save(u"history-clear-%1.png"_qs.arg(name));
        // The dialog is closed, not confirmed. Emptying the log is left to the direct call at the
        // end of the test, which gives the next row a fresh start.
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());
        leave(u"pageHistory"_qs);
        log->clear();
    }

    // The highlights and notes screen, with marks on three items (one with a note, one lost),
    // in a light and a dark palette.
    void highlights_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("name");
        QTest::addRow("light") << u"LIGHT"_qs << u"light"_qs;
        QTest::addRow("dark") << u"DARK"_qs << u"dark"_qs;
    }
    void highlights()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        MarkStore *store = MarkStore::instance();
        // Awaited before clear(), so that the store is emptied after its saved marks have been
        // read and not while they are still coming in.
        await(store->load());
        store->clear();
        const QList<Post> items = await(Methods::getArchive(1, u"post"_qs)).posts;
        // The entries below refer to the items at 0, 1 and 2.
        QVERIFY(items.size() >= 3);
        // `item` is an index into the posts fetched above, not a post's ID; the ID and the title
        // are looked up when the JSON is built.
        struct Entry {
            qsizetype item;
            const char *colour;
            QString quote;
            QString note;
            bool lost;
        };
        // The first two entries share one item, so four marks fall on three items. The last one is
        // declared lost and carries no note.
        const QList<Entry> entries{
            {0, "yellow", u"যে জ্ঞান মানুষকে বিনয়ী করে, সেটিই প্রকৃত জ্ঞান।"_qs, u"আবার পড়তে হবে।"_qs, false},
            {0, "green", u"ধৈর্য ধরো, প্রতিটি কঠিন দিনের পরেই সহজ দিন আসে।"_qs, {}, false},
            {1, "blue", u"ছোট ছোট ভালো কাজই একদিন বড় পরিবর্তন আনে।"_qs, u"বন্ধুদের পাঠাব"_qs, false},
            {2, "pink", u"এই অংশটি লেখা থেকে সরে গেছে।"_qs, {}, true},
        };
        QJsonArray marks;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries.at(i);
            const Post &post = items.at(entry.item);
            // The times fall with the index: entry 0 gets the base plus 3 * 86400000 = 259200000,
            // entry 3 the base itself, so the first entry is the newest. The range runs from 0 to
            // the length of the quote, and each entry names a block of its own.
            marks.append(QJsonObject{{u"post_id"_qs, post.ID}, {u"post_title"_qs, post.postTitle},
                {u"colour"_qs, QString::fromLatin1(entry.colour)}, {u"note"_qs, entry.note},
                {u"created"_qs, 1767225600000 + (3 - i) * 86400000},
                {u"changed"_qs, 1767225600000 + (3 - i) * 86400000}, {u"block"_qs, int(i)}, {u"start"_qs, 0},
                {u"end"_qs, entry.quote.size()}, {u"quote"_qs, entry.quote}, {u"lost"_qs, entry.lost}});
        }
        // The marks go in as a transfer document, so they need no open reader or selection, and a
        // mark can be given as lost outright.
        const QByteArray text = QJsonDocument(
            QJsonObject{{u"format"_qs, MarkTransfer::formatName}, {u"version"_qs, 1},
                {u"marks"_qs,
                    marks}}).toJson();
        MarkTransfer::importInto(store, text);
        // Shows that the import took every entry and that the two marks on the first item were
        // kept apart.
        QCOMPARE(store->count(), 4);

        await(ThemeProvider::instance()->changeTheme(theme, true));
        m_window->resize(1200, 900);
        XRoute::instance()->marks();
        QObject *page = nullptr;
        // The page may be visible before its rows exist, so a mark's row is part of the condition.
        QTRY_VERIFY_WITH_TIMEOUT((page = m_window->findChild<QObject *>(u"pageMarks"_qs))
                && page->property("visible").toBool() && findItem(qobject_cast<QQuickItem *>(page), u"markRow"_qs),
            20000);
        save(u"highlights-%1.png"_qs.arg(name));
        QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"ruvoApp"_qs), "back");
        QTRY_VERIFY(!m_window->findChild<QObject *>(u"pageMarks"_qs));
        // The store is shared with the tests that follow, which would otherwise start with these
        // marks.
        store->clear();
    }

    // Highlights in the reader's body: two yellow and a green one with a note over the first
    // text blocks, in a light and a dark palette.
    void highlightsInTheBody_data() { highlights_data(); }
    void highlightsInTheBody()
    {
        QFETCH(QString, theme);
        QFETCH(QString, name);
        MarkStore *store = MarkStore::instance();
        await(store->load());
        store->clear();
        await(ThemeProvider::instance()->changeTheme(theme, true));
        m_window->resize(700, 1000);
        QObject *page = openItem(6);
        QVERIFY(page);
        QObject *body = nullptr;
        // Waits in steps that guard one another: the body exists, its text is ready, and
        // recordedId is no longer 0. Marking relies on the text being laid out in blocks.
        QTRY_VERIFY_WITH_TIMEOUT((body = page->findChild<QObject *>(u"singleFlick"_qs))
                && body->property("bodyText").value<BodyTextState *>()->ready()
                && body->property("recordedId").toLongLong() != 0,
            10000);
        auto *text = body->property("bodyText").value<BodyTextState *>();
        auto *marks = body->property("itemMarks").value<ItemMarks *>();
        QList<int> blocks;
        // Looks through the first six blocks and stops at two with 80 or more characters. The
        // furthest mark below ends at 78, so its range lies within such a block. Short paragraphs
        // and blocks without text are passed over.
        for (int block = 0; block < 6 && blocks.size() < 2; ++block) {
            if (text->blockText(block).size() >= 80)
                blocks.append(block);
        }
        QCOMPARE(blocks.size(), 2);
        // Works as a reader's selection would: offsets within a block are turned into positions in
        // the whole body, selected, and then highlighted. The result is false when
        // highlightSelection() returns 0.
        const auto mark = [&](int block, int from, int to, MarkColour::Colour colour, const QString &note) {
            text->select(text->position(block, from), text->position(block, to));
            return marks->highlightSelection(colour, note) != 0;
        };
        QVERIFY(mark(blocks[0], 4, 40, MarkColour::Colour::Yellow, {}));
        // Starts at 52, after the first mark's end at 40, so the two in this block do not overlap
        // and the count below can reach 3.
        QVERIFY(mark(blocks[0], 52, 78, MarkColour::Colour::Green, u"আবার পড়তে হবে।"_qs));
        QVERIFY(mark(blocks[1], 0, 60, MarkColour::Colour::Yellow, {}));
        QTRY_COMPARE(marks->count(), 3);
        save(u"highlights-body-%1.png"_qs.arg(name));
        back();
        // Cleared after the reader is closed, so the next row opens the item without marks.
        store->clear();
    }

    // The last row of reader() leaves Galada as the content font. This puts NotoSans back even
    // when that test was run alone.
    void cleanupTestCase() { await(ThemeProvider::instance()->changeContentFont(u"NotoSans"_qs, true)); }

private:
    // Opens the item and waits until its page is visible, for up to 10 seconds. On success the
    // page is left open and the caller has to close it with back(). An earlier reader page must be
    // gone by then, as findChild() could return that one.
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

    // The newest post whose excerpt starts with an Arabic letter, from the first archive pages.
    static QCoro::Task<std::optional<Post>> arabicLedPost()
    {
        // Pages are fetched one at a time and the first match ends the search, so later pages are
        // loaded only when needed.
        for (int page = 1; page <= 5; ++page) {
            const Archive archive = co_await Methods::getArchive(page, u"post"_qs);
            for (const Post &post : archive.posts) {
                const QString excerpt = post.excerpt();
                // The empty check has to come first, as at(0) needs a character. DirAL is the
                // direction class of Arabic letters, so an excerpt that opens with a quotation
                // mark or a digit does not count.
                if (!excerpt.isEmpty() && excerpt.at(0).direction() == QChar::DirAL)
                    co_return post;
            }
        }
        co_return std::nullopt;
    }

    // Goes back one screen and waits until the reader page is destroyed. It fits only calls made
    // while the reader is on top.
    void back()
    {
        QMetaObject::invokeMethod(m_window->findChild<QObject *>(u"ruvoApp"_qs), "back");
        QTRY_VERIFY(!m_window->findChild<QObject *>(u"pageSingle"_qs));
    }

    // The window once no hover is left over from an earlier click and no screen is half pushed.
    QImage settled()
    {
        // The pointer is moved to the screen's corner, and the window is also sent a leave event
        // directly, so hover ends even when the platform reports no movement.
        QCursor::setPos(m_window->screen()->geometry().bottomRight());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_window, &leave);
        QObject *stack = m_window->findChild<QObject *>(u"routeStack"_qs);
        // A missing stack counts as at rest. If the stack is still busy after 10 seconds there is
        // a warning and the picture is taken all the same.
        if (!QTest::qWaitFor([stack] { return !stack || !stack->property("busy").toBool(); }, 10000))
            qWarning("the screen is still moving");
        QTest::qWait(300); // layout, images and animations settle
        return m_window->grabWindow();
    }

    // A failed check returns from here alone, so the calling test goes on to its next pictures
    // while the failure stays recorded. The null check comes before hasContent(), which reads a
    // pixel straight away.
    void save(const QString &file, const QImage &image)
    {
        QVERIFY(!image.isNull());
        QVERIFY2(hasContent(image), qPrintable(file));
        QVERIFY(image.save(QDir(m_out).filePath(file)));
    }
    void save(const QString &file) { save(file, settled()); }

    // Declared before the engine so that it is destroyed after it: the app's objects go while the
    // profile still exists.
    std::unique_ptr<TestHome> m_home;
    QQmlApplicationEngine m_engine;
    // Belongs to the engine as its root object, so it is not deleted here.
    QQuickWindow *m_window = nullptr;
    QString m_out;
};

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
