#include "fuzzsupport.h"

#include "components/apperror.h"
#include "components/report/reportfile.h"

// The preview's report file: any content loads or gives the error that names the file, and a
// report that loads saves back to the very same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString name = QStringLiteral("fuzz.qrp");
    try {
        const TfrReport report = reportFromBytes(bytes, name);
        FUZZ_CHECK(reportFileBytes(report) == bytes, QString::number(report.Pages.count()));
    } catch (const AppError &e) {
        FUZZ_CHECK(e.text().startsWith(QStringLiteral("Cannot load fuzz.qrp: ")), e.text());
    }
    return 0;
}
