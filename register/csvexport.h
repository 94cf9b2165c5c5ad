#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

class QIODevice;

#include "components/dataset/sqlite.h"

// The CSV export of the checks of a date range: a header line, then one line per check, each
// ended by LF, no byte-order mark, texts with the bytes stored in the account.
class CheckExport
{
public:
    // Runs the export's query on the account file for checks dated from `from` through `to`;
    // a database error (no such file or table) is raised here, before anything is written.
    CheckExport(const QString &accountFile, const QDate &from, const QDate &to);

    // Writes the export into the file whole, replacing a file of that name, or not at all. A
    // stored check date or entry stamp that is no date raises the conversion error that names
    // the check, and the file is left as it was.
    void saveTo(const QString &fileName);

private:
    // Writes the lines to the device in pieces of a few hundred kilobytes.
    void write(QIODevice &device);
    void appendStoredDate(QByteArray &out, int column);

    SqliteConnection m_db;
    SqliteQuery m_query;
};

// The header line, without its line end.
QByteArray csvExportHeader();
// Appends one value of a data line: every double quote doubled, and the whole between double
// quotes when it holds a comma, a double quote, a CR or an LF.
void appendCsvValue(QByteArray &line, QByteArrayView value);

// A stored check date ("yyyyMMdd", also with hyphens) as "MM/dd/yyyy"; empty stays empty.
QString exportCheckDate(const QString &stored);
// A stored entry stamp ("yyyy-MM-dd hh:mm:ss") as "MM/dd/yyyy hh:mm:ss"; empty stays empty.
QString exportAddDate(const QString &stored);
// Appends the stored bytes of a check date, or of an entry stamp, as a value of a data line: the
// same text as the two above, quoted where needed. A text that is no date raises their error.
void appendExportDate(QByteArray &line, QByteArrayView stored, bool stamp);
