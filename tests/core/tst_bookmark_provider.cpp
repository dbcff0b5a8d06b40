/*
 * Checks that the bookmark provider's folder list and ticks follow the database. Each test starts
 * from an empty TestHome, creates its own provider and lets the first listing finish before going
 * on. Folders are added either directly through Folder or by the provider's demo insert. Results
 * that may arrive later are polled with the QTRY macros, which keep the event loop running, while
 * awaited calls are checked at once.
 */
#include "provider/bookmark_provider.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {
qint64 insertFolder(const QString &name)
{
    Folder folder;
    folder.name = name;
    folder.color = QColor::fromRgba(0xff009688);
    return await(folder.insert());
}

// Returns the first match, so names must be unique within a test. A missing folder throws instead
// of handing an empty Folder to the next step.
Folder folderNamed(const QList<Folder> &folders, const QString &name)
{
    for (const Folder &f : folders) {
        if (f.name == name)
            return f;
    }
    throw std::runtime_error("no such folder");
}
} // namespace

class TestBookmarkProvider : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadingEndsWithTheFirstListing()
    {
        TestHome home;
        insertFolder(u"A"_qs);
        std::unique_ptr<BookmarkProvider> p(BookmarkProvider::createForTesting(nullptr));
        // The first listing may already be there when the database answers at once.
        QVERIFY(p->isLoading() || p->folders().size() == 1);
        QSignalSpy changed(p.get(), &BookmarkProvider::changed);
        QTRY_VERIFY(!p->isLoading());
        QCOMPARE(p->folders().size(), 1);
        // Listing the folders does not load the ticks, which belong to one post and have to be
        // asked for with its id.
        QVERIFY(!p->hasAddBookmarkData());

        // This insert does not go through the provider, so the list is loaded again before B is
        // expected in it.
        insertFolder(u"B"_qs);
        await(p->load());
        QVERIFY(!p->isLoading());
        QCOMPARE(p->folders().first().name, u"B"_qs); // newest first
        QVERIFY(changed.count() >= 1);
    }

    // Folder A holds the post, B does not; a tap on B adds it, a second tap takes it out.
    void aTapFlipsTheTickOfTheTappedFolder()
    {
        TestHome home;
        const qint64 post = fixturePosts(1).first();
        insertFolder(u"A"_qs);
        insertFolder(u"B"_qs);
        std::unique_ptr<BookmarkProvider> p(BookmarkProvider::createForTesting(nullptr));
        QTRY_VERIFY(!p->isLoading());
        await(p->loadAddBookmarkData(post));
        QCOMPARE(p->addBookmarkData()->postId, post); // the sheet shows flags of its own post only
        // Neither folder holds the post yet, so this first toggle puts it into A.
        await(p->toggleItem(folderNamed(p->addBookmarkData()->folders, u"A"_qs), post));

        // Reads the provider's data afresh on each call, because QTRY_COMPARE repeats the call
        // until the ticks match. The lists folders and contains run in parallel: entry i of one
        // belongs to entry i of the other.
        auto flags = [&] {
            QMap<QString, bool> byName;
            const AddBookmarkData &data = *p->addBookmarkData();
            for (qsizetype i = 0; i < data.folders.size(); ++i)
                byName.insert(data.folders.at(i).name, data.contains.at(i));
            return byName;
        };
        QTRY_COMPARE(flags(), (QMap<QString, bool>{{u"A"_qs, true}, {u"B"_qs, false}}));

        // The same copy of B serves both toggles, so adding or removing must depend on what is
        // stored and not on the Folder passed in.
        const Folder b = folderNamed(p->addBookmarkData()->folders, u"B"_qs);
        await(p->toggleItem(b, post));
        QTRY_COMPARE(flags(), (QMap<QString, bool>{{u"A"_qs, true}, {u"B"_qs, true}}));
        await(p->toggleItem(b, post));
        QTRY_COMPARE(flags(), (QMap<QString, bool>{{u"A"_qs, true}, {u"B"_qs, false}}));
    }

    void demoFoldersArriveWithTheirTicks()
    {
        TestHome home;
        std::unique_ptr<BookmarkProvider> p(BookmarkProvider::createForTesting(nullptr));
        QTRY_VERIFY(!p->isLoading());
        QVERIFY(p->folders().isEmpty());
        QSignalSpy inserted(p.get(), &BookmarkProvider::demoFoldersInserted);
        // Not awaited here: the signal tells when the folders are in, and the list and ticks may
        // follow later.
        p->insertDemo(fixturePosts(1).first());
        QTRY_COMPARE(inserted.count(), 1);
        QTRY_COMPARE(p->folders().size(), 3);
        QTRY_VERIFY(p->hasAddBookmarkData());
        const AddBookmarkData data = *p->addBookmarkData();
        QCOMPARE(data.folders.size(), 3);
        QCOMPARE(data.contains.size(), 3);
        // Higher ids come first, which is the newest-first order of the folder list.
        QVERIFY(data.folders.at(0).id > data.folders.at(1).id);
    }

    void aFailedDemoInsertIsAnnounced()
    {
        TestHome home;
        std::unique_ptr<BookmarkProvider> p(BookmarkProvider::createForTesting(nullptr));
        QTRY_VERIFY(!p->isLoading());
        // Dropping the table through another connection makes the coming insert fail while the
        // provider is already loaded.
        execOn(home.databasesDir() + u"/bookmark.db"_qs, u"DROP TABLE folders"_qs);
        QSignalSpy failed(p.get(), &BookmarkProvider::demoFoldersFailed);
        QSignalSpy inserted(p.get(), &BookmarkProvider::demoFoldersInserted);
        QVERIFY_THROWS_EXCEPTION(std::exception, await(p->insertDemoFolders(std::nullopt)));
        // Checked without waiting: the failure signal must have been sent by the time the
        // exception reaches the caller.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(inserted.count(), 0);
    }
};

QTEST_MAIN(TestBookmarkProvider)
#include "tst_bookmark_provider.moc"
