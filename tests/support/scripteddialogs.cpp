/*
 * A dialog service that passes itself to setDialogs when made and null when destroyed, records
 * each request in shown and answers from queues the test fills beforehand. Each call appends one
 * entry and then takes at most one queued answer, so answers go out in call order and unused ones
 * stay queued.
 */
#include "support/scripteddialogs.h"

#include <QDialog>

ScriptedDialogs::ScriptedDialogs()
{
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(nullptr);
}

QStringList ScriptedDialogs::errors() const
{
    return texts(QStringLiteral("error"));
}

QStringList ScriptedDialogs::texts(const QString &kind) const
{
    QStringList result;
    for (const Shown &s : shown) {
        if (s.kind == kind)
            result << s.text;
    }
    return result;
}

int ScriptedDialogs::count(const QString &kind) const
{
    int n = 0;
    for (const Shown &s : shown)
        n += s.kind == kind ? 1 : 0;
    return n;
}

void ScriptedDialogs::error(const QString &text)
{
    shown.push_back({QStringLiteral("error"), QString(), text});
}

QMessageBox::StandardButton ScriptedDialogs::messageBox(QMessageBox::Icon icon, const QString &caption,
                                                        const QString &text,
                                                        QMessageBox::StandardButtons allowed)
{
    shown.push_back({QStringLiteral("message"), caption, text, icon});
    // A queued button is returned as it is, even when it is not among the allowed buttons.
    if (!buttons.empty()) {
        const QMessageBox::StandardButton b = buttons.front();
        buttons.pop_front();
        return b;
    }
    // Without a script: Ok when offered, else No when offered, else Cancel; Yes|No gives No and
    // Yes|Cancel gives Cancel.
    if (allowed.testFlag(QMessageBox::Ok))
        return QMessageBox::Ok;
    if (allowed.testFlag(QMessageBox::No))
        return QMessageBox::No;
    return QMessageBox::Cancel;
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &caption, const QString &dir, const QString &)
{
    shown.push_back({QStringLiteral("file-open"), caption, dir});
    // Open and save dialogs share fileNames, so names go out in the order the dialogs come,
    // whatever their kind.
    if (fileNames.empty())
        return QString();
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &caption, const QString &fileName,
                                      const QString &, QString *selectedFilter)
{
    shown.push_back({QStringLiteral("file-save"), caption, fileName});
    // A type is taken only when the caller asks for one, so a queued type waits for the next save
    // dialog that offers a choice.
    if (selectedFilter && !fileTypes.empty()) {
        *selectedFilter = fileTypes.front();
        fileTypes.pop_front();
    }
    if (fileNames.empty())
        return QString();
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

bool ScriptedDialogs::choosePrinter(QWidget *, QPrinter *printer, bool offerCurrentPage)
{
    shown.push_back({QStringLiteral("printer"), QString(), offerCurrentPage ? QStringLiteral("Current page") : QString()});
    // A printer script goes first; a plain answer is used only when none is left, and with neither
    // the dialog counts as cancelled.
    if (!printers.empty()) {
        auto script = std::move(printers.front());
        printers.pop_front();
        return script(printer);
    }
    if (printerAnswers.empty())
        return false;
    const bool answer = printerAnswers.front();
    printerAnswers.pop_front();
    return answer;
}

int ScriptedDialogs::exec(QDialog *dialog)
{
    // The class name lets a test tell which window ran even when titles repeat.
    shown.push_back({QStringLiteral("exec"), dialog->windowTitle(),
                     QString::fromLatin1(dialog->metaObject()->className())});
    if (windows.empty())
        return QDialog::Rejected;
    // Moved out and popped before it runs, so a script that opens another dialog takes the next
    // one.
    auto script = std::move(windows.front());
    windows.pop_front();
    return script(dialog);
}

bool ScriptedDialogs::openUrl(const QUrl &url)
{
    shown.push_back({QStringLiteral("url"), QString(), url.toString()});
    return browser;
}

void ScriptedDialogs::quit()
{
    shown.push_back({QStringLiteral("quit"), QString(), QString()});
}
