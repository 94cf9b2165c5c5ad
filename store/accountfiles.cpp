/*
 * Names and deletes the files SQLite keeps beside a database file, each named by appending one
 * suffix to the database file's full name. deleteSideFiles stops at the first file it cannot
 * delete and reports it; discardDatabaseFile removes what it can and reports nothing.
 */
#include "store/accountfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList sqliteSideSuffixes()
{
    return {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
}

QStringList sqliteSideFiles(const QString &databaseFile)
{
    QStringList files;
    for (const QString &suffix : sqliteSideSuffixes())
        files << databaseFile + suffix;
    return files;
}

bool deleteFile(const QString &file, QString &failure)
{
    QFile f(file);
    // QFile::remove also fails on a missing file, so callers test existence first.
    if (f.remove())
        return true;
    failure = QStringLiteral("The file %1 could not be deleted: %2").arg(QDir::toNativeSeparators(file), f.errorString());
    return false;
}

bool deleteSideFiles(const QString &databaseFile, QString &failure)
{
    for (const QString &side : sqliteSideFiles(databaseFile)) {
        // A link that leads nowhere is a side file all the same.
        if (QFileInfo(side).exists() || QFileInfo(side).isSymLink()) {
            if (!deleteFile(side, failure))
                return false;
        }
    }
    return true;
}

void discardDatabaseFile(const QString &databaseFile)
{
    for (const QString &file : QStringList{databaseFile} + sqliteSideFiles(databaseFile)) {
        // Only regular files are removed; a folder of the same name is left.
        if (QFileInfo(file).isFile())
            QFile::remove(file);
    }
}
