#pragma once

#include <functional>

#include <QMessageBox>
#include <QString>
#include <QUrl>

class QDialog;
class QPrinter;
class QWidget;

// Everything that waits for the person at the screen goes through here: message boxes,
// questions, file and print dialogs, our own modal windows, the browser and the end of the
// program. The program installs the Qt implementation; tests install a scripted one.
class DialogService
{
public:
    virtual ~DialogService() = default;

    // The standard error dialog: an error that no handler caught.
    virtual void error(const QString &text) = 0;
    // A message box with the given icon, caption, text and buttons; returns the button pressed.
    virtual QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &caption,
                                                   const QString &text,
                                                   QMessageBox::StandardButtons buttons) = 0;
    // An empty result means the dialog was cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    // selectedFilter, where given, offers that file type first and returns the one chosen.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                                 const QString &filter, QString *selectedFilter = nullptr) = 0;
    // The system's print dialog on the given printer; false when cancelled. offerCurrentPage adds
    // "Current page" to the pages it offers, for a window that shows one page of several.
    virtual bool choosePrinter(QWidget *parent, QPrinter *printer, bool offerCurrentPage) = 0;
    // Shows one of our own windows modally and returns its result.
    virtual int exec(QDialog *dialog) = 0;
    // Opens a web page in the system's browser; false when none could be started.
    virtual bool openUrl(const QUrl &url) = 0;
    // Ends the application.
    virtual void quit() = 0;

    // A plain message box with an OK button, captioned with the application's name.
    void message(const QString &text);
    // An information box with an OK button.
    void information(const QString &caption, const QString &text);
    // A Yes/No question; true for Yes.
    bool question(const QString &caption, const QString &text);
    // The save dialog for a file the program writes: `finalName` turns the name given and the type
    // chosen into the file written (adding the extension the program adds). When that file exists,
    // a question naming it asks before it is replaced; No opens the dialog again on that name. An
    // empty result means the dialog was cancelled.
    QString saveFileNameAsking(QWidget *parent, const QString &caption, const QString &fileName,
                               const QString &filter, QString *selectedFilter,
                               const std::function<QString(const QString &name, const QString &type)> &finalName);
    // Opens a web page; where no browser can be started, a message gives its address.
    void openWebPage(const QUrl &url);
};

DialogService &dialogs();
// Installs the service used from now on; the caller keeps ownership. nullptr restores the
// Qt implementation.
void setDialogs(DialogService *service);

class QtDialogService : public DialogService
{
public:
    void error(const QString &text) override;
    QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &caption,
                                           const QString &text,
                                           QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                         const QString &filter, QString *selectedFilter = nullptr) override;
    bool choosePrinter(QWidget *parent, QPrinter *printer, bool offerCurrentPage) override;
    int exec(QDialog *dialog) override;
    bool openUrl(const QUrl &url) override;
    void quit() override;
};
