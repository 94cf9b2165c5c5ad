#include "register/csvimport.h"

#include <cstring>

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "components/apperror.h"
#include "components/convert.h"
#include "components/dataset/sqlite.h"
#include "components/formats.h"
#include "store/u_dm.h"

namespace {

// UTF-8 text without a NUL, which is what a UTF-16 file without a byte-order mark shows.
bool isUtf8Text(QByteArrayView bytes)
{
    return bytes.isValidUtf8() && !bytes.contains('\0');
}

// UTF-8 bytes of the file as a text; a byte-order mark among them is a character like any other.
QString importText(QByteArrayView utf8)
{
    // QString::fromUtf8 drops a byte-order mark at the start; inside a file it is a character.
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(utf8);
}

bool isBlank(QByteArrayView line)
{
    for (const char c : line) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

// Goes through the records of the lines from a start line (counted from 1).
class RecordReader
{
public:
    RecordReader(const ImportLines &lines, int startLine, QChar delimiter)
        : m_lines(lines)
        , m_next(qMax(0, startLine - 1))
        , m_delimiter(delimiter)
    {
    }

    // The next record's fields; false after the last record. A line that is empty or holds only
    // blanks and tabs is no record.
    bool next(QStringList &fields)
    {
        while (m_next < m_lines.size() && isBlank(m_lines.at(m_next)))
            ++m_next;
        if (m_next >= m_lines.size())
            return false;
        fields.clear();
        m_line = m_next;
        m_next += SplitStringCSV(m_lines, m_line, m_delimiter, fields);
        return true;
    }

    // The line of the file (from 1) where the record last read begins.
    int line() const { return m_line + 1; }

private:
    const ImportLines &m_lines;
    int m_next;
    int m_line = 0;
    QChar m_delimiter;
};

const QString &fieldAt(const QStringList &fields, int position)
{
    if (position >= fields.size())
        throw AppError(QStringLiteral("The record has %1 fields; the column mapping needs field %2.")
                           .arg(fields.size())
                           .arg(position + 1));
    return fields.at(position);
}

QString mappedField(const QStringList &fields, int position)
{
    return position < 0 ? QString() : fieldAt(fields, position);
}

AppError recordError(int line, const AppError &e)
{
    return AppError(QStringLiteral("Line %1 of the file: %2").arg(line).arg(e.text()));
}

} // namespace

ImportLines::ImportLines(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    const char *const data = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    qsizetype start = QByteArrayView(m_bytes).startsWith("\xEF\xBB\xBF") ? 3 : 0;
    auto add = [this](qsizetype from, qsizetype to) {
        m_starts.push_back(from);
        m_lengths.push_back(to - from);
    };
    if (!std::memchr(data, '\r', size_t(n))) {
        // LF alone, the common case: the C library finds the line ends.
        while (start < n) {
            const auto *lf = static_cast<const char *>(std::memchr(data + start, '\n', size_t(n - start)));
            const qsizetype end = lf ? lf - data : n;
            add(start, end);
            start = end + 1;
        }
        return;
    }
    for (qsizetype i = start; i < n; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        add(start, i);
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        add(start, n);
}

ImportLines::ImportLines(const QStringList &lines)
{
    for (const QString &line : lines) {
        const QByteArray utf8 = line.toUtf8();
        m_starts.push_back(m_bytes.size());
        m_lengths.push_back(utf8.size());
        m_bytes += utf8;
    }
}

QString ImportLines::text(qsizetype index) const
{
    return importText(at(index));
}

qsizetype ImportLines::firstLineNotUtf8() const
{
    if (isUtf8Text(m_bytes))
        return -1;
    // No character's bytes hold a CR or an LF, so a line end never cuts one: the lines between
    // them show the fault.
    for (qsizetype i = 0; i < size(); ++i) {
        if (!isUtf8Text(at(i)))
            return i;
    }
    return -1;
}

ImportLines readImportFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Unable to open file \"%1\": %2").arg(fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(QStringLiteral("Unable to read file \"%1\": %2").arg(fileName, file.errorString()));
    ImportLines lines(std::move(bytes));
    // Read in any other encoding, its letters would be stored as replacement characters.
    const qsizetype bad = lines.firstLineNotUtf8();
    if (bad >= 0)
        throw AppError(
            QStringLiteral("Line %1 of the file is not UTF-8 text. Save the file as UTF-8 and open it again.").arg(bad + 1));
    return lines;
}

bool importDelimiter(const QString &text, QChar *delimiter)
{
    if (text == QLatin1String("{tab}")) {
        *delimiter = QLatin1Char('\t');
        return true;
    }
    // One character; half of a pair of surrogates is none.
    if (text.size() != 1 || text.at(0).isSurrogate())
        return false;
    *delimiter = text.at(0);
    return true;
}

int SplitStringCSV(const ImportLines &lines, int index, QChar delimiter, QStringList &fields)
{
    // The record is parsed in its UTF-8 bytes. Quotes, line ends and the first byte of the
    // delimiter never occur inside another character's bytes, so comparing bytes finds what
    // comparing characters would.
    const char ascii = char(delimiter.unicode());
    const QByteArray wide = delimiter.unicode() < 0x80 ? QByteArray() : QString(delimiter).toUtf8();
    const QByteArrayView delim = wide.isEmpty() ? QByteArrayView(&ascii, 1) : QByteArrayView(wide);
    QByteArrayView text = lines.at(index);
    if (text.isEmpty())
        return 1;
    int used = 1;
    // Where the field ends: at the next delimiter, else at the end of the text.
    auto fieldEnd = [&text, &delim](qsizetype from) {
        const qsizetype at = text.indexOf(delim, from);
        return at < 0 ? text.size() : at;
    };
    QByteArray value;
    qsizetype position = 0;
    for (;;) {
        // A double quote opens a quoted field only as its first character; anywhere else it is
        // an ordinary character, as in 2" pipe.
        const bool quoted = position < text.size() && text.at(position) == '"';
        if (quoted) {
            value.clear();
            ++position;
            for (;;) {
                const qsizetype quote = text.indexOf('"', position);
                if (quote < 0) {
                    // The quoted field goes on in the next line, after the line end it holds.
                    if (index + used >= lines.size())
                        throw AppError(
                            QStringLiteral("A field in double quotes is not closed before the end of the file."));
                    value += text.sliced(position);
                    value += '\n';
                    text = lines.at(index + used);
                    ++used;
                    position = 0;
                    continue;
                }
                value += text.sliced(position, quote - position);
                position = quote + 1;
                if (position < text.size() && text.at(position) == '"') {
                    value += '"';
                    ++position;
                    continue;
                }
                break;
            }
        }
        // Up to the delimiter: the unquoted field, or what follows a quoted field's closing quote.
        const qsizetype end = fieldEnd(position);
        if (quoted) {
            value += text.sliced(position, end - position);
            fields << importText(value);
        } else {
            fields << importText(text.sliced(position, end - position));
        }
        if (end == text.size())
            return used;
        position = end + delim.size();
    }
}

bool IsDigit(const QString &text)
{
    if (text.isEmpty() || text.front() == QLatin1Char('.') || text.back() == QLatin1Char('.'))
        return false;
    int points = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    if (points > 1)
        return false;
    // No check can be written above 99,999,999.99: its words cannot say it.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QStringView whole = QStringView(text).first(point < 0 ? text.size() : point);
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole = whole.sliced(1);
    if (whole.size() != 8)
        return whole.size() < 8;
    if (whole != QLatin1String("99999999") || point < 0)
        return true;
    // 99,999,999 and a fraction of no more than .99: nothing but zeros after a ".99".
    const QStringView fraction = QStringView(text).sliced(point + 1);
    if (!fraction.startsWith(QLatin1String("99")))
        return true;
    for (const QChar c : fraction.sliced(2)) {
        if (c != QLatin1Char('0'))
            return false;
    }
    return true;
}

QString importAmount(const QString &field)
{
    qsizetype from = 0;
    qsizetype to = field.size();
    while (from < to && field.at(from).unicode() <= ' ')
        ++from;
    while (to > from && field.at(to - 1).unicode() <= ' ')
        --to;
    if (from < to && field.at(from) == QLatin1Char('$'))
        ++from;
    return field.mid(from, to - from);
}

QString importResultMessage(const ImportCounts &counts)
{
    return QStringLiteral("Import To Datebase Completed With the following results:") + Formats::crLf()
        + QStringLiteral(" Successful row count:") + QString::number(counts.records - counts.failed) + Formats::crLf()
        + QStringLiteral(" Failed row count:") + QString::number(counts.failed) + Formats::crLf()
        + QStringLiteral(" Toatal Rows Proccessed:") + QString::number(counts.records);
}

namespace {

// The T104 values of one imported check, by column name, as texts handed to the table; an
// empty text is stored as NULL.
using ImportRow = QList<QPair<QString, QString>>;

// The texts of the time of an import that its rows take.
struct ImportTime
{
    explicit ImportTime(const QDateTime &now)
        : today(now.date().toString(QStringLiteral("yyyyMMdd")))
        , addDate(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
    {
    }

    QString today;   // "yyyyMMdd", the check date where none is mapped
    QString addDate; // "yyyy-mm-dd hh:mm:ss"
};

// The row of an accepted record. A mapped position beyond the record's fields, a check number
// that is no whole 32-bit number and a check date TransDate refuses raise an error. The check
// number comes from nextCheckNo when it is not mapped or its field is empty or blank, and only
// once the rest of the row is read.
ImportRow buildImportRow(const QStringList &fields, const ImportMapping &mapping, qint64 checkId,
                         const ImportTime &time, const std::function<qint32()> &nextCheckNo)
{
    const QString payee = fieldAt(fields, mapping.payee);
    const QString amount = importAmount(fieldAt(fields, mapping.amount));
    QString checkNo;
    if (mapping.checkNo >= 0) {
        const QString &typed = fieldAt(fields, mapping.checkNo);
        if (!typed.trimmed().isEmpty())
            checkNo = QString::number(textToInt(typed));
    }
    const QString checkDate = mapping.checkDate >= 0
        ? TDataModule1::TransDate(fieldAt(fields, mapping.checkDate), true)
        : time.today;
    const QString memo = mappedField(fields, mapping.memo);
    const QString note1 = mappedField(fields, mapping.note1);
    const QString note2 = mappedField(fields, mapping.note2);
    QString address[4];
    for (int i = 0; i < 4; ++i)
        address[i] = mappedField(fields, mapping.address[i]);
    // A check without a number could not be edited, deleted or printed. Taken last, so that a
    // record refused above takes no number.
    if (checkNo.isEmpty())
        checkNo = QString::number(nextCheckNo());

    return {
        {QStringLiteral("CheckID"), QString::number(checkId)},
        {QStringLiteral("Payee"), payee},
        {QStringLiteral("Amount"), amount},
        {QStringLiteral("CheckNo"), checkNo},
        {QStringLiteral("CheckDate"), checkDate},
        {QStringLiteral("Memo"), memo},
        {QStringLiteral("Note1"), note1},
        {QStringLiteral("Note2"), note2},
        {QStringLiteral("AddDate"), time.addDate},
        {QStringLiteral("ExField2"), QStringLiteral("0")},
        {QStringLiteral("PayeeAddress1"), address[0]},
        {QStringLiteral("PayeeAddress2"), address[1]},
        {QStringLiteral("PayeeAddress3"), address[2]},
        {QStringLiteral("PayeeAddress4"), address[3]},
        {QStringLiteral("checked"), QStringLiteral("0")},
    };
}

// Goes through the records from the start line as the import takes them: a record whose amount
// the test rejects is counted and passed over, every other one becomes a row for `take`. A
// record that cannot be read or made a row raises its error naming its line; a database error
// passes as it is.
ImportCounts takeImportRecords(const ImportLines &lines, int startLine, QChar delimiter, const ImportMapping &mapping,
                               qint64 firstCheckId, const ImportTime &time, const std::function<qint32()> &nextCheckNo,
                               const std::function<void(const ImportRow &)> &take)
{
    ImportCounts counts;
    qint64 checkId = firstCheckId;
    RecordReader reader(lines, startLine, delimiter);
    QStringList fields;
    for (;;) {
        try {
            if (!reader.next(fields))
                break;
            ++counts.records;
            if (!IsDigit(importAmount(fieldAt(fields, mapping.amount)))) {
                ++counts.failed;
                continue;
            }
            take(buildImportRow(fields, mapping, checkId, time, nextCheckNo));
        } catch (const DatabaseError &) {
            throw;
        } catch (const AppError &e) {
            throw recordError(reader.line(), e);
        }
        ++checkId;
    }
    return counts;
}

// The import stopped at a record, the rows before it kept.
class ImportStopped : public AppError
{
public:
    using AppError::AppError;
};

// Writes rows in the table's column order, as UTF-8 in one buffer; the builder names them in
// the same order every time.
class ImportRowWriter
{
public:
    explicit ImportRowWriter(SqliteConnection &db)
        : m_appender(db, QStringLiteral("T104"))
    {
    }

