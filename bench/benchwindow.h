#pragma once

#include <memory>

#include <QString>

#include "components/dialogs.h"

class QPrinter;
class QuorvinApplication;
class QWidget;
class TmainFrm;

// The program's windows in a benchmark process.

// Errors go to the terminal instead of a message box that nobody answers.
class ConsoleDialogs : public QtDialogService
{
public:
    void error(const QString &text) override;
};

// The print dialog answers with the PDF file `pdf`; errors are counted as well.
class PdfDialogs : public ConsoleDialogs
{
public:
    QString pdf;
    int errors = 0;

    bool choosePrinter(QWidget *parent, QPrinter *printer, bool offerCurrentPage) override;
    void error(const QString &text) override;
};

// Creates the data module on the account the program folder's settings name, as the program's
// main function does.
void startDataModule(QuorvinApplication &app);

// Starts the program on the account named in the program folder `dir` as its main function
// does (MICR font, data module, main window) and shows the window until its list is painted.
// Errors go to the terminal.
std::unique_ptr<TmainFrm> startProgram(QuorvinApplication &app, const QString &dir);

// Until the window's list (DBGrid1) has painted what it shows.
void showFirstScreen(QWidget &window);
