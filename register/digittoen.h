#pragma once

#include <QString>

// Which zero test the caller wants: the main window (on-screen check and printing) only takes
// "0.00" as zero; the check entry dialog also takes "0.0" and "0".
enum class DigitToEnZero { MainWindow, EntryDialog };

// An amount text with two decimals in English words: "One Thousand Two Hundred  Thirty-Four  and
// 50 /100". Raises "Out of range, must between 0.01 - 99999999.99" outside that range. The flag
// is kept for the callers' sake and changes nothing.
QString DigitToEn(const QString &amount, bool flag, DigitToEnZero zero = DigitToEnZero::MainWindow);

// Words for a group of up to three digits; level 1 is the lowest group.
QString DigitToEn3(const QString &digits, int level);
// Words for 20 to 99 (below 20 as DigitToEn1).
QString DigitToEn2(const QString &digits);
// Words for 1 to 19; the empty text otherwise.
QString DigitToEn1(const QString &digits);
