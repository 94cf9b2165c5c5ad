/*
 * Lists which of a preview's fixed controls are visible, as short words in a set order; an absent
 * control ends the run through child().
 */
#include "support/previewbuttons.h"

#include <QDialog>
#include <QStringList>

#include "support/findchild.h"

QString previewButtons(const QDialog *preview)
{
    const std::pair<const char *, const char *> controls[] = {
        {"zoomBox", "zoom"}, {"loadButton", "load"}, {"saveButton", "save"},  {"printButton", "print"},
        {"findButton", "find"}, {"helpButton", "help"}, {"closeButton", "close"}};
    QStringList shown;
    for (const auto &[name, what] : controls) {
        // isVisibleTo ignores whether the dialog itself is shown.
        if (child(preview, name)->isVisibleTo(preview))
            shown << QString::fromLatin1(what);
    }
    return shown.join(QLatin1Char(' '));
}
