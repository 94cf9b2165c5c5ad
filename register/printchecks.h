#pragma once

#include <QByteArray>
#include <QString>

class QPixmap;
class QWidget;
class TfrReport;

// Prints the selected checks: refuses an empty selection with a message, otherwise builds the
// report's pages afresh from the open account and shows them in the preview. logo and
// signature are the main window's pictures, encoded; empty when it shows none. Errors (a
// malformed selection, the database, a check that cannot be printed) are thrown before any
// preview opens.
void printChecks(TfrReport &report, const QString &checkIds, const QByteArray &logo,
                 const QByteArray &signature, bool noStub, QWidget *parent = nullptr);
// The same with the pictures as the main window shows them; a null pixmap prints no picture.
void printChecks(TfrReport &report, const QString &checkIds, const QPixmap &logo,
                 const QPixmap &signature, bool noStub, QWidget *parent = nullptr);
