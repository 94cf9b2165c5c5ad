#include "fuzzsupport.h"

#include <QDate>

#include "components/apperror.h"
#include "store/u_dm.h"

// A typed or imported date through TransDate: either the text unchanged, or eight digits of a
// day that exists, or its error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    try {
        const QString stored = TDataModule1::TransDate(text, true);
        if (stored != text) {
            FUZZ_CHECK(stored.size() == 8, stored);
            FUZZ_CHECK(QDate::fromString(stored, QStringLiteral("yyyyMMdd")).isValid(), stored);
        }
    } catch (const AppError &) {
    }
    try {
        TDataModule1::TransDate(text, false);
    } catch (const AppError &) {
    }
    return 0;
}
