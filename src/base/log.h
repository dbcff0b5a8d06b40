#pragma once

#include <QLoggingCategory>

// One logging category per subsystem, named "velmora.<folder>".
Q_DECLARE_LOGGING_CATEGORY(lcBase)
Q_DECLARE_LOGGING_CATEGORY(lcConstants)
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)
Q_DECLARE_LOGGING_CATEGORY(lcBookmarks)
Q_DECLARE_LOGGING_CATEGORY(lcSync)
Q_DECLARE_LOGGING_CATEGORY(lcProvider)
Q_DECLARE_LOGGING_CATEGORY(lcShell)
Q_DECLARE_LOGGING_CATEGORY(lcComponents)
Q_DECLARE_LOGGING_CATEGORY(lcPage)

namespace Log {
// Prints the messages of the "velmora.*" categories on standard output as plain lines, without
// level or time stamp ("Error opening database: …"); Qt's own messages keep their handler.
void installPlainOutput();
} // namespace Log
