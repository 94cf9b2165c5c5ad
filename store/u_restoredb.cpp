/*
 * Restores a backup account file from another folder as a new account in the program's folder.
 * Button1Click asks for a .db file. It refuses a file that lies in the program's folder, one whose
 * name a folder entry already has, and a ".db" name whose part before ".db" is no account name. It
 * then has writeAccountCopy build the copy under that name with Replace::No. Clicks run through
 * guarded, and a copy error is raised again as an AppError that names the file.
 */
#include "store/u_restoredb.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>

#include "components/apperror.h"
#include "components/application.h"
#include "components/desktop.h"
#include "components/labelfit.h"
#include "components/dialogs.h"
#include "components/webpages.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "ui_u_restoredb.h"

bool FileExsits(const QString &Name)
{
    // Hidden and system entries are listed too, and the filter is case-sensitive. A hidden entry
    // or a folder named the same as the file therefore blocks it, while "A.DB" does not match.
    const QStringList entries = QDir(programDir()).entryList(
        {QStringLiteral("*.db")},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    return entries.contains(Name, Qt::CaseSensitive);
}

TRestoreDatabaseFrm::TRestoreDatabaseFrm(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::TRestoreDatabaseFrm)
{
    m_ui->setupUi(this);
    growLabelsToText(this);
    QFont font = m_ui->Label1->font();
    font.setPixelSize(15);
    m_ui->Label1->setFont(font);
    setFixedSize(size());
    centerOnDesktop(this);

    connect(m_ui->Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(m_ui->btnHelp, &QPushButton::clicked, this, [this] { guarded([this] { btnHelpClick(); }); });
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    m_ui->Label2->installEventFilter(this);
}

TRestoreDatabaseFrm::~TRestoreDatabaseFrm()
{
    delete m_ui;
}

bool TRestoreDatabaseFrm::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on Label2 counts as its click. The event still goes on to the
    // base filter, so the label handles it as usual.
    if (watched == m_ui->Label2 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        guarded([this] { Label2Click(); });
    return QDialog::eventFilter(watched, event);
}

void TRestoreDatabaseFrm::Button1Click()
{
    const QString chosen = dialogs().openFileName(this, QStringLiteral("select file"), programDir(),
                                                  QStringLiteral("Databases Format(*.db)"));
    if (chosen.isEmpty())
        return;

    const QFileInfo info(chosen);
    const QString folder = info.absolutePath();
    // Only the bare name is kept, so the new account always lands in the program's folder.
    QString name = chosen.mid(qMax(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return;

    // The folder test compares the path text exactly, so it refuses a file chosen from the
    // program's folder itself.
    if (folder == programDir() || FileExsits(name)) {
        dialogs().message(QStringLiteral("File ") + name
                          + QStringLiteral(" exists in application folder, Please Change the backup")
                          + QStringLiteral("  file name and try agin."));
        return;
    }
    // The restored file must be an account that can be listed and opened, as New Account makes.
    const QString account = name.chopped(qMin(3, int(name.size())));
    if (name.endsWith(QLatin1String(".db")) && !isAccountName(account)) {
        const QString why = account.trimmed().isEmpty()
            ? QStringLiteral("an account needs a name before \".db\"")
            : QStringLiteral("\"%1\" cannot be an account name").arg(account);
        dialogs().message(QStringLiteral("The file %1 cannot be restored: %2. Please change the backup file name "
                                         "and try again.")
                              .arg(name, why));
        return;
    }

    const QString target = programDir() + QLatin1Char('/') + name;
    try {
        // Replace::No keeps a file that appears under the target name after the checks above.
        DataModule1->writeAccountCopy(chosen, target, WholeFile::Replace::No);
    } catch (const std::exception &e) {
        // Only std::exception is caught here. The message keeps the copy's own error text after
        // the file name.
        throw AppError(QStringLiteral("The restore of %1 failed; no account was made.\n\n%2").arg(name, errorText(e)));
    }
    dialogs().message(QStringLiteral("The database ") + name + QStringLiteral(" has been")
                      + QStringLiteral(" successfully restored."));
}

void TRestoreDatabaseFrm::btnHelpClick()
{
    dialogs().openWebPage(WebPages::backupFaq());
}

void TRestoreDatabaseFrm::Label2Click()
{
}
