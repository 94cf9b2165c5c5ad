#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TDataModule1;

// The lines of an import file: its bytes, UTF-8, with a byte-order mark at the start dropped,
// split at CR LF, LF or CR. The line ends are not kept, and a line end at the very end makes no
// further line. The lines stay in the file's own bytes, which take half the memory of texts.
class ImportLines
{
public:
    ImportLines() = default;
    explicit ImportLines(QByteArray bytes);
    // Lines given one by one, each kept as it is.
    ImportLines(const QStringList &lines);

    qsizetype size() const { return qsizetype(m_starts.size()); }
    bool isEmpty() const { return m_starts.empty(); }
    // The UTF-8 bytes of a line.
    QByteArrayView at(qsizetype index) const
    {
        return QByteArrayView(m_bytes.constData() + m_starts[size_t(index)], m_lengths[size_t(index)]);
    }
    QString text(qsizetype index) const;
    // The first line (from 0) that is not UTF-8 text, -1 when there is none. A NUL character
    // counts as no text: it is what a UTF-16 file without a byte-order mark shows.
    qsizetype firstLineNotUtf8() const;

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_starts;
    std::vector<qsizetype> m_lengths;
};

// The lines of the file of that name; a file that cannot be read, or that is not UTF-8 text, raises
// the error that says why.
ImportLines readImportFile(const QString &fileName);

// The delimiter a delimiter text stands for: the text's one character, or the tab for "{tab}".
// False for any other text, which no record can be split by.
bool importDelimiter(const QString &text, QChar *delimiter);

// Parses the record that begins at line `index` (from 0) of `lines` and appends its fields to
// `fields`; returns the number of lines the record used, at least 1. An empty line has no field.
// A double quote that begins a field opens a quoted field, which keeps the delimiters and line
// ends inside it (a line end reads as one LF) and reads a doubled quote as one; what follows its
// closing quote up to the delimiter belongs to the field too. Any other double quote is an
// ordinary character. A quoted field still open at the end of the lines raises an error.
int SplitStringCSV(const ImportLines &lines, int index, QChar delimiter, QStringList &fields);

// The amount test: digits with at most one point, which neither begins nor ends the text, and
// no more than 99999999.99.
bool IsDigit(const QString &text);
// An amount field as the import reads it: without leading and trailing blanks and control
// characters, then without one leading "$".
QString importAmount(const QString &field);

// Which field of a record fills each column; -1 leaves the column unmapped.
struct ImportMapping
{
    int payee = -1;
    int amount = -1;
    int checkNo = -1;
    int checkDate = -1;
    int memo = -1;
    int note1 = -1;
    int note2 = -1;
    int address[4] = {-1, -1, -1, -1};
};

// How many records a test run or an import went through, and how many of them it rejected.
struct ImportCounts
{
    int records = 0;
    int failed = 0;
};

// The message shown after a test run and after an import.
QString importResultMessage(const ImportCounts &counts);

// The test run: every record from startLine (counted from 1) read and its row built exactly as
// the import does, with the numbers of nextCheckNo where the import would take the counter's,
// and nothing written. A record the import would stop at raises the same error, naming its line.
// A line that is empty or holds only blanks and tabs is no record.
ImportCounts testImportRecords(const ImportLines &lines, int startLine, QChar delimiter,
                               const ImportMapping &mapping, const std::function<qint32()> &nextCheckNo);

// The import into the data module's open account, in one transaction: one T104 row for every
// record whose amount passes the test; a line empty or of blanks and tabs is no record. When a
// record raises an error the rows before it are kept and the error names the record's line and
// the number of rows imported. Any other error undoes the whole import, the check counter and
// CurrentCheckNoText included, and says that no row was imported.
ImportCounts importRecords(TDataModule1 &dm, const ImportLines &lines, int startLine, QChar delimiter,
                           const ImportMapping &mapping, const QDateTime &now);
