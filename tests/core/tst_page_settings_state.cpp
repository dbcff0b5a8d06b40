/*
 * Checks the settings table, the page state and the stored preferences against one another. Most
 * tests walk SettingsTable::rows(), so a row added there is covered without a new case. A value is
 * compared in up to three places: what the row reads back, what the state shows, and the whole set
 * that PrefValues reads. The tests that load a state do so in a TestHome of their own, while the
 * theme provider is one instance shared by them all.
 */
#include "base/failure.h"
#include "page/page_settings_state.h"
#include "page/settings_table.h"
#include "pref_values.h"
#include "provider/theme_provider.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QtTest>

// The settings table against the preferences it stands for: its defaults are the getters'
// answers, each switch stores under its own key and nothing else, and a key the table does
// not know (or knows as another kind) is a failure that stores nothing.
class TestPageSettingsState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other tests; the provider loads on its own time, so
    // nothing may read it until it reports loaded.
    void initTestCase() { QTRY_VERIFY(ThemeProvider::instance()->isLoaded()); }

    void defaultsAreTheGettersAnswersOnAFreshInstallation()
    {
        TestHome home;
        PageSettingsState state;
        for (const SettingRow &row : SettingsTable::rows()) {
            QCOMPARE(await(row.read()), row.defaultValue);
            QCOMPARE(state.values()->value(row.key), row.defaultValue); // shown before the read
        }
        await(state._load());
        QVERIFY(state.hasTheme());
        for (const SettingRow &row : SettingsTable::rows())
            QCOMPARE(state.values()->value(row.key), row.defaultValue);
        QVERIFY(!QFile::exists(home.prefsPath())); // reading writes nothing
    }

    void keysAreUniqueAndKnownToTheRows()
    {
        QSet<QString> keys;
        for (const SettingRow &row : SettingsTable::rows()) {
            QVERIFY2(!keys.contains(row.key), qPrintable(row.key));
            keys.insert(row.key);
            // Compares addresses, not contents: find() must point into the same storage that
            // rows() hands out, so neither may return a copy.
            QCOMPARE(SettingsTable::find(row.key), &row);
            QVERIFY(!SettingsTable::title(row).isEmpty());
            // Options and a choose function come together, and only on a Choice row; a row with
            // just one of them fails here.
            QCOMPARE(row.kind == SettingKind::Choice, row.options != nullptr && row.choose != nullptr);
        }
        QCOMPARE(PageSettingsState::switchRows().size() + PageSettingsState::choiceRows().size() + 1,
            SettingsTable::rows().size()); // and the size row
    }

    // Flipping one switch stores it under its key and leaves every other value as it was.
    void eachSwitchStoresOnlyItsOwnKey()
    {
        for (const SettingRow &row : SettingsTable::rows()) {
            if (row.kind != SettingKind::Switch)
                continue;
            // A new home and state for each switch, so that the expected values can start from the
            // defaults again and no earlier flip shows.
            TestHome home;
            PageSettingsState state;
            await(state._load());
            const bool flipped = !row.defaultValue.toBool();
            await(state.storeSwitch(row.key, flipped));
            QVariantMap expected = PrefValues::defaults();
            // A key that PrefValues does not list is not added to the expected map; the loop below
            // still checks its stored value through read().
            if (expected.contains(row.key))
                expected.insert(row.key, flipped);
            QCOMPARE(PrefValues::readAll(), expected); // the keys beyond the table too
            for (const SettingRow &other : SettingsTable::rows()) {
                // The row is recognised by its address, so exactly one row is expected flipped and
                // the others keep their defaults.
                const QVariant value = &other == &row ? QVariant(flipped) : other.defaultValue;
                QCOMPARE(await(other.read()), value);
                QCOMPARE(state.values()->value(other.key), value);
            }
        }
    }

    void unknownKeysAreFailures_data()
    {
        QTest::addColumn<bool>("asSwitch");
        QTest::addColumn<QString>("key");
        QTest::addRow("switch of no row") << true << u"no_such_setting"_qs;
        QTest::addRow("a choice as a switch") << true << UserPref::THEME;
        QTest::addRow("the size as a switch") << true << UserPref::FONT_SIZE;
        QTest::addRow("choice of no row") << false << u"no_such_setting"_qs;
        QTest::addRow("a switch as a choice") << false << UserPref::IS_SHUFFLE_FIRST;
    }
    void unknownKeysAreFailures()
    {
        QFETCH(bool, asSwitch);
        QFETCH(QString, key);
        TestHome home;
        PageSettingsState state;
        await(state._load());
        // The provider outlives this home, so its value is compared with the one before the call,
        // not with a default.
        const bool shuffle = ThemeProvider::instance()->isShufflePageFirst();
        QVERIFY_THROWS_EXCEPTION(
            Failure, asSwitch ? await(state.storeSwitch(key, false)) : await(state.chooseAsync(key, u"DARK"_qs)));
        QVERIFY(!QFile::exists(home.prefsPath()));
        QCOMPARE(PrefValues::readAll(), PrefValues::defaults());
        for (const SettingRow &row : SettingsTable::rows()) {
            QCOMPARE(await(row.read()), row.defaultValue);
            QCOMPARE(state.values()->value(row.key), row.defaultValue);
        }
        QCOMPARE(ThemeProvider::instance()->isShufflePageFirst(), shuffle);
    }
};

QTEST_MAIN(TestPageSettingsState)
#include "tst_page_settings_state.moc"
