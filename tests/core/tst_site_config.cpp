/*
 * Pins the fixed tables and addresses of the site: drawer entries, post type names, type lists and
 * URLs. The lookups depend on the global LiveConfigs::site, and the addresses also on an
 * environment variable, so a test that changes either puts it back for the next.
 */
#include "constants/app_version.h"
#include "constants/const.h"
#include "constants/site.h"

#include <QtTest>

class TestSiteConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawerEntriesInOrder()
    {
        const QList<NavItem> items = Site::navItems();
        QCOMPARE(items.size(), 18);
        QCOMPARE(items.at(0).slug, u"post"_qs);
        QCOMPARE(items.at(9).slug, u"divider"_qs);
        QCOMPARE(items.at(9).type, NavItemType::archive);
        // Spelled with escapes because the letter must be the precomposed U+09DF; an editor that
        // normalises text would change it unseen.
        QCOMPARE(items.at(12).title, u"প্র\u09DFোজনী\u09DF লিংক"_qs);
        QCOMPARE(items.at(12).type, NavItemType::page);
        QCOMPARE(items.at(17).slug, u"visit-blog"_qs);
        QCOMPARE(items.at(17).type, NavItemType::custom);
        // Entries that are not dividers: 18 in total less 2 dividers gives 16.
        const auto labelled
            = std::count_if(items.begin(), items.end(), [](const NavItem &i) { return i.slug != u"divider"; });
        QCOMPARE(labelled, 16);
    }

    void postTypeNamesKeepTheirCodePoints_data()
    {
        QTest::addColumn<QString>("postType");
        QTest::addColumn<QString>("name");
        // The two names use different code point forms on purpose, and QString compares code
        // units, so normalising either table entry would fail here.
        QTest::addRow("pearl uses precomposed U+09DC") << u"pearl"_qs << u"ছ\u09DCানো মুক্তা"_qs;
        QTest::addRow("poster uses U+09AF U+09BC") << u"poster"_qs << u"দেও\u09AF\u09BCাল চিত্র"_qs;
        QTest::addRow("page has no name") << u"page"_qs << QString();
        QTest::addRow("unknown type") << u"nothing"_qs << QString();
    }
    void postTypeNamesKeepTheirCodePoints()
    {
        QFETCH(QString, postType);
        QFETCH(QString, name);
        QCOMPARE(Site::postTypeName(postType), name);
    }

    void typeListsOfTheSite()
    {
        const auto config = Site::configs();
        QVERIFY(config);
        QCOMPARE(config->postTypeNames.size(), 11);
        QVERIFY(!config->showPostSerials.contains(u"episode"_qs));
        QVERIFY(config->showPostEstimated.contains(u"episode"_qs));
        for (const QString &t : {u"gallery"_qs, u"series"_qs, u"poster"_qs}) {
            QVERIFY(!config->showPostSerials.contains(t));
            QVERIFY(!config->showPostEstimated.contains(t));
            QVERIFY(!config->postTypesInListsPage.contains(t));
        }
    }

    void anotherSiteHasNoTables()
    {
        // An unknown site gives no configuration and an empty drawer. The value is global, and the
        // address test expects site=ruvo again.
        LiveConfigs::site = u"oruk"_qs;
        QVERIFY(!Site::configs());
        QVERIFY(Site::navItems().isEmpty());
        LiveConfigs::site = u"ruvo"_qs;
    }

    void addresses()
    {
        // The override is given without a final slash, and the URLs must still have exactly one
        // before "v1". After it is removed, the built-in address is used.
        qputenv("VELMORA_API_BASE_URL", "http://127.0.0.1:8080");
        QCOMPARE(Const::urlGetPosts(), u"http://127.0.0.1:8080/v1/app/get_posts?site=ruvo&ids="_qs);
        QCOMPARE(Const::urlAppUpdates(), u"http://127.0.0.1:8080/v1/app/updates?app_name=velmora&platform=linux"_qs);
        qunsetenv("VELMORA_API_BASE_URL");
        QVERIFY(Const::urlPostUpdates().endsWith(u"/v1/app/post_update_dates?site=ruvo"));
        QVERIFY(!Const::siteBaseUrl().endsWith(u'/'));
        QCOMPARE(AppVersion::build, 21);
    }
};

QTEST_GUILESS_MAIN(TestSiteConfig)
#include "tst_site_config.moc"
