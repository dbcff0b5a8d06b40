#pragma once

#include <QElapsedTimer>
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

// One line of the report: the operation, its time, the raw means' time and their ratio.
inline void report(const QString &operation, double ms, double rawMs, double target = 0)
{
    QTextStream out(stdout);
    out << qSetFieldWidth(44) << Qt::left << operation << qSetFieldWidth(0)
        << QString::asprintf("%9.3f ms   raw %9.3f ms   ratio %5.2fx", ms, rawMs, ms / rawMs);
    if (target > 0)
        out << QString::asprintf("   (target <= %.1fx)", target);
    out << Qt::endl;
}
