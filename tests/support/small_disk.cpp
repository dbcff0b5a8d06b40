/*
 * Mounts a small in-memory file system and uses up its pages one file at a time, so that later
 * writes run out of space. m_refused doubles as the mount flag: the destructor unmounts only when
 * it is empty. On Linux fill() does not look at it, so callers check refused() first; otherwise
 * the fillers land on the disk beneath.
 */
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>
#endif

SmallDisk::SmallDisk(const QString &dir, qint64 bytes) : m_dir(dir)
{
#ifdef Q_OS_LINUX
    QDir().mkpath(dir);
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) != 0)
        m_refused = QString::fromLocal8Bit(std::strerror(errno));
#else
    Q_UNUSED(bytes);
    m_refused = QStringLiteral("tmpfs is Linux only");
#endif
}

SmallDisk::~SmallDisk()
{
#ifdef Q_OS_LINUX
    if (m_refused.isEmpty())
        ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
#endif
}

void SmallDisk::fill(int pagesLeft)
{
#ifdef Q_OS_LINUX
    const QByteArray page(qsizetype(::sysconf(_SC_PAGESIZE)), 'x');
    for (int i = 0;; ++i) {
        const QString path = m_dir + QStringLiteral("/filler-%1").arg(i);
        QFile f(path);
        // Without the flush the page could still sit in QFile's buffer and the full disk go
        // unnoticed here.
        const bool written = f.open(QIODevice::WriteOnly) && f.write(page) == page.size() && f.flush();
        f.close();
        if (!written) {
            QFile::remove(path);
            break;
        }
        m_fillers.append(path);
    }
    if (m_fillers.size() < pagesLeft)
        throw std::runtime_error("the disk is too small to leave that many pages");
    // If 16 files fit, fill(1) removes filler-15 and leaves 15 listed for makeRoom().
    for (int i = 0; i < pagesLeft; ++i)
        QFile::remove(m_fillers.takeLast());
#else
    Q_UNUSED(pagesLeft);
#endif
}

void SmallDisk::makeRoom()
{
    for (const QString &path : std::as_const(m_fillers))
        QFile::remove(path);
    m_fillers.clear();
}
