/*
 * Keeps typed preferences in a JSON file, under a "values" object whose entries each carry a type
 * and a value. load() reads the file and decodes its entries; when the content is broken it goes
 * through update(), which moves the file aside and writes a new one from the entries that could be
 * salvaged. update() does its reading, editing and writing under a lock file. Raw entries are what
 * is edited and written back, and decoding happens only for the result handed to the caller.
 * update() reports trouble by throwing Failure, while load() logs it and carries on with what it
 * has.
 */
#include "storage/pref_file.h"

#include "base/failure.h"
#include "base/log.h"
#include "storage/replace_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <cmath>

namespace {
// A write holds the lock for milliseconds; a lock older than this whose holder is gone or hung
// is taken over, and a writer gives up after waiting this long.
constexpr int staleLockMs = 10000;
constexpr int lockWaitMs = 10000;

// Searches through kindName, so the names are spelt in one place. A new kind must be added to this
// list too, or its entries are refused as unknown.
std::optional<PrefValue::Kind> kindFromName(const QString &name)
{
    using Kind = PrefValue::Kind;
    for (const Kind k : {Kind::Text, Kind::Int, Kind::Double, Kind::Bool})
        if (name == QLatin1String(PrefFile::kindName(k)))
            return k;
    return std::nullopt;
}

// Worded to fit into the messages that decode builds, such as "declared integer, holds text".
QString jsonTypeName(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a bool");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("text");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// A cursor over a JSON text that may break off anywhere, to take out what is whole in it.
class Scanner {
public:
    // Keeps a reference, so the bytes must outlive the scanner.
    explicit Scanner(const QByteArray &text) : m_text(text) { }

    // On a mismatch only the blanks before the character are used up, so another character can be
    // tried next.
    bool take(char c)
    {
        skipBlanks();
        if (m_at >= m_text.size() || m_text.at(m_at) != c)
            return false;
        ++m_at;
        return true;
    }

    // A member name and its colon.
    bool key(QString *name)
    {
        skipBlanks();
        const qsizetype start = m_at;
        if (!skipString())
            return false;
        // Let through the parser so that escapes in the name are resolved and a malformed string
        // is refused.
        const std::optional<QJsonValue> v = valueOf(start);
        if (!v || !v->isString())
            return false;
        *name = v->toString();
        return take(':');
    }

    // The next value when it is whole.
    std::optional<QJsonValue> value()
    {
        skipBlanks();
        const qsizetype start = m_at;
        // After a failure the cursor may stand in the middle of the value, so the caller has to
        // stop scanning there.
        if (!skipValue())
            return std::nullopt;
        return valueOf(start);
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && QByteArrayView(" \t\r\n").contains(m_text.at(m_at)))
            ++m_at;
    }

    // A backslash skips the byte after it, so the escaped quote in "a\"b" does not end the string.
    // If the text breaks off right after a backslash, the cursor ends one past the size, which is
    // why the position checks use >= and not ==.
    bool skipString()
    {
        if (m_at >= m_text.size() || m_text.at(m_at) != '"')
            return false;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            if (m_text.at(m_at) == '\\')
                ++m_at;
            else if (m_text.at(m_at) == '"') {
                ++m_at;
                return true;
            }
        }
        return false;
    }

    bool skipValue()
    {
        if (m_at >= m_text.size())
            return false;
        const char first = m_text.at(m_at);
        if (first == '"')
            return skipString();
        if (first != '{' && first != '[') {
            // A number or literal is whole only when something follows it.
            const qsizetype start = m_at;
            // In a text that ends in 12 the number may have been 123, so it is refused; in 12, the
            // comma shows that it is whole.
            while (m_at < m_text.size() && !QByteArrayView(",}] \t\r\n").contains(m_text.at(m_at)))
                ++m_at;
            return m_at > start && m_at < m_text.size();
        }
        // Counts brackets without telling the two kinds apart; a mismatched pair is left for
        // valueOf to refuse. For {"a":[1]} the depth goes 1, 2, 1, 0 and the value ends at the
        // last brace. Strings are skipped whole, so that brackets inside them do not count.
        int depth = 0;
        while (m_at < m_text.size()) {
            const char c = m_text.at(m_at);
            if (c == '"') {
                if (!skipString())
                    return false;
                continue;
            }
            ++m_at;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return true;
        }
        return false;
    }

    [[nodiscard]] std::optional<QJsonValue> valueOf(qsizetype start) const
    {
        QJsonParseError error;
        // Wrapped in an array so that a bare number, text or literal can be parsed as a document.
        // The size check makes sure that the piece held exactly one value.
        const QJsonDocument doc = QJsonDocument::fromJson('[' + m_text.mid(start, m_at - start) + ']', &error);
        if (error.error != QJsonParseError::NoError || doc.array().size() != 1)
            return std::nullopt;
        return doc.array().first();
    }

