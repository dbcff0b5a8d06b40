// Notes one reading place, which waits in memory for its flush, and runs until a signal ends
// it, with the reader's handling of SIGTERM and SIGHUP. Run by tst_reading_log.
#include "app_start.h"
#include "storage/reading_log.h"
#include "test_support.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    AppStart::quitOnTerminationSignals();
    ReadingLog *log = ReadingLog::instance();
    await(log->load());
    log->opened(31);
    await(log->settle());
    log->notePlace(31, 17, 0.25, 0.5); // written within ReadingLog::flushDelayMs, or at the end
    std::puts("noted");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
