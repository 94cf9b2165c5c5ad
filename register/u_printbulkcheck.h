#pragma once

#include <memory>

#include <QDialog>

#include "register/blankcheck.h"

class QPrinter;
class TfrReport;
namespace Ui {
class TprintbulkForm;
}

// Prints sheets of blank checks straight to a printer, each with a number from the account's
// counter. Its choices start at their defaults every time and are never stored.
class TprintbulkForm : public QDialog
{
    Q_OBJECT

public:
    explicit TprintbulkForm(QWidget *parent = nullptr);
    ~TprintbulkForm() override;

    // "Print Blank Check": the print dialog, then the pages built and printed without preview.
    void Button2Click();
    // "Order Checks": the check-paper order page in the browser.
    void Button1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();

    // The choices as the controls show them.
    BlankCheckChoices choices() const;
    // The pages of the last print run.
    const TfrReport &report() const { return *frReport1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::TprintbulkForm *ui;
    std::unique_ptr<TfrReport> frReport1;
    // The printer PrintDialog1 chooses; it keeps the choice while the window is open.
    std::unique_ptr<QPrinter> m_printer;
};
