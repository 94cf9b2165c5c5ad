/*
 * Explains why a path names something other than a regular file. It asks stat, which follows
 * symbolic links, and tests the type bits in order: folder, pipe, device, socket.
 */
#include "components/filekind.h"

#include <sys/stat.h>

#include <QFile>
#include <QString>

QString notARegularFile(const QString &path)
{
    struct stat status;
    // A failing stat, such as for a missing path, and a regular file both give an empty string.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return QString();
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("it is a pipe, not a file");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("it is a socket, not a file");
    return QStringLiteral("it is not a file");
}
