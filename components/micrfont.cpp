#include "components/micrfont.h"

#include <QFontDatabase>
#include <QStringList>

bool registerMicrFont()
{
    // A bank-certified font installed under the same family is the one to print with.
    if (QFontDatabase::families().contains(micrFontFamily(), Qt::CaseInsensitive))
        return true;
    return QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/micrcheck.ttf")) >= 0;
}
