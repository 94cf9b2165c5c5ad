#include "components/fontfamilies.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>

QStringList fontFamilies()
{
    static const QRegularExpression makerTag(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        QString name = family;
        name.remove(makerTag);
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}
