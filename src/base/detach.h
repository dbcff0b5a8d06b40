#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>

// Runs a task nobody waits for. Its failure is printed on standard output, prefixed with
// what the task was doing, instead of vanishing.
void detach(QCoro::Task<void> task, QString what);

// The text of the exception being handled, for diagnostics.
[[nodiscard]] QString currentExceptionText();
// The text of a caught exception, for diagnostics and for what a screen says went wrong.
[[nodiscard]] QString exceptionText(const std::exception_ptr &failure);
