// Start-up of the reader until its first archive page is drawn, and resident memory then,
// each against an empty Qt Quick Controls window started the same way in the same run. A third
// program, only the first page's texts in the reader's fonts, shows how much of that the text
// alone takes. A fourth start opens the longest shipped item from the command line and runs
// until that item's body is drawn. The measured starts find the search index whole, as a
// user's second start does; first starts of fresh installations (placing the content database,
// then building the index) are measured apart.
#include "bench_util.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace {
struct Start {
    double ms = 0;
    qint64 kb = 0;
};

// Starts a probe in its own user directories and waits for its "ready" line.
Start run(const QString &program, const QString &home, const QStringList &arguments = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    // No network: the start-up check fails fast and quietly.
    env.insert(QStringLiteral("VELMORA_API_BASE_URL"), QStringLiteral("http://127.0.0.1:9/"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    Start start;
    while (process.waitForReadyRead(60000)) {
        const QByteArray out = process.readAllStandardOutput();
        const qsizetype at = out.indexOf("ready ");
        if (at >= 0) {
            start.ms = double(timer.nsecsElapsed()) / 1e6;
            start.kb = out.mid(at + 6).split('\n').value(0).trimmed().toLongLong();
            break;
        }
    }
    // A probe that goes on until the index is whole may build it for seconds.
    process.waitForFinished(120000);
    if (start.ms == 0)
        qFatal("%s never drew its first page", qPrintable(program));
    return start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString reader = dir + QStringLiteral("/velmora_startup_probe");
    const QString empty = dir + QStringLiteral("/velmora_empty_window_probe");
    const QString floor = dir + QStringLiteral("/velmora_text_floor_probe");
    QTemporaryDir home;

    // First starts, each of a fresh installation: the content database is placed and, after
    // the first page, the search index built. Each probe goes on until the index is whole, so
    // that no build overlaps the next start.
    const QStringList untilIndexWhole{QStringLiteral("--until-index-whole")};
    std::vector<double> firstMs, firstKb;
    for (int i = 0; i < 5; ++i) {
        QTemporaryDir fresh;
        const Start s = run(reader, fresh.path(), untilIndexWhole);
        firstMs.push_back(s.ms);
        firstKb.push_back(double(s.kb));
    }
    // The home of the measured starts: content placed and index whole, as after a first start
    // left running long enough.
    run(reader, home.path(), untilIndexWhole);
    run(empty, home.path());
    run(floor, home.path());
    const QFileInfo index(home.path() + QStringLiteral("/data/velmora/velmora/databases/ruvo_search.db"));
    const QDateTime indexWritten = index.lastModified();

    // The longest item shipped in the content database.
    const QString longestItem = QStringLiteral("2326");
    const QStringList programs{reader, empty, floor, reader};
    const QList<QStringList> arguments{{}, {}, {}, {longestItem}};
    std::vector<std::vector<double>> ms(4), kb(4);
    const int runs = 9;
    for (int i = 0; i < runs; ++i) {
        for (int turn = 0; turn < 4; ++turn) {
            const int which = (i + turn) % 4; // each start comes first in a quarter of the rounds
            const Start s = run(programs[which], home.path(), arguments[which]);
            ms[which].push_back(s.ms);
            kb[which].push_back(double(s.kb));
        }
    }
    report(QStringLiteral("start to first archive page drawn"), median(ms[0]), median(ms[1]), 1.5);
    QTextStream(stdout) << QString::asprintf("%-44s%9.0f kB   raw %9.0f kB   ratio %5.2fx   (target <= 1.3x)\n",
        "resident memory then", median(kb[0]), median(kb[1]), median(kb[0]) / median(kb[1]));
    QTextStream(stdout) << QString::asprintf("%-44s%9.1f ms   %9.0f kB   ratios %5.2fx, %5.2fx\n",
        "only the page's texts (floor)", median(ms[2]), median(kb[2]), median(ms[2]) / median(ms[1]),
        median(kb[2]) / median(kb[1]));
    report(QStringLiteral("start with item ") + longestItem + QStringLiteral(" to its body drawn"), median(ms[3]),
        median(ms[1]));
    QTextStream(stdout) << QString::asprintf("%-44s%9.1f ms   ratio %5.2fx to the first archive page\n",
        "  the same start, beside the first page", median(ms[3]), median(ms[3]) / median(ms[0]));
    QTextStream(stdout) << QString::asprintf("%-44s%9.1f ms   %9.0f kB   ratio %5.2fx to the floor\n",
        "first start of a fresh installation", median(firstMs), median(firstKb), median(firstMs) / median(ms[2]));
    QTextStream(stdout) << QString::asprintf("%-44s%9.1f ms   ratio %5.2fx to the floor\n", "later start (index whole)",
        median(ms[0]), median(ms[0]) / median(ms[2]));
    QFileInfo indexAfter(index.filePath());
    if (indexAfter.lastModified() != indexWritten)
        QTextStream(stdout) << "warning: the search index was written during the measured starts" << Qt::endl;
    return 0;
}