    const QByteArray &m_text;
    qsizetype m_at = 0;
};

// The entries of a file that is cut short or broken: those before the break, each whole.
PrefFile::Entries salvage(const QByteArray &bytes)
{
    Scanner s(bytes);
    QString name;
    if (!s.take('{'))
        return {};
    while (s.key(&name)) {
        // Members ahead of "values" must be whole and followed by a comma, or there is no telling
        // where the next one starts.
        if (name != QStringLiteral("values")) {
            if (!s.value() || !s.take(','))
                return {};
            continue;
        }
        PrefFile::Entries entries;
        if (!s.take('{'))
            return {};
        while (s.key(&name)) {
            const std::optional<QJsonValue> entry = s.value();
            // The break is found here. From {"values":{"a":{"type":"bool","value":true},"b":{"ty
            // the entry a is kept and b is dropped.
            if (!entry)
                break;
            entries.insert(name, *entry);
            if (!s.take(','))
                break;
        }
        return entries;
    }
    return {};
}

struct Read {
    bool exists = false;
    QString readError; // the file is there but could not be read
    QString unusable; // why the file is no preferences file; its whole entries are in `entries`
    PrefFile::Entries entries;
};

// Tells four cases apart: no file, which is no error and gives no entries; a file that cannot be
// read; one that is read but is no preferences file; and a good one.
Read readFile(const QString &path)
{
    Read r;
    QFile f(path);
    r.exists = f.exists();
    if (!r.exists)
        return r;
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // Checked after both the open and the read, so that a read that stops halfway is not mistaken
    // for a file cut short and salvaged.
    if (f.error() != QFileDevice::NoError) {
        r.readError = f.errorString();
        return r;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonValue values = doc.object().value(u"values");
    // An object without "values" counts as a good file with no entries, but one where "values" is
    // something else does not.
    if (doc.isObject() && (values.isObject() || values.isUndefined())) {
        r.entries = values.toObject();
        return r;
    }
    if (bytes.trimmed().isEmpty())
        r.unusable = QStringLiteral("the file is empty");
    else if (error.error != QJsonParseError::NoError)
        r.unusable = QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset);
    else
        r.unusable
            = doc.isObject() ? QStringLiteral("\"values\" is not an object") : QStringLiteral("not a JSON object");
    r.entries = salvage(bytes);
    return r;
}

QString lockProblem(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another process kept it locked");
    case QLockFile::PermissionError:
        return QStringLiteral("permission denied");
    case QLockFile::UnknownError:
    case QLockFile::NoError:
        break;
    }
    return QStringLiteral("the lock file could not be written");
}
} // namespace

namespace PrefFile {
const char *kindName(PrefValue::Kind kind)
{
    switch (kind) {
    case PrefValue::Kind::Text:
        return "text";
    case PrefValue::Kind::Int:
        return "integer";
    case PrefValue::Kind::Double:
        return "double";
    case PrefValue::Kind::Bool:
        return "bool";
    }
    return "?";
}

// Fills *why only when it returns nothing, and needs a valid pointer for it.
std::optional<PrefValue> decode(const QJsonValue &entry, QString *why)
{
    if (!entry.isObject()) {
        *why = QStringLiteral("the entry is %1, not an object").arg(jsonTypeName(entry));
        return std::nullopt;
    }
    const QJsonValue type = entry[u"type"];
    const std::optional<PrefValue::Kind> kind = kindFromName(type.toString());
    if (!kind) {
        if (type.isUndefined())
            *why = QStringLiteral("no type");
        else if (type.isString())
            *why = QStringLiteral("unknown type \"%1\"").arg(type.toString());
        else
            *why = QStringLiteral("the type is %1").arg(jsonTypeName(type));
        return std::nullopt;
    }
    const QJsonValue v = entry[u"value"];
    if (v.isUndefined()) {
        *why = QStringLiteral("no value");
        return std::nullopt;
    }
    // Returns an empty optional itself, so that each case below can refuse a value in one
    // expression.
    const auto holds = [&] {
        *why = QStringLiteral("declared %1, holds %2").arg(QLatin1String(kindName(*kind)), jsonTypeName(v));
        return std::nullopt;
    };
    switch (*kind) {
    case PrefValue::Kind::Text:
        return v.isString() ? std::optional(PrefValue{*kind, v.toString()}) : holds();
    case PrefValue::Kind::Bool:
        return v.isBool() ? std::optional(PrefValue{*kind, v.toBool()}) : holds();
    case PrefValue::Kind::Double:
        // JSON has one number type, so a whole number such as 3 is accepted here; the declared
        // type decides what it becomes.
        return v.isDouble() ? std::optional(PrefValue{*kind, v.toDouble()}) : holds();
    case PrefValue::Kind::Int: {
        // Whole numbers that a double holds exactly.
        const double d = v.toDouble();
        if (!v.isDouble())
            return holds();
        // Above 2 to the power of 53 a double can no longer hold each whole number:
        // 9007199254740993 would be read as 9007199254740992. A fraction such as 2.5 is refused,
        // not rounded.
        if (d != std::trunc(d) || std::abs(d) > 9007199254740992.0) {
            *why = QStringLiteral("declared integer, holds %1").arg(d);
            return std::nullopt;
        }
        return PrefValue{*kind, qint64(d)};
    }
    }
    // Reached only by a kind outside the enum.
    return holds();
}

// The kind is stored beside the value because a JSON number alone does not tell an integer from a
// double.
QJsonValue encode(const PrefValue &value)
{
    QJsonObject entry{{u"type"_qs, QString::fromLatin1(kindName(value.kind))}};
    entry.insert(u"value", QJsonValue::fromVariant(value.value));
    return entry;
}

namespace {
// One bad entry does not spoil the others: it is listed in leftOut with the reason. It also stays
// in the file through an update, since update() writes the raw entries and not these decoded ones.
Contents decodeAll(const Entries &entries)
{
    Contents contents;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        QString why;
        if (const std::optional<PrefValue> value = decode(it.value(), &why))
            contents.values.insert(it.key(), *value);
        else
            contents.leftOut.append({it.key(), why});
    }
    return contents;
}
} // namespace

