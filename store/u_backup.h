#pragma once

#include <QDialog>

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

    // Backs up the open account; any failure is reported as such and the reminder stays open.
    void Button1Click();
    // The check-paper order page in the browser.
    void Button2Click();
    // Ends the application; the button's modal result then closes the reminder.
    void btncloseClick();

private:
    Ui::TbackupFrm *m_ui;
};
