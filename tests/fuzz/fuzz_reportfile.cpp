#include "fuzzsupport.h"

#include <QtEndian>

#include "components/apperror.h"
#include "components/report/reportfile.h"

// The preview's report file: any content loads or gives the error that names the file, and a
// report that loads saves back to the very same bytes, in the current format.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString name = QStringLiteral("fuzz.qrp");
    try {
        const TfrReport report = reportFromBytes(bytes, name);
        // The format version follows the 8 bytes of the magic; an earlier format holds nothing
        // the current one writes differently.
        QByteArray current = bytes;
        qToLittleEndian(kReportFileVersion, current.data() + 8);
        FUZZ_CHECK(reportFileBytes(report) == current, QString::number(report.Pages.count()));
    } catch (const AppError &e) {
        FUZZ_CHECK(e.text().startsWith(QStringLiteral("Cannot load fuzz.qrp: ")), e.text());
    }
    return 0;
}
