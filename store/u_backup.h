#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class TbackupFrm;
}

// The reminder shown whenever the main window is asked to close: back up the open account,
// order check paper, or end the program.
class TbackupFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TbackupFrm(QWidget *parent = nullptr);
    ~TbackupFrm() override;

    // The file name the reminder's save dialog last held.
    const QString &saveDialogFileName() const { return m_saveDialogFileName; }

    // Backs up the open account; any failure is reported as such and the reminder stays open.
    void Button1Click();
    // The check-paper order page in the browser.
    void Button2Click();
    // Ends the application; the button's modal result then closes the reminder.
    void btncloseClick();

private:
    Ui::TbackupFrm *m_ui;
    QString m_saveDialogFileName;
};
