/*
 * Turns an amount text into the words written on a check. DigitToEn splits the amount into a whole
 * part and cents and writes the whole part in groups of three digits: units, thousands and
 * millions. DigitToEn3 writes one group as hundreds plus DigitToEn2 for the last two digits, and
 * DigitToEn2 falls back to DigitToEn1 below twenty. The cents follow as a fraction of 100.
 */
#include "register/digittoen.h"

#include <cmath>

#include "components/apperror.h"
#include "components/convert.h"

QString DigitToEn1(const QString &digits)
{
    static const char *const words[] = {"One",     "Two",      "Three",    "Four",     "Five",
                                        "Six",     "Seven",    "Eight",    "Nine",     "Ten",
                                        "Eleven",  "Twelve",   "Thirteen", "Fourteen", "Fifteen",
                                        "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    const int v = textToInt(digits);
    // Zero, negatives and values above 19 give an empty text, so a group ending in 00, such as
    // 300, adds no word after "Hundred".
    if (v < 1 || v > 19)
        return QString();
    return QString::fromLatin1(words[v - 1]);
}

QString DigitToEn2(const QString &digits)
{
    static const char *const tens[] = {"Twenty", "Thirty", "Forty", "Fifty",
                                       "Sixty",  "Seventy", "Eighty", "Ninety"};
    const int v = textToInt(digits);
    if (v < 20)
        return DigitToEn1(digits);
    const QString text = QString::number(v);
    // The first digit picks the tens word: for 47 the index is 4-2=2, "Forty", and the last digit
    // adds "-Seven".
    QString words = QString::fromLatin1(tens[text.at(0).digitValue() - 2]);
    if (text.back() != QLatin1Char('0'))
        words += QLatin1Char('-') + DigitToEn1(text.right(1));
    return words;
}

QString DigitToEn3(const QString &digits, int level)
{
    // Going through a number drops leading zeros, so the group "007" is written as "Seven" and
    // "000" as an empty text.
    const QString text = QString::number(textToInt(digits));
    const int v = text.toInt();
    if (v <= 19)
        return DigitToEn1(text);
    if (v <= 99)
        return DigitToEn2(text);
    QString words = DigitToEn1(text.left(1)) + QStringLiteral(" Hundred");
    const QString lastTwo = text.right(2);
    const int r = lastTwo.toInt();
    // Level 1 is the lowest group, whose hundreds take two spaces: "305" gives "Three Hundred
    // Five".
    const QString separator = level == 1 ? QStringLiteral("  ") : QStringLiteral(" ");
    if (r >= 1 && r <= 19)
        words += separator + DigitToEn1(lastTwo);
    else if (r >= 20)
        words += separator + DigitToEn2(lastTwo);
    return words;
}

QString DigitToEn(const QString &amount, bool /*flag*/, DigitToEnZero zero)
{
    if (amount == QLatin1String("0.00"))
        return QStringLiteral(" 00/100");
    if (zero == DigitToEnZero::EntryDialog
        && (amount == QLatin1String("0.0") || amount == QLatin1String("0")))
        return QStringLiteral(" 00/100");

    // Not textToFloat: an infinite amount is out of range rather than no number.
    bool ok = false;
    const double v = amount.toDouble(&ok);
    if (!ok)
        throw AppError(QStringLiteral("\"%1\" is an invalid float").arg(amount));
    // A NaN fails both comparisons, so it is refused here as well.
    if (!(v <= 99999999.99 && v >= 0.01))
        throw AppError(QStringLiteral("Out of range, must between 0.01 - 99999999.99"));

    QString whole;
    QString cents;
    const int dot = amount.indexOf(QLatin1Char('.'));
    // The cents are the typed digits after the point, not padded: "12.5" gives whole "12" and
    // cents "5". For "12.00" the value is whole, so the cents stay empty and the text ends in
    // "00/100".
    if (v >= 1 && v != std::floor(v)) {
        whole = amount.left(dot);
        cents = amount.mid(dot + 1);
    } else if (v >= 1) {
        whole = QString::number(qint64(v));
    } else {
        cents = dot >= 0 ? amount.mid(dot + 1) : QString();
    }

    QString words;
    if (!whole.isEmpty()) {
        words = DigitToEn3(whole.right(3), 1);
        // A group of zeros above the lowest one writes no group word: "One million  Thousand"
        // would read as a different amount on a check.
        if (whole.size() > 3) {
            // For whole "1234567" this takes "234", and the millions below take "1".
            const QString thousands = whole.right(6).chopped(3);
            if (textToInt(thousands) != 0)
                words = DigitToEn3(thousands, 2) + QStringLiteral(" Thousand ") + words;
        }
        if (whole.size() > 6) {
            const QString millions = whole.chopped(6);
            if (textToInt(millions) != 0)
                words = DigitToEn3(millions, 2) + QStringLiteral(" million ") + words;
        }
    }

    if (!words.isEmpty() && !cents.isEmpty())
        return words + QStringLiteral("  and ") + cents + QStringLiteral(" /100");
    if (!words.isEmpty())
        return words + QStringLiteral("  and 00/100");
    return cents + QStringLiteral(" /100");
}
