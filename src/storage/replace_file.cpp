#include "storage/replace_file.h"

#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace {
bool fail(QSaveFile &file, const QString &reason, QString *why)
{
    if (why)
        *why = reason;
    file.cancelWriting();
    return false;
}
} // namespace

bool replaceFile(const QString &path, const QByteArray &bytes, QString *why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file, file.errorString(), why);
    // A small write only fills Qt's buffer; its failure shows at flush(). QSaveFile::commit()
    // flushes too but ignores that failure, and would rename an empty file into place.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file, file.errorString(), why);
#ifdef Q_OS_UNIX
    // commit() syncs as well but ignores what the sync reports (a full disk, an I/O error).
    if (::fsync(file.handle()) != 0) {
        const int error = errno;
        if (error != EINVAL) // a file that cannot be synced
            return fail(file, QString::fromLocal8Bit(std::strerror(error)), why);
    }
#endif
    if (!file.commit()) {
        if (why)
            *why = file.errorString();
        return false;
    }
    return true;
}
