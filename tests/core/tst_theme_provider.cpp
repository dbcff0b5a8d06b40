/*
 * Checks how the provider resolves a theme name to a palette, restores and stores the appearance
 * settings, and renders its style sheets. Tests that load a provider create a TestHome first, put
 * the clock, platform or preferences into a known state, and then load through `loadedProvider()`.
 * They look at three outlets: the provider's getters, its change signals, and the preferences,
 * read through UserPref or as raw file bytes. The clock and platform overrides are static and so
 * shared by all tests, which is why `cleanup()` clears them. Style sheets are judged by the
 * formats QTextDocument derives from them, not by their text.
 */
#include "pref_values.h"
#include "provider/fonts.h"
#include "provider/theme_provider.h"
#include "small_disk.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPalette>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <memory>

namespace {
// The lambda copies hour and minute, so the faked time stands still until the next call. A test
// moves time by calling this again, as from 16:59 to 17:00.
void setClock(int hour, int minute)
{
    ThemeProvider::setClockForTesting([hour, minute] { return QTime(hour, minute); });
}

// Waits for `_load()` to finish before returning, so callers see restored values at once. Signals
// sent during the load are over by then; a test that counts them has to create the provider itself
// and attach its spy before loading.
std::unique_ptr<ThemeProvider> loadedProvider()
{
    std::unique_ptr<ThemeProvider> p(ThemeProvider::createUnloadedForTesting(nullptr));
    await(p->_load());
    return p;
}
// Replaces the entry of `key` in the preferences file by `entry` (JSON text).
void putEntry(const QString &path, const QString &key, const QByteArray &entry)
{
    // `object()` and `toObject()` return copies, so the changed `values` must be inserted back
    // into `doc` before writing. The other entries pass through as they were.
    QJsonObject doc = QJsonDocument::fromJson(fileBytes(path)).object();
    QJsonObject values = doc.value(u"values").toObject();
    // The brackets let any JSON value through, because a JSON document is parsed from an array or
    // object at its top level. The entry `22` becomes `[22]`, whose first element is the plain
    // number 22.
    values.insert(key, QJsonDocument::fromJson('[' + entry + ']').array().first());
    doc.insert(u"values", values);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(doc).toJson());
}
} // namespace

