// Records reading places without end, in the user directories it inherits, writing each one
// at once, until it is killed. Run by tst_reading_log, which kills it mid-write.
#include "storage/reading_log.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    ReadingLog *log = ReadingLog::instance();
    await(log->load());
    qint64 step = 0;
    QTimer writer;
    QObject::connect(&writer, &QTimer::timeout, [&] {
        for (int i = 0; i < 20; ++i) {
            const qint64 postId = 1 + (step + i) % 50;
            log->opened(postId);
            log->notePlace(postId, int(step % 100), 0.5, 0.5);
        }
        log->flush();
        if (++step == 10) {
            std::puts("writing");
            std::fflush(stdout);
        }
    });
    writer.start(1);
    return QCoreApplication::exec();
}
