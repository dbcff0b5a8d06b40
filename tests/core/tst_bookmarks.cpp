/*
 * Checks the bookmark store by writing folders and items through the code under test, then reading
 * them back either through that same code or with plain SQL on the database file. Each test body
 * makes its own TestHome before touching the store, so it starts with no folders. The records are
 * snapshots: a toggle, update or removal goes to the store, and the tests load the folder again to
 * see the result. Two later tests damage the file and fill the disk under it, so there the order
 * of closing, filling and reopening matters.
 */
#include "base/failure.h"
#include "base/toast.h"
#include "bookmarks/bookmark.h"
#include "bookmarks/hex_color.h"
#include "provider/folder_ops.h"
#include "storage/file_util.h"
#include "storage/repo.h"
#include "storage/sql.h"
#include "storage/storage_notice.h"
#include "test_support.h"
#include "tmpfs_mount.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Both are fully opaque, with alpha as the first byte, so teal is expected in the color_hex column
// as "#ff009688".
const QColor red = QColor::fromRgba(0xfff44336);
const QColor teal = QColor::fromRgba(0xff009688);

// Used with scalarOn and execOn to look at or change the rows without going through Folder, so a
// fault shared by its writing and reading cannot hide.
QString bookmarkDb(const TestHome &home) { return home.databasesDir() + u"/bookmark.db"_qs; }

// Returns the new row's id. The name in the store can differ from the one passed when another
// folder already has it, so a test that cares reads the folder back with stored().
qint64 insertFolder(const QString &name, bool expanded = false, QColor color = red)
{
    Folder folder;
    folder.name = name;
    folder.color = color;
    folder.isExpanded = expanded;
    return await(folder.insert());
}

// Loads the folder afresh with its items forced in, so a closed folder shows its items too. It
// throws because QVERIFY and QCOMPARE return without a value and cannot be used in a function that
// returns one.
Folder stored(qint64 id)
{
    const QList<Folder> folders = await(Folder::getAll(true, {id}));
    // Ids without a folder are left out of the result, so an unknown or deleted id gives zero
    // folders here and not a failed call.
    if (folders.size() != 1)
        throw std::runtime_error("no such folder");
    return folders.first();
}

// Keeps the order in which the items were loaded, so comparing the result checks the sorting as
// well as the membership.
QList<qint64> postIdsOf(const Folder &folder)
{
    QList<qint64> ids;
    for (const FolderItem &item : folder.items)
        ids.append(item.postId);
    return ids;
}

QStringList namesOf(const QList<Folder> &folders)
{
    QStringList names;
    for (const Folder &folder : folders)
        names.append(folder.name);
    return names;
}

// -1 absent, 0 false, 1 true: a column type QtTest tables take as it is.
std::optional<bool> optionalFlag(int flag) { return flag < 0 ? std::nullopt : std::optional<bool>(flag == 1); }

// Also serves as a folder id that matches no folder in listingNewestFirst().
const qint64 missingPost = 999999; // no post of any fixture has it

// Drops the id that insertAsync yields, leaving a task without a result for FolderOps::run. The
// name is taken by value because the coroutine can outlive the caller's temporary string; ops is a
// bare pointer and must stay alive until the task ends.
QCoro::Task<void> insertNamed(FolderOps *ops, QString name)
{
    const qint64 id = co_await ops->insertAsync(name, red);
    Q_UNUSED(id);
}
} // namespace

