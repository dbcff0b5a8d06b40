/*
 * Calls the shell helpers directly and judges them by what reaches the outside: signals caught by
 * spies, addresses collected by a UrlRecorder, and the text on the clipboard. A table test is a
 * pair: the _data method fills named columns, and the method of the same name runs once per row
 * and fetches them by those names. The singletons and the clipboard outlive a row, so each run
 * sets up its spies just before it acts and counts only its own signals. In the expected columns
 * an empty text means that the effect must not happen.
 */
#include "base/toast.h"
#include "constants/const.h"
#include "constants/os.h"
#include "shell/jump_to_item.h"
#include "shell/router.h"
#include "shell/util.h"
#include "test_support.h"
#include "url_recorder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

// The helpers behind the QML singleton Util, the drawer's actions among them. The fixture's
// page "links" has the id 289.
class TestUtil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QML must reach the very objects the core signals on, or the window would miss a
    // navigation or a toast sent from C++.
    void qmlSingletonsAreTheCoreInstances()
    {
        // Registration has to come before setData, which compiles the document and resolves its
        // import of ShellTest.
        qmlRegisterTypesAndRevisions<XRoute, Util, XUi, Toast>("ShellTest", 1);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The root object only holds each singleton in a var property, so that C++ can read back
        // the pointer the engine resolved for that name.
        component.setData("import QtQml\nimport ShellTest\n"
                          "QtObject { property var route: XRoute; property var util: Util;"
                          " property var ui: XUi; property var toast: Toast }",
            QUrl());
        // create() returns null when the document does not compile, and the next check then prints
        // the reason. Declared last, the root is destroyed before its component and engine.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // These compare addresses: a second instance made by the engine would look the same to QML
        // but have another pointer.
        QCOMPARE(root->property("route").value<QObject *>(), XRoute::instance());
        QCOMPARE(root->property("util").value<QObject *>(), Util::instance());
        QCOMPARE(root->property("ui").value<QObject *>(), XUi::instance());
        QCOMPARE(root->property("toast").value<QObject *>(), Toast::instance());
    }

    // A tapped item opens the series screen when it is a series, else the reader.
    void openPost_data()
    {
        QTest::addColumn<QString>("postType");
        QTest::addColumn<QString>("route");
        QTest::addRow("post") << u"post"_qs << u"/single"_qs;
        QTest::addRow("series") << u"series"_qs << u"/single-series"_qs;
        // Only the exact type "series" leads to the series screen; an episode that belongs to one
        // still goes to the reader.
        QTest::addRow("episode of a series") << u"episode"_qs << u"/single"_qs;
        QTest::addRow("poster") << u"poster"_qs << u"/single"_qs;
        QTest::addRow("page") << u"page"_qs << u"/single"_qs;
        // A type the router does not know is opened in the reader, not dropped.
        QTest::addRow("unknown type") << u"unknown"_qs << u"/single"_qs;
    }
    void openPost()
    {
        QFETCH(QString, postType);
        QFETCH(QString, route);
        Post post;
        post.ID = 42;
        post.postType = postType;
        QSignalSpy navigate(XRoute::instance(), &XRoute::navigate);
        XRoute::instance()->openPost(post);
        // No events are processed between the call and this count, so openPost must emit before it
        // returns.
        QCOMPARE(navigate.size(), 1);
        QCOMPARE(navigate.at(0).at(0).toString(), route);
        QCOMPARE(navigate.at(0).at(1).toMap().value(u"post"_qs).value<Post>().ID, 42);
    }

    // The limit is 50 UTF-16 code units, and the three dots come on top of it, so a shortened text
    // can be 53 units long. It can also be shorter, where the cut has to move back.
    void maxString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString fifty = QString(50, u'a');
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("50 characters stay") << fifty << fifty;
        QTest::addRow("51 become 50 and dots") << fifty + u'b' << fifty + u"..."_qs;
        const QString bengali = QString(51, QChar(0x0995));
        QTest::addRow("Bengali counts code units") << bengali << bengali.left(50) + u"..."_qs;
        // A cut after a hasanta goes back to the start of the conjunct.
        const QString ka47(47, QChar(0x0995));
        // উজ্জ্বল adds 7 units to the 47. A cut at 50 would keep উ, জ and a hasanta, so it moves
        // back over the whole conjunct to 48 units.
        QTest::addRow("not inside a conjunct") << ka47 + u"উজ্জ্বল"_qs << ka47 + u"উ..."_qs;
        // Here unit 50 is the hasanta after র. The cut goes back before the র, since the reph it
        // forms belongs to the following ম.
        QTest::addRow("not inside a reph") << ka47 + u"কর্ম"_qs << ka47 + u"ক..."_qs;
        // The other side of the joint: a cut at 50 would fall after ক, just before its hasanta.
        // The ক goes too, which leaves 47 + 2 units.
        QTest::addRow("not inside a ya-phala") << ka47 + u"বাক্য"_qs << ka47 + u"বা..."_qs;
    }
    void maxString()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Util::maxString(text), expected);
    }

    // One copy gives one notice, a snack or a toast. With neither text given, the snack falls back
    // to "Copied".
    void copyToClipboard_data()
    {
        QTest::addColumn<QString>("snackMsg");
        QTest::addColumn<QString>("toastMsg");
        QTest::addColumn<QString>("expectedSnack");
        QTest::addColumn<QString>("expectedToast");
        QTest::addRow("neither message") << QString() << QString() << u"Copied"_qs << QString();
        QTest::addRow("snack message") << u"App link copied"_qs << QString() << u"App link copied"_qs << QString();
        QTest::addRow("toast wins over snack")
            << u"unused"_qs << u"Copied short url!"_qs << QString() << u"Copied short url!"_qs;
    }
    void copyToClipboard()
    {
        QFETCH(QString, snackMsg);
        QFETCH(QString, toastMsg);
        QFETCH(QString, expectedSnack);
        QFETCH(QString, expectedToast);
        QSignalSpy snacks(Util::instance(), &Util::snackRequested);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        Util::instance()->copyToCB(u"https://ruvo.example/id/5"_qs, snackMsg, toastMsg);
        // Lets queued work run before the counts, so that a notice arriving late is also caught
        // where none is expected.
        QCoreApplication::processEvents();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"https://ruvo.example/id/5"_qs);
        QCOMPARE(snacks.size(), expectedSnack.isEmpty() ? 0 : 1);
        QCOMPARE(toasts.size(), expectedToast.isEmpty() ? 0 : 1);
        // An empty spy has no at(0) to read, so the text is compared only where a signal is due.
        if (!expectedSnack.isEmpty())
            QCOMPARE(snacks.at(0).at(0).toString(), expectedSnack);
        if (!expectedToast.isEmpty())
            QCOMPARE(toasts.at(0).at(0).toString(), expectedToast);
    }

    void imageTapsOnDesktop()
    {
        // The expectations below hold for desktop only, so on another platform the test stops
        // here.
        QVERIFY(OS::isDesktop());
        UrlRecorder system;
        QSignalSpy snacks(Util::instance(), &Util::snackRequested);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        const QString image = u"https://ruvo.example/images/a.jpg"_qs;
        Util::instance()->onImageTap(image);
        QCOMPARE(system.urls, QList<QUrl>{QUrl(image)});
        // A long tap does nothing here: no download starts.
        Util::instance()->onImageLongTap(image);
        QCoreApplication::processEvents();
        // Still the one address from the plain tap; the long tap has added none.
        QCOMPARE(system.urls.size(), 1);
        QVERIFY(!Util::instance()->isDownloadingImage());
        QCOMPARE(snacks.size(), 0);
        QCOMPARE(toasts.size(), 0);
    }

    void desktopTexts()
    {
        // The address is taken from Const, so these checks follow a change of site. The version
        // line below is spelled out and has to be updated with each new version or build.
        const QString site = Const::siteBaseUrl();
        QCOMPARE(OS::shareText(), u"ভেলমোরা এপ\n\nDownload Link: "_qs + site + u"/download"_qs);
        QCOMPARE(OS::updateUrl(), site + u"/download"_qs);
        QCOMPARE(Util::appVersionLine(), u"App Version: 1.1.9 & Build: 21"_qs);
    }

    void randRangedStaysWithinZeroAndMax()
    {
        // Both ends are allowed, so a max of 0 leaves 0 as the only valid draw.
        for (const int max : {0, 1, 7}) {
            for (int i = 0; i < 50; ++i) {
                const int drawn = Util::randRanged(0, max);
                QVERIFY2(drawn >= 0 && drawn <= max, qPrintable(QString::number(drawn)));
            }
        }
    }

    // Each row states every effect of one entry, the absent ones included, so an entry that also
    // does something else fails.
    void drawerEntries_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<bool>("custom"); // a custom entry, else a page entry
        QTest::addColumn<QString>("route"); // the route opened; empty: none
        QTest::addColumn<qint64>("readerId"); // the item the reader shows; 0: none
        QTest::addColumn<QString>("systemUrl");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("snack");
        const QString site = Const::siteBaseUrl();
        const QString none;
        QTest::addRow("writers") << u"author"_qs << false << u"/author"_qs << qint64(0) << none << none << none;
        QTest::addRow("lists") << u"lists"_qs << false << u"/lists"_qs << qint64(0) << none << none << none;
        QTest::addRow("reading history") << u"reading-history"_qs << false << u"/history"_qs << qint64(0) << none
                                         << none << none;
        QTest::addRow("highlights and notes")
            << u"marks"_qs << false << u"/marks"_qs << qint64(0) << none << none << none;
        QTest::addRow("site page") << u"links"_qs << false << u"/single"_qs << qint64(289) << none << none << none;
        // Though a page entry, contact opens no route: it hands a mail address with subject and
        // body to the system.
        QTest::addRow("contact") << u"contact"_qs << false << none << qint64(0)
                                 << u"mailto:"_qs + Const::contactEmail()
                + u"?subject=VELMORA%20Mobile%20App&body=আসসালামু%20'আলাইকুম"_qs
                                 << none << none;
        QTest::addRow("share") << u"share"_qs << true << none << qint64(0) << none << OS::shareText()
                               << u"App link is copied to clipboard, you can paste now!"_qs;
        QTest::addRow("rate") << u"rate"_qs << true << none << qint64(0) << site + u"/download"_qs << none << none;
        QTest::addRow("visit the site") << u"visit-blog"_qs << true << none << qint64(0) << site << none << none;
        // An unknown custom slug is ignored without a message.
        QTest::addRow("other custom") << u"unknown"_qs << true << none << qint64(0) << none << none << none;
    }
    void drawerEntries()
    {
        QFETCH(QString, slug);
        QFETCH(bool, custom);
        QFETCH(QString, route);
        QFETCH(qint64, readerId);
        QFETCH(QString, systemUrl);
        QFETCH(QString, clipboard);
        QFETCH(QString, snack);
        TestHome home;
        UrlRecorder system;
        // A known text clears what an earlier row copied and shows whether this entry touched the
        // clipboard.
        QGuiApplication::clipboard()->setText(u"before"_qs);
        QSignalSpy navigate(XRoute::instance(), &XRoute::navigate);
        QSignalSpy snacks(Util::instance(), &Util::snackRequested);

        if (custom)
            Util::instance()->_customNavEvent(slug);
        else
            Util::instance()->_loadPage(slug);

        if (!route.isEmpty()) {
            // The route may open only after a load has finished, so this waits for the signal
            // instead of counting at once.
            QTRY_COMPARE(navigate.size(), 1);
            QCOMPARE(navigate.at(0).at(0).toString(), route);
            // Only the reader row has an ID to compare; 0 skips the check for the other screens.
            if (readerId)
                QCOMPARE(navigate.at(0).at(1).toMap().value(u"post"_qs).value<Post>().ID, readerId);
        }
        if (!systemUrl.isEmpty())
            QTRY_COMPARE(system.urls, QList<QUrl>{QUrl(systemUrl)});
        // The waits above end at the first expected effect. One more round of events brings out a
        // second one before the exact counts. For rows with neither route nor address it is the
        // only wait, so their effects must come within it.
        QCoreApplication::processEvents();
        QCOMPARE(navigate.size(), route.isEmpty() ? 0 : 1);
        QCOMPARE(system.urls.size(), systemUrl.isEmpty() ? 0 : 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard.isEmpty() ? u"before"_qs : clipboard);
        QCOMPARE(snacks.size(), snack.isEmpty() ? 0 : 1);
        if (!snack.isEmpty())
            QCOMPARE(snacks.at(0).at(0).toString(), snack);
    }
};

// The clipboard needs a GUI application object, which this macro creates and the guiless variant
// would not.
QTEST_MAIN(TestUtil)
#include "tst_ui_util.moc"
