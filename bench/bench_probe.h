#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

// Resident memory of this process in kB (VmRSS of /proc/self/status), 0 where unknown.
inline qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Tells the launcher that the probe reached its mark.
inline void reportReady() { QTextStream(stdout) << "ready " << residentKb() << Qt::endl; }

// The same, and ends the process.
inline void reportReadyAndQuit()
{
    reportReady();
    QCoreApplication::exit(0);
}
