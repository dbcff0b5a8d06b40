#pragma once

#include <QTest>
#include <ctime>

// The CPU time of the whole process (every thread, the renderer's too), in seconds.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The CPU seconds the process uses in the next `seconds` with no input, events running.
inline double idleCpuSeconds(int seconds)
{
    const double before = processCpuSeconds();
    QTest::qWait(seconds * 1000);
    return processCpuSeconds() - before;
}
