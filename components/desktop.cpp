#include "components/desktop.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

void centerOnDesktop(QWidget *window)
{
    // A window's screen falls back to the primary one; there is none only without a display.
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
