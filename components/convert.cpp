/*
 * Turns text into checked numbers, raising AppError with the text in the message when it fails. It
 * also builds the "where" strings that convertStored appends to such errors, and flattens
 * multi-line text onto one line.
 */
#include "components/convert.h"

#include <cmath>

#include "components/apperror.h"

double textToFloat(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // "inf" and "nan" convert, but no amount or position can be written with them.
    if (!ok || !std::isfinite(v))
        throw AppError(QStringLiteral("\"%1\" is an invalid float").arg(text));
    return v;
}

qint32 textToInt(const QString &text)
{
    bool ok = false;
    // Base 10, so "0x10" fails rather than reading as 16; a value outside the qint32 range also
    // fails with ok false.
    const qint32 v = text.toInt(&ok, 10);
    if (!ok)
        throw AppError(QStringLiteral("\"%1\" is an invalid integer").arg(text));
    return v;
}

QString checkValuePlace(const QString &checkNo, const char *column)
{
    return QStringLiteral("check %1, %2").arg(checkNo, QLatin1String(column));
}

QString layoutValuePlace(qint64 id, const char *column)
{
    return QStringLiteral("layout item %1, %2").arg(id).arg(QLatin1String(column));
}

namespace {

bool breaksLine(QChar c)
{
    switch (c.unicode()) {
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0x85:
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
        return true;
    default:
        return false;
    }
}

} // namespace

QString joinedLines(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!breaksLine(c)) {
            line += c;
            continue;
        }
        line += QLatin1Char(' ');
        // CR LF gives one blank, not two: "a\r\nb" becomes "a b", while "a\n\rb" gives "a  b".
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
    }
    return line;
}