class TestBookmarks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyStore()
    {
        TestHome home;
        QVERIFY(await(Folder::getAll()).isEmpty());
        QVERIFY(await(Folder::getAll(true, {1, 2})).isEmpty());
        // No folder exists, so both parallel lists come back empty whatever the post id.
        const AddBookmarkData data = await(Folder::getAllForBookmarkAdd(182));
        QVERIFY(data.folders.isEmpty());
        QVERIFY(data.contains.isEmpty());
    }

    void insertWritesTheRow()
    {
        TestHome home;
        // Taken before the insert, and the range below includes both ends, since the insert can
        // fall in the same millisecond as either clock reading.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        // The apostrophe would end a quoted SQL string, so the name comes back whole only if the
        // insert binds or escapes it.
        const qint64 id = insertFolder(u"Ali's"_qs, true, teal);
        const QString db = bookmarkDb(home);
        // The folder is the only row in the table, so these queries need no WHERE.
        QCOMPARE(scalarOn(db, u"SELECT max(id) FROM folders"_qs).toLongLong(), id);
        QCOMPARE(scalarOn(db, u"SELECT name FROM folders"_qs).toString(), u"Ali's"_qs);
        QCOMPARE(scalarOn(db, u"SELECT color_hex FROM folders"_qs).toString(), u"#ff009688"_qs);
        QCOMPARE(scalarOn(db, u"SELECT is_expanded FROM folders"_qs).toLongLong(), 1);
        const qint64 createdAt = scalarOn(db, u"SELECT created_at FROM folders"_qs).toLongLong();
        QVERIFY(createdAt >= before && createdAt <= QDateTime::currentMSecsSinceEpoch());

        const Folder folder = stored(id);
        QCOMPARE(folder.name, u"Ali's"_qs);
        QCOMPARE(folder.color, teal);
        QVERIFY(folder.isExpanded);
    }

    void nameClash_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedAs");
        QTest::addRow("same name") << QStringList{u"Ali's"_qs} << u"Ali's"_qs << u"Ali's (another)"_qs;
        QTest::addRow("other case is no clash") << QStringList{u"Ali's"_qs} << u"ali's"_qs << u"ali's"_qs;
        // The suffix is added once and the result is not checked again: with "A" and "A (another)"
        // present, a new "A" becomes a second "A (another)". Names are therefore not unique in the
        // store.
        QTest::addRow("looked up once") << QStringList{u"A"_qs, u"A (another)"_qs} << u"A"_qs << u"A (another)"_qs;
        QTest::addRow("a suffixed name clashing")
            << QStringList{u"A (another)"_qs} << u"A (another)"_qs << u"A (another) (another)"_qs;
        QTest::addRow("Bengali") << QStringList{u"\u09B6\u09C7\u0995\u09DC"_qs} << u"\u09B6\u09C7\u0995\u09DC"_qs
                                 << u"\u09B6\u09C7\u0995\u09DC (another)"_qs;
    }
    void nameClash()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, storedAs);
        TestHome home;
        // These go through the same insert, so the names in one row's list must not clash with
        // each other, or they would be stored with a suffix.
        for (const QString &e : existing)
            insertFolder(e);
        const qint64 id = insertFolder(name);
        QCOMPARE(stored(id).name, storedAs);
    }

    void listingNewestFirst()
    {
        TestHome home;
        // Filled in insertion order: ids[1] belongs to "2" and ids[4] to "5". The inserts can
        // share one millisecond, so the expected order has to hold for equal creation times too.
        QList<qint64> ids;
        for (const QString &name : {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs})
            ids.append(insertFolder(name));
        QCOMPARE(namesOf(await(Folder::getAll())), (QStringList{u"5"_qs, u"4"_qs, u"3"_qs, u"2"_qs, u"1"_qs}));
        // Whatever the order of the ids asked for.
        QCOMPARE(namesOf(await(Folder::getAll(std::nullopt, {ids[1], ids[4]}))), (QStringList{u"5"_qs, u"2"_qs}));
        // An id without a folder is passed over and the others still come back.
        QCOMPARE(namesOf(await(Folder::getAll(std::nullopt, {ids[4], ids[1], missingPost}))),
            (QStringList{u"5"_qs, u"2"_qs}));
        // An empty id list means no filter, so all five folders come back. A caller whose own
        // selection is empty must not pass it on expecting nothing.
        QCOMPARE(await(Folder::getAll(std::nullopt, {})).size(), 5);
    }

    void itemsLoadedAsAsked_data()
    {
        QTest::addColumn<int>("forceGetItems");
        QTest::addColumn<int>("openItems");
        QTest::addColumn<int>("closedItems");
        // With the flag absent each folder's own expanded state decides: the open one brings its
        // two items, the closed one none.
        QTest::addRow("absent: opened folders only") << -1 << 2 << 0;
        QTest::addRow("true: every folder") << 1 << 2 << 1;
        QTest::addRow("false: none") << 0 << 0 << 0;
    }
    void itemsLoadedAsAsked()
    {
        QFETCH(int, forceGetItems);
        QFETCH(int, openItems);
        QFETCH(int, closedItems);
        TestHome home;
        // Two items in the open folder and one in the closed one, so a count taken from the wrong
        // folder would show.
        const QList<qint64> posts = fixturePosts(2);
        Folder open = stored(insertFolder(u"open"_qs, true));
        Folder closed = stored(insertFolder(u"closed"_qs, false));
        await(open.toggleItem(posts[0]));
        await(open.toggleItem(posts[1]));
        await(closed.toggleItem(posts[0]));

        // Newest first puts the closed folder, inserted second, at index 0 and the open one at
        // index 1.
        const QList<Folder> folders = await(Folder::getAll(optionalFlag(forceGetItems)));
        QCOMPARE(folders[0].items.size(), closedItems);
        QCOMPARE(folders[1].items.size(), openItems);
        // fromMap decides the same way, row by row.
        const Sql::Row closedRow{{u"id"_qs, closed.id}, {u"name"_qs, u"closed"_qs}, {u"color_hex"_qs, u"#fff44336"_qs},
            {u"is_expanded"_qs, 0}};
        // The row is made by hand but carries the real folder's id, which is what lets the items
        // be found in the store.
        QCOMPARE(await(Folder::fromMap(closedRow, optionalFlag(forceGetItems))).items.size(), closedItems);
    }

    void expandedOnlyForOne_data()
    {
        QTest::addColumn<QVariant>("isExpanded");
        QTest::addColumn<bool>("expected");
        QTest::addRow("1") << QVariant(1) << true;
        QTest::addRow("0") << QVariant(0) << false;
        // Any number but 1 counts as closed, so a plain non-zero test would be wrong.
        QTest::addRow("2") << QVariant(2) << false;
        QTest::addRow("NULL") << QVariant() << false;
        // Text "1" is not the number 1. Converting the value with toInt() first would turn this
        // row true.
        QTest::addRow("text 1") << QVariant(u"1"_qs) << false;
    }
    void expandedOnlyForOne()
    {
        QFETCH(QVariant, isExpanded);
        QFETCH(bool, expected);
        TestHome home;
        // No folder with id 7 is in the store; the row alone is enough because the flag false
        // below asks for no items. The colour has no alpha part and must read as opaque to equal
        // red.
        const Sql::Row row{{u"id"_qs, qint64(7)}, {u"name"_qs, u"A"_qs}, {u"color_hex"_qs, u"#F44336"_qs},
            {u"is_expanded"_qs, isExpanded}, {u"created_at"_qs, qint64(5)}};
        const Folder folder = await(Folder::fromMap(row, false));
        QCOMPARE(folder.isExpanded, expected);
        QCOMPARE(folder.id, 7);
        QCOMPARE(folder.color, red);
    }

    void toggleItemAddsAndRemoves()
    {
        TestHome home;
        const QList<qint64> posts = fixturePosts(3);
        // The record can stay const because toggleItem() changes the store and not the record,
        // hence the reload after the toggles.
        const Folder folder = stored(insertFolder(u"A"_qs, true));
        for (const qint64 post : posts)
            await(folder.toggleItem(post));
        Folder now = stored(folder.id);
        QCOMPARE(postIdsOf(now), (QList<qint64>{posts[2], posts[1], posts[0]})); // newest first
        const FolderItem &item = now.items.first();
        QCOMPARE(item.folderId, folder.id);
        // A toggle is given only a post id, so the title and the author's display name must have
        // been looked up in the content database. The same values are read from there for
        // comparison.
        const QString db = QStringLiteral(VELMORA_FIXTURE_DB);
        QCOMPARE(
            item.postTitle, scalarOn(db, u"SELECT post_title FROM posts WHERE ID = %1"_qs.arg(posts[2])).toString());
        QCOMPARE(item.authorName,
            scalarOn(db,
                u"SELECT display_name FROM users JOIN posts ON users.ID = post_author "
                "WHERE posts.ID = %1"_qs.arg(posts[2]))
                .toString());

        await(folder.toggleItem(posts[1])); // the second toggle takes it out again
        QCOMPARE(postIdsOf(stored(folder.id)), (QList<qint64>{posts[2], posts[0]}));
        await(folder.toggleItem(missingPost)); // not in the content database: no change
        QCOMPARE(postIdsOf(stored(folder.id)), (QList<qint64>{posts[2], posts[0]}));

        // A post held twice (written by other means) goes with one toggle.
        execOn(bookmarkDb(home),
            u"INSERT INTO items (folder_id, post_title, author_name, post_id, created_at) "
            "VALUES (%1, 'copy', 'x', %2, 0)"_qs.arg(folder.id)
                .arg(posts[0]));
        // Every row for this post in this folder has to go. Removing just one of the two would
        // leave posts[0] in the list.
        await(folder.toggleItem(posts[0]));
        QCOMPARE(postIdsOf(stored(folder.id)), (QList<qint64>{posts[2]}));
    }

    void itemInsertAndDelete()
    {
        TestHome home;
        const QList<qint64> posts = fixturePosts(2);
        const qint64 folderId = insertFolder(u"A"_qs);
        // Unlike toggleItem(), insert() stores the title and author it is given, so the made-up
        // texts below must come back unchanged.
        FolderItem item;
        item.folderId = folderId;
        item.postTitle = u"title"_qs;
        item.authorName = u"writer"_qs;
        item.postId = posts[0];
        await(item.insert());
        await(item.insert()); // already in the folder: nothing written, no failure
        QCOMPARE(scalarOn(bookmarkDb(home), u"SELECT COUNT(*) FROM items"_qs).toInt(), 1);
        QVERIFY(await(Folder::postIdContainsInFolder(folderId, posts[0])));
        QVERIFY(!await(Folder::postIdContainsInFolder(folderId, posts[1])));
        // Folder and post must both match: the right post under another folder id does not count.
        QVERIFY(!await(Folder::postIdContainsInFolder(folderId + 1, posts[0])));

        // The folder is closed, yet its item is there because stored() forces the items to load.
        const FolderItem storedItem = stored(folderId).items.first();
        QCOMPARE(storedItem.postTitle, u"title"_qs);
        QCOMPARE(storedItem.authorName, u"writer"_qs);
        await(storedItem.remove());
        QVERIFY(stored(folderId).items.isEmpty());
    }

    // The new state is the opposite of what the record says, not of what the store holds. A record
    // saying closed writes 1 each time, and only a freshly loaded one, now open, writes 0. Callers
    // must reload before toggling back.
    void toggleExpandNegatesTheRecord()
    {
        TestHome home;
        const QString db = bookmarkDb(home);
        const Folder closed = stored(insertFolder(u"A"_qs, false));
        await(closed.toggleExpand());
        QCOMPARE(scalarOn(db, u"SELECT is_expanded FROM folders"_qs).toInt(), 1);
        await(closed.toggleExpand()); // the record was not reloaded: it still says closed
        QCOMPARE(scalarOn(db, u"SELECT is_expanded FROM folders"_qs).toInt(), 1);
        QVERIFY(!closed.isExpanded);
        await(stored(closed.id).toggleExpand());
        QCOMPARE(scalarOn(db, u"SELECT is_expanded FROM folders"_qs).toInt(), 0);
    }

    void updateNameAndColourOnly()
    {
        TestHome home;
        const QList<qint64> posts = fixturePosts(1);
        // Gives the rename below a name to collide with. insert() would have added a suffix;
        // update() stores "B" as it is.
        insertFolder(u"B"_qs);
        const Folder folder = stored(insertFolder(u"A"_qs, true));
        await(folder.toggleItem(posts[0]));
        await(folder.update(u"B"_qs, teal)); // may take another folder's name
        const Folder now = stored(folder.id);
        QCOMPARE(now.name, u"B"_qs);
        QCOMPARE(now.color, teal);
        // The open state and the items must survive, since update() is given just a name and a
        // colour.
        QVERIFY(now.isExpanded);
        QCOMPARE(postIdsOf(now), (QList<qint64>{posts[0]}));
        QCOMPARE(
            scalarOn(bookmarkDb(home), u"SELECT color_hex FROM folders WHERE id = %1"_qs.arg(folder.id)).toString(),
            u"#ff009688"_qs);
    }

    void deleteTakesItsItemsOnly()
    {
        TestHome home;
        const QList<qint64> posts = fixturePosts(2);
        const Folder gone = stored(insertFolder(u"gone"_qs));
        const Folder kept = stored(insertFolder(u"kept"_qs));
        // Both folders hold the same two posts, so a delete that matched items by post and not by
        // folder would empty the kept one as well.
        for (const Folder &folder : {gone, kept})
            for (const qint64 post : posts)
                await(folder.toggleItem(post));
        await(gone.remove());
        QCOMPARE(namesOf(await(Folder::getAll())), QStringList{u"kept"_qs});
        // Counted in the table itself, because items left behind by a deleted folder would not
        // appear in any folder listing.
        QCOMPARE(
            scalarOn(bookmarkDb(home), u"SELECT COUNT(*) FROM items WHERE folder_id = %1"_qs.arg(gone.id)).toInt(), 0);
        QCOMPARE(postIdsOf(stored(kept.id)), (QList<qint64>{posts[1], posts[0]}));
    }

    void membershipForTheAddPanel()
    {
        TestHome home;
        const QList<qint64> posts = fixturePosts(2);
        const Folder a = stored(insertFolder(u"A"_qs, true));
        const Folder b = stored(insertFolder(u"B"_qs, true));
        const Folder c = stored(insertFolder(u"C"_qs, true));
        await(a.toggleItem(posts[0]));
        await(c.toggleItem(posts[0]));
        await(b.toggleItem(posts[1]));
        const AddBookmarkData data = await(Folder::getAllForBookmarkAdd(posts[0]));
        QCOMPARE(namesOf(data.folders), (QStringList{u"C"_qs, u"B"_qs, u"A"_qs}));
        // contains runs parallel to folders, one flag per folder in the same order: posts[0] is in
        // C and A but not in B.
        QCOMPARE(data.contains, (QList<bool>{true, false, true}));
        for (const Folder &folder : data.folders)
            QVERIFY(folder.items.isEmpty()); // even opened folders come without items here
    }

    void demoFoldersOnTheFixture()
    {
        TestHome home;
        await(Folder::insertDemoFolders());
        // The expected posts are narrowed to those this database has, so the check also works on a
        // fixture that lacks some of them.
        checkDemoFolders(QStringLiteral(VELMORA_FIXTURE_DB));
    }

    void demoFoldersOnTheShippedDatabase()
    {
        TestHome home;
        // Must come before the demo folders are inserted, so that their posts are looked up in the
        // shipped database and not in the fixture.
        FileUtil::setAssetDirForTesting(QFileInfo(QStringLiteral(VELMORA_ASSET_DB)).absolutePath());
        await(Folder::insertDemoFolders());
        const QList<Folder> folders = await(Folder::getAll(true));
        QCOMPARE(folders.size(), 3);
        // Exact counts are needed here because checkDemoFolders() leaves posts missing from the
        // database out of its expectation and would pass without them.
        QCOMPARE(folders[0].items.size(), 7); // the shipped database has every demo post
        QCOMPARE(folders[1].items.size(), 21);
        QCOMPARE(folders[2].items.size(), 6);
        checkDemoFolders(QStringLiteral(VELMORA_ASSET_DB));
    }

    // A file whose first pages were overwritten is kept byte for byte under a dated name, a new
    // store takes its place, and the user is told once where the old one is.
    void aDamagedFileIsKeptAsideForANewStore()
    {
        TestHome home;
        // The notice object is shared by the whole process, so messages from earlier tests would
        // spoil the exact comparison at the end.
        StorageNotice::instance()->resetForTesting();
        insertFolder(u"kept"_qs, true);
        // With the connections closed, the next store call has to open the file again, and that is
        // where the damage is met.
        Repo::closeAll(); // as at the end of a run
        const QString path = bookmarkDb(home);
        {
            QFile file(path);
            // ReadWrite keeps the existing content, where WriteOnly would empty the file. Only the
            // first 4096 bytes are replaced, among them the header SQLite needs to recognise a
            // database.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(QByteArray(4096, '\xa5')), 4096);
        }
        // Read after the block above has closed the file, so the overwritten bytes are on disk and
        // not in QFile's buffer.
        const QByteArray damaged = fileBytes(path);

        // This first use after the damage does the whole replacement: it returns an empty list
        // without failing, and the old file is already under its new name when the directory is
        // listed.
        QVERIFY(await(Folder::getAll()).isEmpty());
        const QStringList aside = QDir(home.databasesDir()).entryList({u"bookmark.db.damaged-*"_qs}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        const QString asidePath = home.databasesDir() + u'/' + aside.first();
        QCOMPARE(fileBytes(asidePath), damaged);
        insertFolder(u"new"_qs);
        QCOMPARE(namesOf(await(Folder::getAll())), QStringList{u"new"_qs});

        // A second reopening must find the new store sound: its folder is still there, and the
        // message list below still has a single entry.
        Repo::closeAll();
        QCOMPARE(namesOf(await(Folder::getAll())), QStringList{u"new"_qs});
        QTRY_COMPARE(StorageNotice::instance()->messages(),
            QStringList{u"বুকমার্কের ফাইলটি নষ্ট হয়ে গিয়েছিল। সেটি "_qs + asidePath
                + u" নামে রাখা আছে; নতুন একটি ফাইল শুরু হয়েছে। আপনার কাছে এক্সপোর্ট টেক্সট থাকলে বুকমার্ক স্ক্রিনে সেটি ইমপোর্ট করুন।"_qs});
    }

    // On a full file system a change fails with the screens' message and changes nothing; once
    // there is room again the store takes changes, also when it was first opened while full.
    void aFullDiskFailsTheChangeAndKeepsTheRows_data()
    {
        QTest::addColumn<bool>("storeExists");
        QTest::addRow("rows stored before") << true;
        QTest::addRow("store first opened while full") << false;
    }
    void aFullDiskFailsTheChangeAndKeepsTheRows()
    {
        QFETCH(bool, storeExists);
        TestHome home;
        // Declared after home so that it is destroyed first, while the directory it is mounted on
        // still exists. It has to be mounted before the first store call, or the database would be
        // created on the ordinary file system.
        TmpfsMount disk(home.databasesDir(), u"size=256k"_qs);
        if (!disk.mounted())
            QSKIP(qPrintable(u"no small file system to fill: mounting a tmpfs failed: "_qs + disk.error()));
        // The rows must be written before the disk is filled. In the other case nothing has
        // touched the store yet, so its file is first opened with no space left.
        if (storeExists) {
            const qint64 first = insertFolder(u"first"_qs, true);
            insertFolder(u"second"_qs);
            FolderItem item;
            item.folderId = first;
            item.postTitle = u"title"_qs;
            item.authorName = u"writer"_qs;
            item.postId = 1;
            await(item.insert());
        }
        const QList<Folder> before = storeExists ? await(Folder::getAll(true)) : QList<Folder>();
        // The filler's path is kept because removing that file is what makes room again later.
        const QString filler = fillUp(home.databasesDir());

        FolderOps ops;
        QSignalSpy failed(&ops, &FolderOps::failed);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        // run() starts the task and reports a failure through signals, not by throwing here, so
        // the checks below wait for them with QTRY_COMPARE.
        ops.run(insertNamed(&ops, u"made while full"_qs), u"making a folder"_qs);
        QTRY_COMPARE(failed.size(), 1);
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), u"Could not change the bookmarks!"_qs);
        if (storeExists) {
            // Deleting needs disk space as well, so it fails like the insert. The comparison that
            // follows covers whole records, items included, so a half-done removal would show.
            ops.run(ops.removeFoldersAsync({before.first()}), u"removing a folder"_qs);
            QTRY_COMPARE(failed.size(), 2);
            QCOMPARE(await(Folder::getAll(true)), before);
        }

        QVERIFY(QFile::remove(filler));
        // Awaited directly and not through run(), so a failure here would surface in the test
        // itself and not as a signal.
        await(ops.insertAsync(u"third"_qs, teal));
        // Only "third" may have been added: 2 + 1 = 3 folders with earlier rows, 0 + 1 = 1
        // without. A late arrival of "made while full" would raise the count.
        QCOMPARE(await(Folder::getAll(true)).size(), before.size() + 1);
        Database *db = await(Repo::dbBookmark());
        const auto check = await(db->run(
            [](QSqlDatabase &sql) { return Sql::selectOne(sql, u"PRAGMA integrity_check"_qs)->first().toString(); }));
        QCOMPARE(check, u"ok"_qs);
    }

