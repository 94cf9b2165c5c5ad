#pragma once

#include <deque>
#include <functional>

#include <QStringList>

#include "components/dialogs.h"

// A dialog service for tests: records everything shown and answers from queues the test fills.
// An empty queue answers "cancel" (No, an empty file name, a rejected dialog).
class ScriptedDialogs : public DialogService
{
public:
    struct Shown
    {
        QString kind; // "error", "message", "file-open", "file-save", "printer", "exec", "url", "quit"
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    std::vector<Shown> shown;
    std::deque<QMessageBox::StandardButton> buttons;
    std::deque<QString> fileNames;
    // The file type chosen in each save dialog that offers a choice, in turn; when none is left
    // the type offered first is kept.
    std::deque<QString> fileTypes;
    std::deque<bool> printerAnswers;
    // Runs on the printer offered to the print dialog (to send it to a PDF file, say); its result
    // is the dialog's answer. Used before printerAnswers.
    std::deque<std::function<bool(QPrinter *)>> printers;
    // Runs on each of our own modal windows in turn; its result is the window's result.
    std::deque<std::function<int(QDialog *)>> windows;
    // Whether a web page opens in a browser.
    bool browser = true;

    QStringList errors() const;
    QStringList texts(const QString &kind = QStringLiteral("message")) const;
    int count(const QString &kind) const;
    bool quitCalled() const { return count(QStringLiteral("quit")) > 0; }

    void error(const QString &text) override;
    QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString &caption,
                                           const QString &text,
                                           QMessageBox::StandardButtons buttons) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &fileName,
                         const QString &filter, QString *selectedFilter = nullptr) override;
    // Shown as "printer" with the text "Current page" when that is offered.
    bool choosePrinter(QWidget *parent, QPrinter *printer, bool offerCurrentPage) override;
    int exec(QDialog *dialog) override;
    bool openUrl(const QUrl &url) override;
    void quit() override;
};
