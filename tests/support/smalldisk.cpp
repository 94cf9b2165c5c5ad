#include "support/smalldisk.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray where = m_dir.path().toLocal8Bit();
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (mount("quorvin-test", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0)
        m_mounted = true;
    else
        m_why = QStringLiteral("a small disk cannot be mounted (%1); this needs root").arg(
            QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        umount2(m_dir.path().toLocal8Bit().constData(), MNT_DETACH);
}

void SmallDisk::fill() const
{
    const QByteArray file = (m_dir.path() + QStringLiteral("/filler")).toLocal8Bit();
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    const QByteArray block(64 * 1024, 'x');
    // Smaller and smaller writes take the last pages.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.constData(), size_t(size)) == ssize_t(size)) {
        }
    }
    ::close(fd);
}

bool SmallDisk::makeReadOnly()
{
    const QByteArray where = m_dir.path().toLocal8Bit();
    if (mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0)
        return true;
    m_why = QStringLiteral("the small disk cannot be made read-only (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}
