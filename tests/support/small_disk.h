#pragma once

#include <QString>
#include <QStringList>

// A small tmpfs mounted on a directory for one test, to make writes meet a full disk the way
// they do on a real one. Mounting needs root (or CAP_SYS_ADMIN); where it is refused, refused()
// says why and the test skips (SKIP_UNLESS_MOUNTED). Unmounted when it goes.
class SmallDisk {
public:
    // Creates `dir` when missing and mounts a tmpfs of `bytes` on it.
    SmallDisk(const QString &dir, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Empty when mounted, else why not.
    [[nodiscard]] const QString &refused() const { return m_refused; }
    // Fills the disk with files of one page each until no page is left, then frees `pagesLeft`
    // of them: with one page left, a lock file still fits and the next file does not.
    void fill(int pagesLeft);
    // Frees what fill() took.
    void makeRoom();

private:
    QString m_dir;
    QString m_refused;
    QStringList m_fillers;
};

#define SKIP_UNLESS_MOUNTED(disk)                                                                                      \
    if (!(disk).refused().isEmpty())                                                                                   \
    QSKIP(qPrintable(                                                                                                  \
        QStringLiteral("no full disk to write to: mounting a small tmpfs was refused (%1)").arg((disk).refused())))
