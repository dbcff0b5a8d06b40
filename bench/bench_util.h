#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

// Median wall time of `runs` calls of `work`, in milliseconds. `prepare` runs before each
// call and is not timed.
inline double medianMs(int runs, const std::function<void()> &work, const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Medians of two pieces of work measured in alternation, so that both meet the same state of
// the machine (page cache, disk write-back) rather than one getting the quiet start.
inline std::pair<double, double> pairedMediansMs(int runs, const std::function<void()> &work,
    const std::function<void()> &raw, const std::function<void()> &prepare = {})
{
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        for (int side = 0; side < 2; ++side) {
            const bool first = (i + side) % 2 == 0;
            if (prepare)
                prepare();
            QElapsedTimer timer;
            timer.start();
            (first ? work : raw)();
            (first ? a : b).push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

// One line of the report: the operation, its time, the raw means' time and their ratio.
inline void report(const QString &operation, double ms, double rawMs, double target = 0)
{
    QTextStream out(stdout);
    out << qSetFieldWidth(44) << Qt::left << operation << qSetFieldWidth(0)
        << QString::asprintf("%9.3f ms   raw %9.3f ms   ratio %5.2fx", ms, rawMs, ms / rawMs);
    if (target > 0)
        out << QString::asprintf("   (target <= %.2fx)", target);
    out << Qt::endl;
}

// The resident memory of this process (Linux), in MiB; 0 where it cannot be read.
inline double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
