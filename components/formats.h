#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The date and time formats of the whole program, and the line break of its texts of several
// lines. They are fixed, whatever the system's regional settings say or how they change while
// the program runs.
namespace Formats {

inline QString shortDateFormat() { return QStringLiteral("MM/dd/yyyy"); }
inline QString longDateFormat() { return QStringLiteral("MM/dd/yyyy"); }
inline QString timeFormat() { return QStringLiteral("hh:mm:ss"); }
inline QChar dateSeparator() { return QLatin1Char('/'); }
inline QChar timeSeparator() { return QLatin1Char(':'); }
inline QString crLf() { return QStringLiteral("\r\n"); }

inline QString shortDate(const QDate &date) { return date.toString(shortDateFormat()); }
inline QString time(const QTime &time) { return time.toString(timeFormat()); }

} // namespace Formats
