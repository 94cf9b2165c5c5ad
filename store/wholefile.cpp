#include "store/wholefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "components/apperror.h"
#include "components/filekind.h"

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void raiseWriteError(const QString &path, int error)
{
    throw AppError(QStringLiteral("Unable to write file \"%1\": %2").arg(path, systemError(error)));
}

// Puts a folder's entries on the disk; a folder that cannot be synced keeps them all the same.
void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Moves from onto to in one step, never replacing an existing to.
bool renameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that kind of rename: a second name fails just as well when taken.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// The file a path names once its links are followed: a link is kept and the file it leads to is
// written, also when that file does not exist yet.
QString followLinks(const QString &path)
{
    QString file = QFileInfo(path).absoluteFilePath();
    // As many links as the system itself follows before it calls it a loop.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(file);
        if (!info.isSymLink())
            return file;
        file = info.symLinkTarget();
    }
    raiseWriteError(path, ELOOP);
}

} // namespace

WholeFile::WholeFile(const QString &target)
    : m_target(followLinks(target))
{
    // The move would give a device's or a pipe's name to the new file.
    if (const QString notFile = notARegularFile(m_target); !notFile.isEmpty())
        throw AppError(QStringLiteral("Unable to write file \"%1\": %2").arg(m_target, notFile));
    const QFileInfo info(m_target);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.fileName() + QLatin1Char('.');
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        const QString path = stem + suffix + QStringLiteral(".part");
        // Made here rather than by SQLite, so that no other file of that name is ever taken over;
        // with the permissions SQLite gives the files it makes.
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0) {
            m_fd = fd;
            m_path = path;
            return;
        }
        if (errno != EEXIST)
            raiseWriteError(path, errno);
    }
    raiseWriteError(stem, EEXIST);
}

WholeFile::~WholeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_committed)
        return;
    QFile::remove(m_path);
    QFile::remove(m_path + QStringLiteral("-journal"));
}

void WholeFile::startWriteback()
{
    ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void WholeFile::commit(Replace replace, const QStringList &staleSuffixes)
{
    const QByteArray from = QFile::encodeName(m_path);
    const QByteArray to = QFile::encodeName(m_target);
    // On the disk before it takes the target's name: after a power cut the name shows either
    // the earlier file or the whole new one.
    if (::fsync(m_fd) != 0)
        raiseWriteError(m_path, errno);
    if (replace == Replace::No) {
        // Checked before the stale files go: they may belong to a file that stays.
        struct stat st;
        if (::lstat(to.constData(), &st) == 0)
            raiseWriteError(m_target, EEXIST);
        if (errno != ENOENT)
            raiseWriteError(m_target, errno);
    }
    for (const QString &suffix : staleSuffixes) {
        const QString stale = m_target + suffix;
        if (::unlink(QFile::encodeName(stale).constData()) != 0 && errno != ENOENT)
            throw AppError(QStringLiteral("Unable to delete file \"%1\": %2").arg(stale, systemError(errno)));
    }
    const bool moved = replace == Replace::Yes ? std::rename(from.constData(), to.constData()) == 0
                                               : renameNoReplace(from, to);
    if (!moved)
        raiseWriteError(m_target, errno);
    m_committed = true;
    syncFolder(QFileInfo(m_target).absolutePath());
}
