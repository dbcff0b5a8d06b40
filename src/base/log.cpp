/*
 * Routes log messages by category: once Log::installPlainOutput() has run, plainOutput() writes
 * lines of this program's categories to standard output and hands all other messages to the
 * handler saved in s_qtHandler. Both logFailure() forms end in one warning, which takes that same
 * route.
 */
#include "base/log.h"

#include "base/detach.h"

#include <cstdio>

// Debug lines are off unless the logging rules turn them on (QT_LOGGING_RULES="velmora.*.debug=true").
Q_LOGGING_CATEGORY(lcBase, "velmora.base", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStorage, "velmora.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCatalogue, "velmora.catalogue", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSync, "velmora.sync", QtInfoMsg)
Q_LOGGING_CATEGORY(lcProvider, "velmora.provider", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShell, "velmora.shell", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPage, "velmora.page", QtInfoMsg)

namespace {
QtMessageHandler s_qtHandler = nullptr;

void plainOutput(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Compares 8 characters, the dot included, so "velmora.sync" matches and "velmorax" does not.
    // The category pointer may be null.
    if (context.category && qstrncmp(context.category, "velmora.", 8) == 0) {
        const QByteArray line = message.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        // Without the flush, lines could sit in the buffer when output goes to a pipe.
        std::fflush(stdout);
        return;
    }
    if (s_qtHandler)
        s_qtHandler(type, context, message);
}
} // namespace

void Log::installPlainOutput()
{
    QtMessageHandler previous = qInstallMessageHandler(plainOutput);
    // On a second call the previous handler is plainOutput itself; saving it would make the
    // fallback call itself endlessly.
    if (previous != plainOutput)
        s_qtHandler = previous;
}

void logFailure(const QLoggingCategory &category, QStringView reason, QStringView whileDoing)
{
    qCWarning(category).noquote().nospace() << "Error: " << reason << ", while " << whileDoing;
}

void logFailure(const QLoggingCategory &category, QStringView whileDoing)
{
    logFailure(category, currentExceptionText(), whileDoing);
}
