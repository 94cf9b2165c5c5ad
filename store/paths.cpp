#include "store/paths.h"

#include <QCoreApplication>

namespace {
QString g_programDir;
}

QString programDir()
{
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

QString accountPath(const QString &name)
{
    return programDir() + QLatin1Char('/') + name + QLatin1String(".db");
}

QString settingsPath()
{
    return programDir() + QLatin1String("/Quorvin.xml");
}
