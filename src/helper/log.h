#pragma once

#include <QString>
#include <QTextStream>

// One diagnostic line on standard output, as plain text without level or time stamp.
inline void logLine(const QString &line) { QTextStream(stdout) << line << Qt::endl; }
