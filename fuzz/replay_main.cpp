// Runs a fuzz target once over every input of the corpus folders (or files) it is given, the
// way libFuzzer replays a corpus, for builds without libFuzzer: the tests run this on the
// committed corpus. Prints the slowest input; a crash or a failed check ends the process.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            for (const QString &name : QDir(path).entryList(QDir::Files, QDir::Name))
                inputs.append(path + u'/' + name);
        } else {
            inputs.append(path);
        }
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "usage: %s <corpus folder or input>...\n", argv[0]);
        return 2;
    }
    qint64 slowestMs = -1;
    QString slowest;
    for (const QString &input : std::as_const(inputs)) {
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Cannot read %s\n", qPrintable(input));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        QElapsedTimer timer;
        timer.start();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        if (timer.elapsed() > slowestMs) {
            slowestMs = timer.elapsed();
            slowest = input;
        }
    }
    std::printf("%lld inputs; slowest %lld ms (%s)\n", static_cast<long long>(inputs.size()),
        static_cast<long long>(slowestMs), qPrintable(QFileInfo(slowest).fileName()));
    return 0;
}
