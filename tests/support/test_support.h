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

// The lines of the app's logging categories ("velmora.*") while it lives, each followed by
// "\n", as the app prints them; other messages go on to the previous handler. With
// Lines::WithDebug the categories' debug lines, off by default, are turned on meanwhile.
class LogCapture {
public:
    enum class Lines { Printed, WithDebug };
    explicit LogCapture(Lines lines = Lines::Printed);
    ~LogCapture();
    // The captured text so far; the capture goes on.
    [[nodiscard]] QString text();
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
