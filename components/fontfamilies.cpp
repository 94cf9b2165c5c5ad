/*
 * Turns Qt's family names into the ones a user knows. It strips a trailing bracketed tag and drops
 * empty and repeated names, keeping the first. For the installed list, it removes private families
 * first.
 */
#include "components/fontfamilies.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>

QStringList fontFamilies(const QStringList &qtFamilies)
{
    // Matches a final "[...]" with any blanks around it, so "C059 [UKWN]" becomes "C059".
    static const QRegularExpression makerTag(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    QStringList names;
    QSet<QString> seen;
    for (const QString &family : qtFamilies) {
        QString name = family;
        name.remove(makerTag);
        // A name that was only a tag is dropped.
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

QStringList fontFamilies()
{
    QStringList families = QFontDatabase::families();
    families.removeIf([](const QString &family) { return QFontDatabase::isPrivateFamily(family); });
    return fontFamilies(families);
}
