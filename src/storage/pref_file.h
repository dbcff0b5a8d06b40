#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

// One stored preference: its kind and its value.
struct PrefValue {
    enum class Kind { Text, Int, Double, Bool };
    Kind kind = Kind::Text;
    QVariant value;
};

// The preferences file, {"version": 1, "values": {key: {"type": "text", "value": …}, …}}, and
// the only ways it is changed. Everything here touches the disk: run it off the interface thread.
namespace PrefFile {
using Values = QHash<QString, PrefValue>;
// The file's entries as stored, one JSON value per key, including those that cannot be used.
using Entries = QJsonObject;
using Edit = std::function<void(Entries &)>;

// The usable entries of a file, and the entries left out with why ("declared double, holds
// text"); the store names each of them once in a warning and reads their defaults.
struct Contents {
    Values values;
    QList<std::pair<QString, QString>> leftOut;
};

[[nodiscard]] const char *kindName(PrefValue::Kind kind);
// One entry as the file holds it; absent with why when it cannot be used.
[[nodiscard]] std::optional<PrefValue> decode(const QJsonValue &entry, QString *why);
[[nodiscard]] QJsonValue encode(const PrefValue &value);

// The file at the start of a run. A file that is not a preferences file at all (cut short, not
// JSON) is moved aside, never overwritten, and the entries that were whole in it are saved back
// at its path; a file that cannot be read is left as it is and nothing of it is used.
[[nodiscard]] Contents load(const QString &path);

// Locks the file (a QLockFile beside it), reads it again, lets `edit` change its entries and
// replaces it whole; without an edit it only sets an unreadable file aside as load() does.
// Yields what the file holds now. Throws a Failure, with the file as it was, when it cannot be
// locked, read or written.
Contents update(const QString &path, const Edit &edit);
} // namespace PrefFile
