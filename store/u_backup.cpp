/*
 * The reminder window: fixed at the size its labels grew to and centred on the desktop, with each
 * button running its handler through guarded. Its backup differs from the Accounts menu backup: it
 * always offers today's name, keeps no last file name, never replaces an existing file, and
 * reports a failure in a plain message instead of raising it. Close first asks the application to
 * quit, then accepts the window.
 */
#include "store/u_backup.h"

#include <QDate>
#include <QFileInfo>

#include "components/apperror.h"
#include "components/application.h"
#include "components/desktop.h"
#include "components/labelfit.h"
#include "components/dialogs.h"
#include "components/webpages.h"
#include "store/accountcopies.h"
#include "store/u_dm.h"
#include "ui_u_backup.h"

TbackupFrm::TbackupFrm(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::TbackupFrm)
{
    m_ui->setupUi(this);
    growLabelsToText(this);
    setFixedSize(size());
    centerOnDesktop(this);

    connect(m_ui->Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(m_ui->Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
    // Close is an OK button: the reminder closes after its handler, whatever the handler did.
    connect(m_ui->btnclose, &QPushButton::clicked, this, [this] {
        guarded([this] { btncloseClick(); });
        accept();
    });
}

TbackupFrm::~TbackupFrm()
{
    delete m_ui;
}

void TbackupFrm::Button1Click()
{
    // The dialog gets no title, and the choice is not kept for a later backup.
    const QString target = dialogs().saveFileName(this, QString(), suggestedBackupFile(QDate::currentDate()),
                                                  backupFileFilter());
    if (target.isEmpty())
        return;

    // The reminder asks nothing before it writes, so it never replaces a file.
    QString why;
    if (QFileInfo::exists(target)) {
        why = QStringLiteral("The file \"%1\" already exists and was left as it was.").arg(target);
    } else {
        try {
            DataModule1->writeAccountCopy(DataModule1->currentAccountPath(), target, WholeFile::Replace::No);
        } catch (const std::exception &e) {
            why = errorText(e);
        }
    }
    // why gathers both ways to fail, an existing file or an error from the copy, so one message
    // reports either; the reminder then stays open for another try.
    if (!why.isEmpty()) {
        dialogs().message(QStringLiteral("Backup finished fail!") + QStringLiteral("\n\n") + why);
        return;
    }
    dialogs().message(QStringLiteral("Backup finished successfully!"));
    // Only a successful backup closes the reminder.
    accept();
}

void TbackupFrm::Button2Click()
{
    dialogs().openWebPage(WebPages::orderChecks());
}

void TbackupFrm::btncloseClick()
{
    // The Close slot accepts the window after this returns.
    dialogs().quit();
}
