#include "storage/content_asset.h"

#include "base/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <optional>
#include <zstd.h>

namespace {
constexpr qint64 headerSize = 100;
constexpr qint64 readPiece = 1 << 20;

// Why a database of `size` bytes with this header is not whole: the magic text, a valid page
// size, and room for every page the header counts (a copy cut short is refused before it is
// renamed into place, where SQLite would find it only when it reads a missing page).
std::optional<QString> wholeDatabaseFault(const QByteArray &header, qint64 size)
{
    static constexpr char magic[] = "SQLite format 3"; // 16 bytes with its terminating zero
    if (header.size() < headerSize || std::memcmp(header.constData(), magic, sizeof magic) != 0)
        return QStringLiteral("এটি SQLite ডেটাবেস নয়");
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    const quint32 storedPageSize = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("এর হেডার নষ্ট");
    // The page count at 28 is valid only while the change counter (24) matches the number at 92.
    const bool countIsValid = qFromBigEndian<quint32>(bytes + 24) == qFromBigEndian<quint32>(bytes + 92);
    const qint64 pages = qFromBigEndian<quint32>(bytes + 28);
    if (size % pageSize != 0 || (countIsValid && pages * pageSize > size))
        return QStringLiteral("এটি অসম্পূর্ণ, মাঝপথে কাটা");
    return std::nullopt;
}

// The database's bytes on their way into the temporary file, with what is needed to judge
// them once they are all there.
class Sink {
public:
    explicit Sink(const QString &target) : m_out(target)
    {
        if (!m_out.open(QIODevice::WriteOnly))
            writeFailed();
    }

    void write(const char *data, qint64 size)
    {
        if (m_header.size() < headerSize)
            m_header.append(data, qMin(size, headerSize - m_header.size()));
        if (m_out.write(data, size) != size)
            writeFailed();
        m_size += size;
    }

    // Renames the file into place once its bytes are a whole database.
    void commit()
    {
        if (const auto fault = wholeDatabaseFault(m_header, m_size))
            throw Failure(ContentAsset::unreadable(*fault));
        if (!m_out.flush() || !m_out.commit())
            writeFailed();
    }

private:
    [[noreturn]] void writeFailed()
    {
        const QString target = m_out.fileName();
        throw Failure(QStringLiteral("%1 লেখা যায়নি (%2)। %3 ফোল্ডারে জায়গা খালি করুন বা সেখানে লেখার অনুমতি "
                                     "দিন, তারপর আবার চেষ্টা করুন।")
                          .arg(target, m_out.errorString(), QFileInfo(target).absolutePath()));
    }

    QSaveFile m_out; // a temporary file until commit; dropped, it leaves nothing behind
    QByteArray m_header;
    qint64 m_size = 0;
};

[[noreturn]] void readFailed(const QFile &source) { throw Failure(ContentAsset::unreadable(source.errorString())); }

void copyPlain(QFile &source, Sink &sink)
{
    QByteArray piece(readPiece, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(piece.data(), piece.size());
        if (read < 0)
            readFailed(source);
        if (read == 0)
            return;
        sink.write(piece.constData(), read);
    }
}

void decompress(QFile &source, Sink &sink)
{
    const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), &ZSTD_freeDCtx);
    if (!context)
        throw Failure(ContentAsset::unreadable(QStringLiteral("যথেষ্ট মেমরি নেই")));
    QByteArray in(qint64(ZSTD_DStreamInSize()), Qt::Uninitialized);
    QByteArray out(qint64(ZSTD_DStreamOutSize()), Qt::Uninitialized);
    size_t left = 1; // what the decoder still expects: not 0 until a whole frame has been read
    for (;;) {
        const qint64 read = source.read(in.data(), in.size());
        if (read < 0)
            readFailed(source);
        if (read == 0)
            break;
        ZSTD_inBuffer input{in.constData(), size_t(read), 0};
        // The decoder keeps the frame's last byte until it has handed out everything before it,
        // so taking in all input also drains all output.
        while (input.pos < input.size) {
            ZSTD_outBuffer output{out.data(), size_t(out.size()), 0};
            left = ZSTD_decompressStream(context.get(), &output, &input);
            if (ZSTD_isError(left))
                throw Failure(
                    ContentAsset::unreadable(QStringLiteral("এটি নষ্ট: ") + QString::fromUtf8(ZSTD_getErrorName(left))));
            sink.write(out.constData(), qint64(output.pos));
        }
    }
    if (left != 0)
        throw Failure(ContentAsset::unreadable(QStringLiteral("এটি অসম্পূর্ণ, মাঝপথে কাটা")));
}
} // namespace

QStringList ContentAsset::searchDirs(const QString &programDir)
{
    const QDir program(programDir);
    return {QDir::cleanPath(program.filePath(QStringLiteral("../share/velmora"))), QDir::cleanPath(programDir)};
}

QString ContentAsset::fileIn(const QString &dir, const QString &name)
{
    const QString base = QDir(dir).filePath(name);
    for (const QString &path : {base + QStringLiteral(".zst"), base})
        if (QFileInfo(path).isFile())
            return path;
    return {};
}

QString ContentAsset::find(const QStringList &dirs, const QString &name)
{
    for (const QString &dir : dirs)
        if (QString path = fileIn(dir, name); !path.isEmpty())
            return path;
    return {};
}

void ContentAsset::place(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        readFailed(in);
    Sink sink(target);
    if (source.endsWith(QStringLiteral(".zst")))
        decompress(in, sink);
    else
        copyPlain(in, sink);
    sink.commit();
}

QString ContentAsset::unreadable(const QString &reason)
{
    return QStringLiteral(
        "অ্যাপের সঙ্গে আসা কনটেন্টের ডেটাবেস পড়া যায়নি (%1)। অ্যাপটি আবার ইনস্টল করলে এটি ঠিক হয়ে যাওয়ার কথা।")
        .arg(reason);
}
