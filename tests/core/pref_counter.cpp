// Counts launches in a preferences file as a second reader process would: `pref_counter <path>
// <count>` adds one to "launch_count" <count> times. Run side by side by tst_user_pref, which
// expects no count of either to be lost.
#include "base/failure.h"
#include "storage/pref_store.h"
#include "test_support.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    try {
        const std::unique_ptr<PrefStore> store(await(PrefStore::load(args.at(1))));
        for (int i = args.at(2).toInt(); i > 0; --i)
            await(store->increment(QStringLiteral("launch_count"), 0));
    } catch (const Failure &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