Contents load(const QString &path)
{
    const Read read = readFile(path);
    // Returns before any repair is tried: a file that cannot be read may be perfectly good, so it
    // must not be moved or replaced.
    if (!read.readError.isEmpty()) {
        qCWarning(lcStorage).noquote() << QStringLiteral(
            "Preferences file %1 cannot be read (%2); it is left as it is and the defaults are used")
                                              .arg(path, read.readError);
        return {};
    }
    if (read.unusable.isEmpty())
        return decodeAll(read.entries);
    try {
        // An update without an edit does the repair. It reads the file again under the lock, so if
        // another process has repaired it meanwhile, that result is used.
        return update(path, {});
    } catch (const Failure &failure) {
        qCWarning(lcStorage).noquote() << failure.message()
                + QStringLiteral("; its %1 whole entries are used in this run").arg(read.entries.size());
        // The repair failed, so the entries salvaged by the first read serve for this run.
        return decodeAll(read.entries);
    }
}

Contents update(const QString &path, const Edit &edit)
{
    // The folder must exist before the lock is taken, as the lock file lies in it too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLockMs);
    if (!lock.tryLock(lockWaitMs))
        throw Failure(
            QStringLiteral("Could not lock the preferences file %1: %2").arg(path, lockProblem(lock.error())));

    // Read only now that the lock is held, so that the edit builds on what other processes wrote
    // last. The lock is released when the function ends, also by a throw.
    Read read = readFile(path);
    if (!read.readError.isEmpty())
        throw Failure(QStringLiteral("Could not read the preferences file %1: %2").arg(path, read.readError));
    if (!read.unusable.isEmpty()) {
        // Kept for the user instead of overwritten; what was whole in it lives on.
        const QString aside = path + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        // If the move fails, the update stops here, because going on would overwrite the only copy
        // of the broken file.
        if (!QFile::rename(path, aside))
            throw Failure(
                QStringLiteral("Preferences file %1 is unreadable (%2) and cannot be moved aside; it is left as it is")
                    .arg(path, read.unusable));
        qCWarning(lcStorage).noquote() << QStringLiteral(
            "Preferences file %1 is unreadable (%2); kept it as %3 and kept its %4 whole entries")
                                              .arg(path, read.unusable, aside)
                                              .arg(read.entries.size());
    }
    // Kept to see whether the edit changed anything. When it did not, nothing is written, with one
    // exception: entries salvaged from a file just moved aside. If nothing was salvaged and
    // nothing set, no new file is made, which the next read takes as no preferences.
    const Entries before = read.entries;
    if (edit)
        edit(read.entries);
    // A value written again as the file holds it is not rewritten; what was whole in an
    // unreadable file gets a new file.
    if (read.entries == before && (read.unusable.isEmpty() || read.entries.isEmpty()))
        return decodeAll(read.entries);
    const QByteArray bytes = QJsonDocument(QJsonObject{{u"version"_qs, 1}, {u"values"_qs, read.entries}}).toJson();
    QString why;
    if (!replaceFile(path, bytes, &why))
        throw Failure(QStringLiteral("Could not save preferences to %1: %2").arg(path, why));
    // Decoded from what was written, so the caller also gets changes that other processes made
    // since its last load.
    return decodeAll(read.entries);
}
} // namespace PrefFile
