#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include "components/report/report.h"

class SqliteConnection;

// What printed checks and blank checks place alike: the bank and layout rows, the print flavour
// of the inch conversion, the shifts, the places on a sheet, the MICR line and the row objects.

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
    QString Logo;      // picture file names
    QString Signature;
    QString nodisplaymicr;
    double OffsetLeft = 0;
    double OffsetRight = 0;
    double OffsetUp = 0;
    double OffsetDown = 0;
};

// One layout row.
struct CheckPrintItem
{
    int ID = 0;
    QString FldType;
    QString Display;
    double XPos = 0;
    double YPos = 0;
    double XEndPos = 0;
    double YEndPos = 0;
    QString FldFontName;
    QString FldFontSize; // converted only where the row's font is used
    QString FldFontType;
    QString FldText;
    QString LnThick; // converted only where a line is placed
};

// The bank row and the layout rows (table order) a printed face is built from.
struct CheckFaceRows
{
    CheckPrintBank bank;
    std::vector<CheckPrintItem> layout;
};

// The first row of T100 and every row of T200. Throws the database's error.
CheckFaceRows readCheckFaceRows(SqliteConnection &db);
CheckFaceRows readCheckFaceRows(const QString &accountFile);

// The box a row's text prints in, in inches: the text items of the check face and the stub
// items; an empty size for every other row.
QSizeF faceTextBox(int id);

// The line row a text row of the check is written on, among the layout rows: the payee on the
// Pay To Line, the amount in words on the Amount Line, the memo on the Memo Line. The text keeps
// across to the line's end when the line is shown (Display 1), lies within the text's box down
// and ends inside the box across; on pre-printed stock too, which carries the line. Of two such
// rows, the one that ends first. Null when there is none: the text keeps to its box.
const CheckPrintItem *writingLine(const CheckPrintItem &text, const std::vector<CheckPrintItem> &layout);

// The bottom 5/8 inch of a check is the MICR band, read by a bank's machine: where it begins, in
// inches from the top of the face.
constexpr double kMicrBandTop = 3.5 - 5.0 / 8.0;

// The three places of a sheet, in inches from the top.
constexpr std::array<double, 3> kSheetPlaces = {0.0, 3.5, 7.0};
// The two places that take the stubs of a check at checkPlace, the one filled first first.
std::array<double, 2> stubPlacesOf(double checkPlace);

// Where the items of a sheet land, from the bank row's print offsets.
struct FaceShifts
{
    double across = 0; // inches
    double down = 0;

    // A check face: the offsets plus 0.3 inch across and 0.18 inch down.
    static FaceShifts check(const CheckPrintBank &bank);
    // The offsets alone.
    static FaceShifts offsets(const CheckPrintBank &bank);

    // Report units of a point x, y inches into the face at the given place of the sheet.
    int left(double x) const;
    int top(double y, double place) const;
    // Report units of the top of the MICR band of a check face at the given place.
    int bandTop(double place) const;
};

// The height a text box starting at top keeps: one that starts above the MICR band's top ends
// where the band begins; one that starts in the band keeps its height. Any one unit.
int heightAboveBand(int top, int height, int bandTop);

// A text kept inside its box of width × height report units (TfrMemoView::fitHeight). On a
// check face give the band's top: a box that starts above the MICR band ends where it begins.
TfrMemoView *addBoxedText(TfrPage &page, int left, int top, int width, int height, const QString &text,
                          const TfrFont &font, std::optional<int> bandTop);

// The row's font: bold for FldFontType "1", italic for "2". Throws for a font size that is not a
// whole number (an empty one is 0).
TfrFont rowFont(const CheckPrintItem &item);
// Throws for a line thickness that is not a whole number.
int lineThickness(const CheckPrintItem &item);

// A line row: from XPos to XEndPos at YPos, LnThick thick, black.
void addLine(TfrPage &page, const CheckPrintItem &item, const FaceShifts &shifts, double place);
// A picture row, stretched from XPos, YPos to XEndPos, YEndPos; an empty picture stays empty.
void addPicture(TfrPage &page, const CheckPrintItem &item, const FaceShifts &shifts, double place,
                const QByteArray &encoded);
// The MICR line of a check: each character a text object of its own, width × height report
// units, at the line's fixed places whatever its layout row says; the check-number half first.
void addMicrLine(TfrPage &page, const QString &checkNo, const CheckPrintBank &bank,
                 const TfrFont &font, const FaceShifts &shifts, double place, int width,
                 int height);

// The bank block (bank name and its three lines) and the company address (three lines), each
// one text whose lines are joined by CR LF.
QString bankBlockText(const CheckPrintBank &bank);
QString companyAddressText(const CheckPrintBank &bank);
