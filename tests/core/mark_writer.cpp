// Makes highlights without end, in the user directories it inherits, printing the id of each
// one once its write has ended, until it is killed. Run by tst_mark_store, which kills it.
#include "storage/mark_store.h"
#include "test_support.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    MarkStore *store = MarkStore::instance();
    await(store->load());
    for (qint64 step = 0;; ++step) {
        Mark mark;
        mark.postId = 1 + step % 7;
        mark.start = step;
        mark.end = step + 10;
        mark.quote = QStringLiteral("উদ্ধৃতি %1").arg(step);
        mark.note = QStringLiteral("নোট");
        const qint64 id = store->add(mark);
        await(store->settle());
        std::printf("%lld\n", static_cast<long long>(id));
        std::fflush(stdout);
    }
}
