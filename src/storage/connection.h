#pragma once

#include "base/failure.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// A file that SQLite reads as "not a database" or "malformed" (overwritten, cut short): unlike
// a file that cannot be opened at all, it can be moved aside and a new one started.
class DamagedFile : public Failure {
public:
    using Failure::Failure;
    void raise() const override { throw *this; }
    [[nodiscard]] DamagedFile *clone() const override { return new DamagedFile(*this); }
};

// One SQLite connection to one file. It lives on, and is used from, a single thread: the
// thread of its Database (or the job that opened it for a moment).
class Connection {
public:
    explicit Connection(QString path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // The open connection, opened on first use. Throws a DamagedFile when the file is not a
    // sound SQLite database, a Failure when it cannot be opened; the next call tries again.
    QSqlDatabase &sql();

    // Why the file is damaged, or nothing when it opens soundly. With `needsTables` a file
    // without any table counts as damaged too: an emptied file opens as an empty database.
    // Throws a Failure when the file cannot be opened at all.
    [[nodiscard]] std::optional<QString> damage(bool needsTables);
    // The same for an existing file, through a connection of its own on the calling thread.
    [[nodiscard]] static std::optional<QString> damageOf(const QString &path, bool needsTables);

    // Closes the connection and puts `source` in place of this file in one atomic rename,
    // so that the file never is missing or half-replaced. The connection reopens on next use.
    void replaceFileWith(const QString &source);
    // Closes the connection, so that the file can be moved; it reopens on next use.
    void close();

    [[nodiscard]] const QString &path() const { return m_path; }

private:
    QString m_path;
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
};
