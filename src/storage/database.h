#pragma once

#include "storage/connection.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QThreadPool>
#include <QtConcurrent>
#include <memory>
#include <type_traits>

// One database file with its own thread and its one connection. Jobs run on that thread one
// after another, in the order they were handed in, so a job sees no other job's half-done work.
class Database {
public:
    explicit Database(QString path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    [[nodiscard]] const QString &path() const { return m_path; }

    // Runs `job(QSqlDatabase &)` on the database's thread; a Failure it throws reaches the caller.
    //
    // g++ 12 miscompiles some coroutine code, so coroutines in this project keep to three
    // habits: a capturing lambda is named before it is handed to a co_await expression,
    // coroutine parameters are copied, never moved from, and a co_await result goes into a
    // named local before it is used in a larger expression.
    template <typename Job> auto run(Job job) -> QCoro::Task<std::invoke_result_t<Job &, QSqlDatabase &>>
    {
        auto onConnection = [job](Connection &connection) mutable { return job(connection.sql()); };
        co_return co_await runOnConnection(std::move(onConnection));
    }

    // The same with the Connection itself, for jobs that close or replace the file.
    template <typename Job> auto runOnConnection(Job job) -> QCoro::Task<std::invoke_result_t<Job &, Connection &>>
    {
        auto onThread = [this, job]() mutable { return job(connection()); };
        auto done = QtConcurrent::run(&m_thread, std::move(onThread));
        co_return co_await done;
    }

private:
    Connection &connection();

    QString m_path;
    QThreadPool m_thread;
    std::unique_ptr<Connection> m_connection; // created and used on m_thread only
};
