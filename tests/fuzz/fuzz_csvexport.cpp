#include "fuzzsupport.h"

#include "components/apperror.h"
#include "register/csvexport.h"
#include "register/csvimport.h"

// The export writer against the import's reader: a data line written from any twelve texts and
// read back after the header gives the same texts. The file's line ends inside a value read back
// as LF, the one line end the import keeps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList values = fuzzTexts(data, size, 12);
    QByteArray file = csvExportHeader() + '\n';
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            file += ',';
        appendCsvValue(file, values.at(i).toUtf8());
    }
    file += '\n';

    const ImportLines lines(file);
    QStringList fields;
    int used = 0;
    try {
        used = SplitStringCSV(lines, 1, QLatin1Char(','), fields);
    } catch (const AppError &e) {
        FUZZ_CHECK(false, e.text());
    }
    FUZZ_CHECK(1 + used == lines.size(), QString::number(used));
    QStringList expected;
    for (QString value : values) {
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        value.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        expected << value;
    }
    FUZZ_CHECK(fields == expected, fields.join(QStringLiteral("|")) + QStringLiteral(" for ") + expected.join(QStringLiteral("|")));
    return 0;
}
