/*
 * Writes and reads the lines that a later start and the running reader exchange, each a compact
 * JSON object carrying the version. request() pairs with decodeRequest(), and reply() with
 * decodeReply(); both decoders go through objectOf(), which checks the JSON and the version before
 * any other member is looked at. A bad line gives a refusal text or an absent value.
 */
#include "shell/instance_message.h"

#include "shell/command_line.h"

#include <QJsonDocument>
#include <QJsonObject>

Q_LOGGING_CATEGORY(lcInstance, "velmora.shell.instance", QtInfoMsg)

namespace {
const QString VERSION_KEY = QStringLiteral("version");
const QString ITEM_KEY = QStringLiteral("item");
const QString REPLY_KEY = QStringLiteral("reply");
const QString TEXT_KEY = QStringLiteral("text");
constexpr qsizetype MAX_TEXT = 512;

// JSON escapes line breaks inside texts and the compact form adds none, so this "\n" is the only
// one and marks the end.
QByteArray line(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'; }

// The object of a line with our version, or why not.
std::optional<QJsonObject> objectOf(const QByteArray &line, QString *why)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError) {
        *why = QStringLiteral("not JSON (") + error.errorString() + u')';
        return std::nullopt;
    }
    if (!document.isObject()) {
        *why = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    // A version that is missing, or a text such as "1", reads as -1 here rather than as 0.
    if (document.object().value(VERSION_KEY).toInt(-1) != InstanceMessage::VERSION) {
        *why = QStringLiteral("not of version %1").arg(InstanceMessage::VERSION);
        return std::nullopt;
    }
    return document.object();
}
} // namespace

QByteArray InstanceMessage::request(const QString &argument)
{
    QJsonObject object{{VERSION_KEY, VERSION}};
    if (!argument.isEmpty())
        object.insert(ITEM_KEY, argument);
    const QByteArray bytes = line(object);
    // Empty stands for an argument too long for one line; a real request is never empty, as it
    // ends in "\n".
    return bytes.size() <= MAX_LINE ? bytes : QByteArray();
}

InstanceMessage::Decoded InstanceMessage::decodeRequest(const QByteArray &line)
{
    Decoded decoded;
    const std::optional<QJsonObject> object = objectOf(line, &decoded.refusal);
    if (!object)
        return decoded;
    for (auto it = object->begin(); it != object->end(); ++it) {
        // One extra member refuses the whole request, whereas decodeReply() ignores extra members.
        if (it.key() != VERSION_KEY && it.key() != ITEM_KEY) {
            decoded.refusal = QStringLiteral("a member other than \"version\" and \"item\"");
            return decoded;
        }
    }
    Request request;
    // A request without an item is valid and leaves both fields of Request unset. A present item
    // must be a text: "4126" passes, the bare number 4126 is refused.
    if (object->contains(ITEM_KEY)) {
        const QJsonValue item = object->value(ITEM_KEY);
        if (!item.isString()) {
            decoded.refusal = QStringLiteral("the item is not a text");
            return decoded;
        }
        request.argument = item.toString();
        // Checked here as on the command line: the running reader trusts nothing it is handed.
        request.item = CommandLine::itemOf(request.argument);
        if (!request.item) {
            decoded.refusal = QStringLiteral("the item is neither an item number nor a link to an item of the site");
            return decoded;
        }
    }
    decoded.request = request;
    return decoded;
}

QByteArray InstanceMessage::reply(const Reply &reply)
{
    // Indexed by the value of Reply::Kind, so the order must follow that enum, and the words must
    // match those in decodeReply().
    static const QString kinds[] = {QStringLiteral("accepted"), QStringLiteral("refused"), QStringLiteral("done")};
    QJsonObject object{{VERSION_KEY, VERSION}, {REPLY_KEY, kinds[int(reply.kind)]}};
    if (!reply.text.isEmpty()) {
        // At most 6 bytes a character once escaped, so the line stays within MAX_LINE.
        QString text = reply.text.left(MAX_TEXT);
        // The cut may fall inside a surrogate pair. If units 512 and 513 form one character,
        // left() keeps only its first half, which is dropped to leave 511 units.
        if (text.size() == MAX_TEXT && text.back().isHighSurrogate())
            text.chop(1);
        object.insert(TEXT_KEY, text);
    }
    return line(object);
}

std::optional<InstanceMessage::Reply> InstanceMessage::decodeReply(const QByteArray &line)
{
    QString why;
    const std::optional<QJsonObject> object = objectOf(line, &why);
    if (!object)
        return std::nullopt;
    const QString kind = object->value(REPLY_KEY).toString();
    Reply reply;
    if (kind == QStringLiteral("accepted"))
        reply.kind = Reply::Kind::Accepted;
    else if (kind == QStringLiteral("refused"))
        reply.kind = Reply::Kind::Refused;
    else if (kind == QStringLiteral("done"))
        reply.kind = Reply::Kind::Done;
    else
        return std::nullopt;
    // A missing text reads as empty, which after Done means there is nothing to print.
    reply.text = object->value(TEXT_KEY).toString();
    return reply;
}
