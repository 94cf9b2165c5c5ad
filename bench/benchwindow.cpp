/*
 * Starts the program inside a benchmark process the way its main function does, with dialogs
 * replaced: errors go to stderr, and printing can be sent to a PDF file. startProgram installs the
 * dialog service, sets the program folder, registers the font, creates the data module and then
 * the main window, in that order. It then forces the list's first paint before returning.
 */
#include "benchwindow.h"

#include <cstdio>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPrinter>

#include "store/paths.h"
#include "components/application.h"
#include "components/micrfont.h"
#include "register/u_main.h"
#include "store/u_dm.h"

void ConsoleDialogs::error(const QString &text)
{
    std::fprintf(stderr, "error: %s\n", qPrintable(text));
}

bool PdfDialogs::choosePrinter(QWidget *, QPrinter *printer, bool)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    return true;
}

void PdfDialogs::error(const QString &text)
{
    ++errors;
    ConsoleDialogs::error(text);
}

void startDataModule(QuorvinApplication &app)
{
    DataModule1 = new TDataModule1(&app);
    DataModule1->DataModuleCreate();
}

std::unique_ptr<TmainFrm> startProgram(QuorvinApplication &app, const QString &dir)
{
    // Static, so the object handed to setDialogs stays alive after this function returns.
    static ConsoleDialogs console;
    setDialogs(&console);
    setProgramDir(dir);
    registerMicrFont();
    startDataModule(app);
    auto window = std::make_unique<TmainFrm>();
    mainFrm = window.get();
    window->show();
    showFirstScreen(*window);
    return window;
}

void showFirstScreen(QWidget &window)
{
    // Pending events are handled first so the window is laid out; repaint then paints the list at
    // once instead of queuing an update, so it is drawn when this returns.
    QCoreApplication::processEvents();
    window.findChild<QAbstractItemView *>(QStringLiteral("DBGrid1"))->viewport()->repaint();
}
