#pragma once

#include <QString>

#include "components/apperror.h"

// Text to number for values read from the account or typed by the user. Blanks around the
// number are allowed; anything else that is not a number raises the conversion error the user
// sees: "\"x\" is an invalid float" or "\"x\" is an invalid integer".
double textToFloat(const QString &text);
qint32 textToInt(const QString &text);

// Runs the conversion of a stored value; its error is completed with where the value lies, so
// that the user can find it: "\"abc\" is an invalid float (check 1005, Amount)".
template <typename Convert>
auto convertStored(Convert &&convert, const QString &place) -> decltype(convert())
{
    try {
        return convert();
    } catch (const AppError &e) {
        throw AppError(e.text() + QStringLiteral(" (") + place + QLatin1Char(')'));
    }
}
// Where a stored value lies: "check 1005, Amount" and "layout item 1, XPos".
QString checkValuePlace(const QString &checkNo, const char *column);
QString layoutValuePlace(qint64 id, const char *column);

// The text on one line: each line break in it (LF, VT, FF, CR, NEL, the line and paragraph
// separators; CR LF counted as one) becomes a blank.
QString joinedLines(const QString &text);
