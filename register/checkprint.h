#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "register/checkface.h"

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

struct CheckPrintRows : CheckFaceRows
{
    std::vector<CheckPrintCheck> checks; // the order the account returns them
};

// The bank row, the layout rows and the selected checks of an account file. Throws AppError for
// a malformed selection and for errors of the database.
CheckPrintRows readCheckPrintRows(const QString &accountFile, const QString &checkIds);

// Adds the pages of the given checks to the report (it does not clear it first): one page per
// check, or three checks to a page for the position "3-per-page". logo and signature are encoded
// pictures; an empty one leaves its picture object empty. Throws AppError for a check date that
// is not a date, an amount the words cannot spell and a font size or line thickness that is not
// a whole number; the pages built until then stay.
void buildCheckPages(TfrReport &report, const CheckPrintRows &rows, const QByteArray &logo,
                     const QByteArray &signature, bool noStub);
