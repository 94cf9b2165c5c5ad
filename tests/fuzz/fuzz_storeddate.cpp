#include "fuzzsupport.h"

#include <QDate>

#include "components/apperror.h"
#include "components/formats.h"
#include "register/csvexport.h"
#include "store/u_dm.h"

// A stored check date or entry stamp as the list, the entry dialog, printing and the export read
// it. The export's quick way for the common forms must write what the general way writes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QString stored = QString::fromUtf8(bytes);

    QString day;
    try {
        const QDate date = TDataModule1::storedCheckDate(stored);
        FUZZ_CHECK(date.isValid(), stored);
        day = Formats::shortDate(date);
    } catch (const AppError &) {
    }
    const QString shown = TDataModule1::dsMainCheckDateGetText(stored);
    FUZZ_CHECK(shown == (stored.isEmpty() ? QString() : day.isEmpty() ? stored : day), shown);

    for (const bool stamp : {false, true}) {
        QString general;
        bool generalFailed = false;
        try {
            general = stamp ? exportAddDate(stored) : exportCheckDate(stored);
        } catch (const AppError &) {
            generalFailed = true;
        }
        QByteArray written;
        bool writtenFailed = false;
        try {
            appendExportDate(written, QByteArrayView(bytes), stamp);
        } catch (const AppError &) {
            writtenFailed = true;
        }
        // The quick way keeps the stored bytes; the general one reads them as a text first, so
        // the two agree on texts that are valid UTF-8, as every text the program stores is.
        if (stored.toUtf8() != bytes)
            continue;
        FUZZ_CHECK(writtenFailed == generalFailed, stored);
        if (!generalFailed) {
            QByteArray expected;
            appendCsvValue(expected, general.toUtf8());
            FUZZ_CHECK(written == expected, QString::fromUtf8(written));
        }
    }
    return 0;
}
