// The three ready-made folders offered while the user has no folders at all.
#include "bookmarks/bookmark.h"

#include "bookmarks/bookmark_posts.h"
#include "constants/demo_items.h"

#include <algorithm>

namespace {
struct DemoFolder {
    QString name;
    quint32 argb;
    bool expanded;
};
} // namespace

QCoro::Task<void> Folder::insertDemoFolders()
{
    const QList<DemoFolder> demoFolders{
        {QStringLiteral(u"\u09B6\u09C7\u0995\u09DC"), 0xfff44336, true},
        {QStringLiteral(u"\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BE \u09AC\u09BF\u09AD\u09CD\u09B0\u09BE\u099F"),
            0xff9c27b0, false},
        {QStringLiteral(u"\u09AA\u09CD\u09B0\u09BF\u09DF \u09B2\u09C7\u0996\u09BE\u09B8\u09AE\u09C1\u09B9"), 0xff009688,
            false},
    };
    // One after another, so that they list newest first as the third, second, first.
    for (qsizetype i = 0; i < demoFolders.size(); ++i) {
        const DemoFolder &demo = demoFolders.at(i);
        const QList<int> &items = DemoItems::folders().at(i);
        co_await _insertDemoFolder(demo.name, QColor::fromRgba(demo.argb), demo.expanded, {items.begin(), items.end()});
    }
}

QCoro::Task<void> Folder::_insertDemoFolder(
    QString folderName, QColor folderColor, bool expanded, QList<qint64> postIds)
{
    Folder folder;
    folder.name = folderName;
    folder.color = folderColor;
    folder.isExpanded = expanded;
    // Stored last to first, so that the newest-first listing shows them in the given order.
    QList<qint64> insertOrder = postIds;
    std::reverse(insertOrder.begin(), insertOrder.end());
    const qint64 folderId = co_await BookmarkPosts::storeFolder(folder, insertOrder);
    Q_UNUSED(folderId);
}
