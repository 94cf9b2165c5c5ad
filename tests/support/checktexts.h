#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "components/report/report.h"

// Where the texts of printed check pages land, checks and blank checks alike. Each function
// returns one line for every fault it finds; an empty list means none.

// The text objects in the MICR font: the characters of the MICR line.
bool isMicrCharacter(const TfrMemoView &memo);

// The room a text object may print in, in report units: its bounds, as high as its fit height
// and as wide as its fit width when it has them.
QRect roomOf(const TfrMemoView &memo);

// Texts whose painted lines leave their room, rendered at the given resolution.
QStringList textsOutsideTheirRoom(const TfrPage &page, int dpi);

// Ink of a 300-dpi render in the MICR band (the bottom 5/8 inch) of each check face at the given
// places of the sheet (inches; the face lies shiftDown further down), outside every MICR
// character's box.
QStringList inkInTheMicrBands(const TfrPage &page, double shiftDown, const QList<double> &places);

// Words of the report written to a PDF file that lie outside the room of every text object of
// their page that holds them; a word of the MICR line must lie inside its characters' boxes.
// Words that pdftotext reports are compared with a tolerance of tolerance points.
QStringList pdfWordsOutsideTheirRoom(const TfrReport &report, const QString &pdf, double tolerance);

// Every such fault of a sheet of checks, the report's first page: its texts outside their room
// and ink in the MICR bands of the checks at places (the face 0.18 inch lower, as printing
// shifts it), then the words of the report written to the PDF file pdf outside their room, with
// a point's tolerance: pdftotext measures a word from its font's highest to its lowest point, a
// little more than the line it is painted on.
QStringList sheetFaults(const TfrReport &report, const QList<double> &places, const QString &pdf);
