#include "store/u_newaccount.h"

#include <QApplication>
#include <QFileInfo>

#include "components/application.h"
#include "components/desktop.h"
#include "components/dialogs.h"
#include "components/labelfit.h"
#include "layout/u_chksetup.h"
#include "store/accountfiles.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "ui_u_newaccount.h"

TnewAccountFrm::TnewAccountFrm(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TnewAccountFrm>())
{
    ui->setupUi(this);
    growLabelsToText(this);
    setFixedSize(size());
    centerOnDesktop(this);
    // Pressed only from code, when the account is made.
    ui->Button1->hide();

    connect(ui->btnAdd, &QPushButton::clicked, this, [this] { guarded([this] { btnAddClick(); }); });
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
    ui->EdtName->setFocus();
}

TnewAccountFrm::~TnewAccountFrm() = default;

void TnewAccountFrm::btnAddClick()
{
    const QString name = ui->EdtName->text().trimmed();
    if (name.isEmpty()) {
        dialogs().information(QApplication::applicationName(), QStringLiteral("Account is not blank."));
        ui->EdtName->setFocus();
        return;
    }
    if (!isAccountName(name)) {
        dialogs().message(QStringLiteral("The account name \"%1\" cannot be used: it is not a file name in the "
                                         "program's folder.")
                              .arg(name));
        ui->EdtName->setFocus();
        return;
    }
    const QString path = accountPath(name);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        dialogs().message(QStringLiteral("The database for ") + name
                          + QStringLiteral(".db exists, Please open it for editing."));
        ui->EdtName->clear();
        ui->EdtName->setFocus();
        return;
    }

    // The account is switched to only once its file and the settings are written, so that a
    // failure leaves no half-made account to list and the open account as it was.
    try {
        DataModule1->CreateDatabase(path);
        DataModule1->InitFldData(path);
        DataModule1->InitBankData(path);
        DataModule1->WriteXmlDate(DataModule1->ReadXmlDate(QStringLiteral("lastAccounts")), name);
    } catch (...) {
        discardDatabaseFile(path);
        throw;
    }
    DataModule1->CurrentAccount = name;
    DataModule1->ChangAccounts(path);

    // The new account is made and open whatever becomes of its setup.
    guarded([] {
        TchkSetupFrm setup;
        dialogs().exec(&setup);
    });
    ui->Button1->click();
}
