#include "fuzzsupport.h"

#include <QStringDecoder>

#include "components/apperror.h"
#include "register/csvexport.h"
#include "register/csvimport.h"

namespace {

// What Qt's own decoder says of a line: whether it is UTF-8 text without a NUL.
bool isUtf8Text(QByteArrayView line)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(line);
    return !decoder.hasError() && !line.contains('\0');
}

// The test run over the lines from line 2, numbers counted from 1001.
void testRun(const ImportLines &lines, QChar delimiter, const ImportMapping &mapping)
{
    qsizetype records = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
        records += lines.at(i).isEmpty() ? 0 : 1;
    qint32 next = 1001;
    try {
        const ImportCounts counts = testImportRecords(lines, 2, delimiter, mapping, [&next] { return next++; });
        // An empty line is no record, and every record has a line of its own.
        FUZZ_CHECK(counts.failed >= 0 && counts.failed <= counts.records && counts.records <= records,
                   importResultMessage(counts));
        FUZZ_CHECK(next - 1001 <= counts.records - counts.failed, QString::number(next));
    } catch (const AppError &e) {
        FUZZ_CHECK(e.text().startsWith(QLatin1String("Line ")), e.text());
    }
}

// The fields written back the way the export quotes them, comma-separated, read back as the
// same fields. One empty field writes an empty line, which is no record.
void readsBackAsWritten(const QStringList &fields)
{
    QByteArray record;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += ',';
        appendCsvValue(record, fields.at(i).toUtf8());
    }
    const ImportLines lines(QByteArray("header\n") + record + '\n');
    QStringList read;
    try {
        const int used = SplitStringCSV(lines, 1, QLatin1Char(','), read);
        FUZZ_CHECK(1 + used == lines.size(), QString::number(used));
    } catch (const AppError &e) {
        FUZZ_CHECK(false, e.text());
    }
    const QStringList expected = fields == QStringList{QString()} ? QStringList() : fields;
    FUZZ_CHECK(read == expected, read.join(QStringLiteral("|")) + QStringLiteral(" for ") + expected.join(QStringLiteral("|")));
}

} // namespace

// The import file's reader: lines at any line end, the UTF-8 check, then every record through
// the parser, its fields through the export's quoting and back, and the test run. The first byte
// chooses the delimiter: itself when it is one a user gives, else one of them by its value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const QChar delimiters[] = {QLatin1Char(','), QLatin1Char('|'), QLatin1Char('\t'), QLatin1Char(';'),
                                       QLatin1Char('"'), QChar(0xE9), QChar(0x20AC)};
    QChar delimiter = delimiters[data[0] % std::size(delimiters)];
    for (const QChar d : delimiters) {
        if (d.unicode() == data[0])
            delimiter = d;
    }
    const ImportLines lines(fuzzBytes(data + 1, size - 1));

    // The first line that is not UTF-8 text is the one Qt's decoder finds first.
    qsizetype notText = -1;
    for (qsizetype i = 0; i < lines.size() && notText < 0; ++i) {
        if (!isUtf8Text(lines.at(i)))
            notText = i;
    }
    FUZZ_CHECK(lines.firstLineNotUtf8() == notText,
               QStringLiteral("%1, Qt's decoder %2").arg(lines.firstLineNotUtf8()).arg(notText));

    int line = 0;
    while (line < lines.size()) {
        QStringList fields;
        int used = 0;
        try {
            used = SplitStringCSV(lines, line, delimiter, fields);
        } catch (const AppError &) {
            // Only a quoted field still open at the end of the lines is refused.
            break;
        }
        FUZZ_CHECK(used >= 1 && line + used <= lines.size(), QString::number(used));
        FUZZ_CHECK(!lines.at(line).isEmpty() || fields.isEmpty(), QString::number(fields.size()));
        FUZZ_CHECK(lines.at(line).isEmpty() || !fields.isEmpty(), QString::number(fields.size()));
        readsBackAsWritten(fields);
        line += used;
    }

    // The amount alone, and with a check number, a date and a memo that the rows are built from.
    ImportMapping amountOnly;
    amountOnly.payee = 0;
    amountOnly.amount = 1;
    testRun(lines, delimiter, amountOnly);
    ImportMapping wide = amountOnly;
    wide.checkNo = 2;
    wide.checkDate = 3;
    wide.memo = 4;
    testRun(lines, delimiter, wide);
    return 0;
}
