#include "fuzzsupport.h"

#include <cmath>

#include "components/apperror.h"
#include "components/convert.h"

// The text-to-number conversions of typed boxes and stored layout values: a number that reads
// back the same, or the conversion error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    try {
        const double v = textToFloat(text);
        FUZZ_CHECK(std::isfinite(v), text);
        FUZZ_CHECK(textToFloat(QString::number(v, 'g', 17)) == v, text);
    } catch (const AppError &) {
    }
    try {
        const qint32 v = textToInt(text);
        FUZZ_CHECK(textToInt(QString::number(v)) == v, text);
    } catch (const AppError &) {
    }
    return 0;
}
