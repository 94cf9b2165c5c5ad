#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class TRestoreDatabaseFrm;
}

// True when an entry of the program's folder matching "*.db", of any kind, is named exactly
// Name (case-sensitive).
bool FileExsits(const QString &Name);

// Turns a backup file from another folder into a new account of the same file name in the
// program's folder. The new account is not opened.
class TRestoreDatabaseFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TRestoreDatabaseFrm(QWidget *parent = nullptr);
    ~TRestoreDatabaseFrm() override;

    // Asks for the backup file and restores it; database errors are raised to the caller.
    void Button1Click();
    // The page on backups in the browser.
    void btnHelpClick();
    void Label2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::TRestoreDatabaseFrm *m_ui;
};
