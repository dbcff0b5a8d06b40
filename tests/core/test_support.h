#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh, empty user directory tree for one test: data and config live in a temporary
// directory, the cached store and database handles are dropped, and assets come from the
// generated test fixture.
class TestHome {
public:
    TestHome();
    ~TestHome();

    [[nodiscard]] QString databasesDir() const;
    [[nodiscard]] QString contentPath() const;
    [[nodiscard]] QString prefsPath() const;
    [[nodiscard]] QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Everything the process writes to standard output while it lives.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    // The captured text so far; the capture goes on.
    [[nodiscard]] QString text();

private:
    int m_savedFd = -1;
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

#include "await.h"

// Copies a file; fails the test (by exception) when it cannot.
void copyFile(const QString &from, const QString &to);
// A file's bytes.
[[nodiscard]] QByteArray fileBytes(const QString &path);
// Runs one statement on a database file outside the app's connections.
void execOn(const QString &dbPath, const QString &statement);
// The first column of the first row of a query on a database file.
[[nodiscard]] QVariant scalarOn(const QString &dbPath, const QString &statement);
// The ids of the first `count` posts of the test fixture, lowest first.
[[nodiscard]] QList<qint64> fixturePosts(int count);
