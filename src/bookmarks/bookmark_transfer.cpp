// The export text of folders and its import: a compact JSON array of
// {"name": text, "color_hex": "#aarrggbb", "items": [post ids, newest first]}.
#include "bookmarks/bookmark.h"

#include "base/failure.h"
#include "base/toast.h"
#include "bookmarks/bookmark_posts.h"
#include "bookmarks/hex_color.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {
constexpr int invalidToastMs = 3500; // long enough to read before pasting again

// A JSON string escaped only where JSON requires it; Bengali stays as it is. (QJsonDocument
// cannot be used for the whole text: it sorts object keys, and the keys have a fixed order.)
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

// One element of an import text, read as far as it is well-formed.
struct ImportElement {
    std::optional<Folder> folder; // absent when the element is refused before its folder
    QList<qint64> postIds; // in text order; nulls dropped
    bool wellFormed = true; // false: the import stops after storing what is above
};

ImportElement readElement(const QJsonValue &element)
{
    ImportElement read;
    read.wellFormed = false;
    if (!element.isObject())
        return read;
    const QJsonObject object = element.toObject();
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue colorHex = object.value(QStringLiteral("color_hex"));
    if (!name.isString() || !colorHex.isString()) // a missing or null name included
        return read;
    Folder folder;
    folder.name = name.toString();
    try {
        folder.color = HexColor::fromHex(colorHex.toString());
    } catch (const Failure &) {
        return read;
    }
    folder.isExpanded = false; // imported folders arrive closed
    read.folder = folder;

    // From here on the folder is stored, with the items read before a bad one.
    const QJsonValue items = object.value(QStringLiteral("items"));
    if (!items.isArray())
        return read;
    for (const QJsonValue item : items.toArray()) {
        if (item.isNull())
            continue; // skipped like a post the content database lacks
        // Whole numbers read as qlonglong, fractions as double. (Qt's parser also reads 5.0
        // and 5e0 as the whole number 5; such ids are taken.)
        const QVariant id = item.toVariant();
        if (id.typeId() != QMetaType::LongLong)
            return read;
        read.postIds.append(id.toLongLong());
    }
    read.wellFormed = true;
    return read;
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
    if (text.isEmpty()) {
        Toast::show(QStringLiteral("Paste your exported text first!"));
        co_return false;
    }
    const QString invalid = QStringLiteral("Your pasted text is not in valid format!");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        Toast::show(invalid, invalidToastMs);
        co_return false;
    }
    const QJsonArray elements = document.array();
    if (elements.isEmpty()) {
        Toast::show(QStringLiteral("Your pasted text is empty!"));
        co_return false;
    }
    // Element by element in text order; what was stored before a malformed element stays.
    for (const QJsonValue element : elements) {
        const ImportElement read = readElement(element);
        if (read.folder) {
            const qint64 folderId = co_await BookmarkPosts::storeFolder(*read.folder, read.postIds);
            Q_UNUSED(folderId);
        }
        if (!read.wellFormed) {
            Toast::show(invalid, invalidToastMs);
            co_return false;
        }
    }
    co_return true;
}
