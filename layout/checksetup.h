#pragma once

#include <QString>

// The bank row of T100 as the check setup window edits it.
struct TchkSetupData
{
    QString BankName;
    QString BankInfo1;
    QString BankInfo2;
    QString BankInfo3;
    QString TransitCode;
    QString BankRouteNo;
    QString BankAccountNo;
    QString CurrentCheckNo;
    QString Signature;
    QString Logo;
    QString Company1;
    QString Company2;
    QString Company3;
    QString Company4;
    // Inches; written with two decimals.
    double OffsetLeft = 0;
    double OffsetRight = 0;
    double OffsetUp = 0;
    double OffsetDown = 0;
    // The check position as typed.
    QString ExField1;
    bool BlankBankStock = false;
};

// Whether a text typed as the current check number is one: a whole number from 0 to 2147483647
// in digits only, as every check takes its number from it.
bool isCheckNumber(const QString &text);

// Why the MICR line cannot print a routing or account number typed into the named field: the
// first character it has no symbol for, and where it stands. Empty when it prints them all.
// place, when given, receives that character's index in the text (UTF-16 units), else -1.
QString micrRefusal(const QString &field, const QString &text, int *place = nullptr);

// The first row of the account's T100, every column read as text and the offsets as numbers.
// False, with data untouched, when the table has no row. Raises the database error, and the
// conversion error for an offset that is no number.
bool loadCheckSetup(const QString &accountFile, TchkSetupData &data);

// Writes the data to the bank row: every value is handed to its column as text, so that the
// column decides whether it is stored as a number. Without a row, a new row 1 is inserted with
// the check position "Top" and no offsets. Raises the database error with nothing written.
void saveCheckSetup(const QString &accountFile, const TchkSetupData &data);
