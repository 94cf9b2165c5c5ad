/*
 * Backs up or duplicates the open account through one shared routine: it fixes the name to offer,
 * asks the save dialog for a target, refuses the open account's own file, asks before replacing an
 * existing file, then has DataModule1 write a complete copy. The caller's saveDialogFileName is
 * read and updated, so the next dialog of either kind starts from the last target chosen.
 * Cancelling a dialog returns quietly. A failed copy becomes an AppError that says which kind
 * failed and whether an earlier file was kept.
 */
#include "store/accountcopies.h"

#include <QDate>
#include <QFileInfo>

#include "components/apperror.h"
#include "components/dialogs.h"
#include "store/paths.h"
#include "store/u_dm.h"

namespace {

enum class CopyKind { Backup, Duplicate };

// Two existing paths are compared with links and dots resolved, so a link to the account file
// counts as that file; when either is missing its canonical path would be empty, so absolute paths
// are compared instead.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

void copyCurrentAccount(QWidget *parent, QString &saveDialogFileName, CopyKind kind)
{
    const QString source = DataModule1->currentAccountPath();

    // A backup always offers today's name; a duplicate offers whatever the dialog last held.
    if (kind == CopyKind::Backup)
        saveDialogFileName = suggestedBackupFile(QDate::currentDate());
    // An empty name, as a first duplicate has, opens the dialog in the program's folder.
    const QString offered = saveDialogFileName.isEmpty() ? programDir() : saveDialogFileName;
    const QString target = dialogs().saveFileName(parent, QStringLiteral("Enter backup file name"), offered,
                                                  backupFileFilter());
    // An empty target is taken as a cancel: nothing is written or reported.
    if (target.isEmpty())
        return;
    // Kept before the checks below, so a refused or declined target is still offered next time.
    saveDialogFileName = target;

    // Replacing the open account's own file would delete it before it is read.
    if (sameFile(target, source)) {
        dialogs().message(QStringLiteral("The chosen file is the open account itself. "
                                         "Please choose another file name."));
        return;
    }

    WholeFile::Replace replace = WholeFile::Replace::No;
    if (QFileInfo::exists(target)) {
        if (!dialogs().question(QStringLiteral("Confirmation save"),
                                QStringLiteral("The file already exist, are you sure replace?")))
            return;
        // The earlier file stays until the copy is whole and takes its place.
        replace = WholeFile::Replace::Yes;
    }

    try {
        DataModule1->writeAccountCopy(source, target, replace);
    } catch (const std::exception &e) {
        const QString what = kind == CopyKind::Backup ? QStringLiteral("backup") : QStringLiteral("duplicate");
        const QString kept = replace == WholeFile::Replace::Yes
            ? QStringLiteral("The %1 failed; the earlier file \"%2\" was kept as it was.")
            : QStringLiteral("The %1 failed; no file \"%2\" was written.");
        // The failure's own reason follows a blank line; the whole text goes to the caller's
        // handler, not to a box here.
        throw AppError(kept.arg(what, target) + QStringLiteral("\n\n") + errorText(e));
    }
    dialogs().message(kind == CopyKind::Backup ? QStringLiteral("Backup success!")
                                               : QStringLiteral("Duplicate success!"));
}

} // namespace

QString suggestedBackupFile(const QDate &day)
{
    return programDir() + QStringLiteral("/QuorvinDB_bk") + day.toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(".db");
}

QString backupFileFilter()
{
    return QStringLiteral("DB Format(*.db)");
}

void backupCurrentAccount(QWidget *parent, QString &saveDialogFileName)
{
    copyCurrentAccount(parent, saveDialogFileName, CopyKind::Backup);
}

void duplicateCurrentAccount(QWidget *parent, QString &saveDialogFileName)
{
    copyCurrentAccount(parent, saveDialogFileName, CopyKind::Duplicate);
}
