// The bookmarks screen's and the folder editor's state: select modes and their questions, the
// export of ticked folders, files for export texts, the HEX field, and failed store changes.
#include "base/toast.h"
#include "bookmarks/bookmark.h"
#include "bookmarks/hex_color.h"
#include "page/page_bookmarks_state.h"
#include "page/page_create_folder_state.h"
#include "provider/bookmark_provider.h"
#include "shell/text_file.h"
#include "small_disk.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Builds a folder in the store through the model's own calls instead of raw SQL. The posts go in
// one after another, so the list order is the order of adding; the export test relies on this, as
// it expects the item added last to come out first.
qint64 storedFolder(const QString &name, const QList<qint64> &postsInOrder, bool expanded = false)
{
    Folder folder;
    folder.name = name;
    folder.color = QColor::fromRgba(0xff009688);
    folder.isExpanded = expanded;
    // The id from the insert has to be in the folder before the first toggle, since the items
    // belong to a stored folder.
    folder.id = await(folder.insert());
    for (const qint64 post : postsInOrder)
        await(folder.toggleItem(post));
    return folder.id;
}

// A provider of its own with its first listing there.
std::unique_ptr<BookmarkProvider> loadedProvider()
{
    // The caller owns the provider and hands states only the raw pointer. Each test therefore
    // declares it before its states, so that it is destroyed after them.
    std::unique_ptr<BookmarkProvider> p(BookmarkProvider::createForTesting(nullptr));
    await(p->load());
    return p;
}

// Reads the first argument of the newest signal, so it serves both requested and errorRequested.
// With nothing recorded it gives an empty string, and a test that expects an empty toast thereby
// expects none at all.
QString lastToast(const QSignalSpy &spy) { return spy.isEmpty() ? QString() : spy.last().first().toString(); }

