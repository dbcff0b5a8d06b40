// The export text of folders and its import: a compact JSON array of
// {"name": text, "color_hex": "#aarrggbb", "items": [post ids, newest first]}.
#include "bookmarks/bookmark.h"

#include "base/toast.h"
#include "bookmarks/bookmark_posts.h"
#include "bookmarks/hex_color.h"
#include "bookmarks/import_text.h"

#include <QCoreApplication>
#include <QSet>

namespace {
constexpr int invalidToastMs = 3500; // long enough to read before pasting again

// A JSON string escaped only where JSON requires it; Bengali stays as it is. (QJsonDocument
// cannot be used for the whole text: it sorts object keys, and the keys have a fixed order.)
// The ids of an export text's folder, which lists them newest first, in the order to store
// them: oldest first, each once (where an id comes twice, its newest place counts).
QList<qint64> oldestFirst(const QList<qint64> &newestFirst)
{
    QList<qint64> ids;
    QSet<qint64> seen;
    for (const qint64 id : newestFirst)
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.prepend(id);
        }
    return ids;
}

QString jsonString(const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    QString out = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool pairedSurrogate
            = (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            || (QChar::isLowSurrogate(c) && i > 0 && text.at(i - 1).isHighSurrogate());
        switch (c) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\b':
            out += QStringLiteral("\\b");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\f':
            out += QStringLiteral("\\f");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            // Other control characters, and a lone surrogate that UTF-8 cannot carry, as \uXXXX.
            if (c < 0x20 || (QChar::isSurrogate(c) && !pairedSurrogate)) {
                out += QStringLiteral("\\u");
                for (int shift = 12; shift >= 0; shift -= 4)
                    out += QLatin1Char(hex[(c >> shift) & 0xf]);
            } else {
                out += QChar(c);
            }
        }
    }
    return out + u'"';
}
} // namespace

QString Folder::getFoldersToExportJson(const QList<Folder> &folders)
{
    QStringList objects;
    for (const Folder &folder : folders) {
        QStringList postIds;
        for (const FolderItem &item : folder.items)
            postIds.append(QString::number(item.postId));
        objects.append(QStringLiteral("{\"name\":") + jsonString(folder.name) + QStringLiteral(",\"color_hex\":")
            + jsonString(HexColor::toHex(folder.color)) + QStringLiteral(",\"items\":[") + postIds.join(u',')
            + QStringLiteral("]}"));
    }
    return u'[' + objects.join(u',') + u']';
}

QCoro::Task<bool> Folder::importFolders(QString text)
{
    const QString invalid = QCoreApplication::translate("Folder", "Your pasted text is not in valid format!");
    const ImportText read = ImportText::read(text);
    switch (read.verdict) {
    case ImportText::Verdict::NoText:
        Toast::showError(QCoreApplication::translate("Folder", "Paste your exported text first!"));
        co_return false;
    case ImportText::Verdict::NotValid:
        Toast::showError(invalid, invalidToastMs);
        co_return false;
    case ImportText::Verdict::NoFolders:
        Toast::showError(QCoreApplication::translate("Folder", "Your pasted text is empty!"));
        co_return false;
    case ImportText::Verdict::Read:
        break;
    }
    // The text lists folders newest first: stored from its end, they keep that order. The
    // elements before a malformed one are stored; the rest are not.
    for (auto element = read.elements.crbegin(); element != read.elements.crend(); ++element) {
        if (element->folder) {
            const qint64 folderId
                = co_await BookmarkPosts::storeFolder(*element->folder, oldestFirst(element->postIds));
            Q_UNUSED(folderId);
        }
    }
    if (read.stopsEarly) {
        Toast::showError(invalid, invalidToastMs);
        co_return false;
    }
    co_return true;
}
