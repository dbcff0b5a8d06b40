#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

// A small tmpfs mounted over a directory for one test: a folder that is really full or really
// read-only for SQLite and Qt alike, even for root, who passes every permission check. Needs
// the right to mount (root with CAP_SYS_ADMIN); tests skip when it is missing.
class TmpfsMount {
public:
    enum class Access { ReadWrite, ReadOnly };

    // `options` as for mount -o, e.g. "size=64k".
    TmpfsMount(const QString &dir, const QString &options, Access access = Access::ReadWrite)
        : m_dir(QFile::encodeName(dir))
    {
        QDir().mkpath(dir);
        const unsigned long flags = access == Access::ReadOnly ? MS_RDONLY : 0;
        if (::mount("tmpfs", m_dir.constData(), "tmpfs", flags, options.toLatin1().constData()) == 0)
            m_mounted = true;
        else
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~TmpfsMount() { unmount(); }
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    [[nodiscard]] const QString &error() const { return m_error; }

    // Detaches at once, even while files on it are open; the directory below shows again.
    void unmount()
    {
        if (m_mounted)
            ::umount2(m_dir.constData(), MNT_DETACH);
        m_mounted = false;
    }

private:
    QByteArray m_dir;
    bool m_mounted = false;
    QString m_error;
};

// Fills the file system of `dir` with one file until nothing more fits; yields its path.
inline QString fillUp(const QString &dir)
{
    const QString path = dir + QStringLiteral("/filler");
    QFile filler(path);
    if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) { }
        const QByteArray byte(1, 'f');
        while (filler.write(byte) == 1) { }
    }
    return path;
}
