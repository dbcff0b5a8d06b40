// The home screen's look at the stored update answer: shown once when it still calls for an
// update, never otherwise.
#include "components/update_notice.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// An empty body stores nothing.
void storeUpdateString(const QString &body)
{
    // Waits for the store and for the write, so the text is in place before the caller builds its
    // notice.
    PrefStore *store = await(UserPref::prefs());
    if (!body.isEmpty())
        await(store->setString(UserPref::UPDATE_STRING, body));
}

// should_update is inserted as a bare JSON boolean, while the version stays a quoted string. The
// many-argument arg() fills the markers in one pass, so a percent sign inside a value is not
// expanded again.
QString answer(const QString &platform, const QString &latest, bool shouldUpdate)
{
    return uR"({"platform": "%1", "latest_version": "%2", "update_info": "Faster search", "should_update": %3})"_qs.arg(
        platform, latest, shouldUpdate ? u"true"_qs : u"false"_qs);
}
} // namespace

// Each row stores an answer, runs the check on a new UpdateNotice and counts showRequested. The
// notice remembers that it has looked, so one object cannot serve two rows.
class TestUpdateNotice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownOnlyWhenTheStoredAnswerCallsForAnUpdate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        // The one row that meets all conditions, given a Linux build numbered 21. The next three
        // each break a single condition: the platform, the version or the flag.
        QTest::addRow("linux, 22 > build 21") << answer(u"linux"_qs, u"22"_qs, true) << true;
        QTest::addRow("another platform") << answer(u"windows"_qs, u"22"_qs, true) << false;
        // An equal build number must not count as newer, so the comparison is strict.
        QTest::addRow("21 is not newer") << answer(u"linux"_qs, u"21"_qs, true) << false;
        // 99 is newer than 21, yet the flag alone is enough to hold the notice back.
        QTest::addRow("should_update false") << answer(u"linux"_qs, u"99"_qs, false) << false;
        QTest::addRow("nothing stored") << QString() << false;
    }

    void shownOnlyWhenTheStoredAnswerCallsForAnUpdate()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        TestHome home;
        storeUpdateString(stored);

        UpdateNotice notice;
        QSignalSpy requested(&notice, &UpdateNotice::showRequested);
        await(notice.showUpdateModalIfAsync());
        // Seen is set whether or not a notice was shown, which is what keeps the second call below
        // quiet.
        QVERIFY(notice.seen());
        QCOMPARE(requested.count(), shown ? 1 : 0);
        if (shown) {
            // The version is stored as the text "22" but reaches the signal as a number.
            QCOMPARE(requested.first().at(0).toInt(), 22);
            QCOMPARE(requested.first().at(1).toString(), u"Faster search"_qs);
        }

        // Later builds of the same home screen do not look again.
        await(notice.showUpdateModalIfAsync());
        QCOMPARE(requested.count(), shown ? 1 : 0);
    }

    // A stored text that does not decode ends the check without a notice.
    void unreadableStoredAnswerShowsNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addRow("not JSON") << u"not json"_qs;
        // A missing flag is an error, not a silent false: the check must throw.
        QTest::addRow("should_update missing")
            << uR"({"platform": "linux", "latest_version": "22", "update_info": "Faster search"})"_qs;
        // Puts quotes around the only "true" in the text, which turns the boolean into a string.
        QTest::addRow("should_update as text")
            << answer(u"linux"_qs, u"22"_qs, true).replace(u"true"_qs, u"\"true\""_qs);
    }
    void unreadableStoredAnswerShowsNothing()
    {
        QFETCH(QString, stored);
        TestHome home;
        storeUpdateString(stored);
        UpdateNotice notice;
        QSignalSpy requested(&notice, &UpdateNotice::showRequested);
        // The failure inside the asynchronous check comes out of await as an exception.
        QVERIFY_THROWS_EXCEPTION(std::exception, await(notice.showUpdateModalIfAsync()));
        QCOMPARE(requested.count(), 0);
        // The mark must survive the exception, so a broken stored text is not decoded again by the
        // same notice.
        QVERIFY(notice.seen());
    }
};

// Nothing here needs a window or the clipboard, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestUpdateNotice)
#include "tst_update_notice.moc"