// Replaces the whole content of the file. The bytes may wait in QFile's buffer until the file
// closes at the end of this function, so callers can read the path only after it returns.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// The Async calls are awaited, so their effects can be compared on the next line; after
// deleteFolders() and remove(), which give nothing to wait for, the tests poll with QTRY_COMPARE.
// Toast::instance() is shared by the tests, and a spy made inside a test counts only what comes
// after its own construction.
class TestPageBookmarksState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ticks in the order B, A: the question and the deletion follow that order; entering a
    // mode again starts without ticks; with nothing ticked nothing is asked.
    void deleteModeFollowsTickOrder()
    {
        // Comes before the first stored folder and, as the first local, goes last. Its
        // databasesDir() holds the bookmark.db that the tests also query and alter directly.
        TestHome home;
        const QList<qint64> posts = fixturePosts(2);
        const qint64 a = storedFolder(u"A"_qs, posts);
        // B shares a post with A, so the two hold three items between them. C has none, and the
        // later count of items must be exactly 0 once A and B are gone.
        const qint64 b = storedFolder(u"B"_qs, {posts.first()});
        storedFolder(u"C"_qs, {});
        auto provider = loadedProvider();
        PageBookmarksState state;
        state.ops()->setProvider(provider.get());
        QSignalSpy asked(&state, &PageBookmarksState::askDeleteFolders);
        QSignalSpy deleted(&state, &PageBookmarksState::foldersDeleted);

        state.enterSelectMode(PageBookmarksState::DELETE);
        // A tick on an empty selection comes first, to show that it asks nothing and leaves the
        // mode usable for the taps that follow.
        await(state.tickAsync());
        QCOMPARE(asked.count(), 0);
        // B is tapped before A, against the order of storing, so a listing in store order would
        // fail below. The tapped folders carry only an id; the names in the question must be
        // looked up by it.
        for (const qint64 id : {b, a}) {
            Folder f;
            f.id = id;
            state.tapFolder(f);
        }
        await(state.tickAsync());
        QCOMPARE(asked.count(), 1);
        // Each name is followed by a comma and a space, the last one too, which gives the ", ?" at
        // the end.
        QCOMPARE(asked.first().first().toString(), u"Deleting \"B\", \"A\", ?"_qs);
        QCOMPARE(state.selectedFolderIds(), (QList<qint64>{b, a}));

        // Asking alone deletes nothing. The ids stay selected after the question, and this
        // separate call acts on them, then leaves the select mode.
        await(state.deleteFoldersAsync());
        QCOMPARE(deleted.count(), 1);
        QVERIFY(!state.selectMode());
        const QList<Folder> left = await(Folder::getAll(true));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().name, u"C"_qs);
        // Counted in the database file itself, because items left behind by a deleted folder would
        // not show in any folder listing.
        QCOMPARE(scalarOn(home.databasesDir() + u"/bookmark.db"_qs, u"SELECT COUNT(*) FROM items"_qs).toInt(), 0);
        // The provider catches up with the store in its own time, so its listing is polled, while
        // the store was read directly above.
        QTRY_COMPARE(provider->folders().size(), 1);

        // Leaving keeps the ticks; entering again empties them.
        Folder c;
        c.id = left.first().id;
        state.enterSelectMode(PageBookmarksState::DELETE);
        state.tapFolder(c);
        QCOMPARE(state.mode(), PageBookmarksState::Mode::Delete);
        state.exitSelectMode();
        QCOMPARE(state.mode(), PageBookmarksState::Mode::None);
        QCOMPARE(state.selectedFolderIds().size(), 1);
        // Entering the other mode drops the ticks as well: C was ticked for deletion and must not
        // be carried over into an export.
        state.enterSelectMode(PageBookmarksState::EXPORT);
        QVERIFY(state.selectedFolderIds().isEmpty());
        QCOMPARE(state.mode(), PageBookmarksState::Mode::Export);
        QCOMPARE(state.selectModeHeading(), u"Export Mode"_qs);
    }

    // The export holds the ticked folders newest first whatever the tick order, closed ones
    // with every item; nothing ticked and vanished folders are toasted.
    void exportOfTickedFolders()
    {
        TestHome home;
        const QList<qint64> posts = fixturePosts(2);
        // The order of these two calls makes "Newer" the newer folder. Being empty, it also shows
        // that a folder without items is exported with an empty array and not left out.
        const qint64 older = storedFolder(u"Older"_qs, {posts.at(0), posts.at(1)});
        const qint64 newer = storedFolder(u"Newer"_qs, {});
        auto provider = loadedProvider();
        PageBookmarksState state;
        state.ops()->setProvider(provider.get());
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        QSignalSpy ready(&state, &PageBookmarksState::exportReady);

        state.enterSelectMode(PageBookmarksState::EXPORT);
        await(state.tickAsync());
        QCOMPARE(lastToast(toasts), u"Please select at least one folder to export!"_qs);
        // Ticked oldest first, the reverse of the expected export order. In delete mode the same
        // taps would set the order of the result.
        for (const qint64 id : {older, newer}) {
            Folder f;
            f.id = id;
            state.tapFolder(f);
        }
        await(state.tickAsync());
        QCOMPARE(ready.count(), 1);
        // Compared as text, so the order of the keys and the absence of blanks count too. Post 0
        // was added before post 1 and comes after it here: %1 takes posts.at(1), %2 takes
        // posts.at(0).
        QCOMPARE(ready.first().first().toString(),
            u"[{\"name\":\"Newer\",\"color_hex\":\"#ff009688\",\"items\":[]},{\"name\":\"Older\",\"color_hex\":\"#"
            u"ff009688\","
            "\"items\":[%1,%2]}]"_qs.arg(posts.at(1))
                .arg(posts.at(0)));
        // Unlike a finished deletion, a finished export leaves the select mode on.
        QVERIFY(state.selectMode());

        // No stored folder has this id, which stands for one that vanished after it was ticked.
        // The result is then an empty optional and not the text of an empty array.
        const std::optional<QString> none = await(state.ops()->exportAsync({older + 100}));
        QVERIFY(!none);
        QCOMPARE(lastToast(toasts), u"আপনার কোন ফোল্ডার নেই এক্সপোর্ট করার!"_qs);
    }

    // The export reads the ticked folders first: when they cannot be read, an error toast
    // says why, no sheet opens, and the mode and ticks stay for another try.
    void aFailedExportReadSaysWhy()
    {
        TestHome home;
        const qint64 id = storedFolder(u"A"_qs, fixturePosts(1));
        auto provider = loadedProvider();
        // The table is renamed after the provider has loaded, so the folder is still listed while
        // reading its items fails. Renaming keeps the rows, which lets the second try below
        // succeed.
        execOn(home.databasesDir() + u"/bookmark.db"_qs, u"ALTER TABLE items RENAME TO items_away"_qs);
        // Has to be registered before the warning is logged. It also checks the warning, as QtTest
        // fails a test whose expected message never comes; the pattern leaves room for the
        // driver's own words after the table name.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(u"^Error: no such table: items.*, while reading the folders to export$"_qs));
        QSignalSpy errors(Toast::instance(), &Toast::errorRequested);
        PageBookmarksState state;
        state.ops()->setProvider(provider.get());
        QSignalSpy ready(&state, &PageBookmarksState::exportReady);
        state.enterSelectMode(PageBookmarksState::EXPORT);
        Folder a;
        a.id = id;
        state.tapFolder(a);
        await(state.tickAsync());
        QTRY_COMPARE(errors.size(), 1);
        QVERIFY(lastToast(errors).startsWith(u"Could not read the bookmarks: no such table: items"_qs));
        QCOMPARE(ready.count(), 0);
        QVERIFY(state.selectMode());

        execOn(home.databasesDir() + u"/bookmark.db"_qs, u"ALTER TABLE items_away RENAME TO items"_qs);
        // No folder is tapped again before this second tick, so an export can only come from the
        // tick that survived the failure.
        await(state.tickAsync());
        QCOMPARE(ready.count(), 1);
    }

    void openFile_data()
    {
        // An accepted row has a text and an empty toast, a refused row the reverse, so openFile()
        // can compare both columns in every case.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text"); // what the box gets; empty when refused
        QTest::addColumn<QString>("toast");
        const QByteArray good = R"([{"name":"ক","color_hex":"#ff00bcd4","items":[5]}])";
        QTest::addRow("an export text") << good << QString::fromUtf8(good) << QString();
        // The three bytes EF BB BF stand before the same export text, and the expected text begins
        // at its bracket.
        QTest::addRow("a byte order mark is dropped")
            << QByteArray("\xEF\xBB\xBF") + good << QString::fromUtf8(good) << QString();
        QTest::addRow("blanks around stay") << QByteArray(" \n") + good + "\n"
                                            << QString::fromUtf8(" \n" + good + "\n") << QString();
        QTest::addRow("prose") << QByteArray("my notes") << QString() << u"Your pasted text is not in valid format!"_qs;
        // This parses as JSON, so the refusal rests on the outermost value being an object where
        // an array is needed.
        QTest::addRow("JSON but no array")
            << QByteArray(R"({"name":"x"})") << QString() << u"Your pasted text is not in valid format!"_qs;
        // The bytes FF and FE never occur in UTF-8. The text starts and ends with brackets, so a
        // look at its ends alone would not refuse it.
        QTest::addRow("not UTF-8") << QByteArray("[\xff\xfe]") << QString()
                                   << u"Your pasted text is not in valid format!"_qs;
        QTest::addRow("empty") << QByteArray() << QString() << u"The file is empty!"_qs;
    }
    // A file for the import box: an export text as it is, anything else refused with the
    // message a pasted text gets.
    void openFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, toast);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"bookmarks.txt"_qs);
        writeBytes(path, bytes);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        PageBookmarksState state;
        // The text is the return value and the refusal goes through the toast. The spy is set up
        // before this call, as it would otherwise miss the signal.
        QCOMPARE(state.openFile(QUrl::fromLocalFile(path)), text);
        QCOMPARE(lastToast(toasts), toast);
    }

    // Each refusal is an error toast that says why.
    void filesThatCannotBeUsed_data()
    {
        QTest::addColumn<QString>("name"); // in a folder of the test's own; empty for the folder
        QTest::addColumn<QString>("toast");
        QTest::addRow("missing") << u"missing.txt"_qs << u"Could not read the file: No such file or directory"_qs;
        QTest::addRow("a folder") << QString() << u"Could not read the file: it is not a file"_qs;
        QTest::addRow("too large") << u"large.txt"_qs << u"Could not read the file: it is larger than 16 MB"_qs;
        QTest::addRow("not on this computer") << u"https://ruvo.example/x.txt"_qs
                                              << u"Could not read the file: only files on this computer can be read"_qs;
    }
    // A refusal must return an empty text and send the same message through both signals,
    // requested and errorRequested.
    void filesThatCannotBeUsed()
    {
        QFETCH(QString, name);
        QFETCH(QString, toast);
        QTemporaryDir dir;
        QFile large(dir.filePath(u"large.txt"_qs));
        // One byte above the limit, the smallest size that has to be refused. The file is made for
        // every row, though only "too large" opens it.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(TextFile::maxBytes + 1)); // sparse
        large.close();
        // A web address is taken as a URL as it stands, since fromLocalFile() would turn it into a
        // local path and test a missing file instead. An empty name gives the temporary folder
        // itself.
        const QUrl url = name.startsWith(u"https:") ? QUrl(name) : QUrl::fromLocalFile(dir.filePath(name));
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        QSignalSpy errors(Toast::instance(), &Toast::errorRequested);
        PageBookmarksState state;
        QCOMPARE(state.openFile(url), QString());
        QCOMPARE(lastToast(toasts), toast);
        QCOMPARE(lastToast(errors), toast);
    }

    // The two failures come first and bring the error count to 2, so the success at the end can
    // show that it adds none. The requested signal carries all three messages.
    void savingToFiles()
    {
        QTemporaryDir dir;
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        QSignalSpy errors(Toast::instance(), &Toast::errorRequested);
        PageBookmarksState state;
        // The parent folders do not exist, and saving must not create them: the reason from the
        // system is passed on to the user.
        QVERIFY(!state.saveToFile(QUrl::fromLocalFile(dir.filePath(u"no/such/dir/x.txt"_qs)), u"[]"_qs));
        QCOMPARE(lastToast(toasts), u"Could not save the file: No such file or directory"_qs);
        QVERIFY(!state.saveToFile(QUrl(u"https://ruvo.example/x.txt"_qs), u"[]"_qs)); // no reason to add
        QCOMPARE(lastToast(toasts), u"Could not save the file!"_qs);
        QCOMPARE(errors.size(), 2);

        // Saving writes UTF-8 as it is and replaces what was there.
        const QString path = dir.filePath(u"out.txt"_qs);
        writeBytes(path, "old and longer text");
        // The name is written in escapes to fix its code points. U+09DC is a letter that Unicode
        // normalization splits in two, so the byte comparison below would notice a text normalized
        // on its way to the file.
        const QString text = u"[{\"name\":\"\u09B6\u09C7\u0995\u09DC\",\"color_hex\":\"#fff44336\",\"items\":[]}]"_qs;
        QVERIFY(state.saveToFile(QUrl::fromLocalFile(path), text));
        QCOMPARE(fileBytes(path), text.toUtf8());
        QCOMPARE(lastToast(toasts), u"Saved to out.txt"_qs);
        QCOMPARE(errors.size(), 2); // a success is no error
    }

    // Without a Documents folder the file dialogs start in the home folder.
    void theDialogsStartInAFolderThatExists()
    {
        TestHome profile; // its own config folder: no user-dirs file names another Documents
        QTemporaryDir home;
        const QByteArray homeBefore = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // Asked once before and once after Documents is made, with the same HOME, so the existence
        // of the folder is the only difference between the two answers.
        const QString missing = PageBookmarksState::documentsFolder().toLocalFile();
        QVERIFY(QDir(home.path()).mkdir(u"Documents"_qs));
        const QString made = PageBookmarksState::documentsFolder().toLocalFile();
        // HOME is put back before the comparisons, because a failing QCOMPARE returns at once and
        // would leave the changed value to the tests that follow.
        qputenv("HOME", homeBefore);
        QCOMPARE(missing, QDir::cleanPath(home.path()));
        QCOMPARE(made, QDir::cleanPath(home.filePath(u"Documents"_qs)));
    }

    // A save that does not reach the disk says why, and an earlier export at that place stays
    // whole, with no temporary file left behind: a text that fits Qt's write buffer fails only
    // when it is flushed, a longer one at once.
    void aSaveToAFullDiskKeepsTheEarlierFile_data()
    {
        QTest::addColumn<int>("length");
        QTest::addRow("short") << 60;
        QTest::addRow("longer than the write buffer") << 100000;
    }
    void aSaveToAFullDiskKeepsTheEarlierFile()
    {
        QFETCH(int, length);
        QTemporaryDir dir;
        const QString diskDir = dir.filePath(u"disk"_qs);
        // At 262144 bytes the disk could hold even the longer text of 100000, so it is the filling
        // below that makes the save fail, not the size of the text.
        SmallDisk disk(diskDir, 256 * 1024);
        SKIP_UNLESS_MOUNTED(disk);
        const QString path = diskDir + u"/bookmarks.txt"_qs;
        const QByteArray earlier = R"([{"name":"A","color_hex":"#fff44336","items":[231,182]}])";
        // The earlier export has to be written before the disk is filled, or there would be
        // nothing for the failed save to keep.
        writeBytes(path, earlier);
        disk.fill(0);

        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        PageBookmarksState state;
        QVERIFY(!state.saveToFile(QUrl::fromLocalFile(path), QString(length, u'x')));
        QCOMPARE(lastToast(toasts), u"Could not save the file: No space left on device"_qs);
        QCOMPARE(fileBytes(path), earlier);
        // The trailing star and the Hidden filter also match a temporary file that takes the
        // target's name and adds a suffix, so exactly one entry means that none was left.
        QCOMPARE(QDir(diskDir).entryList({u"bookmarks.txt*"_qs}, QDir::Files | QDir::Hidden),
            QStringList{u"bookmarks.txt"_qs});
    }

    void hexField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<quint32>("argb");
        QTest::addRow("#FFF is white, opaque") << u"#FFF"_qs << true << 0xffffffffu;
        QTest::addRow("fff as well") << u"fff"_qs << true << 0xffffffffu;
        // Each digit of the short form is doubled and full opacity put in front: a, 1, B become
        // aa, 11, bb, hence ffaa11bb.
        QTest::addRow("#a1B is the shorthand") << u"#a1B"_qs << true << 0xffaa11bbu;
        QTest::addRow("six digits get full opacity") << u"#00BCD4"_qs << true << 0xff00bcd4u;
        QTest::addRow("eight digits as written") << u"#80f44336"_qs << true << 0x80f44336u;
        // Neither doubled nor given an opacity: the digits are read as the plain number 0x12,
        // which leaves alpha at 0 and only blue set.
        QTest::addRow("two digits as the store reads them") << u"#12"_qs << true << 0x00000012u;
        QTest::addRow("a hash alone") << u"#"_qs << false << 0u;
        QTest::addRow("not hexadecimal") << u"#ggg"_qs << false << 0u;
        // These count as digits in Unicode but not as hexadecimal ones, so a check that accepts
        // any digit character would fail here.
        QTest::addRow("Bengali digits") << u"#\u09E7\u09E8\u09E9"_qs << false << 0u;
    }
    void hexField()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(quint32, argb);
        const std::optional<QColor> color = PageCreateFolderState::colorOfHexField(text);
        QCOMPARE(color.has_value(), reads);
        // Guarded, because an empty optional must not be dereferenced; the argb column of refused
        // rows is unused. Both sides pass through toHex(), so the comparison covers alpha as well.
        if (reads)
            QCOMPARE(HexColor::toHex(*color), HexColor::toHex(argb));
    }

    // A text that is not hexadecimal keeps the colour; an empty one picks a preset.
    void hexHandlerKeepsOrPicks()
    {
        // A new editor already has a preset selected, and its HEX field shows that same colour.
        PageCreateFolderState state;
        QVERIFY(state.selectedIndex() >= 0);
        QCOMPARE(state.hexText(), HexColor::toHex(state.selectedColor()));
        state.hexChanged(u"#123456"_qs);
        QCOMPARE(HexColor::toHex(state.selectedColor()), u"#ff123456"_qs);
        // The text differs from the accepted one only in its last character. The colour must stay
        // at the previous value and not fall back to a preset.
        state.hexChanged(u"#12345x"_qs);
        QCOMPARE(HexColor::toHex(state.selectedColor()), u"#ff123456"_qs);
        QSignalSpy hexSet(&state, &PageCreateFolderState::hexTextSet);
        state.hexChanged(QString());
        // Which preset is picked is left open here; a valid index is enough, as #123456 is none of
        // the presets.
        QVERIFY(state.selectedIndex() >= 0);
        QCOMPARE(hexSet.count(), 0); // the field is left as typed
        QCOMPARE(PageCreateFolderState::FOLDER_COLORS().size(), 7);
    }

    // The seven presets in the editor's order, each colour with its name, and a preset's
    // button selecting its colour.
    void folderColors_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("name");
        QTest::addRow("cyan") << 0 << u"#ff00bcd4"_qs << u"আকাশি"_qs;
        QTest::addRow("red") << 1 << u"#fff44336"_qs << u"লাল"_qs;
        QTest::addRow("green") << 2 << u"#ff4caf50"_qs << u"সবুজ"_qs;
        QTest::addRow("amber") << 3 << u"#ffffc107"_qs << u"কমলা"_qs;
        QTest::addRow("indigo") << 4 << u"#ff3f51b5"_qs << u"গাঢ় নীল"_qs;
        QTest::addRow("yellow") << 5 << u"#ffffeb3b"_qs << u"হলুদ"_qs;
        QTest::addRow("purple") << 6 << u"#ff9c27b0"_qs << u"বেগুনি"_qs;
    }
    void folderColors()
    {
        QFETCH(int, index);
        QFETCH(QString, hex);
        QFETCH(QString, name);
        const FolderColor preset = PageCreateFolderState::FOLDER_COLORS().at(index);
        QCOMPARE(HexColor::toHex(preset.color), hex);
        QCOMPARE(preset.name(), name);
        PageCreateFolderState state;
        state.pickColor(index);
        // The index and the colour are checked separately, since the button must move both
        // together.
        QCOMPARE(state.selectedIndex(), index);
        QCOMPARE(HexColor::toHex(state.selectedColor()), hex);
    }

    // A store change that fails closes nothing: no saved() or foldersDeleted(), the select
    // mode stays, and the user is told.
    void failedChangesKeepTheScreen()
    {
        TestHome home;
        const qint64 id = storedFolder(u"A"_qs, fixturePosts(1));
        auto provider = loadedProvider();
        // Dropped only after loading, so the provider still lists the folder while both ways of
        // deleting it run into the missing table.
        execOn(home.databasesDir() + u"/bookmark.db"_qs, u"DROP TABLE items"_qs);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        // The two warnings differ in their endings, "deleting folders" for the select mode and
        // "deleting a folder" for the editor, so each must come from its own action.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(u"^Error: no such table: items.*, while deleting folders$"_qs));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(u"^Error: no such table: items.*, while deleting a folder$"_qs));

        QSignalSpy errors(Toast::instance(), &Toast::errorRequested);
        PageBookmarksState state;
        state.ops()->setProvider(provider.get());
        QSignalSpy deleted(&state, &PageBookmarksState::foldersDeleted);
        state.enterSelectMode(PageBookmarksState::DELETE);
        Folder a;
        a.id = id;
        state.tapFolder(a);
        // The form without a result to await, so the toast is polled for. Once it is there, the
        // missing signal and the unchanged mode can be checked directly.
        state.deleteFolders();
        QTRY_COMPARE(lastToast(toasts), u"Could not change the bookmarks!"_qs);
        QCOMPARE(lastToast(errors), u"Could not change the bookmarks!"_qs);
        QCOMPARE(deleted.count(), 0);
        QVERIFY(state.selectMode());
        QCOMPARE(provider->folders().size(), 1);

        PageCreateFolderState editor;
        editor.ops()->setProvider(provider.get());
        editor.setFolder(QVariant::fromValue(provider->folders().first()));
        QSignalSpy removed(&editor, &PageCreateFolderState::removed);
        // The editor's failure gives the same text as the one above. Without clearing, the poll
        // below would be met at once by the old toast, before remove() had done anything.
        toasts.clear();
        editor.remove();
        QTRY_COMPARE(lastToast(toasts), u"Could not change the bookmarks!"_qs);
        QCOMPARE(removed.count(), 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
QTEST_MAIN(TestPageBookmarksState)
#include "tst_page_bookmarks_state.moc"
