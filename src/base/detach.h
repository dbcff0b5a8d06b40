#pragma once

#include <QCoroTask>
#include <QString>

// Runs a task nobody waits for. Its failure is printed on standard output, prefixed with
// what the task was doing, instead of vanishing.
void detach(QCoro::Task<void> task, QString what);

// The text of the exception being handled, for diagnostics.
[[nodiscard]] QString currentExceptionText();
