#pragma once

#include "storage/pref_file.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <optional>

// A per-user key-value store of text, integer, double and bool values.
// Reads come from an in-memory copy; a write changes the copy at once, then, on a background
// thread and in the order the writes were made, locks the file, reads it again, changes only its
// own key and replaces the file atomically. So another process's writes to other keys survive,
// and the copy takes them over whenever this store writes.
class PrefStore {
public:
    using Kind = PrefValue::Kind;

    // Loads the store from `path`. A file that cannot be parsed is moved aside (never
    // overwritten) and its whole entries are kept; a diagnostic line says so.
    [[nodiscard]] static QCoro::Task<PrefStore *> load(QString path);
    ~PrefStore();

    // Absent when the key is not stored, or when it holds another kind of value (one warning
    // line names the key, and the caller's default applies). An integer reads as a double.
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const;
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;

    // Each fails (and the copy drops the change) when the file could not be locked, read or
    // written; the file then holds what it held.
    QCoro::Task<void> setString(const QString &key, const std::optional<QString> &value);
    QCoro::Task<void> setInt(const QString &key, qint64 value);
    QCoro::Task<void> setDouble(const QString &key, double value);
    QCoro::Task<void> setBool(const QString &key, bool value);
    QCoro::Task<void> remove(const QString &key);
    // Adds one to the integer that the file holds under `key` at the moment of writing (`absent`
    // when there is none), so that counts of other processes are never lost; yields the value
    // before.
    QCoro::Task<qint64> increment(const QString &key, qint64 absent);

    [[nodiscard]] const QString &path() const { return m_memory->path; }

private:
    // The copy the reads see: the file as last read, with the writes not yet done on top, in the
    // order they were made. Shared with writes in flight, which may end after the store.
    struct Memory {
        struct Change {
            quint64 id;
            QString key;
            std::optional<PrefValue> value;
        };
        QString path;
        PrefFile::Values file;
        quint64 fileFrom = 0; // the write that read `file`
        QList<Change> pending;
        PrefFile::Values values;
        quint64 nextId = 1;
        QSet<QString> warned;

        quint64 change(const QString &key, std::optional<PrefValue> value);
        // A write has ended: with what the file holds now, or failed.
        void settle(quint64 id, const std::optional<PrefFile::Contents> &written);
        void warnOnce(const QString &key, const QString &why);
    };

    PrefStore(QString path, const PrefFile::Contents &contents);

    [[nodiscard]] const PrefValue *find(const QString &key, Kind expected) const;
    QCoro::Task<void> put(QString key, std::optional<PrefValue> value);
    QCoro::Task<void> write(quint64 id, PrefFile::Edit edit);

    std::shared_ptr<Memory> m_memory;
    QThreadPool m_writer;
};
