#pragma once

#include <QString>

class QDialog;

// The controls a report preview shows, in their order, by name: "zoom", "load", "save", "print",
// "find", "help" and "close", separated by blanks.
QString previewButtons(const QDialog *preview);
