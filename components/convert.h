#pragma once

#include <QString>

// Text to number for values read from the account or typed by the user. Blanks around the
// number are allowed; anything else that is not a number raises the conversion error the user
// sees: "\"x\" is an invalid float" or "\"x\" is an invalid integer".
double textToFloat(const QString &text);
qint32 textToInt(const QString &text);
