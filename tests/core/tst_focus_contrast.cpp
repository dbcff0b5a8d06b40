// The keyboard focus outline against what it is drawn on, in every palette: WCAG 2 asks a
// focus indicator for a contrast ratio of at least 3:1 with its adjacent colours.
#include "provider/color_palette.h"
#include "provider/theme_provider.h"
#include "storage/mark.h"

#include <QtTest>
#include <cmath>

namespace {
// WCAG 2 relative luminance of an opaque sRGB colour.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

class TestFocusContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Known figures, so that a wrong formula cannot pass the palettes by accident.
    void ratioFormula_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::addRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::addRow("same colour") << QColor(0x3d, 0xa6, 0xff) << QColor(0x3d, 0xa6, 0xff) << 1.0;
        QTest::addRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::addRow("order does not matter") << QColor(Qt::white) << QColor(0x77, 0x77, 0x77) << 4.48;
    }
    void ratioFormula()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
    }

    // Every palette a theme can resolve to ("AUTO" and "SYSTEM" pick one of these too): the
    // outline against the page and card background (backgroundCard, also the colour of the
    // outline's inner edge) and against the hover wash of a row under the pointer.
    void ringStandsOutInEveryPalette_data()
    {
        QTest::addColumn<QString>("palette");
        for (const QString &theme : ThemeProvider::themeNames())
            QVERIFY2(xColor::PALETTES().contains(ThemeProvider::_getActualTheme(theme)), qPrintable(theme));
        for (const QString &palette : xColor::PALETTES().keys())
            QTest::addRow("%s", qPrintable(palette)) << palette;
    }
    void ringStandsOutInEveryPalette()
    {
        QFETCH(QString, palette);
        const ColorPalette col = xColor::PALETTES().value(palette);
        QCOMPARE(col.focusRing().alpha(), 255);
        const struct {
            const char *name;
            QColor colour;
        } grounds[] = {{"page and card background", col.backgroundCard}, {"hover wash", col.hoverCard}};
        for (const auto &ground : grounds) {
            const double ratio = contrastRatio(col.focusRing(), ground.colour);
            QVERIFY2(ratio >= 3.0,
                qPrintable(u"%1 on %2: %3:1"_qs.arg(col.focusRing().name(), QLatin1String(ground.name))
                               .arg(ratio, 0, 'f', 2)));
        }
    }

    // What the reader draws over an item's body: the selection and the current hit's outline
    // stand out from the page by 3:1, and text stays readable (4.5:1) on the selection and on
    // the hits' wash (the wash composed over the page, as it is drawn).
    void readingMarksInEveryPalette_data() { ringStandsOutInEveryPalette_data(); }
    void readingMarksInEveryPalette()
    {
        QFETCH(QString, palette);
        const ColorPalette col = xColor::PALETTES().value(palette);
        const QColor page = col.backgroundCard;
        const QColor wash = col.hit();
        const double a = wash.alphaF();
        const QColor washed = QColor::fromRgbF(float(a * wash.redF() + (1 - a) * page.redF()),
            float(a * wash.greenF() + (1 - a) * page.greenF()), float(a * wash.blueF() + (1 - a) * page.blueF()));
        const struct {
            const char *what;
            QColor a;
            QColor b;
            double least;
        } pairs[] = {{"selection on the page", col.selection(), page, 3.0},
            {"selected text on the selection", col.selectedText(), col.selection(), 4.5},
            {"current hit outline on the page", col.hitCurrent(), page, 3.0}, {"text on a hit", col.text, washed, 4.5},
            {"link on a hit", col.link, washed, 3.0}};
        for (const auto &pair : pairs) {
            const double ratio = contrastRatio(pair.a, pair.b);
            QVERIFY2(
                ratio >= pair.least, qPrintable(u"%1: %2:1"_qs.arg(QLatin1String(pair.what)).arg(ratio, 0, 'f', 2)));
        }
    }

    // Each highlight colour: its line stands out from the page by 3:1, and the text and a link
    // stay readable on its wash; the four washes differ from one another.
    void highlightsInEveryPalette_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("colour");
        for (const QString &palette : xColor::PALETTES().keys())
            for (const auto colour : {MarkColour::Colour::Yellow, MarkColour::Colour::Green, MarkColour::Colour::Blue,
                     MarkColour::Colour::Pink})
                QTest::addRow("%s %s", qPrintable(palette), qPrintable(MarkColour::name(colour)))
                    << palette << int(colour);
    }
    void highlightsInEveryPalette()
    {
        QFETCH(QString, palette);
        QFETCH(int, colour);
        const ColorPalette col = xColor::PALETTES().value(palette);
        const QColor fill = col.markFill(colour);
        const QColor line = col.markLine(colour);
        QCOMPARE(fill.alpha(), 255);
        QCOMPARE(line.alpha(), 255);
        const struct {
            const char *what;
            QColor a;
            QColor b;
            double least;
        } pairs[] = {{"line on the page", line, col.backgroundCard, 3.0}, {"text on the wash", col.text, fill, 4.5},
            {"link on the wash", col.link, fill, 4.5}};
        for (const auto &pair : pairs) {
            const double ratio = contrastRatio(pair.a, pair.b);
            QVERIFY2(
                ratio >= pair.least, qPrintable(u"%1: %2:1"_qs.arg(QLatin1String(pair.what)).arg(ratio, 0, 'f', 2)));
        }
        for (int other = 0; other < 4; ++other)
            if (other != colour)
                QVERIFY2(col.markFill(other) != fill, qPrintable(QString::number(other)));
    }
};

QTEST_MAIN(TestFocusContrast)
#include "tst_focus_contrast.moc"