// Qt Test runs these slots in the order they are declared, and once per row where a `_data` slot
// exists. The order matters for `chosenFontsAreRegistered`, since registered fonts last for the
// whole process.
class TestThemeProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test and each data row, also after a failed one, so a faked clock or
    // platform cannot leak into the next.
    void cleanup()
    {
        ThemeProvider::setClockForTesting({});
        ThemeProvider::setDarkPlatformForTesting(std::nullopt);
    }

    void firstStartRestoresDefaultsAndNotifiesOnce_data()
    {
        QTest::addColumn<bool>("darkPlatform");
        QTest::addColumn<QString>("actualTheme");
        QTest::addRow("light desktop") << false << u"LIGHT"_qs;
        QTest::addRow("dark desktop") << true << u"DARK BLUE"_qs;
    }
    void firstStartRestoresDefaultsAndNotifiesOnce()
    {
        QFETCH(bool, darkPlatform);
        QFETCH(QString, actualTheme);
        TestHome home;
        ThemeProvider::setDarkPlatformForTesting(darkPlatform);
        std::unique_ptr<ThemeProvider> p(ThemeProvider::createUnloadedForTesting(nullptr));
        QVERIFY(!p->isLoaded());
        // Attached between creation and loading, so the count covers everything the load
        // announces. Several values are restored, yet one signal is expected for all of them.
        QSignalSpy changed(p.get(), &ThemeProvider::changed);
        await(p->_load());

        QCOMPARE(changed.count(), 1);
        QVERIFY(p->isLoaded());
        QCOMPARE(p->theme(), u"SYSTEM"_qs);
        // The stored name stays "SYSTEM" while the resolved one depends on the platform: LIGHT on
        // a light desktop, DARK BLUE on a dark one.
        QCOMPARE(p->actualTheme(), actualTheme);
        QCOMPARE(p->col(), xColor::PALETTES().value(actualTheme));
        QCOMPARE(p->appFont(), u"NotoSans"_qs);
        QCOMPARE(p->userContentFont(), u"NotoSans"_qs);
        QCOMPARE(p->fontSize(), 18.0);
        QVERIFY(p->isLoadImage());
        QVERIFY(p->isShufflePageFirst());

        // The defaults are now stored explicitly.
        UserPref::resetForTesting();
        // Fetched after the reset, so the checks do not rest on the store object the load itself
        // wrote through.
        PrefStore *prefs = await(UserPref::prefs());
        QCOMPARE(prefs->getString(UserPref::THEME), u"SYSTEM"_qs);
        QCOMPARE(prefs->getString(UserPref::APP_FONT), u"NotoSans"_qs);
        QCOMPARE(prefs->getString(UserPref::CONTENT_FONT), u"NotoSans"_qs);
        QCOMPARE(prefs->getDouble(UserPref::FONT_SIZE), 18.0);
    }

    // The rows sit on both sides of each switch: 06:59 is dark and 07:00 light, 16:59 light and
    // 17:00 dark. The light span therefore includes its first minute and excludes 17:00; the
    // midnight rows show that the dark span runs across the change of day.
    void autoThemeFollowsTheHour_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("actual");
        QTest::addRow("00:00") << 0 << 0 << u"DARK BLUE"_qs;
        QTest::addRow("06:59") << 6 << 59 << u"DARK BLUE"_qs;
        QTest::addRow("07:00") << 7 << 0 << u"LIGHT"_qs;
        QTest::addRow("16:59") << 16 << 59 << u"LIGHT"_qs;
        QTest::addRow("17:00") << 17 << 0 << u"DARK BLUE"_qs;
        QTest::addRow("23:59") << 23 << 59 << u"DARK BLUE"_qs;
    }
    void autoThemeFollowsTheHour()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, actual);
        setClock(hour, minute);
        QCOMPARE(ThemeProvider::_getActualTheme(u"AUTO"_qs), actual);
        // A fixed theme resolves to itself at every hour in the table.
        QCOMPARE(ThemeProvider::_getActualTheme(u"DARK 2.0"_qs), u"DARK 2.0"_qs);
    }

    // Covers both ways an unknown name can arrive: already in the store when the provider loads,
    // and as an argument to a change. In both cases the fallback replaces the name in the provider
    // and in the store.
    void unknownNamesFallBackAndAreStored()
    {
        TestHome home;
        PrefStore *prefs = await(UserPref::prefs());
        await(prefs->setString(UserPref::THEME, u"SEPIA"_qs));
        await(prefs->setString(UserPref::CONTENT_FONT, u"Comic Sans"_qs));
        auto p = loadedProvider();
        QCOMPARE(p->theme(), u"SYSTEM"_qs);
        QCOMPARE(p->userContentFont(), u"NotoSans"_qs);
        // `prefs` was fetched before the load, so this also shows that the load wrote its
        // correction through the same store.
        QCOMPARE(prefs->getString(UserPref::THEME), u"SYSTEM"_qs);

        await(p->changeAppFont(u"Wingdings"_qs, true));
        QCOMPARE(p->appFont(), u"NotoSans"_qs);
        QCOMPARE(prefs->getString(UserPref::APP_FONT), u"NotoSans"_qs);
    }

    // Fonts are registered when first chosen; a stored choice is registered by loading.
    void chosenFontsAreRegistered()
    {
        TestHome home;
        // Holds only while no earlier test has chosen Galada, because the font database belongs to
        // the process. Tests that choose it, such as `htmlStyleSheetIsAppliedByTheRenderer`, have
        // to stay below this one.
        QVERIFY(!QFontDatabase::hasFamily(u"Galada"_qs));
        PrefStore *prefs = await(UserPref::prefs());
        await(prefs->setString(UserPref::CONTENT_FONT, u"Galada"_qs));
        auto p = loadedProvider();
        QVERIFY(QFontDatabase::hasFamily(u"Galada"_qs));

        QVERIFY(!QFontDatabase::hasFamily(Fonts::familyOf(u"HindSiliguri"_qs)));
        await(p->changeAppFont(u"HindSiliguri"_qs, true));
        QVERIFY(QFontDatabase::hasFamily(Fonts::familyOf(u"HindSiliguri"_qs)));
        // QFontInfo reports the family that font matching settled on, not the one asked for. The
        // setting's name must therefore lead to the registered family; a substitute font would
        // fail here.
        QCOMPARE(QFontInfo(QFont(u"HindSiliguri"_qs)).family(), Fonts::familyOf(u"HindSiliguri"_qs));
    }

    void checkAutoThemeSwitchesOnlyClockAndPlatformThemes()
    {
        TestHome home;
        setClock(16, 59);
        auto p = loadedProvider();
        await(p->changeTheme(u"AUTO"_qs, false));
        QCOMPARE(p->actualTheme(), u"LIGHT"_qs);

        // Created after the change to AUTO, so the one signal counted comes from the re-check at
        // 17:00.
        QSignalSpy changed(p.get(), &ThemeProvider::changed);
        setClock(17, 0);
        p->checkAutoTheme();
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(p->actualTheme(), u"DARK BLUE"_qs);

        await(p->changeTheme(u"DARK"_qs, false));
        // Drops the signal that choosing DARK may have caused. At 08:00 AUTO would resolve to
        // LIGHT, so a re-check that ignored the fixed choice would show up below.
        changed.clear();
        setClock(8, 0);
        p->checkAutoTheme();
        // Absence cannot be polled for, so the event loop runs for a while to let a late signal
        // arrive before the count is taken.
        QTest::qWait(50);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(p->actualTheme(), u"DARK"_qs);
    }

    void loadImageIsReadBackFromTheStore()
    {
        TestHome home;
        auto p = loadedProvider();
        PrefStore *prefs = await(UserPref::prefs());
        await(p->changeLoadImage(true)); // nothing written: stays as stored
        QVERIFY(p->isLoadImage());
        await(prefs->setBool(UserPref::LOAD_IMAGE, false));
        // The argument is true and the store holds false; the provider ends up false. The call
        // refreshes from the store, so whoever changes the setting has to write it there first.
        await(p->changeLoadImage(true));
        QVERIFY(!p->isLoadImage());
    }

    void dark2DiffersFromDarkOnlyInTextColour()
    {
        ColorPalette dark = xColor::PALETTES().value(u"DARK"_qs);
        const ColorPalette dark2 = xColor::PALETTES().value(u"DARK 2.0"_qs);
        QCOMPARE(dark.text, QColor::fromRgba(0xfffafbfb));
        QCOMPARE(dark2.text, QColor::fromRgba(0xffababab));
        QCOMPARE(dark2.backgroundCard, QColor::fromRgba(0xff1e1e1e));
        // With the text colour levelled, comparing the whole palettes catches a difference in any
        // other colour without naming each one. This is why `dark` is a mutable copy.
        dark.text = dark2.text;
        QCOMPARE(dark, dark2);

        ColorPalette blue = xColor::PALETTES().value(u"DARK BLUE"_qs);
        const ColorPalette blue2 = xColor::PALETTES().value(u"DARK BLUE 2.0"_qs);
        QCOMPARE(blue.text, QColor::fromRgba(0xfffafbfb));
        blue.text = blue2.text;
        QCOMPARE(blue, blue2);
    }

    // The style sheet as Qt's rich-text renderer applies it: body text in the content font at
    // the user's size, headings (as blocks of their class) in the interface font at their tag
    // size, links not underlined.
    void htmlStyleSheetIsAppliedByTheRenderer()
    {
        TestHome home;
        auto p = loadedProvider();
        // Fixes the palette, since the link colour expected below is that of LIGHT and the default
        // "SYSTEM" would vary with the desktop.
        await(p->changeTheme(u"LIGHT"_qs, false));
        await(p->changeContentFont(u"Galada"_qs, false));
        await(p->changeFontSize(20, false));

        QTextDocument doc;
        doc.setHtml(p->htmlStyleSheet() + u"<p>body <a href=\"x\">link</a></p><p class=\"h2\">heading</p>"_qs);
        const QTextBlock paragraph = doc.begin();
        const QTextCharFormat body = paragraph.begin().fragment().charFormat();
        QCOMPARE(body.fontFamilies().toStringList().value(0), u"Galada"_qs);
        QCOMPARE(body.font().pixelSize(), 20);
        // The paragraph's bottom margin follows the user's font size: 20 for a size of 20.
        QCOMPARE(paragraph.blockFormat().bottomMargin(), 20.0);

        // A block is split into fragments where the character format changes. The first holds
        // "body ", the second the link.
        QTextBlock::iterator it = paragraph.begin();
        ++it;
        const QTextCharFormat link = it.fragment().charFormat();
        QVERIFY(link.isAnchor());
        QCOMPARE(link.foreground().color(), QColor::fromRgba(0xff125b78));
        QVERIFY(!link.fontUnderline());

        const QTextBlock heading = paragraph.next();
        const QTextCharFormat h2 = heading.begin().fragment().charFormat();
        QCOMPARE(h2.fontFamilies().toStringList().value(0), u"NotoSans"_qs);
        // 22 is the value of `tagSize` for h2 and does not move with the user's size of 20.
        QCOMPARE(h2.font().pixelSize(), 22);
        // The mask removes the vertical alignment bits, which would otherwise make the comparison
        // depend on more than left or right.
        QCOMPARE(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }

    // A fractional size reaches the renderer as the whole pixel size the interface's texts
    // draw (a fractional "px" would fall back to the renderer's default size).
    void fractionalSizeDrawsAsTheInterfaceDoes_data()
    {
        // Halves round up: 18.5 gives 19 and 17.5 gives 18. Both rows are needed, as rounding
        // halves to the even number would give 18 for each.
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("pixels");
        QTest::addRow("18") << 18.0 << 18;
        QTest::addRow("18.25") << 18.25 << 18;
        QTest::addRow("18.5") << 18.5 << 19;
        QTest::addRow("17.5") << 17.5 << 18;
        QTest::addRow("18.75") << 18.75 << 19;
    }
    void fractionalSizeDrawsAsTheInterfaceDoes()
    {
        QFETCH(double, size);
        QFETCH(int, pixels);
        TestHome home;
        auto p = loadedProvider();
        await(p->changeFontSize(size, false));
        // Only the drawn size is rounded; the provider keeps the fraction, so 18.25 stays 18.25
        // here and draws as 18.
        QCOMPARE(p->fontSize(), size);
        QTextDocument doc;
        doc.setHtml(p->htmlStyleSheet() + u"<p>body</p>"_qs);
        const QFont body = doc.begin().begin().fragment().charFormat().font();
        QCOMPARE(body.pixelSize(), pixels);
    }

    // The reader's text blocks lie on the page and draw their marks beneath their text: their
    // documents take the style map without the page's background, and keep the rest of it.
    void textBlocksPaintNoBackground()
    {
        TestHome home;
        auto p = loadedProvider();
        QTextDocument page;
        page.setHtml(p->htmlStyleSheet() + u"<p>body</p>"_qs);
        // Qt gives the style's background to each paragraph and each run of text.
        QCOMPARE(page.begin().blockFormat().background().color(), p->col().backgroundCard);
        QTextDocument block;
        block.setHtml(p->textBlockStyleSheet() + u"<p>body</p>"_qs);
        // NoBrush means that no background was set at all, which differs from one painted in the
        // page's colour: that would cover marks drawn beneath the text.
        QCOMPARE(block.begin().blockFormat().background().style(), Qt::NoBrush);
        QCOMPARE(block.begin().begin().fragment().charFormat().background().style(), Qt::NoBrush);
        QCOMPARE(block.begin().begin().fragment().charFormat().foreground().color(), p->col().text);
    }

    void fontSizeIsBounded_data()
    {
        // The bounds themselves are allowed values, and a quarter step outside either one is
        // pulled back to it. Zero and negative sizes end at the minimum too. The rows use the
        // provider's constants, so they follow a change of the limits.
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("applied");
        QTest::addRow("inside") << 17.75 << 17.75;
        QTest::addRow("lower bound") << ThemeProvider::minFontSize << ThemeProvider::minFontSize;
        QTest::addRow("below") << ThemeProvider::minFontSize - 0.25 << ThemeProvider::minFontSize;
        QTest::addRow("zero") << 0.0 << ThemeProvider::minFontSize;
        QTest::addRow("negative") << -3.0 << ThemeProvider::minFontSize;
        QTest::addRow("above") << ThemeProvider::maxFontSize + 0.25 << ThemeProvider::maxFontSize;
    }
    void fontSizeIsBounded()
    {
        QFETCH(double, asked);
        QFETCH(double, applied);
        TestHome home;
        auto p = loadedProvider();
        await(p->changeFontSize(asked, true));
        QCOMPARE(p->fontSize(), applied);
        // The store must hold the bounded size as well, not the one asked for.
        QCOMPARE(await(UserPref::fontSize()), applied);
    }

    // Re-checking a clock or platform theme whose palette has not moved writes nothing and
    // tells nobody; a moved one is applied and announced without rewriting the stored name.
    void recheckWritesNothing_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addRow("AUTO") << u"AUTO"_qs;
        QTest::addRow("SYSTEM") << u"SYSTEM"_qs;
    }
    void recheckWritesNothing()
    {
        QFETCH(QString, theme);
        TestHome home;
        // At 10:00 on a light platform both AUTO and SYSTEM resolve to LIGHT, so one body serves
        // both rows.
        setClock(10, 0);
        ThemeProvider::setDarkPlatformForTesting(false);
        auto p = loadedProvider();
        await(p->changeTheme(theme, false));
        QFile file(UserPref::storePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        // The time is taken through a new QFileInfo each time, because an existing one may answer
        // from its cache.
        const QDateTime stamp = QFileInfo(file).lastModified();
        QSignalSpy changed(p.get(), &ThemeProvider::changed);
        QSignalSpy styles(p.get(), &ThemeProvider::htmlStyleSheetChanged);

        QTest::qWait(20); // a rewrite would give a later stamp
        for (int i = 0; i < 5; ++i)
            p->checkAutoTheme();
        QTest::qWait(50);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(styles.count(), 0);
        QCOMPARE(QFileInfo(file).lastModified(), stamp);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();

        // Clock and platform move together: AUTO turns dark by the hour and SYSTEM by the
        // platform, so either row must now reach DARK BLUE.
        setClock(18, 0);
        ThemeProvider::setDarkPlatformForTesting(true);
        p->checkAutoTheme();
        // Compared without waiting, so `checkAutoTheme()` has to announce the change before it
        // returns.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(p->actualTheme(), u"DARK BLUE"_qs);
        QCOMPARE(p->theme(), theme);
        QCOMPARE(QFileInfo(file).lastModified(), stamp);
    }

    // "SYSTEM" follows the application palette turning dark and light again while it runs;
    // a fixed theme does not.
    void systemThemeFollowsThePalette()
    {
        // No platform override is set here, so "SYSTEM" is resolved from the real application
        // palette. Setting the light one before loading gives a known start on any desktop.
        TestHome home;
        const QPalette original = QGuiApplication::palette();
        QPalette dark = original;
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        QPalette light = original;
        light.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
        light.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));
        QGuiApplication::setPalette(light);
        auto p = loadedProvider();
        await(p->changeTheme(u"SYSTEM"_qs, false));
        QCOMPARE(p->actualTheme(), u"LIGHT"_qs);
        QSignalSpy col(p.get(), &ThemeProvider::colChanged);

        QGuiApplication::setPalette(dark);
        // The new palette reaches the provider through the event loop, hence the polling check.
        // One switch must then have given exactly one `colChanged`.
        QTRY_COMPARE(p->actualTheme(), u"DARK BLUE"_qs);
        QCOMPARE(col.count(), 1);
        QGuiApplication::setPalette(light);
        QTRY_COMPARE(p->actualTheme(), u"LIGHT"_qs);

        await(p->changeTheme(u"LIGHT"_qs, false));
        QGuiApplication::setPalette(dark);
        QTest::qWait(20);
        QCOMPARE(p->actualTheme(), u"LIGHT"_qs);
        // The application palette is shared by the whole process, so the tests that follow need
        // the original one back.
        QGuiApplication::setPalette(original);
    }

    void tagSizes()
    {
        // The last pair expects 0 for h5, not the size of a neighbouring tag.
        const QList<std::pair<QString, int>> sizes{{u"h1"_qs, 25}, {u"h2"_qs, 22}, {u"h3"_qs, 20}, {u"h4"_qs, 18},
            {u"p"_qs, 16}, {u"p2"_qs, 14}, {u"p3"_qs, 12}, {u"h5"_qs, 0}};
        for (const auto &[tag, size] : sizes)
            QCOMPARE(ThemeProvider::tagSize(tag), size);
    }

    // One bad entry, whatever its kind, reads as its key's default with one warning line; the
    // start goes on, and every other entry keeps its value, now and at the next start.
    void aBadEntryReadsAsItsDefault_data()
    {
        // `entry` is the raw JSON put under `key`, and `why` a part of the expected warning.
        // "Stored as X, read as Y" means a sound entry of the wrong type for its key; "declared X,
        // holds Y" means the value contradicts its own type. Nothing is converted: the number 0
        // does not become false, nor the text "20" a size.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("why");
        QTest::addRow("text for a double") << UserPref::FONT_SIZE << QByteArray(R"({"type":"text","value":"20"})")
                                           << u"stored as text, read as double"_qs;
        QTest::addRow("a double holding text") << UserPref::FONT_SIZE << QByteArray(R"({"type":"double","value":"20"})")
                                               << u"declared double, holds text"_qs;
        QTest::addRow("no type") << UserPref::FONT_SIZE << QByteArray(R"({"value":20})") << u"no type"_qs;
        QTest::addRow("a number for text") << UserPref::THEME << QByteArray(R"({"type":"integer","value":3})")
                                           << u"stored as integer, read as text"_qs;
        QTest::addRow("text holding a number")
            << UserPref::THEME << QByteArray(R"({"type":"text","value":3})") << u"declared text, holds a number"_qs;
        QTest::addRow("an unknown type") << UserPref::APP_FONT << QByteArray(R"({"type":"font","value":"Atma"})")
                                         << u"unknown type \"font\""_qs;
        QTest::addRow("no value") << UserPref::CONTENT_FONT << QByteArray(R"({"type":"text"})") << u"no value"_qs;
        QTest::addRow("a number for a bool") << UserPref::LOAD_IMAGE << QByteArray(R"({"type":"integer","value":0})")
                                             << u"stored as integer, read as bool"_qs;
        QTest::addRow("a bool holding text")
            << UserPref::IS_SHUFFLE_FIRST << QByteArray(R"({"type":"bool","value":"false"})")
            << u"declared bool, holds text"_qs;
        QTest::addRow("a bool for an integer")
            << UserPref::LAUNCH_COUNT << QByteArray(R"({"type":"bool","value":true})")
            << u"stored as bool, read as integer"_qs;
        QTest::addRow("an integer holding a fraction")
            << UserPref::LAUNCH_COUNT << QByteArray(R"({"type":"integer","value":2.5})")
            << u"declared integer, holds 2.5"_qs;
        QTest::addRow("text for an integer")
            << UserPref::DATABASE_VERSION << QByteArray(R"({"type":"text","value":"3"})")
            << u"stored as text, read as integer"_qs;
        QTest::addRow("not an object") << UserPref::UPDATE_STRING << QByteArray("22")
                                       << u"the entry is a number, not an object"_qs;
        QTest::addRow("null for text") << UserPref::UPDATE_STRING << QByteArray(R"({"type":"text","value":null})")
                                       << u"declared text, holds null"_qs;
    }
    void aBadEntryReadsAsItsDefault()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, entry);
        QFETCH(QString, why);
        TestHome home;
        ThemeProvider::setDarkPlatformForTesting(false);
        // The order matters. `storeAll()` writes a complete set of good values, `putEntry` then
        // spoils one directly in the file, and the reset makes the next read come from that file
        // instead of from values already held in memory.
        PrefValues::storeAll();
        putEntry(home.prefsPath(), key, entry);
        UserPref::resetForTesting();
        const QVariantMap stored = PrefValues::stored();
        const QVariantMap defaults = PrefValues::defaults();
        // The spoiled key is expected to read as its default, and every other key as what was
        // stored.
        const auto expected = [&](const QString &k) { return k == key ? defaults.value(k) : stored.value(k); };

        // As the start reads them: the appearance, the launch count, the content database's
        // version and the update notice.
        LogCapture out;
        auto p = loadedProvider();
        QVERIFY(p->isLoaded());
        QCOMPARE(QVariant(p->theme()), expected(UserPref::THEME));
        QCOMPARE(QVariant(p->appFont()), expected(UserPref::APP_FONT));
        QCOMPARE(QVariant(p->userContentFont()), expected(UserPref::CONTENT_FONT));
        QCOMPARE(QVariant(p->fontSize()), expected(UserPref::FONT_SIZE));
        QCOMPARE(QVariant(p->isLoadImage()), expected(UserPref::LOAD_IMAGE));
        QCOMPARE(QVariant(p->isShufflePageFirst()), expected(UserPref::IS_SHUFFLE_FIRST));
        QCOMPARE(QVariant(await(UserPref::countLaunch())), expected(UserPref::LAUNCH_COUNT));
        QCOMPARE(QVariant(await(UserPref::dbVersion())), expected(UserPref::DATABASE_VERSION));
        const std::optional<QString> update = await(UserPref::updateStr());
        // A missing notice becomes an invalid QVariant, so that it can be compared with the map's
        // value for that key.
        QCOMPARE(update ? QVariant(*update) : QVariant(), expected(UserPref::UPDATE_STRING));
        // Exactly one mention of the quoted key, over all the reads above, proves that the entry
        // is reported once and not at each read.
        QCOMPARE(out.text().count(u'"' + key + u'"'), 1);
        QVERIFY2(out.text().contains(why), qPrintable(out.text()));

        UserPref::resetForTesting();
        const QVariantMap next = PrefValues::readAll();
        for (const QString &k : stored.keys()) {
            // `countLaunch()` returned the old count above and stored the next, so this key alone
            // moves on by one. If its entry was the bad one, counting continues from the default.
            if (k == UserPref::LAUNCH_COUNT)
                QCOMPARE(next.value(k).toLongLong(), expected(k).toLongLong() + 1);
            else
                QCOMPARE(next.value(k), expected(k));
        }
    }

    // A start on a full disk restores the appearance as stored, also where it cannot write a
    // value back (an unknown theme name), and leaves the file as it was.
    void aStartOnAFullDiskKeepsThePreferences()
    {
        TestHome home;
        // Placed over the configuration directory before any preference is written, so the file
        // ends up on the small disk. Being declared after `home`, it is also destroyed before it.
        SmallDisk disk(home.path() + u"/config"_qs, 256 * 1024);
        SKIP_UNLESS_MOUNTED(disk);
        ThemeProvider::setDarkPlatformForTesting(false);
        PrefValues::storeAll();
        // The unknown name forces the load to attempt a write, since "SYSTEM" has to replace it.
        // Without it there would be nothing to store and no failure to see.
        await(await(UserPref::prefs())->setString(UserPref::THEME, u"SEPIA"_qs));
        UserPref::resetForTesting();
        const QByteArray before = fileBytes(home.prefsPath());
        // Filled only after the preferences are written and their bytes kept for comparison; from
        // here on a write finds no room.
        disk.fill(1);

        LogCapture out;
        auto p = loadedProvider();
        QVERIFY(p->isLoaded());
        // The fallback takes effect in the running provider even though it could not be stored;
        // the file still says SEPIA.
        QCOMPARE(p->theme(), u"SYSTEM"_qs);
        QCOMPARE(p->appFont(), u"Atma"_qs);
        QCOMPARE(p->userContentFont(), u"Galada"_qs);
        QCOMPARE(p->fontSize(), 20.0);
        QVERIFY(!p->isLoadImage());
        // Only the theme changed: values written back as the file holds them are not rewritten.
        QCOMPARE(out.text().count(u"Could not store the appearance while restoring it"_qs), 1);
        QVERIFY(out.text().contains(u"No space left on device"_qs));
        // Byte equality shows that the failed write neither truncated nor partly replaced the
        // file.
        QCOMPARE(fileBytes(home.prefsPath()), before);
    }
};

// The generated main also creates the application object, which the fonts, the palette and the
// event loop used above depend on.
QTEST_MAIN(TestThemeProvider)
#include "tst_theme_provider.moc"
