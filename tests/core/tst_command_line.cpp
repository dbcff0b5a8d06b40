/*
 * Feeds argument lists to CommandLine::parse and checks the three things it can hand back: an exit
 * code, texts for the two output streams, and an item. When there is an item, the test goes on to
 * CommandLine::openAtStart inside a TestHome and reads the target page and its arguments from the
 * XRoute navigate signal. Lists that give no item stop after the parser checks, so they need no
 * home directory.
 */
#include "constants/app_version.h"
#include "constants/const.h"
#include "shell/command_line.h"
#include "shell/router.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>

// The arguments through the real parser, then the item opened as at start. Fixture items:
// 123 (pearl), 7 (series "shohoj"), 6 (post "shikor-mon-bari"); no item has the id 99999.
class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after the program's path
        QTest::addColumn<int>("exitCode"); // -1: the reader starts
        QTest::addColumn<QString>("output"); // standard output, in full
        QTest::addColumn<QString>("errorHas"); // a part of standard error; empty: nothing there
        QTest::addColumn<qint64>("readerId"); // the item the reader shows; 0: its "not found" page; -1: no reader
        const QString site = Const::siteBaseUrl();
        // Built from the same constants as the program's own text, so a new version or build
        // number needs no change here.
        const QString version
            = u"velmora "_qs + AppVersion::version + u" (build "_qs + QString::number(AppVersion::build) + u")\n"_qs;
        const QString neither = u"is neither an item number nor a link to an item of "_qs + site;

        QTest::addRow("no argument: the home screen") << QStringList{} << -1 << QString() << QString() << qint64(-1);
        QTest::addRow("item number") << QStringList{u"123"_qs} << -1 << QString() << QString() << qint64(123);
        // Zeros in front do not switch to octal: "0123" is item 123, where an octal reading would
        // give 83.
        QTest::addRow("item number with leading zeros")
            << QStringList{u"0123"_qs} << -1 << QString() << QString() << qint64(123);
        QTest::addRow("link by number") << QStringList{site + u"/id/123/"_qs} << -1 << QString() << QString()
                                        << qint64(123);
        QTest::addRow("link by post type and slug")
            << QStringList{site + u"/series/shohoj/"_qs} << -1 << QString() << QString() << qint64(7);
        QTest::addRow("link by slug alone, a post")
            << QStringList{site + u"/shikor-mon-bari"_qs} << -1 << QString() << QString() << qint64(6);
        // The parser must still return an item here, because a readerId of 0 counts as one below.
        // That nothing is stored under the number comes out only in openAtStart.
        QTest::addRow("number with no item: the reader's not-found page")
            << QStringList{u"99999"_qs} << -1 << QString() << QString() << qint64(0);
        QTest::addRow("link to no stored item: the reader's not-found page")
            << QStringList{site + u"/series/no-such-series/"_qs} << -1 << QString() << QString() << qint64(0);

        // The path is the one accepted above for item 123; the host alone makes the difference.
        QTest::addRow("link to another host")
            << QStringList{u"https://example.org/id/123/"_qs} << -1 << QString() << neither << qint64(-1);
        QTest::addRow("link to the site, no item")
            << QStringList{site + u"/"_qs} << -1 << QString() << neither << qint64(-1);
        QTest::addRow("junk") << QStringList{u"hello world"_qs} << -1 << QString() << neither << qint64(-1);
        // These are the Bengali digits for 123. Unicode classes them as digits, so a check with
        // QChar::isDigit would let them through; the parser has to accept ASCII digits only.
        QTest::addRow("Bengali digits") << QStringList{u"\u09E7\u09E8\u09E9"_qs} << -1 << QString() << neither
                                        << qint64(-1);
        // Nineteen nines are above the largest qint64, 9223372036854775807, which also has
        // nineteen digits. Counting digits up to nineteen would therefore not be enough to rule
        // out overflow.
        QTest::addRow("more digits than an id has")
            << QStringList{QString(19, u'9')} << -1 << QString() << neither << qint64(-1);
        QTest::addRow("a negative number reads as an option")
            << QStringList{u"-5"_qs} << -1 << QString() << u"Unknown option '5'"_qs << qint64(-1);
        QTest::addRow("two items") << QStringList{u"123"_qs, u"6"_qs} << -1 << QString()
                                   << u"one item at a time, not 2"_qs << qint64(-1);
        // One bad option spoils the whole list: the valid 123 beside it is not opened.
        QTest::addRow("unknown option") << QStringList{u"--frobnicate"_qs, u"123"_qs} << -1 << QString()
                                        << u"Unknown option 'frobnicate'"_qs << qint64(-1);
        QTest::addRow("a dashed word is one option, not a run of letters with -h in it")
            << QStringList{u"-stylesheet"_qs} << -1 << QString() << u"Unknown option 'stylesheet'"_qs << qint64(-1);

        QTest::addRow("--version") << QStringList{u"--version"_qs} << 0 << version << QString() << qint64(-1);
        QTest::addRow("-v") << QStringList{u"-v"_qs} << 0 << version << QString() << qint64(-1);
        // The value "offscreen" belongs to -platform and must not be counted as a second item next
        // to 123. The version text then wins over the item, so no reader starts.
        QTest::addRow("--version among Qt's own options and an item") << QStringList{u"-platform"_qs, u"offscreen"_qs,
            u"123"_qs, u"--version"_qs} << 0 << version << QString() << qint64(-1);
    }
    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, errorHas);
        QFETCH(qint64, readerId);

        // The program's path goes first because QCommandLineParser treats the first entry as the
        // program name and skips it.
        const CommandLine::Result result = CommandLine::parse(QStringList{u"/usr/bin/velmora"_qs} + arguments);
        QCOMPARE(result.exitCode.value_or(-1), exitCode);
        QCOMPARE(result.output, output);
        // A refused list does not end the program: exitCode stays empty and the message closes by
        // saying that the home screen opens instead.
        if (errorHas.isEmpty())
            QCOMPARE(result.error, QString());
        else
            QVERIFY2(result.error.contains(errorHas) && result.error.endsWith(u" Opening the home screen.\n"_qs),
                qPrintable(result.error));
        QCOMPARE(result.item.has_value(), readerId >= 0);
        if (!result.item)
            return;

        TestHome home;
        // A spy records only what is emitted after it is built, so it has to exist before
        // openAtStart runs.
        QSignalSpy navigate(XRoute::instance(), &XRoute::navigate);
        await(CommandLine::openAtStart(*result.item));
        QCOMPARE(navigate.size(), 1);
        QCOMPARE(navigate.at(0).at(0).toString(), XRoute::SINGLE);
        const QVariantMap args = navigate.at(0).at(1).toMap();
        // A missing item still navigates to the reader page, with "missing" in place of "post". A
        // number is repeated as typed, while a link is cut down to its path: site +
        // "/series/no-such-series/" becomes "series/no-such-series".
        if (readerId == 0) {
            QVERIFY(!args.contains(u"post"_qs));
            // The not-found page names what was asked for.
            const QString missing = args.value(u"missing"_qs).toString();
            QVERIFY2(missing == u"99999"_qs || missing == u"series/no-such-series"_qs, qPrintable(missing));
        } else
            QCOMPARE(args.value(u"post"_qs).value<Post>().ID, readerId);
    }

    void help()
    {
        // "junk" would be refused as an item, but --help is answered first, so the error text
        // stays empty.
        const CommandLine::Result result = CommandLine::parse({u"/usr/bin/velmora"_qs, u"--help"_qs, u"junk"_qs});
        QCOMPARE(result.exitCode, std::optional<int>(0));
        QCOMPARE(result.error, QString());
        QVERIFY2(result.output.startsWith(u"Usage: "_qs) && result.output.contains(u"[options] [item]"_qs)
                && result.output.contains(u"--version"_qs)
                && result.output.contains(Const::siteBaseUrl() + u"/id/4126/"_qs),
            qPrintable(result.output));
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
