#include "fuzzsupport.h"

#include "components/apperror.h"
#include "register/csvimport.h"

// The import file's reader: lines at any line end, then every record through the parser. The
// first byte chooses the delimiter among those a user can give.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const QChar delimiters[] = {QLatin1Char(','), QLatin1Char('|'), QLatin1Char('\t'), QLatin1Char(';'),
                                       QLatin1Char('"'), QChar(0xE9), QChar(0x20AC)};
    const QChar delimiter = delimiters[data[0] % std::size(delimiters)];
    const ImportLines lines(fuzzBytes(data + 1, size - 1));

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
        line += used;
    }

    // The test run over the same lines with the amount in the second field.
    ImportMapping mapping;
    mapping.payee = 0;
    mapping.amount = 1;
    try {
        const ImportCounts counts = testImportRecords(lines, 2, delimiter, mapping);
        FUZZ_CHECK(counts.failed >= 0 && counts.failed <= counts.records && counts.records <= qMax(qsizetype(0), lines.size() - 1),
                   importResultMessage(counts));
    } catch (const AppError &) {
    }
    return 0;
}
