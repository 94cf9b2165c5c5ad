/*
 * Mounts a tmpfs of the given size on a fresh temporary folder and detaches it in the destructor,
 * before QTemporaryDir removes the folder.
 */
#include "support/smalldisk.h"

#include <sys/mount.h>

#include <QFile>

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray options = "size=" + QByteArray::number(bytes);
    // Stays false when the folder could not be made or the mount failed.
    m_mounted = m_dir.isValid()
        && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot fill %s", qPrintable(path()));
    const QByteArray block(4096, 'x');
    // Writes 4 KiB blocks until a write falls short or a flush fails, meaning no room is left.
    while (f.write(block) == block.size() && f.flush()) {
    }
}
