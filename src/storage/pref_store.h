#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QThreadPool>
#include <QVariant>
#include <optional>

// A per-user key-value store of text, integer, double and bool values.
// Reads come from an in-memory copy; a write changes the copy at once and then replaces the
// file atomically on a background thread, writes keeping their order.
class PrefStore {
public:
    enum class Kind { Text, Int, Double, Bool };

    // Loads the store from `path`. A file that cannot be parsed is moved aside (never
    // overwritten) and the store starts empty; a diagnostic line says so.
    [[nodiscard]] static QCoro::Task<PrefStore *> load(QString path);
    ~PrefStore();

    // Absent when the key is not stored; a Failure when it holds another kind of value.
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const;
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;

    QCoro::Task<void> setString(const QString &key, const std::optional<QString> &value);
    QCoro::Task<void> setInt(const QString &key, qint64 value);
    QCoro::Task<void> setDouble(const QString &key, double value);
    QCoro::Task<void> setBool(const QString &key, bool value);
    QCoro::Task<void> remove(const QString &key);

    [[nodiscard]] const QString &path() const { return m_path; }

private:
    struct Value {
        Kind kind;
        QVariant value;
    };
    PrefStore(QString path, QHash<QString, Value> values, bool writable);

    [[nodiscard]] const Value *find(const QString &key, Kind expected) const;
    QCoro::Task<void> put(QString key, std::optional<Value> value);
    [[nodiscard]] QByteArray serialize() const;
    static QHash<QString, Value> parse(const QByteArray &bytes, QString *error);

    QString m_path;
    QHash<QString, Value> m_values;
    bool m_writable;
    QThreadPool m_writer;
};
