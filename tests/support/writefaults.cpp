/*
 * Makes real write failures for tests. FileSizeLimit lowers this process's file-size limit while
 * it lives and puts the limit and the SIGXFSZ handling back on destruction. SmallDisk mounts a
 * tmpfs of the given size on its temporary folder, where files can fill it, leave an exact number
 * of free pages or make it read-only. Its destructor detaches the mount only when it was made.
 */
#include "support/writefaults.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_before);
    // Ignored before the limit drops, so that a write past the limit fails instead of SIGXFSZ's
    // default action ending the process.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = m_before;
    // Only the soft limit changes; the hard limit stays, so the destructor can raise the soft
    // limit back.
    lowered.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
        qFatal("cannot lower the file-size limit");
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_handler);
}

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (m_dir.isValid()
        && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                   options.constData())
            == 0)
        m_mounted = true;
    else
        m_why = QStringLiteral("a small disk cannot be mounted (%1); this needs root")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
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
    // With 60 blocks of 4096 bytes free and 2 pages asked for, 245760 - 8192 = 237568 bytes are
    // written.
    const qint64 fill = qint64(disk.f_bavail) * blockSize - pages * pageSize();
    if (fill < 0)
        return false;
    QFile file(m_dir.filePath(filler));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(fill, 'f')) != fill || !file.flush())
        return false;
    file.close();
    // The disk is measured again, because the filler's pages may not match its byte count exactly.
    return statvfs(QFile::encodeName(m_dir.path()).constData(), &disk) == 0
        && qint64(disk.f_bavail) * blockSize == pages * pageSize();
}

void SmallDisk::fill(const QString &name) const
{
    const QByteArray file = QFile::encodeName(m_dir.filePath(name));
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    const QByteArray block(64 * 1024, 'x');
    // Smaller and smaller writes take the last pages.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        // Each size is written until a write comes up short, then halved, so the last free bytes
        // go down to single ones.
        while (::write(fd, block.constData(), size_t(size)) == ssize_t(size)) {
        }
    }
    ::close(fd);
}

bool SmallDisk::makeReadOnly()
{
    const QByteArray where = QFile::encodeName(m_dir.path());
    if (::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0)
        return true;
    m_why = QStringLiteral("the small disk cannot be made read-only (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}
