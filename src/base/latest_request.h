#pragma once

#include "base/detach.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Runs the requests of one screen input (a search term, a filter) so that only the latest
// one counts. One request runs at a time; a request made meanwhile waits, and when an even
// newer one is made before it could start, it never starts: the content database has one
// thread, and a queued stale scan would delay the one the user is waiting for. An answer
// that arrives after a newer request was made is dropped.
template <typename T> class LatestRequest {
public:
    // The answer of `operation`, or nothing when a newer request (or supersede()) came before
    // it could start or before it finished. The failure of the latest request passes on; that
    // of a superseded one is dropped with its answer.
    QCoro::Task<std::optional<T>> run(std::function<QCoro::Task<T>()> operation)
    {
        // The state, not `this`: the owner may be gone when a wait ends.
        const std::shared_ptr<Shared> shared = m_shared;
        const quint64 ticket = ++shared->latest;
        while (shared->running) {
            const QFuture<void> idle = shared->idle;
            co_await idle;
            if (ticket != shared->latest)
                co_return std::nullopt;
        }

        shared->running = true;
        QPromise<void> done;
        shared->idle = done.future();
        done.start();
        std::optional<T> answer;
        std::exception_ptr failure;
        try {
            T value = co_await operation();
            answer.emplace(std::move(value));
        } catch (...) {
            failure = std::current_exception();
        }
        shared->running = false;
        done.finish();
        if (ticket != shared->latest)
            co_return std::nullopt;
        if (failure)
            std::rethrow_exception(failure);
        co_return answer;
    }

    // Makes every request made so far stale: a waiting one never starts, and the answer of a
    // running one is dropped.
    void supersede() { ++m_shared->latest; }

    // True while a request runs.
    [[nodiscard]] bool isRunning() const { return m_shared->running; }

private:
    struct Shared {
        quint64 latest = 0;
        bool running = false;
        QFuture<void> idle; // finishes when the running request has ended
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

// A screen's loads of one input, through a LatestRequest, with the screen's loading flag: on
// from each request until the latest one ends (answered or failed). A superseded request leaves
// the flag to the one that superseded it. Lives inside `owner`, whose closing may come while a
// load waits: nothing of the owner is touched after that.
template <typename T> class LatestLoad {
public:
    // `setLoading` may be empty where the screen shows no loading state; `setError`, where it
    // shows no failure (it gets the failure's text, and an empty text when a load starts).
    explicit LatestLoad(
        QObject *owner, std::function<void(bool)> setLoading = {}, std::function<void(const QString &)> setError = {})
        : m_owner(owner), m_setLoading(std::move(setLoading)), m_setError(std::move(setError))
    {
    }

    // Runs `operation` as the latest request and hands its answer to `apply`, then turns the
    // loading flag off. A superseded answer is dropped. The failure of the latest request is
    // shown through `setError` and passes on, with the flag off and nothing applied.
    QCoro::Task<void> run(std::function<QCoro::Task<T>()> operation, std::function<void(T)> apply)
    {
        const QPointer<QObject> owner(m_owner);
        // `this` goes with the owner.
        const std::function<void(bool)> setLoading = m_setLoading;
        const std::function<void(const QString &)> setError = m_setError;
        if (setError)
            setError({});
        if (setLoading)
            setLoading(true);
        std::optional<T> answer;
        try {
            answer = co_await m_request.run(std::move(operation));
        } catch (...) {
            if (owner && setLoading)
                setLoading(false);
            if (owner && setError)
                setError(currentExceptionText());
            throw;
        }
        if (!owner || !answer)
            co_return; // closed, or a newer request decides
        apply(std::move(*answer));
        if (setLoading)
            setLoading(false);
    }

    // Makes every request made so far stale and turns the flag off.
    void supersede()
    {
        m_request.supersede();
        if (m_setLoading)
            m_setLoading(false);
    }

    [[nodiscard]] bool isRunning() const { return m_request.isRunning(); }

private:
    QObject *m_owner;
    std::function<void(bool)> m_setLoading;
    std::function<void(const QString &)> m_setError;
    LatestRequest<T> m_request;
};
