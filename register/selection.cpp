#include "register/selection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include "components/apperror.h"

QString checkSelectionJson(const QString &checkIds)
{
    QJsonArray list;
    for (const QString &entry : checkIds.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 n = entry.toLongLong(&ok, 10);
        // The program writes the numbers without blanks, so a blank means the text is not ours.
        if (ok && !entry.isEmpty() && !entry.front().isSpace() && !entry.back().isSpace()) {
            list.append(QJsonValue(n));
            continue;
        }
        throw AppError(QStringLiteral("The check selection holds \"%1\", which is not a check number.")
                           .arg(entry));
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}
