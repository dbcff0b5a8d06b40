#pragma once

#include "shell/item_link.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <optional>

// "velmora.shell.instance": what happens on the profile's socket. Its debug lines are off
// unless QT_LOGGING_RULES turns them on.
Q_DECLARE_LOGGING_CATEGORY(lcInstance)

// The lines the readers of one profile exchange on its socket: each one compact JSON object of
// UTF-8 with "version": 1, ended by "\n", at most MAX_LINE bytes with its end. A later start
// sends one request; the running reader answers "accepted" (or "refused" with the reason) at
// once, and "done" once the item is open, with the line its standard error would have had.
namespace InstanceMessage {
inline constexpr int VERSION = 1;
inline constexpr qsizetype MAX_LINE = 4096;

struct Request {
    // The command line's item argument, as given; empty: only raise the window.
    QString argument;
    // What `argument` names, already checked.
    std::optional<ItemLink> item;
};

struct Reply {
    enum class Kind { Accepted, Refused, Done };
    Kind kind = Kind::Accepted;
    // Refused: why. Done: the text for the later start's standard error (the item was not
    // found, or could not be opened); empty when the item is open.
    QString text;
};

// A request for an item argument (empty: none), with its "\n"; empty when it would be longer
// than MAX_LINE.
[[nodiscard]] QByteArray request(const QString &argument);
// The request in one line (its "\n" removed), or why it is refused.
struct Decoded {
    std::optional<Request> request;
    QString refusal;
};
[[nodiscard]] Decoded decodeRequest(const QByteArray &line);

[[nodiscard]] QByteArray reply(const Reply &reply);
// The reply in one line (its "\n" removed); absent when it is not one.
[[nodiscard]] std::optional<Reply> decodeReply(const QByteArray &line);
} // namespace InstanceMessage
