// Bookmarks carried to a fresh profile through a file: folders made in the folder editor,
// items put in through the reader's sheet, exported from the bookmarks screen's Export mode to
// a file, then opened and imported on a new profile.
#include "bookmarks/bookmark.h"
#include "bookmarks/hex_color.h"
#include "page/page_bookmarks_state.h"
#include "page/page_create_folder_state.h"
#include "provider/bookmark_provider.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
struct Shape {
    QString name;
    QString colorHex;
    QList<qint64> postIds; // newest first
    friend bool operator==(const Shape &, const Shape &) = default;
};

QList<Shape> shapes(const QList<Folder> &folders)
{
    QList<Shape> out;
    for (const Folder &f : folders) {
        Shape s{f.name, HexColor::toHex(f.color), {}};
        for (const FolderItem &item : f.items)
            s.postIds.append(item.postId);
        out.append(s);
    }
    return out;
}

} // namespace

class TestBookmarksRoundTrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void throughAFile()
    {
        QTemporaryDir files;
        const QString path = files.filePath(u"bookmarks.txt"_qs);
        QList<Shape> before;
        {
            TestHome home;
            const QList<qint64> posts = fixturePosts(4);
            std::unique_ptr<BookmarkProvider> provider(BookmarkProvider::createForTesting(nullptr));
            await(provider->load());

            // Two folders from the editor: a preset and a typed shorthand colour.
            const QStringList names{u"Alpha"_qs, u"\u09B6\u09C7\u0995\u09DC \"q\""_qs};
            for (int i = 0; i < names.size(); ++i) {
                PageCreateFolderState editor;
                editor.ops()->setProvider(provider.get());
                if (i == 0)
                    editor.pickColor(1);
                else
                    editor.hexChanged(u"#abc"_qs);
                QSignalSpy saved(&editor, &PageCreateFolderState::saved);
                await(editor.saveAsync(names.at(i)));
                QCOMPARE(saved.count(), 1);
            }
            await(provider->load());
            QCOMPARE(provider->folders().size(), 2);
            // Items through the reader's sheet: three into one folder, one into the other.
            const Folder second = provider->folders().at(0);
            const Folder first = provider->folders().at(1);
            for (const qint64 post : {posts.at(0), posts.at(1), posts.at(2)})
                await(provider->toggleItem(first, post));
            await(provider->toggleItem(second, posts.at(3)));

            PageBookmarksState screen;
            screen.ops()->setProvider(provider.get());
            screen.enterSelectMode(PageBookmarksState::EXPORT);
            screen.tapFolder(first);
            screen.tapFolder(second);
            QSignalSpy ready(&screen, &PageBookmarksState::exportReady);
            await(screen.tickAsync());
            QCOMPARE(ready.count(), 1);
            QVERIFY(screen.saveToFile(QUrl::fromLocalFile(path), ready.first().first().toString()));
            before = shapes(await(Folder::getAll(true)));
            QCOMPARE(before.size(), 2);
            QCOMPARE(before.at(1).colorHex, u"#fff44336"_qs);
            QCOMPARE(before.at(0).colorHex, u"#ffaabbcc"_qs);
            QCOMPARE(before.at(1).postIds.size(), 3);
        }
        {
            TestHome fresh;
            std::unique_ptr<BookmarkProvider> provider(BookmarkProvider::createForTesting(nullptr));
            await(provider->load());
            QVERIFY(provider->folders().isEmpty());
            PageBookmarksState screen;
            screen.ops()->setProvider(provider.get());
            const QString text = screen.openFile(QUrl::fromLocalFile(path));
            QVERIFY(!text.isEmpty());
            QVERIFY(await(screen.ops()->importAsync(text)));
            const QList<Folder> after = await(Folder::getAll(true));
            // Names, colours, items and both orders are as they were.
            QCOMPARE(shapes(after), before);
            for (const Folder &f : after)
                QVERIFY(!f.isExpanded);
            QTRY_COMPARE(provider->folders().size(), 2);
        }
    }
};

QTEST_MAIN(TestBookmarksRoundTrip)
#include "tst_bookmarks_round_trip.moc"
