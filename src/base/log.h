#pragma once

#include <QLoggingCategory>
#include <QStringView>

// One logging category per subsystem that prints diagnostics, named "velmora.<folder>"; the
// others (constants, bookmarks, components) have none until they print something. Their debug
// lines (qCDebug) are off unless the logging rules turn them on; the rest print.
Q_DECLARE_LOGGING_CATEGORY(lcBase)
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)
Q_DECLARE_LOGGING_CATEGORY(lcSync)
Q_DECLARE_LOGGING_CATEGORY(lcProvider)
Q_DECLARE_LOGGING_CATEGORY(lcShell)
Q_DECLARE_LOGGING_CATEGORY(lcPage)

namespace Log {
// Prints the messages of the "velmora.*" categories on standard output as plain lines, without
// level or time stamp ("Error opening database: …"); Qt's own messages keep their handler.
void installPlainOutput();
} // namespace Log

// Prints the failure line "Error: <reason>, while <whileDoing>" as a warning of `category`.
void logFailure(const QLoggingCategory &category, QStringView reason, QStringView whileDoing);
// The same with the text of the exception being handled as the reason: call it in a catch block.
void logFailure(const QLoggingCategory &category, QStringView whileDoing);
