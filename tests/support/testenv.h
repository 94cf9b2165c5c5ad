#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary program folder for one test: the settings file and the account files live in it.
// The data module's global is set up on request and torn down with the object.
class TestProgramDir
{
public:
    // Writes a settings file holding the given account name. The folder is made in `parent`,
    // by default in the system's temporary folder.
    explicit TestProgramDir(const QString &account = QStringLiteral("Test"), const QString &parent = QString());
    ~TestProgramDir();

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    void writeSettings(const QByteArray &content);
    QByteArray readSettings() const;

    // Creates DataModule1 and runs its start-up (the account file is created when missing).
    void startDataModule();
    // A new account file with the default rows, without touching the data module.
    QString createAccount(const QString &name);

private:
    QTemporaryDir m_dir;
};
