#pragma once

#include <QStringList>

class QWidget;

// Every label, caption (group box title), button, check box and column title of a window whose
// text does not fit in it, or sticks out of the widget it sits in, one line each:
//   TbackupFrm/Label1 "Do you want to backup database?": needs 201 x 15, has 187 x 13
// Hidden widgets and hidden columns are passed over. Run it on a shown window, after its data
// are loaded: QVERIFY2(cutTexts(&window).isEmpty(), qPrintable(cutTexts(&window).join('\n'))).
QStringList cutTexts(const QWidget *window);
