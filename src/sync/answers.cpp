/*
 * Turns raw JSON bodies into typed lists, keeping no state between calls. Both readers parse first
 * and throw on a syntax error, then return absent when the top level is not an array, and only
 * then walk the elements. They differ in strictness: readUpdateDates throws at the first bad
 * entry, dropping those already read, while readItems lets wrong shapes through as empty rows.
 */
#include "sync/answers.h"

#include "base/failure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <cmath>

namespace {
QJsonDocument parseJson(const QByteArray &body, const QString &what)
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw Failure(QStringLiteral("%1 is not valid JSON: %2").arg(what, error.errorString()));
    return doc;
}

// A JSON number that is a whole number within 64 bits. Qt keeps whole numbers that fit as
// integers; others arrive as doubles, which are taken only when they are whole and in range
// (converting a double beyond the range of qint64 is undefined).
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const QVariant number = value.toVariant();
    // Whole numbers are taken before any conversion to double, which is exact only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    const double d = value.toDouble();
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The upper bound is exclusive because 2^63 is one more than the largest qint64, while -2^63
    // still fits. A value such as 5.5 is refused because trunc gives 5.
    if (!(d >= -limit && d < limit) || std::trunc(d) != d)
        return std::nullopt;
    return qint64(d);
}
} // namespace

namespace SyncAnswers {
std::optional<QList<UpdateDate>> readUpdateDates(const QByteArray &body)
{
    const QJsonDocument doc = parseJson(body, QStringLiteral("The update dates"));
    if (!doc.isArray())
        return std::nullopt;
    const QJsonArray entries = doc.array();
    QList<UpdateDate> listed;
    listed.reserve(entries.size());
    for (qsizetype n = 0; n < entries.size(); ++n) {
        // An entry of another type becomes an empty object here, so its absent "i" is what raises
        // the Failure.
        const QJsonObject entry = entries.at(n).toObject();
        const std::optional<qint64> id = wholeNumber(entry.value(u"i"));
        const QJsonValue p = entry.value(u"p");
        if (!id)
            throw Failure(QStringLiteral("Update date %1: \"i\" is not an integer").arg(n));
        if (!p.isString())
            throw Failure(QStringLiteral("Update date %1: \"p\" is not a string").arg(n));
        listed.append({*id, p.toString()});
    }
    return listed;
}

std::optional<QList<ItemRows>> readItems(const QByteArray &body)
{
    const QJsonDocument doc = parseJson(body, QStringLiteral("The items answer"));
    if (!doc.isArray())
        return std::nullopt;
    const QJsonArray elements = doc.array();
    QList<ItemRows> items;
    items.reserve(elements.size());
    for (const auto &value : elements) {
        const QJsonObject element = value.toObject();
        ItemRows &writes = items.emplace_back();
        writes.append(
            {QStringLiteral("posts"), QStringLiteral("ID"), element.value(u"post").toObject().toVariantMap()});
        writes.append(
            {QStringLiteral("users"), QStringLiteral("ID"), element.value(u"author").toObject().toVariantMap()});
        // Tests presence, not type: a "post_meta" of null still adds a row, an empty one, while a
        // missing key adds none.
        if (element.contains(u"post_meta"))
            writes.append({QStringLiteral("postmeta"), QStringLiteral("post_ID"),
                element.value(u"post_meta").toObject().toVariantMap()});
    }
    return items;
}
} // namespace SyncAnswers
