#include "fuzzsupport.h"

#include <QRegularExpression>

#include "register/csvimport.h"

namespace {

// Digits with at most one point inside, at most 99999999.99: the amount written in cents, its
// digits after the cents all zeros.
bool validAmount(const QString &text)
{
    static const QRegularExpression plainAmount(QStringLiteral("\\A0*([0-9]+?)(?:\\.([0-9]+))?\\z"));
    const QRegularExpressionMatch m = plainAmount.match(text);
    if (!m.hasMatch())
        return false;
    const QString fraction = m.captured(2).leftJustified(2, QLatin1Char('0'));
    const QString cents = m.captured(1) + fraction.left(2);
    const bool moreThanCents = fraction.mid(2).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (cents.size() != 10)
        return cents.size() < 10;
    return cents < QLatin1String("9999999999") || (cents == QLatin1String("9999999999") && !moreThanCents);
}

} // namespace

// The import's amount: trimmed, one "$" dropped, then the amount test, checked against the rule
// written another way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString field = fuzzText(data, size);
    const QString amount = importAmount(field);
    FUZZ_CHECK(field.contains(amount), amount);
    FUZZ_CHECK(amount.isEmpty() || amount.back().unicode() > ' ', amount);
    FUZZ_CHECK(IsDigit(amount) == validAmount(amount), amount);
    FUZZ_CHECK(IsDigit(field) == validAmount(field), field);
    return 0;
}
