#pragma once

#include <memory>

#include <QDialog>

#include "components/dataset/dataset.h"
#include "components/report/report.h"
#include "register/checkreport.h"

class CheckReportGrid;
namespace Ui {
class TcheckReportFrm;
}

// The check register report: the checks of a date range, optionally of one payee text and one
// category, with their grand total, in a read-only grid; Print previews them as report pages.
// It reads the account and writes nothing.
class TcheckReportFrm : public QDialog
{
    Q_OBJECT

public:
    // Lists the checks of the last month at once (FormCreate).
    explicit TcheckReportFrm(QWidget *parent = nullptr);
    ~TcheckReportFrm() override;

    void FormCreate();
    // Fills the category box: "All", then the account's categories.
    void FormShow();
    void btnDisplayClick();
    void btnPrintClick();

    // The rows the grid shows and the pages the last Print built.
    const Sqlite3Dataset &rows() const { return datasetQuery; }
    const TfrReport &report() const { return frReport1; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CheckReport::Selection selection() const;
    // The position of the category box's item that its text names; -1 for a text that is none.
    int categoryPosition() const;
    void openQuery(const CheckReport::Selection &selection);

    std::unique_ptr<Ui::TcheckReportFrm> ui;
    Sqlite3Dataset datasetQuery;
    CheckReportGrid *Datasource1;
    TfrReport frReport1;
};
