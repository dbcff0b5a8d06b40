/*
 * Calls TintedImageProvider directly with ids made of a colour, a slash and a picture path, with
 * no QML engine between. One test renders a known picture in two colours and checks its opaque
 * pixels and reported size; the other checks that a bad id gives a null image.
 */
#include "components/tinted_image_provider.h"

#include <QtTest>

// The writer mark comes out in the asked colour wherever it is drawn, at the asked size.
class TestTintedImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tintsEveryDrawnPixel_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QColor>("color");
        QTest::addRow("light text") << u"222222"_qs << QColor(0x22, 0x22, 0x22);
        QTest::addRow("dark text") << u"fafbfb"_qs << QColor(0xfa, 0xfb, 0xfb);
    }
    void tintsEveryDrawnPixel()
    {
        QFETCH(QString, hex);
        QFETCH(QColor, color);
        TintedImageProvider provider;
        QSize size;
        const QImage image = provider.requestImage(hex + u"/assets/images/feather-alt.png"_qs, &size, QSize(30, 30));
        QCOMPARE(size, QSize(30, 30));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Partly transparent edge pixels are skipped: rounding in premultiplied formats
                // can shift their channels, so an exact match is fair only at alpha 255.
                if (pixel.alpha() == 255) {
                    ++drawn;
                    QCOMPARE(pixel.rgb(), color.rgb());
                }
            }
        }
        // Without this floor a fully transparent image would pass, since the loops would compare
        // nothing.
        QVERIFY(drawn > 20);
    }

    void unknownPictureOrColourGivesNothing()
    {
        TintedImageProvider provider;
        QVERIFY(provider.requestImage(u"222222/assets/images/none.png"_qs, nullptr, {}).isNull());
        QVERIFY(provider.requestImage(u"nocolour/assets/images/feather-alt.png"_qs, nullptr, {}).isNull());
    }
};

QTEST_MAIN(TestTintedImage)
#include "tst_tinted_image.moc"
