#include "base/toast.h"

#include <QMetaObject>

void Toast::show(const QString &text, int durationMs)
{
    Toast *t = instance();
    // Queued from worker threads, so listeners always run on the interface thread.
    QMetaObject::invokeMethod(t, [t, text, durationMs] { Q_EMIT t->requested(text, durationMs); });
}

void Toast::showError(const QString &text, int durationMs)
{
    Toast *t = instance();
    // Both in one queued call: nothing runs between the two signals.
    QMetaObject::invokeMethod(t, [t, text, durationMs] {
        Q_EMIT t->requested(text, durationMs);
        Q_EMIT t->errorRequested(text, durationMs);
    });
}
