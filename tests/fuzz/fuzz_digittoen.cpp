/*
 * Checks the amount-in-words conversion in two ways. Any input text must either give words or
 * raise AppError. The first bytes also make an amount in cents whose words are split at their "
 * and ", and each half is checked. The dollar words are read back into a number by wordsToNumber.
 */
#include "fuzzsupport.h"

#include <cstring>

#include <QHash>

#include "components/apperror.h"
#include "register/digittoen.h"

namespace {

// The whole dollars that English words of the check's amount line stand for; -1 for a word
// that is no number word.
qint64 wordsToNumber(const QString &words)
{
    static const QHash<QString, int> small = {
        {"One", 1},       {"Two", 2},        {"Three", 3},     {"Four", 4},      {"Five", 5},
        {"Six", 6},       {"Seven", 7},      {"Eight", 8},     {"Nine", 9},      {"Ten", 10},
        {"Eleven", 11},   {"Twelve", 12},    {"Thirteen", 13}, {"Fourteen", 14}, {"Fifteen", 15},
        {"Sixteen", 16},  {"Seventeen", 17}, {"Eighteen", 18}, {"Nineteen", 19}, {"Twenty", 20},
        {"Thirty", 30},   {"Forty", 40},     {"Fifty", 50},    {"Sixty", 60},    {"Seventy", 70},
        {"Eighty", 80},   {"Ninety", 90}};
    // total holds what is already scaled by Thousand or million; group is the count still waiting
    // for its scale. For example, "Two Hundred Five Thousand Forty-One" gives group 205, then
    // total 205000, then group 41, so 205041.
    qint64 total = 0;
    qint64 group = 0;
    QString w = words;
    // Hyphenated tens such as "Forty-One" become two words that add up in group.
    w.replace(QLatin1Char('-'), QLatin1Char(' '));
    for (const QString &word : w.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (small.contains(word))
            group += small.value(word);
        else if (word == QLatin1String("Hundred"))
            group *= 100;
        else if (word == QLatin1String("Thousand"))
            total += group * 1000, group = 0;
        else if (word == QLatin1String("million"))
            total += group * 1000000, group = 0;
        else
            return -1;
    }
    return total + group;
}

} // namespace

// The amount in words: any text gives its words or the error; an amount with two decimals in
// range reads back, dollars and cents, as the amount it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    // Only a crash fails here; the words themselves are not checked for this arbitrary text.
    for (const DigitToEnZero zero : {DigitToEnZero::MainWindow, DigitToEnZero::EntryDialog}) {
        try {
            DigitToEn(text, true, zero);
        } catch (const AppError &) {
        }
    }

    quint64 raw = 0;
    // Up to eight input bytes in native order. An input shorter than eight bytes leaves the high
    // bytes zero, and an empty input gives raw 0 and so the amount "0.01".
    std::memcpy(&raw, data, std::min(size, sizeof raw));
    // The amount is 1 to 9999999999 cents, that is 0.01 to 99999999.99, and is never zero.
    const qint64 amountCents = 1 + qint64(raw % 9999999999ULL);
    const qint64 dollars = amountCents / 100;
    const qint64 cents = amountCents % 100;
    const QString amount = QString::asprintf("%lld.%02lld", dollars, cents);
    QString words;
    try {
        words = DigitToEn(amount, true);
    } catch (const AppError &e) {
        FUZZ_CHECK(false, amount + QStringLiteral(": ") + e.text());
    }
    FUZZ_CHECK(!words.isEmpty(), amount);
    const int and_ = words.indexOf(QStringLiteral("  and "));
    const QString tail = and_ >= 0 ? words.mid(and_ + 6) : words;
    // Non-zero cents carry a space before the slash, so 5 cents must read "05 /100".
    const QString expectedTail = cents == 0 ? QStringLiteral("00/100") : QString::asprintf("%02lld /100", cents);
    FUZZ_CHECK(tail == expectedTail, amount + QStringLiteral(" -> ") + words);
    // An amount under one dollar has no dollar words and no "  and ".
    FUZZ_CHECK((and_ >= 0) == (dollars > 0), amount + QStringLiteral(" -> ") + words);
    if (dollars > 0)
        FUZZ_CHECK(wordsToNumber(words.left(and_)) == dollars, amount + QStringLiteral(" -> ") + words);
    return 0;
}
