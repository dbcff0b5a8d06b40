/*
 * Drives the state behind the add-to-folder sheet with a real provider and store, and checks the
 * exact sequence of modes it reports. Each test makes its TestHome first, then the provider, and
 * waits for the provider's first load before a state object is put on top of it. From there
 * opening() starts a request, the answer arrives through the event loop, and modeChanged reports
 * each step. The state works on the provider it is handed, so it is declared last and goes first.
 */
#include "components/bookmark_sheet_state.h"
#include "provider/bookmark_provider.h"
#include "test_support.h"

#include <QtTest>
#include <memory>

using Mode = BookmarkSheetState::Mode;

// The add-to-folder sheet's modes, in the order the sheet shows them, on a provider of the
// test's own.
class TestBookmarkSheetState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modes_data()
    {
        QTest::addColumn<QStringList>("folders");
        // The provider holds the answer for another item when the sheet opens.
        QTest::addColumn<bool>("anotherItemFirst");
        // Closed is not in these lists, because recording starts while the sheet is already
        // closed.
        QTest::addColumn<QList<Mode>>("modes");
        QTest::addRow("no folder: the demo panel") << QStringList() << false << QList<Mode>{Mode::loading, Mode::empty};
        QTest::addRow("folders") << QStringList{u"A"_qs, u"B"_qs} << false << QList<Mode>{Mode::loading, Mode::folders};
        QTest::addRow("another item's ticks never show")
            << QStringList{u"A"_qs} << true << QList<Mode>{Mode::loading, Mode::folders};
    }
    void modes()
    {
        QFETCH(QStringList, folders);
        QFETCH(bool, anotherItemFirst);
        QFETCH(QList<Mode>, modes);
        TestHome home;
        const QList<qint64> posts = fixturePosts(2);
        for (const QString &name : std::as_const(folders)) {
            Folder folder;
            folder.name = name;
            folder.color = QColor::fromRgba(0xff009688);
            await(folder.insert());
        }
        std::unique_ptr<BookmarkProvider> provider(BookmarkProvider::createForTesting(nullptr));
        // The provider starts loading on its own; waiting here keeps that load from mixing with
        // the modes recorded later.
        QTRY_VERIFY(!provider->isLoading());
        if (anotherItemFirst)
            await(provider->loadAddBookmarkData(posts.at(1)));

        BookmarkSheetState state(provider.get(), nullptr);
        state.setPostId(posts.at(0));
        QCOMPARE(state.mode(), Mode::closed);
        QList<Mode> seen;
        // Connected after the check for closed and before opening(), so the list holds each change
        // that the opening causes and nothing earlier.
        connect(&state, &BookmarkSheetState::modeChanged, &state, [&] { seen.append(state.mode()); });
        state.opening();
        QTRY_COMPARE(state.mode(), modes.last());
        QCOMPARE(provider->addBookmarkData()->postId, posts.at(0));
        // The wait above looks at the last mode only. Comparing the whole list also catches a mode
        // that flashed by, such as folders shown from the other item's answer before loading.
        QCOMPARE(seen, modes);
    }

    // Closing stops following the provider; the next opening asks afresh.
    void closingForgetsTheOpening()
    {
        TestHome home;
        const qint64 post = fixturePosts(1).first();
        std::unique_ptr<BookmarkProvider> provider(BookmarkProvider::createForTesting(nullptr));
        QTRY_VERIFY(!provider->isLoading());
        BookmarkSheetState state(provider.get(), nullptr);
        state.setPostId(post);
        state.opening();
        QTRY_COMPARE(state.mode(), Mode::empty);

        state.closed();
        QCOMPARE(state.mode(), Mode::closed);
        await(provider->load());
        QCOMPARE(state.mode(), Mode::closed);

        // A new list leaves out the first opening. Loading has to come first again although the
        // same post was answered a moment ago.
        QList<Mode> seen;
        connect(&state, &BookmarkSheetState::modeChanged, &state, [&] { seen.append(state.mode()); });
        state.opening();
        QTRY_COMPARE(state.mode(), Mode::empty);
        QCOMPARE(seen, (QList<Mode>{Mode::loading, Mode::empty}));
    }

    // When this item's folders cannot be had the sheet says why instead of waiting for ever;
    // a listing reload meanwhile changes nothing, and Retry asks again once they can be had.
    void aFailedAnswerEndsTheWait()
    {
        TestHome home;
        const qint64 post = fixturePosts(1).first();
        Folder closed;
        closed.name = u"A"_qs;
        closed.color = QColor::fromRgba(0xff009688);
        await(closed.insert());
        std::unique_ptr<BookmarkProvider> provider(BookmarkProvider::createForTesting(nullptr));
        QTRY_VERIFY(!provider->isLoading());
        const QString db = home.databasesDir() + u"/bookmark.db"_qs;
        execOn(db, u"ALTER TABLE items RENAME TO items_away"_qs);
        // Must be set before opening(), which sets off the warning. QtTest also fails the test if
        // an expected message never comes.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(u"^Error: no such table: items.*, while loading the folders of a post$"_qs));

        BookmarkSheetState state(provider.get(), nullptr);
        state.setPostId(post);
        state.opening();
        QTRY_COMPARE(state.mode(), Mode::failed);
        QVERIFY2(state.error().startsWith(u"no such table: items"_qs), qPrintable(state.error()));
        await(provider->load());
        QCOMPARE(state.mode(), Mode::failed);

        execOn(db, u"ALTER TABLE items_away RENAME TO items"_qs);
        // Folder A is in the store, so a successful retry ends in folders and not in empty, and
        // the old error text is cleared.
        state.retry();
        QTRY_COMPARE(state.mode(), Mode::folders);
        QCOMPARE(state.error(), QString());
    }
};

QTEST_MAIN(TestBookmarkSheetState)
#include "tst_bookmark_sheet_state.moc"
