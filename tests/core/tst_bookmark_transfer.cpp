/*
 * Checks the text form of bookmark folders in both directions: the JSON written for a list of
 * folders, and the store and toasts left by importing such a text. Helpers build folders in the
 * store or in memory and reduce the store to short lines, so one comparison covers names,
 * membership and order. Order matters throughout, because folders and items are listed newest
 * first and a text has to come back in the order it was written. Tests that touch the store make a
 * TestHome before anything else.
 */
#include "base/toast.h"
#include "bookmarks/bookmark.h"
#include "bookmarks/hex_color.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const QString invalid = u"Your pasted text is not in valid format!"_qs;
// Unicode normalisation splits U+09DC into two code points, so an export or import that normalised
// names would fail the comparisons made with this one.
const QString shekor = u"\u09B6\u09C7\u0995\u09DC"_qs; // letter + precomposed U+09DC

Folder storedFolder(const QString &name, quint32 argb, bool expanded, const QList<qint64> &postsInOrder)
{
    Folder folder;
    folder.name = name;
    folder.color = QColor::fromRgba(argb);
    folder.isExpanded = expanded;
    // The id has to be set before the toggles, which file each post under it. Posts go in oldest
    // first, so {p0, p1} is listed as p1, p0. The returned record carries no items; they are only
    // in the store.
    folder.id = await(folder.insert());
    for (const qint64 post : postsInOrder)
        await(folder.toggleItem(post));
    return folder;
}

// The store as "name:post ids" lines, newest folder and item first.
QStringList storeLines(const QList<Folder> &folders)
{
    QStringList lines;
    for (const Folder &folder : folders) {
        QStringList ids;
        for (const FolderItem &item : folder.items)
            ids.append(QString::number(item.postId));
        lines.append(folder.name + u':' + ids.join(u','));
    }
    return lines;
}
// Passing true loads the items of closed folders too; otherwise those would show as "name:" with
// nothing after it.
QStringList storeLines() { return storeLines(await(Folder::getAll(true))); }

// JSON written with ' for " to stay readable.
QString json(QString text) { return text.replace(u'\'', u'"'); }

// %1 and %2 replaced by the first two posts.
QString withPosts(QString text, const QList<qint64> &p)
{
    // Plain replacement lets a text have both markers, one or none, where QString::arg would warn
    // about a missing one. The list needs at least two posts.
    return text.replace(u"%1"_qs, QString::number(p[0])).replace(u"%2"_qs, QString::number(p[1]));
}

Folder inMemory(const QString &name, quint32 argb, const QList<qint64> &postIds)
{
    // The folder is never inserted, so an export can be checked without a store.
    Folder folder;
    folder.name = name;
    folder.color = QColor::fromRgba(argb);
    for (const qint64 id : postIds) {
        FolderItem item;
        item.postId = id;
        folder.items.append(item);
    }
    return folder;
}
} // namespace

class TestBookmarkTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportOfTheStore()
    {
        TestHome home;
        const QList<qint64> p = fixturePosts(2);
        // Older folder closed: the export still lists all its items, newest first.
        const Folder older = storedFolder(u"A"_qs, 0xfff44336, false, {p[0], p[1]});
        const Folder newer = storedFolder(shekor, 0xff009688, true, {});
        const QList<Folder> ticked = await(Folder::getAll(true, {older.id, newer.id}));
        // arg fills the lowest marker first, so %2 is p[0] and %3 is p[1]. They were toggled in
        // that order, hence [%3,%2]. The text is compared as a string, so key order and the lack
        // of blanks count as well.
        const QString expected = u"[{\"name\":\"%1\",\"color_hex\":\"#ff009688\",\"items\":[]},"
                                 "{\"name\":\"A\",\"color_hex\":\"#fff44336\",\"items\":[%3,%2]}]"_qs.arg(shekor)
                                     .arg(p[0])
                                     .arg(p[1]);
        QCOMPARE(Folder::getFoldersToExportJson(ticked), expected);
        // No folders still give a valid JSON array, not an empty text.
        QCOMPARE(Folder::getFoldersToExportJson({}), u"[]"_qs);
    }

    void exportEscapesOnlyWhatJsonNeeds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addRow("Bengali as it is") << shekor << shekor;
        QTest::addRow("quote and backslash") << u"a\"b\\c"_qs << u"a\\\"b\\\\c"_qs;
        QTest::addRow("short escapes") << u"\b\t\n\f\r"_qs << u"\\b\\t\\n\\f\\r"_qs;
        QTest::addRow("other control characters") << u"\u0001\u001f"_qs << u"\\u0001\\u001f"_qs;
        QTest::addRow("slash and apostrophe stay") << u"a/b'c"_qs << u"a/b'c"_qs;
        // In UTF-16 this is a pair of surrogates. A complete pair is written as it is; the next
        // row has half of one.
        QTest::addRow("emoji stays") << u"\U0001F600"_qs << u"\U0001F600"_qs;
        // Half a pair has no UTF-8 form, so only the escape can carry it through a file or the
        // clipboard intact.
        QTest::addRow("lone surrogate") << QString(QChar(0xd800)) << u"\\ud800"_qs;
    }
    void exportEscapesOnlyWhatJsonNeeds()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        // Items 3 and 1 stay in the list's order and are not sorted. The colour 0x0a0b0c0d shows
        // that alpha comes first and that leading zeros are kept.
        const QString text = Folder::getFoldersToExportJson({inMemory(name, 0x0a0b0c0d, {3, 1})});
        QCOMPARE(text, u"[{\"name\":\"%1\",\"color_hex\":\"#0a0b0c0d\",\"items\":[3,1]}]"_qs.arg(written));
    }

    void importRefused_data()
    {
        // %1 and %2 stand for posts of the fixture; A is a good element before the bad one.
        const QString a = json(u"{'name':'A','color_hex':'#fff44336','items':[%1]}"_qs);
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("toastMs");
        QTest::addColumn<QStringList>("stored");
        // Every refusal is an error toast, given an error's time unless the text says otherwise.
        QTest::addRow("empty box") << QString() << u"Paste your exported text first!"_qs << Toast::errorDurationMs
                                   << QStringList();
        QTest::addRow("not JSON") << u"[{\"name\":"_qs << invalid << 3500 << QStringList();
        // Blanks alone do not count as an empty box; they get the message for invalid text.
        QTest::addRow("blanks only") << u"  \n"_qs << invalid << 3500 << QStringList();
        QTest::addRow("empty array") << u" [ ] "_qs << u"Your pasted text is empty!"_qs << Toast::errorDurationMs
                                     << QStringList();
        QTest::addRow("object, not array") << a << invalid << 3500 << QStringList();
        const QStringList onlyA{u"A:%1"_qs};
        // The same good element stands on both sides of the bad one. A single A in the store then
        // shows that the import stops at the first fault and keeps what it had stored until then.
        const auto after = [&](const QString &bad) { return u'[' + a + u',' + bad + u',' + a + u']'; };
        QTest::addRow("element not an object") << after(u"5"_qs) << invalid << 3500 << onlyA;
        QTest::addRow("name missing") << after(json(u"{'color_hex':'#fff44336','items':[%2]}"_qs)) << invalid << 3500
                                      << onlyA;
        QTest::addRow("name null") << after(json(u"{'name':null,'color_hex':'#fff44336','items':[]}"_qs)) << invalid
                                   << 3500 << onlyA;
        QTest::addRow("name not text") << after(json(u"{'name':5,'color_hex':'#fff44336','items':[]}"_qs)) << invalid
                                       << 3500 << onlyA;
        QTest::addRow("colour missing") << after(json(u"{'name':'B','items':[%2]}"_qs)) << invalid << 3500 << onlyA;
        // The number is 0xfff44336 in decimal: a fitting value, refused for its type.
        QTest::addRow("colour not text") << after(json(u"{'name':'B','color_hex':4294198070,'items':[]}"_qs)) << invalid
                                         << 3500 << onlyA;
        QTest::addRow("colour not hexadecimal")
            << after(json(u"{'name':'B','color_hex':'#f4433g','items':[%2]}"_qs)) << invalid << 3500 << onlyA;
        // From here the bad element's folder is stored, with the items before the bad one.
        const QStringList aAndB{u"A:%1"_qs, u"B:"_qs};
        // Name and colour are checked before the folder is stored and the items after it, so this
        // fault leaves an empty B behind.
        QTest::addRow("items missing") << after(json(u"{'name':'B','color_hex':'#fff44336'}"_qs)) << invalid << 3500
                                       << aAndB;
        QTest::addRow("items not an array")
            << after(json(u"{'name':'B','color_hex':'#fff44336','items':{'0':1}}"_qs)) << invalid << 3500 << aAndB;
        const QStringList bWithOne{u"A:%1"_qs, u"B:%2"_qs};
        // The digits name a real post, but as text they are refused; the item before them stays
        // stored.
        QTest::addRow("item is text") << after(json(u"{'name':'B','color_hex':'#fff44336','items':[%2,'%1']}"_qs))
                                      << invalid << 3500 << bWithOne;
        QTest::addRow("item is a fraction")
            << after(json(u"{'name':'B','color_hex':'#fff44336','items':[%2,2.5]}"_qs)) << invalid << 3500 << bWithOne;
    }
    void importRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, toast);
        QFETCH(int, toastMs);
        QFETCH(QStringList, stored);
        TestHome home;
        const QList<qint64> p = fixturePosts(2);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        // An error toast is sent on both signals with the same arguments. One entry in each spy
        // therefore means one toast in all, and one marked as an error.
        QSignalSpy errors(Toast::instance(), &Toast::errorRequested);
        QVERIFY(!await(Folder::importFolders(withPosts(text, p))));
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first(), (QVariantList{toast, toastMs}));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first(), toasts.first());
        // The expected lines get the same post ids as the text did.
        for (QString &line : stored)
            line = withPosts(line, p);
        QCOMPARE(storeLines(), stored);
    }

    void importAddsClosedFoldersInTheTextsOrder()
    {
        TestHome home;
        const QList<qint64> p = fixturePosts(2);
        QSignalSpy toasts(Toast::instance(), &Toast::requested);
        // Leading blanks, a null item, a post the content database lacks and a post listed twice.
        const QString text = u"  \n[{\"name\":\"%1\",\"color_hex\":\"#F44336\",\"items\":[%2,null,999999,%3,%2]},"
                             "{\"name\":\"B\",\"color_hex\":\"#8000ff00\",\"items\":[]}]"_qs.arg(shekor)
                                 .arg(p[0])
                                 .arg(p[1]);
        // The items p0, null, 999999, p1, p0 come out as p0, p1: the null and the unknown post are
        // passed over without failing the import, and the repeat adds nothing.
        QVERIFY(await(Folder::importFolders(text)));
        QCOMPARE(toasts.size(), 0);
        const QList<Folder> folders = await(Folder::getAll(true));
        // Listed newest first, like the text: a twice-listed post keeps its first place.
        QCOMPARE(storeLines(folders), (QStringList{u"%1:%2,%3"_qs.arg(shekor).arg(p[0]).arg(p[1]), u"B:"_qs}));
        // Six digits are read as an opaque colour, so #F44336 becomes #fff44336; eight digits keep
        // their own alpha, as the next line shows.
        QCOMPARE(HexColor::toHex(folders[0].color), u"#fff44336"_qs);
        QCOMPARE(HexColor::toHex(folders[1].color), u"#8000ff00"_qs);
        QVERIFY(!folders[0].isExpanded && !folders[1].isExpanded);
        QVERIFY(!folders[0].items.first().postTitle.isEmpty()); // titles come from the content database
    }

    void importTwiceNextToAnExistingFolder()
    {
        TestHome home;
        const QList<qint64> p = fixturePosts(2);
        storedFolder(u"A"_qs, 0xff009688, true, {p[0]});
        const QString text = json(
            u"[{'name':'X','color_hex':'#fff44336','items':[]},{'name':'A','color_hex':'#fff44336','items':[%1]}]"_qs)
                                 .arg(p[1]);
        QVERIFY(await(Folder::importFolders(text)));
        QVERIFY(await(Folder::importFolders(text)));
        // The first run finds X free and A taken, giving X and A (another). The second finds both
        // taken, giving X (another) and A (another) once more, because a suffixed name is not
        // looked up again.
        QCOMPARE(storeLines(),
            (QStringList{u"X (another):"_qs, u"A (another):%1"_qs.arg(p[1]), u"X:"_qs, u"A (another):%1"_qs.arg(p[1]),
                u"A:%1"_qs.arg(p[0])}));
        // The listing is newest first, so the last folder is the one made before the imports.
        const Folder existing = await(Folder::getAll()).last();
        QVERIFY(existing.isExpanded); // untouched
        QCOMPARE(HexColor::toHex(existing.color), u"#ff009688"_qs);
    }

    void exportThenImportKeepsTheOrder()
    {
        // Both outlive the block below, which ends the first home before the second is made. The
        // import thus starts from an empty store with nothing but the text.
        QString text;
        QStringList listed;
        {
            TestHome home;
            const QList<qint64> p = fixturePosts(3);
            storedFolder(u"F1"_qs, 0xfff44336, false, {p[0], p[1]});
            storedFolder(u"F2"_qs, 0xff9c27b0, true, {p[2]});
            // Loaded with true because F1 is closed; without its items the export would lose them.
            text = Folder::getFoldersToExportJson(await(Folder::getAll(true)));
            listed = storeLines();
        }
        TestHome fresh;
        QVERIFY(await(Folder::importFolders(text)));
        QCOMPARE(storeLines(), listed);
    }
};

QTEST_GUILESS_MAIN(TestBookmarkTransfer)
#include "tst_bookmark_transfer.moc"
