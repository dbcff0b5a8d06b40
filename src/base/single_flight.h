#pragma once

#include "base/detach.h"
#include "base/failure.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <functional>
#include <memory>
#include <optional>

// Joins overlapping calls of one asynchronous operation: while a run is in flight, later
// callers wait for that run instead of starting their own, and all get its result or failure.
template <typename T> class SingleFlight {
public:
    QCoro::Task<T> run(std::function<QCoro::Task<T>()> operation)
    {
        QFuture<T> pending;
        if (m_pending) {
            pending = *m_pending;
        } else {
            auto promise = std::make_shared<QPromise<T>>();
            pending = promise->future();
            m_pending = pending;
            promise->start();
            // The operation may finish before fulfil() returns; `pending` still holds its outcome.
            auto running = fulfil(operation, promise, this);
            Q_UNUSED(running);
        }
        co_return co_await pending;
    }

    void reset() { m_pending.reset(); }

private:
    static QCoro::Task<void> fulfil(
        std::function<QCoro::Task<T>()> operation, std::shared_ptr<QPromise<T>> promise, SingleFlight *self)
    {
        try {
            T value = co_await operation();
            promise->addResult(value);
        } catch (...) {
            promise->setException(Failure(currentExceptionText()));
        }
        self->m_pending.reset();
        promise->finish();
    }

    std::optional<QFuture<T>> m_pending;
};
