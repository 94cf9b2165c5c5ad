/*
 * Gives each test its own program folder through setProgramDir, seeds its settings with an account
 * name, and owns the global DataModule1, which startDataModule makes and the destructor deletes
 * before the program folder is cleared.
 */
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "store/paths.h"
#include "store/u_dm.h"

TestProgramDir::TestProgramDir(const QString &account, const QString &parent)
    : m_dir(parent.isEmpty() ? QDir::tempPath() + QLatin1Char('/') + QCoreApplication::applicationName()
                                   + QStringLiteral("-XXXXXX")
                             : parent + QStringLiteral("/XXXXXX"))
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary folder");
    setProgramDir(m_dir.path());
    writeSettings(QStringLiteral("<lastAccounts value=\"%1\" />\n").arg(account).toUtf8());
}

TestProgramDir::~TestProgramDir()
{
    delete DataModule1;
    DataModule1 = nullptr;
    setProgramDir(QString());
}

void TestProgramDir::writeSettings(const QByteArray &content)
{
    QFile f(settingsPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the settings file");
    f.write(content);
}

QByteArray TestProgramDir::readSettings() const
{
    QFile f(settingsPath());
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void TestProgramDir::startDataModule()
{
    // Deleting any earlier module first lets a test start it again without leaking the old one.
    delete DataModule1;
    DataModule1 = new TDataModule1;
    DataModule1->DataModuleCreate();
}

QString TestProgramDir::createAccount(const QString &name)
{
    const QString path = accountPath(name);
    // A local module only builds the file, leaving the global DataModule1 as it is.
    TDataModule1 dm;
    dm.CreateDatabase(path);
    dm.InitFldData(path);
    dm.InitBankData(path);
    return path;
}
