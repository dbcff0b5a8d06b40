/*
 * Pins down the conversion between 32-bit ARGB values and hexadecimal text in both directions.
 * Written text has one form, while reading accepts several, including odd lengths whose results
 * follow from a simple rule on the text's length. Text that is not hexadecimal must throw a
 * Failure.
 */
#include "base/failure.h"
#include "bookmarks/hex_color.h"

#include <QtTest>

class TestHexColor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toHex_data()
    {
        QTest::addColumn<quint32>("argb");
        QTest::addColumn<QString>("text");
        QTest::addRow("leading zeros kept") << quint32(0x0a0b0c0d) << u"#0a0b0c0d"_qs;
        QTest::addRow("lower case, alpha first") << quint32(0xfff44336) << u"#fff44336"_qs;
        QTest::addRow("transparent black") << quint32(0) << u"#00000000"_qs;
    }
    // The number and the QColor overload must write the same text, and reading it must restore the
    // value, alpha included.
    void toHex()
    {
        QFETCH(quint32, argb);
        QFETCH(QString, text);
        QCOMPARE(HexColor::toHex(argb), text);
        QCOMPARE(HexColor::toHex(QColor::fromRgba(argb)), text);
        QCOMPARE(HexColor::fromHex(text).rgba(), argb); // and back
    }

    void fromHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("argb");
        QTest::addRow("#rrggbb gets full alpha") << u"#F44336"_qs << quint32(0xfff44336);
        QTest::addRow("rrggbb gets full alpha") << u"F44336"_qs << quint32(0xfff44336);
        QTest::addRow("#aarrggbb") << u"#fff44336"_qs << quint32(0xfff44336);
        QTest::addRow("aarrggbb") << u"fff44336"_qs << quint32(0xfff44336);
        QTest::addRow("mixed case") << u"#FfF44336"_qs << quint32(0xfff44336);
        // Four characters, so nothing is put in front: the digits are read as the number 0xfff,
        // which leaves alpha at 0.
        QTest::addRow("short text gets no alpha") << u"#FFF"_qs << quint32(0x00000fff);
        // The length rule counts the whole text, so seven digits get "ff" too, and the value
        // is cut to 32 bits.
        QTest::addRow("seven digits") << u"1234567"_qs << quint32(0xf1234567);
        // The "#" counts towards the six characters, so "ff" is added to five digits: ff12345 is
        // read as 0x0ff12345.
        QTest::addRow("six characters, five digits") << u"#12345"_qs << quint32(0x0ff12345);
        QTest::addRow("long text keeps low 32 bits") << u"123456789a"_qs << quint32(0x3456789a);
        // Nine characters get no "ff"; without the "#" they read fff44336.
        QTest::addRow("first # removed wherever it is") << u"ff#f44336"_qs << quint32(0xfff44336);
    }
    void fromHex()
    {
        QFETCH(QString, text);
        QFETCH(quint32, argb);
        QCOMPARE(HexColor::fromHex(text).rgba(), argb);
    }

    void notHexadecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << QString();
        QTest::addRow("only #") << u"#"_qs;
        QTest::addRow("letters beyond f") << u"#f4433g"_qs;
        // Only the first "#" is removed, so the second remains and is no digit.
        QTest::addRow("a second #") << u"##f44336"_qs;
        QTest::addRow("blank") << u" #f44336"_qs;
        QTest::addRow("sign") << u"-f44336"_qs;
        QTest::addRow("colour name") << u"red"_qs;
    }
    // The cast to void drops the result, as only the exception matters.
    void notHexadecimal()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(Failure, (void)HexColor::fromHex(text));
    }
};

// QColor works without a GUI application, so none is started.
QTEST_GUILESS_MAIN(TestHexColor)
#include "tst_hex_color.moc"
