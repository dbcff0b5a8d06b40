/*
 * Follows a typed id from the raw text to the opened item. Two pure filters, digitsOnly and
 * filterJumpInput, are checked by table. The jump itself runs against a fresh TestHome and reports
 * through signals of three singletons: toasts, jumpFound and navigate. These singletons outlive a
 * test row, so a test has to let its jump finish and drop its connections before the next one
 * starts.
 */
#include "base/toast.h"
#include "shell/jump_to_item.h"
#include "shell/router.h"
#include "test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

// The jump to an item by its id (the fixture has item 123, no item 99999).
class TestJumpToId : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void digitsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("digits then a letter") << u"12a"_qs << u"12"_qs;
        QTest::addRow("digits between letters") << u"a1-b2 3"_qs << u"123"_qs;
        // QChar::isDigit accepts Bengali digits, so a filter built on it would fail this row.
        QTest::addRow("Bengali digits are no id") << u"\u09E7\u09E8"_qs << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void digitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(XUi::digitsOnly(text), expected);
    }

    // What the jump dialog's id box keeps after each edit.
    void filterJumpInput_data()
    {
        // One rule fits these rows: a text that is wholly an optional sign and at least one ASCII
        // digit stays as it is, and from anything else just the digits remain. So "-5" keeps its
        // sign, while "--5" gives "5" and "1-2" gives "12".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addRow("a whole number") << u"0123"_qs << u"0123"_qs;
        QTest::addRow("with a minus sign") << u"-5"_qs << u"-5"_qs;
        QTest::addRow("with a plus sign") << u"+12"_qs << u"+12"_qs;
        QTest::addRow("a sign alone keeps nothing") << u"-"_qs << QString();
        QTest::addRow("a letter after digits") << u"12a"_qs << u"12"_qs;
        QTest::addRow("letters between digits") << u"7x8"_qs << u"78"_qs;
        QTest::addRow("a sign inside") << u"1-2"_qs << u"12"_qs;
        QTest::addRow("two signs") << u"--5"_qs << u"5"_qs;
        QTest::addRow("a space after the digits") << u"12 "_qs << u"12"_qs;
        // In a regular expression $ also matches before a final line break, so a check ending in $
        // would let the break through.
        QTest::addRow("a line break after the digits") << u"12\n"_qs << u"12"_qs;
        QTest::addRow("letters only") << u"ab"_qs << QString();
        QTest::addRow("Bengali digits are no digits") << u"\u09E7\u09E8"_qs << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void filterJumpInput()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(XUi::filterJumpInput(text), kept);
    }

    void jump_data()
    {
        QTest::addColumn<QString>("text");
        // Toasts, the dialog's "found" and the route opened, in the order they happen.
        QTest::addColumn<QStringList>("events");
        const QString invalid = u"toast: Enter a valid ID number."_qs;
        QTest::addRow("empty") << QString() << QStringList{invalid};
        QTest::addRow("no digit") << u"abc"_qs << QStringList{invalid};
        // 25 digits overflow a 64-bit integer, which holds 19 at most; the text must be refused
        // before any look-up.
        QTest::addRow("more digits than an id has") << QString(25, u'9') << QStringList{invalid};
        // The letter and the leading zero both go: "0123x" is looked up as 123. The found signal
        // comes before the route opens.
        QTest::addRow("stored id with a letter") << u"0123x"_qs
                                                 << QStringList{u"toast: Finding id 123"_qs, u"toast: Found id 123!"_qs,
                                                        u"found"_qs, u"open /single 123"_qs};
        QTest::addRow("unknown id") << u"99999"_qs
                                    << QStringList{u"toast: Finding id 99999"_qs, u"toast: Not found!"_qs};
    }
    void jump()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, events);
        TestHome home;
        QStringList seen;
        // Receiver of the connections below. It is declared after seen and so destroyed before it,
        // which disconnects the lambdas while the list they write to still exists.
        QObject context;
        connect(Toast::instance(), &Toast::requested, &context,
            [&seen](const QString &message) { seen.append(u"toast: "_qs + message); });
        connect(XUi::instance(), &XUi::jumpFound, &context, [&seen] { seen.append(u"found"_qs); });
        connect(
            XRoute::instance(), &XRoute::navigate, &context, [&seen](const QString &route, const QVariantMap &args) {
                seen.append(u"open "_qs + route + u' ' + QString::number(args.value(u"post"_qs).value<Post>().ID));
            });

        await(XUi::instance()->pushSingleFromJumpId(text));
        // Delivers signals still queued when the await returns, so that a late one is compared
        // too.
        QCoreApplication::processEvents();
        QCOMPARE(seen, events);
        // Without an id no query runs, so the content database is not even placed.
        if (events.size() == 1)
            QVERIFY(!QFile::exists(home.contentPath()));
    }

    // Enter and then "Go" while the first look-up runs: the second submit is ignored.
    void aSecondSubmitWhileLookingUpOpensNothing()
    {
        TestHome home;
        QSignalSpy navigate(XRoute::instance(), &XRoute::navigate);
        // This call does not wait for the look-up, so the next submit arrives while the first is
        // still running.
        XUi::instance()->_pushSingleFromJumpId(u"123"_qs);
        XUi::instance()->_pushSingleFromJumpId(u"123"_qs);
        // Wait for the jump to end before counting; a count taken earlier could miss a second
        // opening.
        QTRY_VERIFY(!XUi::instance()->isJumping());
        QCOMPARE(navigate.size(), 1);
        XUi::instance()->_pushSingleFromJumpId(u"123"_qs); // a later jump works again
        QTRY_COMPARE(navigate.size(), 2);
    }
};

QTEST_MAIN(TestJumpToId)
#include "tst_jump_to_id.moc"
