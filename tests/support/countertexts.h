#pragma once

#include <QString>

// What every way of taking check numbers says when the account's counter gives none.
inline const QString kNoBankRowText =
    QStringLiteral("This account has no bank row with ID 1 to count its check numbers; no check number can be taken.");
inline const QString kCounterTopText =
    QStringLiteral("The check counter has reached its largest number, 2147483647; no check number can be taken. "
                   "Current Check No in Check Setup sets the counter.");
// The counter at `at` and a run that needs `needed` numbers, more than are left below the top.
inline QString counterPassesTopText(qint64 at, int needed)
{
    return QStringLiteral("The check counter would pass its largest number, 2147483647: it stands at %1 and %2 check "
                          "numbers are needed; none was taken. Current Check No in Check Setup sets the counter.")
        .arg(at)
        .arg(needed);
}
