// The file chooser's listing: the folder shown always exists and the entries always are that
// folder's, under the chosen filter; a typed name becomes the file it stands for.
#include "components/folder_listing.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Opening for writing is enough to create an empty file, and the destructor closes it. A failed
// QVERIFY here is recorded as a failure of the running function but returns only from this helper,
// so the caller carries on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Reads the rows through index() and data(), as a view would, and keeps their order, so comparing
// the result checks the sorting as well as the contents.
QStringList names(const FolderListing &listing)
{
    QStringList shown;
    for (int row = 0; row < listing.rowCount(); ++row)
        shown.append(listing.data(listing.index(row), FolderListing::FileNameRole).toString());
    return shown;
}

// toLocalFile() gives an empty string for a URL that is empty or not local, so a refused name
// compares equal to QString().
QString pathOf(const QUrl &url) { return url.toLocalFile(); }
} // namespace

// The functions share one temporary folder that is filled once and then only read, so they do not
// depend on each other's order. A test that has to remove a folder makes its own.
class TestFolderListing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other functions. The expected lists and paths below are written against
    // exactly this tree, so a new entry here changes them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(u"Sub/inner"_qs));
        QVERIFY(QDir(m_dir.path()).mkpath(u"another"_qs));
        // A.TXT checks that *.txt matches whatever the case. The hidden file ends in .txt too, so
        // only the rule on hidden entries can keep it out.
        for (const QString &name : {u"b.txt"_qs, u"A.TXT"_qs, u"notes.json"_qs, u"shot.png"_qs, u".hidden.txt"_qs})
            touch(m_dir.filePath(name));
    }

    // Folders first, then the files of the filter, each by name whatever the case; hidden
    // entries never. A label without brackets is a pattern itself.
    void entriesFollowTheFilter_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("shown");
        const QStringList filters{u"Text files (*.txt)"_qs, u"All files (*)"_qs, u"Exports (*.txt *.json)"_qs};
        // By character code "Sub" would come before "another", as capitals sort first, so this
        // order holds only when case is ignored.
        const QStringList folders{u"another"_qs, u"Sub"_qs};
        QTest::addRow("text files") << filters << 0 << folders + QStringList{u"A.TXT"_qs, u"b.txt"_qs};
        QTest::addRow("all files") << filters << 1
                                   << folders + QStringList{u"A.TXT"_qs, u"b.txt"_qs, u"notes.json"_qs, u"shot.png"_qs};
        QTest::addRow("two patterns") << filters << 2
                                      << folders + QStringList{u"A.TXT"_qs, u"b.txt"_qs, u"notes.json"_qs};
        QTest::addRow("a bare pattern") << QStringList{u"*.png"_qs} << 0 << folders + QStringList{u"shot.png"_qs};
        QTest::addRow("no filter lists every file")
            << QStringList() << 0 << folders + QStringList{u"A.TXT"_qs, u"b.txt"_qs, u"notes.json"_qs, u"shot.png"_qs};
    }
    void entriesFollowTheFilter()
    {
        QFETCH(QStringList, filters);
        QFETCH(int, index);
        QFETCH(QStringList, shown);
        FolderListing listing;
        // Checks the model's signals and indexes while the setters below change it, and reports a
        // breach as a test failure. It is declared after the listing, so it is destroyed first.
        QAbstractItemModelTester tester(&listing, QAbstractItemModelTester::FailureReportingMode::QtTest);
        listing.setNameFilters(filters);
        listing.setFilterIndex(index);
        listing.setFolder(QUrl::fromLocalFile(m_dir.path()));
        QCOMPARE(names(listing), shown);
        QCOMPARE(listing.count(), shown.size());
        QCOMPARE(listing.error(), QString());
        // Each data row expects two folders and at least one file, so row 0 is a folder, row 1 is
        // "Sub" and the last row is a file.
        QCOMPARE(listing.data(listing.index(0), FolderListing::IsFolderRole).toBool(), true);
        QCOMPARE(listing.data(listing.index(listing.rowCount() - 1), FolderListing::IsFolderRole).toBool(), false);
        QCOMPARE(pathOf(listing.data(listing.index(1), FolderListing::FileUrlRole).toUrl()), m_dir.filePath(u"Sub"_qs));
    }

    // A folder that does not exist, or no local folder at all, shows the home folder, and the
    // entries are the home folder's: never one path with another folder's entries.
    void aMissingFolderShowsHome_data()
    {
        QTest::addColumn<QUrl>("folder");
        QTest::addRow("missing") << QUrl::fromLocalFile(m_dir.filePath(u"Documents"_qs));
        QTest::addRow("a file") << QUrl::fromLocalFile(m_dir.filePath(u"b.txt"_qs));
        QTest::addRow("not local") << QUrl(u"https://ruvo.example/x/"_qs);
        QTest::addRow("empty") << QUrl();
    }
    // Starts in the temporary folder so that the fallback to home is a real change of folder. The
    // spy is attached after that first step and therefore counts the second call alone.
    void aMissingFolderShowsHome()
    {
        QFETCH(QUrl, folder);
        FolderListing listing;
        listing.setFolder(QUrl::fromLocalFile(m_dir.path()));
        QSignalSpy moved(&listing, &FolderListing::folderChanged);
        listing.setFolder(folder);
        const QString home = QDir::cleanPath(QDir::homePath());
        QCOMPARE(pathOf(listing.folder()), home);
        QCOMPARE(listing.folderPath(), QDir::toNativeSeparators(home));
        QCOMPARE(moved.count(), 1);
        QStringList homeEntries
            = QDir(home).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        // Compares only the leading rows, as many as home has visible folders: the files after
        // them vary from machine to machine. The flags above repeat the listing's own order,
        // folders by name without regard to case.
        QCOMPARE(names(listing).mid(0, homeEntries.size()), homeEntries);
    }

    // Up goes to the folder above until the root; a folder removed while shown gives way to
    // home at the next refresh.
    void upAndRefresh()
    {
        FolderListing listing;
        listing.setFolder(QUrl::fromLocalFile(m_dir.filePath(u"Sub/inner"_qs)));
        QVERIFY(listing.canGoUp());
        listing.up();
        QCOMPARE(pathOf(listing.folder()), m_dir.filePath(u"Sub"_qs));
        QCOMPARE(names(listing), QStringList{u"inner"_qs});

        listing.setFolder(QUrl::fromLocalFile(QDir::rootPath()));
        QVERIFY(!listing.canGoUp());
        // At the root, up() must leave the folder as it is.
        listing.up();
        QCOMPARE(pathOf(listing.folder()), QDir::rootPath());

        QTemporaryDir gone;
        listing.setFolder(QUrl::fromLocalFile(gone.path()));
        // The folder goes from the disk behind the listing's back; the listing is then told to
        // look again by refresh().
        QVERIFY(gone.remove());
        listing.refresh();
        QCOMPARE(pathOf(listing.folder()), QDir::cleanPath(QDir::homePath()));
    }

    // The names are typed while "Sub" is shown, so a plain name lands there.
    void fileFor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("file"); // relative to the folder shown, or absolute
        QTest::addRow("a name") << u"out.txt"_qs << u"txt"_qs << u"Sub/out.txt"_qs;
        QTest::addRow("the suffix added") << u"out"_qs << u"txt"_qs << u"Sub/out.txt"_qs;
        QTest::addRow("another suffix kept") << u"out.json"_qs << u"txt"_qs << u"Sub/out.json"_qs;
        QTest::addRow("no suffix asked for") << u"out"_qs << QString() << u"Sub/out"_qs;
        // The blanks belong to the name, so the trailing one ends up in front of the added ".txt".
        QTest::addRow("Bengali and blanks kept") << u" বুকমার্ক "_qs << u"txt"_qs << u"Sub/ বুকমার্ক .txt"_qs;
        QTest::addRow("a relative path") << u"inner/x.txt"_qs << u"txt"_qs << u"Sub/inner/x.txt"_qs;
        // From "Sub", "../another/x" leads to "another/x" and then gets ".txt"; the result must
        // not keep the ".." step.
        QTest::addRow("up and across") << u"../another/x"_qs << u"txt"_qs << u"another/x.txt"_qs;
        // "inner" exists as a folder, which is why it stays as typed although a suffix is asked
        // for.
        QTest::addRow("a folder gets no suffix") << u"inner"_qs << u"txt"_qs << u"Sub/inner"_qs;
        QTest::addRow("blank") << u"  "_qs << u"txt"_qs << QString();
    }
    void fileFor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, suffix);
        QFETCH(QString, file);
        FolderListing listing;
        listing.setFolder(QUrl::fromLocalFile(m_dir.filePath(u"Sub"_qs)));
        const QUrl url = listing.fileFor(typed, suffix);
        // An empty expectation has to stay empty: filePath() of an empty name would give the
        // temporary folder's path instead.
        QCOMPARE(pathOf(url), file.isEmpty() ? QString() : m_dir.filePath(file));
    }

    // An absolute path ignores the folder shown but still gets the suffix, and a leading "~/"
    // stands for the home folder. exists() accepts a file, which isFolder() refuses; "c.txt" is
    // never created.
    void fileForAbsoluteAndHome()
    {
        FolderListing listing;
        listing.setFolder(QUrl::fromLocalFile(m_dir.filePath(u"Sub"_qs)));
        QCOMPARE(
            pathOf(listing.fileFor(m_dir.filePath(u"another/y"_qs), u"txt"_qs)), m_dir.filePath(u"another/y.txt"_qs));
        QCOMPARE(pathOf(listing.fileFor(u"~/x.txt"_qs)), QDir::homePath() + u"/x.txt"_qs);
        QVERIFY(listing.isFolder(QUrl::fromLocalFile(m_dir.filePath(u"Sub"_qs))));
        QVERIFY(!listing.isFolder(QUrl::fromLocalFile(m_dir.filePath(u"b.txt"_qs))));
        QVERIFY(listing.exists(QUrl::fromLocalFile(m_dir.filePath(u"b.txt"_qs))));
        QVERIFY(!listing.exists(QUrl::fromLocalFile(m_dir.filePath(u"c.txt"_qs))));
    }

private:
    // Made with the test object and removed with all its contents when that is destroyed, so it
    // outlives every test function.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFolderListing)
#include "tst_folder_listing.moc"
