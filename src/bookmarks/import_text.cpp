#include "bookmarks/import_text.h"

#include "base/failure.h"
#include "bookmarks/hex_color.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {
// One element; false when it is malformed (what was read of it before the fault is kept).
bool readElement(const QJsonValue &element, ImportText::Element &read)
{
    if (!element.isObject())
        return false;
    const QJsonObject object = element.toObject();
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue colorHex = object.value(QStringLiteral("color_hex"));
    if (!name.isString() || !colorHex.isString()) // a missing or null name included
        return false;
    Folder folder;
    folder.name = name.toString();
    try {
        folder.color = HexColor::fromHex(colorHex.toString());
    } catch (const Failure &) {
        return false;
    }
    folder.isExpanded = false; // imported folders arrive closed
    read.folder = folder;

    // From here on the folder is stored, with the items read before a bad one.
    const QJsonValue items = object.value(QStringLiteral("items"));
    if (!items.isArray())
        return false;
    for (const QJsonValue item : items.toArray()) {
        if (item.isNull())
            continue; // skipped like a post the content database lacks
        // Whole numbers read as qlonglong, fractions as double. (Qt's parser also reads 5.0
        // and 5e0 as the whole number 5; such ids are taken.)
        const QVariant id = item.toVariant();
        if (id.typeId() != QMetaType::LongLong)
            return false;
        read.postIds.append(id.toLongLong());
    }
    return true;
}
} // namespace

ImportText ImportText::read(const QString &text)
{
    ImportText result;
    if (text.isEmpty())
        return result; // NoText
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        result.verdict = Verdict::NotValid;
        return result;
    }
    const QJsonArray elements = document.array();
    if (elements.isEmpty()) {
        result.verdict = Verdict::NoFolders;
        return result;
    }
    result.verdict = Verdict::Read;
    for (const QJsonValue element : elements) {
        Element read;
        const bool wellFormed = readElement(element, read);
        result.elements.append(read);
        if (!wellFormed) {
            result.stopsEarly = true;
            break;
        }
    }
    return result;
}
