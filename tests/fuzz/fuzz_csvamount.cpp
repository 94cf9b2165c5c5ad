#include "fuzzsupport.h"

#include <QRegularExpression>

#include "register/csvimport.h"

// The import's amount: trimmed, one "$" dropped, then the amount test, checked against the rule
// written as a regular expression.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QRegularExpression plainAmount(QStringLiteral("\\A[0-9]+(\\.[0-9]+)?\\z"));
    const QString field = fuzzText(data, size);
    const QString amount = importAmount(field);
    FUZZ_CHECK(field.contains(amount), amount);
    FUZZ_CHECK(amount.isEmpty() || amount.back().unicode() > ' ', amount);
    FUZZ_CHECK(IsDigit(amount) == plainAmount.match(amount).hasMatch(), amount);
    FUZZ_CHECK(IsDigit(field) == plainAmount.match(field).hasMatch(), field);
    return 0;
}
