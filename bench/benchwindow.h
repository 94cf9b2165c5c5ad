#pragma once

#include <memory>

#include <QString>

#include "components/dialogs.h"

class QuorvinApplication;
class TmainFrm;

// The program's main window in a benchmark process.

// Errors go to the terminal instead of a message box that nobody answers.
class ConsoleDialogs : public QtDialogService
{
public:
    void error(const QString &text) override;
};

// Starts the program on the account named in the program folder `dir` as its main function
// does (MICR font, data module, main window) and shows the window until its list is painted.
// Errors go to the terminal.
std::unique_ptr<TmainFrm> startProgram(QuorvinApplication &app, const QString &dir);

// Until the list has painted what it shows.
void showFirstScreen(TmainFrm &window);
