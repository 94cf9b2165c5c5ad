/*
 * Lists the accounts in the program's folder so one can be chosen or deleted. GetFileNames builds
 * the list from "*.db" files. FormShow fills the list box each time code shows the dialog, and
 * DialogMode decides whether OK (choose) or Delete is offered. After the dialog is accepted, the
 * caller reads the choice through chosenAccount. Button3Click deletes the selected account's file
 * and then its side files.
 */
#include "store/u_selectaccount.h"

#include <QApplication>
#include <QDir>
#include <QShowEvent>

#include "components/application.h"
#include "components/desktop.h"
#include "components/dialogs.h"
#include "components/labelfit.h"
#include "store/accountfiles.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "ui_u_selectaccount.h"

// Appends to List without clearing it, in name order. The open account's own file,
// "<CurrentAccount>.db", is left out, so it can be neither chosen nor deleted here.
void GetFileNames(const QString &Folder, const QString &Mask, QStringList &List)
{
    const QStringList entries = QDir(Folder).entryList(
        {Mask}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive,
        QDir::Name);
    const QString open = DataModule1->CurrentAccount + QLatin1String(".db");
    for (const QString &entry : entries) {
        // A file such as ".db" has no account name that could be chosen or opened.
        const QString name = entry.chopped(qMin(3, int(entry.size())));
        if (entry != open && isAccountName(name))
            List << name;
    }
}

TselectAccountFrm::TselectAccountFrm(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TselectAccountFrm>())
{
    ui->setupUi(this);
    growLabelsToText(this);
    setFixedSize(size());
    centerOnDesktop(this);

    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Button3, &QPushButton::clicked, this, [this] { guarded([this] { Button3Click(); }); });
}

TselectAccountFrm::~TselectAccountFrm() = default;

void TselectAccountFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from minimised, do not rebuild the list.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TselectAccountFrm::FormShow()
{
    QStringList names;
    GetFileNames(programDir(), QStringLiteral("*.db"), names);
    ui->ListBox1->clear();
    ui->ListBox1->addItems(names);
    if (ui->ListBox1->count() > 0)
        ui->ListBox1->setCurrentRow(0);
    // Only DialogMode 1 offers OK; every other value offers Delete instead.
    ui->Button1->setVisible(DialogMode == 1);
    ui->Button3->setVisible(DialogMode != 1);
}

std::optional<QString> TselectAccountFrm::chosenAccount() const
{
    const QListWidgetItem *item = ui->ListBox1->currentItem();
    // A current row that is not selected counts as no choice, as after a deletion.
    if (!item || !item->isSelected())
        return std::nullopt;
    return item->text();
}

void TselectAccountFrm::Button3Click()
{
    const std::optional<QString> name = chosenAccount();
    if (!name) {
        dialogs().message(QStringLiteral("Select the account to delete please!"));
        return;
    }
    if (!dialogs().question(QApplication::applicationName(),
                            QStringLiteral("Are you sure you want to delete \"") + *name + QStringLiteral("\"?")))
        return;

    const QString path = accountPath(*name);
    QString failure;
    // The account stays listed when its file stays.
    if (!deleteFile(path, failure)) {
        dialogs().message(failure);
        return;
    }
    // The current row and the selection are cleared so that a second click on Delete cannot remove
    // a neighbouring account.
    delete ui->ListBox1->takeItem(ui->ListBox1->currentRow());
    ui->ListBox1->setCurrentRow(-1);
    ui->ListBox1->clearSelection();
    // Only once the account is gone: a journal that goes with it would be needed to repair it.
    if (!deleteSideFiles(path, failure)) {
        dialogs().message(failure);
        return;
    }
    dialogs().message(QStringLiteral("Delete complete!"));
}
