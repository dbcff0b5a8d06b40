#pragma once

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

// One existing file made read-only for one test by a read-only bind mount over itself: even
// root then cannot write it, while its folder stays writable. Needs the right to mount; where
// it is refused, error() says why and the test skips. Undone when it goes.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString &path) : m_path(QFile::encodeName(path))
    {
        if (::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
        if (::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~ReadOnlyFile() { undo(); }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Empty when the file is read-only, else why not.
    [[nodiscard]] const QString &error() const { return m_error; }
    // Writable again (detached at once, even while the file is open).
    void undo()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
        m_mounted = false;
    }

private:
    QByteArray m_path;
    bool m_mounted = false;
    QString m_error;
};
