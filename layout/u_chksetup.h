#pragma once

#include <memory>

#include <QDialog>

#include "components/report/report.h"

class QLineEdit;

namespace Ui {
class TchkSetupFrm;
}

// The check and bank setup window: the bank, company and MICR data of the open account's bank
// row, the print offsets, the check position and the kind of stock, with the MICR line shown as
// it is typed and the alignment page. Update writes the row and closes the window; the close
// box leaves the row as it was.
class TchkSetupFrm : public QDialog
{
    Q_OBJECT

public:
    // Loads the bank row of the open account (DataModule1->CurrentAccount); an error while
    // loading is raised and no window is made.
    explicit TchkSetupFrm(QWidget *parent = nullptr);
    ~TchkSetupFrm() override;

    void FormCreate();
    // The MICR line of the check number, routing number and account number edits.
    void EdtRoutNOChange();
    void EdtBankAccountChange();
    void edtChekNoChange();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Image2Click();
    void Image3Click();
    // Writes the bank row, then closes the window. A failure is raised with nothing written and
    // the window stays open with what was typed.
    void BtnUpdateClick();
    void BtnHelpClick();
    // Builds the alignment page afresh and opens the preview.
    void Button1Click();

    const TfrReport &report() const { return *frReport1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMicrPreview();
    void choosePicturePath(QLineEdit *edit);

    std::unique_ptr<Ui::TchkSetupFrm> ui;
    std::unique_ptr<TfrReport> frReport1;
};
