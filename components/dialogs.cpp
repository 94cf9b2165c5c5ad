/*
 * Routes everything that waits on the person at the screen through one DialogService. dialogs()
 * returns the service installed with setDialogs, or else a Qt service built on first use. The base
 * class builds message, information, question, openWebPage and saveFileNameAsking from the virtual
 * messageBox, openUrl and saveFileName. A scripted service that overrides those virtual calls
 * therefore also drives the composed dialogs. QtDialogService parents each message box on
 * whichever window is active when it is called.
 */
#include "components/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Not owned by this file; null means the Qt service answers.
DialogService *g_service = nullptr;

QWidget *activeParent()
{
    // Null when no window of the application is active, and the box is then shown without a
    // parent.
    return QApplication::activeWindow();
}

} // namespace

DialogService &dialogs()
{
    // Built on the first call and kept until the program ends, so every fallback after
    // setDialogs(nullptr) reaches the same object.
    static QtDialogService qtService;
    return g_service ? *g_service : qtService;
}

void setDialogs(DialogService *service)
{
    g_service = service;
}

void DialogService::message(const QString &text)
{
    messageBox(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
}

void DialogService::openWebPage(const QUrl &url)
{
    // The failure message goes through the virtual messageBox, so a scripted service sees it like
    // any other box.
    if (!openUrl(url))
        message(QStringLiteral("The web page %1 could not be opened: no web browser could be started.")
                    .arg(url.toString()));
}

void DialogService::information(const QString &caption, const QString &text)
{
    messageBox(QMessageBox::Information, caption, text, QMessageBox::Ok);
}

bool DialogService::question(const QString &caption, const QString &text)
{
    return messageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

QString DialogService::saveFileNameAsking(QWidget *parent, const QString &caption, const QString &fileName,
                                          const QString &filter, QString *selectedFilter,
                                          const std::function<QString(const QString &, const QString &)> &finalName)
{
    QString offered = fileName;
    // Repeats until a name is accepted or the dialog is cancelled. For example, the user types
    // "report", finalName gives "report.pdf", and that file exists; answering No reopens the
    // dialog offering "report.pdf".
    for (;;) {
        const QString name = saveFileName(parent, caption, offered, filter, selectedFilter);
        if (name.isEmpty())
            return QString();
        // finalName gets an empty type when the caller passes no selectedFilter.
        const QString target = finalName(name, selectedFilter ? *selectedFilter : QString());
        // A folder of that name is not replaced: writing then says why.
        const QFileInfo info(target);
        // An existing folder returns without a question, and so does a path that does not exist;
        // only an existing non-folder asks.
        if (!info.exists() || info.isDir()
            || question(QStringLiteral("Replace file"),
                        QStringLiteral("The file %1 already exists. Do you want to replace it?")
                            .arg(QDir::toNativeSeparators(target))))
            return target;
        offered = target;
    }
}

void QtDialogService::error(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    activeParent());
    box.exec();
}

QMessageBox::StandardButton QtDialogService::messageBox(QMessageBox::Icon icon, const QString &caption,
                                                        const QString &text,
                                                        QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, activeParent());
    // exec returns the pressed button as an int, which is cast back to the standard button.
    return QMessageBox::StandardButton(box.exec());
}

QString QtDialogService::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString QtDialogService::saveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                                      const QString &filter, QString *selectedFilter)
{
    // The program asks its own question before it replaces a file, where it asks one at all.
    return QFileDialog::getSaveFileName(parent, caption, fileName, filter, selectedFilter,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtDialogService::choosePrinter(QWidget *parent, QPrinter *printer, bool offerCurrentPage)
{
    QPrintDialog dialog(printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, offerCurrentPage);
    return dialog.exec() == QDialog::Accepted;
}

int QtDialogService::exec(QDialog *dialog)
{
    return dialog->exec();
}

bool QtDialogService::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

void QtDialogService::quit()
{
    // Makes the running event loop return 0; nothing ends until control goes back to that loop.
    QCoreApplication::exit(0);
}
