#include "base/failure.h"
#include "base/toast.h"
#include "catalogue/methods.h"
#include "constants/const.h"
#include "shell/router.h"
#include "shell/util.h"
#include "test_support.h"
#include "url_recorder.h"

#include <QSignalSpy>
#include <QtTest>

// Fixture items used below: 123 (pearl), 7 (series "shohoj"), 6 (post "shikor-mon-bari"),
// 8 (page "about"), 289 (page "links"); no item has the id 99999.
class TestLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followingALink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<qint64>("readerId"); // the item opened in the reader; 0: none
        QTest::addColumn<bool>("toSystem"); // handed to the system's browser or mail program
        QTest::addColumn<bool>("refused"); // no item link and no link the system takes: toasted
        const QString site = Const::siteBaseUrl();
        QTest::addRow("stored id") << site + u"/id/123/"_qs << qint64(123) << false << false;
        QTest::addRow("stored id, no slash") << site + u"/id/123"_qs << qint64(123) << false << false;
        QTest::addRow("id not stored") << site + u"/id/99999/"_qs << qint64(0) << true << false;
        QTest::addRow("series by slug") << site + u"/series/shohoj/"_qs << qint64(7) << false << false;
        QTest::addRow("post by slug") << site + u"/shikor-mon-bari"_qs << qint64(6) << false << false;
        QTest::addRow("page by type and slug") << site + u"/page/about/"_qs << qint64(8) << false << false;
        QTest::addRow("/about is a post, and no post has it") << site + u"/about"_qs << qint64(0) << true << false;
        QTest::addRow("another host") << u"https://example.org/id/123/"_qs << qint64(0) << true << false;
        // Only a whole link is read: a link to an id with a query, or one with text around it,
        // is no item link of the site and goes to the system.
        QTest::addRow("id followed by a query") << site + u"/id/12?x=1"_qs << qint64(0) << true << false;
        QTest::addRow("a sign before the link") << u"-"_qs + site + u"/id/123/"_qs << qint64(0) << false << true;
        QTest::addRow("two links run together")
            << site + u"/id/12"_qs + site + u"/id/3"_qs << qint64(0) << true << false;
        QTest::addRow("the site's host as a prefix of another")
            << u"https://"_qs + QUrl(site).host() + u".evil.example/id/123"_qs << qint64(0) << true << false;
        QTest::addRow("mail link") << u"mailto:someone@example.org"_qs << qint64(0) << true << false;
    }
    void followingALink()
    {
        QFETCH(QString, url);
        QFETCH(qint64, readerId);
        QFETCH(bool, toSystem);
        QFETCH(bool, refused);
        TestHome home;
        UrlRecorder system;
        QSignalSpy navigate(XRoute::instance(), &XRoute::navigate);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);

        await(Util::_launchURL(url));
        QCoreApplication::processEvents();

        QCOMPARE(system.urls, toSystem ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
        QCOMPARE(navigate.size(), readerId ? 1 : 0);
        if (readerId) {
            QCOMPARE(navigate.at(0).at(0).toString(), XRoute::SINGLE);
            QCOMPARE(navigate.at(0).at(1).toMap().value(u"post"_qs).value<Post>().ID, readerId);
        }
        QCOMPARE(toasts.size(), refused ? 1 : 0);
    }

    void onlyWebAndMailLinksGoToTheSystem_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addRow("javascript") << u"javascript:alert(1)"_qs;
        QTest::addRow("file") << u"file:///etc/passwd"_qs;
        QTest::addRow("no scheme") << u"not a link"_qs;
    }
    void onlyWebAndMailLinksGoToTheSystem()
    {
        QFETCH(QString, url);
        TestHome home;
        // Programs for these schemes exist here, yet such links must not reach them.
        UrlRecorder system({u"http"_qs, u"https"_qs, u"mailto"_qs, u"javascript"_qs, u"file"_qs});
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        LogCapture out;
        await(Util::_launchURL(url));
        QCoreApplication::processEvents();
        QVERIFY(system.urls.isEmpty());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), u"Could not open "_qs + url);
        QVERIFY(out.text().contains(u"Could not open "_qs + url));
    }

    // Image addresses of an item's body: relative ones are the site's, never the app's files.
    void imageAddressesAreTheSites_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("resolved"); // relative to the site's base URL, or as it is
        const QString site = Const::siteBaseUrl();
        QTest::addRow("bare file name") << u"x.jpg"_qs << QUrl(site).resolved(QUrl(u"x.jpg"_qs)).toString();
        QTest::addRow("site path") << u"/wp-content/uploads/2020/01/a.jpg"_qs
                                   << QUrl(site).resolved(QUrl(u"/wp-content/uploads/2020/01/a.jpg"_qs)).toString();
        QTest::addRow("no scheme") << u"//cdn.example.org/a.png"_qs
                                   << u"https://cdn.example.org/a.png"_qs.replace(u"https"_qs, QUrl(site).scheme());
        QTest::addRow("absolute") << u"https://cdn.example.org/a.png"_qs << u"https://cdn.example.org/a.png"_qs;
        QTest::addRow("data") << u"data:image/png;base64,AAAA"_qs << u"data:image/png;base64,AAAA"_qs;
        QTest::addRow("app resource") << u"qrc:/Velmora/qml/reader/x.jpg"_qs << QString();
        QTest::addRow("local file") << u"file:///etc/passwd"_qs << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void imageAddressesAreTheSites()
    {
        QFETCH(QString, address);
        QFETCH(QString, resolved);
        QCOMPARE(Util::imageUrl(address).toString(), resolved);
    }

    void routes()
    {
        TestHome home;
        XRoute *route = XRoute::instance();
        QCOMPARE(route->routeNames(),
            (QStringList{u"/"_qs, u"/single"_qs, u"/single-author"_qs, u"/single-series"_qs, u"/author"_qs,
                u"/lists"_qs, u"/settings"_qs, u"/search"_qs, u"/bookmarks"_qs, u"/create-folder"_qs, u"/history"_qs,
                u"/marks"_qs}));
        QSignalSpy navigate(route, &XRoute::navigate);

        // An id that no item has opens the reader on an absent item.
        await(route->singleByIdAsync(99999));
        QCOMPARE(navigate.size(), 1);
        QCOMPARE(navigate.at(0).at(0).toString(), XRoute::SINGLE);
        QVERIFY(!navigate.at(0).at(1).toMap().contains(u"post"_qs));
        QCOMPARE(navigate.at(0).at(1).toMap().value(u"missing"_qs).toString(), u"99999"_qs);

        // The same item from QML: a Post, or null for an absent one.
        const std::optional<Post> links = await(Methods::getSingle(u"page"_qs, u"links"_qs));
        QVERIFY(links);
        route->single(QVariant::fromValue(*links));
        route->single(QVariant::fromValue(nullptr));
        QCOMPARE(navigate.at(1).at(1).toMap().value(u"post"_qs).value<Post>(), *links);
        QVERIFY(navigate.at(2).at(1).toMap().isEmpty());

        // A route outside the table opens nothing.
        route->open(u"/nowhere"_qs);
        QCOMPARE(navigate.size(), 3);
    }
};

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
