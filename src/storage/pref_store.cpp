#include "storage/pref_store.h"

#include "base/failure.h"
#include "base/log.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtConcurrent>

namespace {
const char *kindName(PrefStore::Kind kind)
{
    switch (kind) {
    case PrefStore::Kind::Text:
        return "text";
    case PrefStore::Kind::Int:
        return "integer";
    case PrefStore::Kind::Double:
        return "double";
    case PrefStore::Kind::Bool:
        return "bool";
    }
    return "?";
}

std::optional<PrefStore::Kind> kindFromName(const QString &name)
{
    for (auto k : {PrefStore::Kind::Text, PrefStore::Kind::Int, PrefStore::Kind::Double, PrefStore::Kind::Bool})
        if (name == QLatin1String(kindName(k)))
            return k;
    return std::nullopt;
}

struct Loaded {
    QByteArray bytes;
    bool exists = false;
    QString error;
};

Loaded readFile(const QString &path)
{
    Loaded l;
    QFile f(path);
    l.exists = f.exists();
    if (!l.exists)
        return l;
    if (!f.open(QIODevice::ReadOnly))
        l.error = f.errorString();
    else
        l.bytes = f.readAll();
    return l;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Failure(QStringLiteral("Could not save preferences to %1: %2").arg(path, f.errorString()));
}
} // namespace

PrefStore::PrefStore(QString path, QHash<QString, Value> values, bool writable)
    : m_path(std::move(path)), m_values(std::move(values)), m_writable(writable)
{
    m_writer.setMaxThreadCount(1);
}

PrefStore::~PrefStore() { m_writer.waitForDone(); }

QCoro::Task<PrefStore *> PrefStore::load(QString path)
{
    auto read = [path] { return readFile(path); };
    auto reading = QtConcurrent::run(std::move(read));
    const Loaded loaded = co_await reading;
    bool writable = true;
    QHash<QString, Value> values;
    if (!loaded.error.isEmpty() || loaded.exists) {
        QString problem = loaded.error;
        if (problem.isEmpty())
            values = parse(loaded.bytes, &problem);
        if (!problem.isEmpty()) {
            // Keep the unreadable file for the user instead of overwriting it later.
            const QString aside = path + QStringLiteral(".unreadable-")
                + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
            writable = QFile::rename(path, aside);
            qCWarning(lcStorage).noquote()
                << (writable ? QStringLiteral(
                        "Preferences file %1 is unreadable (%2); kept it as %3 and started from the defaults")
                                   .arg(path, problem, aside)
                             : QStringLiteral("Preferences file %1 is unreadable (%2) and cannot be moved aside; "
                                              "changes of this run will not be saved")
                                   .arg(path, problem));
            values.clear();
        }
    }
    co_return new PrefStore(path, values, writable);
}

QHash<QString, PrefStore::Value> PrefStore::parse(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (!doc.isObject()) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("not a JSON object");
        return {};
    }
    QHash<QString, Value> values;
    const QJsonObject entries = doc.object().value(u"values").toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const auto kind = kindFromName(entry.value(u"type").toString());
        const QJsonValue v = entry.value(u"value");
        const bool fits = kind
            && ((*kind == Kind::Text && v.isString()) || (*kind == Kind::Bool && v.isBool())
                || ((*kind == Kind::Int || *kind == Kind::Double) && v.isDouble()));
        if (!fits) {
            *error = QStringLiteral("bad entry \"%1\"").arg(it.key());
            return {};
        }
        values.insert(it.key(), Value{*kind, *kind == Kind::Int ? QVariant(v.toInteger()) : v.toVariant()});
    }
    return values;
}

QByteArray PrefStore::serialize() const
{
    QJsonObject entries;
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        QJsonObject entry{{u"type"_qs, QString::fromLatin1(kindName(it->kind))}};
        entry.insert(u"value", QJsonValue::fromVariant(it->value));
        entries.insert(it.key(), entry);
    }
    return QJsonDocument(QJsonObject{{u"version"_qs, 1}, {u"values"_qs, entries}}).toJson();
}

const PrefStore::Value *PrefStore::find(const QString &key, Kind expected) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return nullptr;
    if (it->kind != expected)
        throw Failure(QStringLiteral("Preference \"%1\" holds a %2 value, not a %3 value")
                          .arg(key, QLatin1String(kindName(it->kind)), QLatin1String(kindName(expected))));
    return &*it;
}

std::optional<QString> PrefStore::getString(const QString &key) const
{
    if (const Value *v = find(key, Kind::Text))
        return v->value.toString();
    return std::nullopt;
}

std::optional<qint64> PrefStore::getInt(const QString &key) const
{
    if (const Value *v = find(key, Kind::Int))
        return v->value.toLongLong();
    return std::nullopt;
}

std::optional<double> PrefStore::getDouble(const QString &key) const
{
    if (const Value *v = find(key, Kind::Double))
        return v->value.toDouble();
    return std::nullopt;
}

std::optional<bool> PrefStore::getBool(const QString &key) const
{
    if (const Value *v = find(key, Kind::Bool))
        return v->value.toBool();
    return std::nullopt;
}

QCoro::Task<void> PrefStore::setString(const QString &key, const std::optional<QString> &value)
{
    return put(key, value ? std::optional<Value>(Value{Kind::Text, *value}) : std::nullopt);
}

QCoro::Task<void> PrefStore::setInt(const QString &key, qint64 value) { return put(key, Value{Kind::Int, value}); }
QCoro::Task<void> PrefStore::setDouble(const QString &key, double value)
{
    return put(key, Value{Kind::Double, value});
}
QCoro::Task<void> PrefStore::setBool(const QString &key, bool value) { return put(key, Value{Kind::Bool, value}); }
QCoro::Task<void> PrefStore::remove(const QString &key) { return put(key, std::nullopt); }

QCoro::Task<void> PrefStore::put(QString key, std::optional<Value> value)
{
    if (value)
        m_values.insert(key, *value);
    else
        m_values.remove(key);
    if (!m_writable)
        co_return;
    // The snapshot is taken now, so writes reach the file in the order they were made.
    auto write = [path = m_path, bytes = serialize()] { writeFile(path, bytes); };
    auto writing = QtConcurrent::run(&m_writer, std::move(write));
    co_await writing;
}
