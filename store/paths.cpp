/*
 * Resolves where the program's files lie: its folder, account database files, the bank row's
 * picture files and the settings file. The folder is the one setProgramDir gave, when it gave one,
 * otherwise the executable's own folder, and the other paths here are built on it.
 */
#include "store/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "components/apperror.h"
#include "store/u_dm.h"

namespace {
QString g_programDir;
}

QString programDir()
{
    // An empty value, as at start, means no folder was set.
    if (!g_programDir.isEmpty())
        return g_programDir;
    return QCoreApplication::applicationDirPath();
}

void setProgramDir(const QString &dir)
{
    g_programDir = dir;
}

QString programPath()
{
    return QCoreApplication::applicationFilePath();
}

bool isAccountName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return !trimmed.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && trimmed != QLatin1String(".") && trimmed != QLatin1String("..");
}

QString accountPath(const QString &name)
{
    // A blank name is caught first, so its message says blank rather than not a file name.
    if (name.trimmed().isEmpty())
        throw AppError(QStringLiteral("The account name \"%1\" is blank.").arg(name));
    if (!isAccountName(name))
        throw AppError(QStringLiteral("The account name \"%1\" is not a file name in the program's folder.").arg(name));
    return programDir() + QLatin1Char('/') + name + QLatin1String(".db");
}

QString pictureFilePath(const QString &name)
{
    // The file name equals the whole name only when there is no folder part: "logo.gif" goes to
    // the program's folder, while "pics/logo.gif" is used as given, relative to the working
    // folder.
    if (QFileInfo(name).fileName() == name)
        return programDir() + QLatin1Char('/') + name;
    return name;
}

QByteArray readPictureFile(const QString &name)
{
    const QString path = pictureFilePath(name);
    if (!TDataModule1::IsPicFile(path))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString settingsPath()
{
    return programDir() + QLatin1String("/Quorvin.xml");
}
