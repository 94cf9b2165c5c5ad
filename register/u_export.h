#pragma once

#include <QDate>
#include <QDialog>

namespace Ui {
class TExportFrm;
}

// Writes the checks of a date range of the open account into a CSV file the user names.
class TExportFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TExportFrm(QWidget *parent = nullptr);
    ~TExportFrm() override;

    // The range starts at the first of the current month and ends today.
    void FormCreate();
    // Asks for the file and writes the export; errors are raised to the caller.
    void Button1Click();

    void setRange(const QDate &from, const QDate &to);

private:
    Ui::TExportFrm *m_ui;
};

// The first day of the date's month.
QDate StartOfTheMonth(const QDate &date);
// The file name the save dialog offers on the given day: Quorvin<yyyy-MM-dd>.csv.
QString suggestedExportFile(const QDate &day);
