#pragma once

class QWidget;

// Moves a window, frame included, to the middle of the free area of its screen (the desktop
// without task bars and docks).
void centerOnDesktop(QWidget *window);
