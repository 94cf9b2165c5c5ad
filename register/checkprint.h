#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

class TfrReport;

// Inches to report units for printed checks: Trunc(ppi × inches × 0.945) across and
// Trunc(ppi × inches × 0.9559) down, ppi read from the main window's ruler at every call.
int MMToXPointPrint(double inches);
int MMToYPointPrint(double inches);

// The bank and check setup row as printing reads it.
struct CheckPrintBank
{
    QString ExField1; // check position
    QString BlankBankStock;
    QString BankName;
    QString BankInfo1;
    QString BankInfo2;
    QString BankInfo3;
    QString TransitCode;
    QString Company1;
    QString Company2;
    QString Company3;
    QString Company4;
    QString BankRouteNo;
    QString BankAccountNo;
    double OffsetLeft = 0;
    double OffsetRight = 0;
    double OffsetUp = 0;
    double OffsetDown = 0;
};

// One layout row. What it prints follows from its ID alone.
struct CheckPrintItem
{
    int ID = 0;
    QString Display;
    double XPos = 0;
    double YPos = 0;
    double XEndPos = 0;
    double YEndPos = 0;
    QString FldFontName;
    int FldFontSize = 0;
    QString FldFontType;
    QString FldText;
    QString LnThick; // converted only where a line is placed
};

struct CheckPrintCheck
{
    QString CheckNo;
    double Amount = 0;
    QString CheckDate;
    QString Memo;
    QString Payee;
    QString PayeeAddress1;
    QString PayeeAddress2;
    QString PayeeAddress3;
    QString PayeeAddress4;
    QString Note1;
    QString Note2;
};

struct CheckPrintRows
{
    CheckPrintBank bank;
    std::vector<CheckPrintItem> layout; // table order
    std::vector<CheckPrintCheck> checks; // the order the account returns them
};

// The bank row, the layout rows and the selected checks of an account file. Throws AppError for
// a malformed selection and for errors of the database.
CheckPrintRows readCheckPrintRows(const QString &accountFile, const QString &checkIds);

// Adds the pages of the given checks to the report (it does not clear it first): one page per
// check, or three checks to a page for the position "3-per-page". logo and signature are encoded
// pictures; an empty one leaves its picture object empty. Throws AppError for a check date that
// is not a date, an amount the words cannot spell and a line thickness that is not a whole
// number; the pages built until then stay.
void buildCheckPages(TfrReport &report, const CheckPrintRows &rows, const QByteArray &logo,
                     const QByteArray &signature, bool noStub);