    void write(const ImportRow &row)
    {
        if (m_columnOf.empty()) {
            for (const auto &value : row)
                m_columnOf.push_back(m_appender.columnIndex(value.first));
        }
        qsizetype room = 0;
        for (const auto &value : row)
            room += m_encoder.requiredSpace(value.second.size());
        m_utf8.resize(room);
        char *const begin = m_utf8.data();
        char *end = begin;
        m_ends.clear();
        for (const auto &value : row) {
            end = m_encoder.appendToBuffer(end, value.second);
            m_ends.push_back(end - begin);
        }
        m_values.assign(size_t(m_appender.columnCount()), QByteArrayView());
        for (size_t i = 0; i < m_ends.size(); ++i) {
            const qsizetype from = i == 0 ? 0 : m_ends[i - 1];
            if (m_columnOf[i] >= 0)
                m_values[size_t(m_columnOf[i])] = QByteArrayView(begin + from, m_ends[i] - from);
        }
        m_appender.appendUtf8(m_values);
    }

private:
    TableAppender m_appender;
    std::vector<int> m_columnOf;
    QByteArray m_utf8;
    std::vector<qsizetype> m_ends;
    std::vector<QByteArrayView> m_values;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

ImportCounts importInTransaction(TDataModule1 &dm, const ImportLines &lines, int startLine, QChar delimiter,
                                 const ImportMapping &mapping, const QDateTime &now)
{
    // The rows and the numbers they take are written in the run's one transaction.
    CheckNumberRun numbers(dm);
    SqliteConnection &db = numbers.connection();
    qint64 checkId = 1;
    {
        SqliteQuery q = db.query(QStringLiteral("select max(CheckID)+1  as  CheckID from T104"));
        if (q.next() && !q.isNull(0))
            checkId = q.integer(0);
    }
    ImportRowWriter writer(db);
    int imported = 0;
    try {
        const ImportCounts counts = takeImportRecords(lines, startLine, delimiter, mapping, checkId, ImportTime(now),
                                                      [&numbers] { return numbers.next(); },
                                                      [&writer, &imported](const ImportRow &row) {
                                                          writer.write(row);
                                                          ++imported;
                                                      });
        numbers.commit();
        return counts;
    } catch (const DatabaseError &) {
        throw;
    } catch (const AppError &e) {
        // The rows before the record stay, as they would had each been written at once.
        numbers.commit();
        throw ImportStopped(e.text() + Formats::crLf()
                            + QStringLiteral("The import stopped there; rows imported before it: %1.").arg(imported));
    }
}

} // namespace

ImportCounts testImportRecords(const ImportLines &lines, int startLine, QChar delimiter, const ImportMapping &mapping,
                               const std::function<qint32()> &nextCheckNo)
{
    return takeImportRecords(lines, startLine, delimiter, mapping, 1, ImportTime(QDateTime::currentDateTime()),
                             nextCheckNo, [](const ImportRow &) {});
}

ImportCounts importRecords(TDataModule1 &dm, const ImportLines &lines, int startLine, QChar delimiter,
                           const ImportMapping &mapping, const QDateTime &now)
{
    try {
        return importInTransaction(dm, lines, startLine, delimiter, mapping, now);
    } catch (const ImportStopped &) {
        throw;
    } catch (const AppError &e) {
        // The transaction is rolled back by now, the counter's numbers with it.
        throw AppError(e.text() + Formats::crLf() + QStringLiteral("The import was undone; no row was imported."));
    }
}
