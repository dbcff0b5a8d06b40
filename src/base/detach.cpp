/*
 * Lets a coroutine run with nobody awaiting it: detach() hands the task to reportFailures(), which
 * awaits it and logs whatever it throws, while the two text functions turn an exception into a
 * message.
 */
#include "base/detach.h"

#include "base/failure.h"
#include "base/log.h"

#include <exception>

QString currentExceptionText()
{
    try {
        // Rethrows the exception in flight to sort it by type; outside a handler this would call
        // std::terminate.
        throw;
    } catch (const Failure &f) {
        return f.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString exceptionText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (...) {
        return currentExceptionText();
    }
}

namespace {
QCoro::Task<void> reportFailures(QCoro::Task<void> task, QString what)
{
    try {
        co_await task;
    } catch (...) {
        logFailure(lcBase(), what);
    }
}
} // namespace

void detach(QCoro::Task<void> task, QString what)
{
    // The wrapper is eager and frees itself when done; dropping the handle is intended.
    auto running = reportFailures(std::move(task), std::move(what));
    Q_UNUSED(running);
}
