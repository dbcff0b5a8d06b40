#pragma once

#include <QSqlDatabase>
#include <QString>

// One SQLite connection to one file. It lives on, and is used from, a single thread: the
// thread of its Database (or the job that opened it for a moment).
class Connection {
public:
    explicit Connection(QString path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // The open connection, opened on first use. Throws a Failure when the file cannot be
    // opened or is not a SQLite database; the next call tries again.
    QSqlDatabase &sql();

    // Closes the connection and puts `source` in place of this file in one atomic rename,
    // so that the file never is missing or half-replaced. The connection reopens on next use.
    void replaceFileWith(const QString &source);

    [[nodiscard]] const QString &path() const { return m_path; }

private:
    void close();

    QString m_path;
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
};
