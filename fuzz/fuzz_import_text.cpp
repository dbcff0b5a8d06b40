// The pasted import text of bookmark folders; what it reads must export and read back the same.
#include "bookmarks/bookmark.h"
#include "bookmarks/import_text.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ImportText read = ImportText::read(FuzzInput::text(data, size));
    if (read.verdict != ImportText::Verdict::Read) {
        // A refused text must not leave half-read elements behind for a caller to store.
        FUZZ_CHECK(read.elements.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!read.elements.isEmpty());

    // The folders an import would store, complete ones only, exported and read again.
    QList<Folder> folders;
    QList<QList<qint64>> postIds;
    for (qsizetype n = 0; n < read.elements.size(); ++n) {
        const ImportText::Element &element = read.elements.at(n);
        const bool last = n == read.elements.size() - 1;
        FUZZ_CHECK(element.folder || (last && read.stopsEarly));
        // The last element of a text that stops early is left out even when it has a folder,
        // because its posts may be incomplete.
        if (!element.folder || (last && read.stopsEarly))
            continue;
        Folder folder = *element.folder;
        FUZZ_CHECK(!folder.isExpanded);
        for (const qint64 id : element.postIds) {
            FolderItem item;
            item.postId = id;
            folder.items.append(item);
        }
        folders.append(folder);
        // Grows in step with folders, so index n means the same folder in both, though not always
        // in read.elements.
        postIds.append(element.postIds);
    }
    // A text cut off inside its first folder leaves nothing to export.
    if (folders.isEmpty())
        return 0;
    const ImportText again = ImportText::read(Folder::getFoldersToExportJson(folders));
    FUZZ_CHECK(again.verdict == ImportText::Verdict::Read && !again.stopsEarly);
    FUZZ_CHECK(again.elements.size() == folders.size());
    for (qsizetype n = 0; n < folders.size(); ++n) {
        const ImportText::Element &element = again.elements.at(n);
        FUZZ_CHECK(element.folder->name == folders.at(n).name);
        // Compared as rgba() because QColor's own equality also looks at the colour model and
        // 16-bit components.
        FUZZ_CHECK(element.folder->color.rgba() == folders.at(n).color.rgba());
        FUZZ_CHECK(element.postIds == postIds.at(n));
    }
    return 0;
}
