/*
 * Checks the embedded fonts by what Qt does with them after registration, not just by their names.
 * Each reader name is looked up, requested as a QFont and used to shape a Bengali conjunct, and
 * the glyph run must come from the expected family. The icon font is tested in the same way,
 * through a ligature.
 */
#include "provider/fonts.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

// The five reader fonts are embedded, answer to the reader's names and shape Bengali.
class TestFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Has to come before any font is requested, since the tests ask for families the system need
    // not have.
    void initTestCase() { Fonts::registerAll(); }

    void namesResolveToTheEmbeddedFamilies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addRow("NotoSans") << u"NotoSans"_qs << u"Noto Sans Bengali"_qs;
        QTest::addRow("Atma") << u"Atma"_qs << u"Atma"_qs;
        QTest::addRow("Bornomala") << u"Bornomala"_qs << u"Mukti"_qs;
        QTest::addRow("Galada") << u"Galada"_qs << u"Galada"_qs;
        QTest::addRow("HindSiliguri") << u"HindSiliguri"_qs << u"Hind Siliguri"_qs;
    }
    void namesResolveToTheEmbeddedFamilies()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QCOMPARE(Fonts::familyOf(name), family);
        // Asks by the reader's name, not the family: "Bornomala" must resolve to "Mukti" here as
        // well.
        QFont font(name);
        font.setPixelSize(18);
        QCOMPARE(QFontInfo(font).family(), family);

        // "ক্ষ" (ka, virama, ssa) is one conjunct: shaping joins three code points into fewer
        // glyphs, none of them missing.
        QTextLayout layout(u"\u0995\u09CD\u09B7"_qs, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QCOMPARE(runs.size(), 1);
        const QList<quint32> glyphs = runs.first().glyphIndexes();
        QVERIFY2(glyphs.size() < 3, qPrintable(u"glyphs: "_qs + QString::number(glyphs.size())));
        // Glyph 0 is the one a font shows for a missing character.
        QVERIFY(!glyphs.contains(0));
        QCOMPARE(runs.first().rawFont().familyName().toLower(), family.toLower());
    }

    // The six letters of "search" must become one glyph. value(0) gives an empty run when there is
    // none, so the comparison fails instead of crashing.
    void iconFontByLigature()
    {
        QFont font(u"Material Icons"_qs);
        font.setPixelSize(24);
        QTextLayout layout(u"search"_qs, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QCOMPARE(layout.glyphRuns().value(0).glyphIndexes().size(), 1);
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
