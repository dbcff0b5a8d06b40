#include "shell/util.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/user_pref.h"
#include "test_support.h"

#include <QWindow>
#include <QtTest>

class TestBoot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countsLaunchesAndPreparesTheDatabasesDirectory()
    {
        TestHome home;
        QWindow window;
        LogCapture out(LogCapture::Lines::WithDebug);
        await(Util::appBoot(&window));
        QCOMPARE(await(UserPref::launchCount()), 1);
        QVERIFY(out.text().contains(u"launchCount: 0\n"_qs));
        QVERIFY(out.text().contains(u"dirDatabases, "_qs + home.databasesDir()));
        QVERIFY(QFileInfo(home.databasesDir()).isDir());
        QVERIFY(!QFile::exists(home.contentPath())); // the content file waits for its first use
        QCOMPARE(window.minimumSize(), QSize(450, 750));
        QCOMPARE(window.windowStates() & Qt::WindowFullScreen, Qt::WindowFullScreen);

        for (int launch = 2; launch <= 10; ++launch) {
            UserPref::resetForTesting(); // a new process reads the stored count
            await(Util::appBoot(nullptr));
        }
        UserPref::resetForTesting();
        QCOMPARE(await(UserPref::launchCount()), 10);
        QVERIFY(out.text().contains(u"launchCount: 9\n"_qs));
    }

    // A start's debug lines (the boot sequence, placing and opening the databases) stay off
    // unless the logging rules turn them on: by default it prints nothing.
    void aStartPrintsNothingByDefault()
    {
        TestHome home;
        QWindow window;
        LogCapture out;
        await(Util::appBoot(&window));
        await(Repo::dbMain());
        await(Repo::dbBookmark());
        QCOMPARE(out.text(), QString());
    }
};

QTEST_MAIN(TestBoot)
#include "tst_boot.moc"