private:
    // The three folders newest first, with the demo posts that `contentDb` has, in display order.
    static void checkDemoFolders(const QString &contentDb)
    {
        struct Expected {
            QString name;
            QString colorHex;
            bool expanded;
            QList<qint64> postIds;
        };
        const QList<Expected> expected{
            {u"\u09AA\u09CD\u09B0\u09BF\u09DF \u09B2\u09C7\u0996\u09BE\u09B8\u09AE\u09C1\u09B9"_qs, u"#ff009688"_qs,
                false, {4154, 281, 161, 5349, 159, 5228, 192}},
            {u"\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BE \u09AC\u09BF\u09AD\u09CD\u09B0\u09BE\u099F"_qs,
                u"#ff9c27b0"_qs, false,
                {226, 165, 6920, 227, 4818, 199, 239, 198, 3823, 5020, 250, 4865, 4620, 169, 4846, 3845, 278, 153, 280,
                    267, 214}},
            {u"\u09B6\u09C7\u0995\u09DC"_qs, u"#fff44336"_qs, true, {182, 231, 285, 174, 290, 3108}},
        };
        // Items are forced in because the first two demo folders are closed and would otherwise
        // come back without any.
        const QList<Folder> folders = await(Folder::getAll(true));
        // Guards the indexing of expected below. A failed check returns from this helper only and
        // not from the calling test, so callers keep the call as their last statement.
        QCOMPARE(folders.size(), expected.size());
        for (qsizetype i = 0; i < folders.size(); ++i) {
            // Built in the order of the expected list, so the comparison at the end of the loop
            // checks display order too, with absent posts simply skipped.
            QList<qint64> present;
            for (const qint64 id : expected[i].postIds)
                if (scalarOn(contentDb, u"SELECT COUNT(*) FROM posts WHERE ID = %1"_qs.arg(id)).toInt() == 1)
                    present.append(id);
            QCOMPARE(folders[i].name, expected[i].name);
            QCOMPARE(HexColor::toHex(folders[i].color), expected[i].colorHex);
            QCOMPARE(folders[i].isExpanded, expected[i].expanded);
            QCOMPARE(postIdsOf(folders[i]), present);
        }
    }
};

// Runs on a QCoreApplication, so no display is needed, while an event loop is still there for the
// awaited tasks and the QTRY checks. The moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
