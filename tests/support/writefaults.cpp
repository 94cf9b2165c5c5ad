#include "support/writefaults.h"

#include <csignal>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_before);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = m_before;
    lowered.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
        qFatal("cannot lower the file-size limit");
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_handler);
}

SmallDisk::SmallDisk()
{
    if (geteuid() != 0 || !m_dir.isValid())
        return;
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        "size=4m,mode=0700")
        == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

qint64 SmallDisk::pageSize()
{
    return sysconf(_SC_PAGESIZE);
}

bool SmallDisk::leaveFreePages(qint64 pages, const QString &filler)
{
    struct statvfs disk{};
    if (!m_mounted || statvfs(QFile::encodeName(m_dir.path()).constData(), &disk) != 0)
        return false;
    const qint64 blockSize = qint64(disk.f_bsize);
    const qint64 fill = qint64(disk.f_bavail) * blockSize - pages * pageSize();
    if (fill < 0)
        return false;
    QFile file(m_dir.filePath(filler));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(fill, 'f')) != fill || !file.flush())
        return false;
    file.close();
    return statvfs(QFile::encodeName(m_dir.path()).constData(), &disk) == 0
        && qint64(disk.f_bavail) * blockSize == pages * pageSize();
}
