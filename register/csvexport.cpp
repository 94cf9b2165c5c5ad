/*
 * Writes the checks of an account file within a date range as CSV. The constructor opens the
 * database and binds the query; saveTo hands write to writeWholeFile, which streams the rows as
 * UTF-8 bytes in pieces. The CheckDate and AddDate values pass through appendExportDate. It
 * handles the common stored forms byte by byte and falls back to the QString conversions for
 * anything else. All other values are quoted only when they hold a comma, quote or line break.
 */
#include "register/csvexport.h"

#include <cstring>

#include <sqlite3.h>

#include <QIODevice>


#include "components/apperror.h"
#include "components/formats.h"
#include "components/wholefilewrite.h"
#include "store/u_dm.h"

namespace {

// Positions in the SELECT list; the four payee address columns follow AddDate without names, which
// makes twelve.
enum Column { CheckNo, CheckDate, Payee, Amount, Memo, Note1, Note2, AddDate, ColumnCount = 12 };

// The day of a stored date or stamp, as the export writes it.
QString exportDay(const QString &stored)
{
    return Formats::shortDate(TDataModule1::storedCheckDate(stored));
}

// Appends "MM/dd/yyyy" for a valid day written "yyyyMMdd" or "yyyy-MM-dd"; false for any
// other text, which goes the general way.
bool appendPlainDay(QByteArray &out, QByteArrayView stored)
{
    // digits collects year, month and day in that order, from either stored form.
    char digits[8];
    if (stored.size() == 8) {
        std::memcpy(digits, stored.data(), 8);
    } else if (stored.size() == 10 && stored.at(4) == '-' && stored.at(7) == '-') {
        std::memcpy(digits, stored.data(), 4);
        std::memcpy(digits + 4, stored.data() + 5, 2);
        std::memcpy(digits + 6, stored.data() + 8, 2);
    } else {
        return false;
    }
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
    }
    auto number = [&digits](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + (digits[i] - '0');
        return v;
    };
    // QDate rejects impossible days, such as month 13 or a February 30, which then take the
    // general way.
    if (!QDate(number(0, 4), number(4, 2), number(6, 2)).isValid())
        return false;
    // The digits are reordered from year, month, day to month/day/year.
    const char text[10] = {digits[4], digits[5], '/', digits[6], digits[7], '/',
                           digits[0], digits[1], digits[2], digits[3]};
    out.append(text, 10);
    return true;
}

bool needsQuotes(QByteArrayView value)
{
    for (const char c : value) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

// The bounds are bound as yyyyMMdd text and compared with CheckDate as stored.
CheckExport::CheckExport(const QString &accountFile, const QDate &from, const QDate &to)
    : m_db(accountFile)
    , m_query(m_db.query(
          QStringLiteral("SELECT CheckNo,CheckDate, payee, Amount,Memo, Note1,Note2,AddDate,PayeeAddress1,"
                         "PayeeAddress2,PayeeAddress3,PayeeAddress4 from T104 "
                         " where  CheckDate>=?1 and CheckDate<=?2"),
          {from.toString(QStringLiteral("yyyyMMdd")), to.toString(QStringLiteral("yyyyMMdd"))}))
{
}

void CheckExport::saveTo(const QString &fileName)
{
    writeWholeFile(fileName, [this](QIODevice &device) { write(device); });
}

void CheckExport::write(QIODevice &device)
{
    // The buffer goes to the device whenever it reaches 256 KiB; the extra 64 KiB reserved leaves
    // room for the row that crosses that size.
    constexpr qsizetype kPiece = 256 * 1024;
    QByteArray out;
    out.reserve(kPiece + 64 * 1024);
    out += csvExportHeader();
    out += '\n';
    while (m_query.next()) {
        for (int c = 0; c < ColumnCount; ++c) {
            if (c > 0)
                out += ',';
            if (c == CheckDate || c == AddDate) {
                appendStoredDate(out, c);
                continue;
            }
            // Text and blob cells are copied as their raw UTF-8 bytes; other storage classes go
            // through text() first.
            const int type = m_query.storageClass(c);
            if (type == SQLITE_TEXT || type == SQLITE_BLOB)
                appendCsvValue(out, m_query.utf8(c));
            else
                appendCsvValue(out, m_query.text(c).toUtf8());
        }
        out += '\n';
        if (out.size() >= kPiece) {
            device.write(out);
            out.resize(0);
        }
    }
    // Writes what is left; with no matching rows, this is the header line alone.
    device.write(out);
}

// Adds the check number and the column name to a date conversion error, then throws it on.
void CheckExport::appendStoredDate(QByteArray &out, int column)
{
    try {
        appendExportDate(out, m_query.utf8(column), column == AddDate);
    } catch (const AppError &e) {
        throw AppError(e.text()
                       + QStringLiteral(" (check %1, %2)")
                             .arg(m_query.text(CheckNo),
                                  column == CheckDate ? QStringLiteral("CheckDate") : QStringLiteral("AddDate")));
    }
}

QByteArray csvExportHeader()
{
    return QByteArrayLiteral("CheckNo,CheckDate,Payee,Amount,Memo,Note1,Note2,AddDate,PayeeAddress1,"
                             "PayeeAddress2,PayeeAddress3,PayeeAddress4");
}

// Follows the CSV rule: the value is wrapped in quotes and each quote is doubled, so a"b becomes
// "a""b".
void appendCsvValue(QByteArray &line, QByteArrayView value)
{
    if (!needsQuotes(value)) {
        line += value;
        return;
    }
    line += '"';
    for (const char c : value) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

QString exportCheckDate(const QString &stored)
{
    return stored.isEmpty() ? QString() : exportDay(stored);
}

// Only the day part is converted; the time, with its leading blank, is appended as stored.
QString exportAddDate(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    // The day, then the time as stored from the blank on.
    const int blank = stored.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return exportDay(stored);
    return exportDay(stored.left(blank)) + stored.mid(blank);
}

// stamp selects AddDate handling; for a check date the whole value is the day. An empty value
// writes nothing.
void appendExportDate(QByteArray &line, QByteArrayView stored, bool stamp)
{
    if (stored.isEmpty())
        return;
    // The common stored forms skip the conversions through QString; the result is the same.
    const qsizetype blank = stamp ? stored.indexOf(' ') : -1;
    const QByteArrayView day = blank < 0 ? stored : stored.first(blank);
    const QByteArrayView time = blank < 0 ? QByteArrayView() : stored.sliced(blank);
    // The fast path needs a time that needs no quoting, since it is appended raw. Otherwise the
    // whole value is converted and then quoted as needed.
    if (!needsQuotes(time) && appendPlainDay(line, day)) {
        line += time;
        return;
    }
    const QString text = QString::fromUtf8(stored);
    appendCsvValue(line, (stamp ? exportAddDate(text) : exportCheckDate(text)).toUtf8());
}
