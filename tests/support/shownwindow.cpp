#include "support/shownwindow.h"

#include <QApplication>

// Names of the visible top-level widgets, in the order the application lists them.
QStringList shownWindows()
{
    QStringList shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown << w->objectName();
    }
    return shown;
}
