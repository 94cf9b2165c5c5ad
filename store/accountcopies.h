#pragma once

#include <QString>

class QDate;
class QWidget;

// Whole-account copies from the Accounts menu. Both ask for a target file through the save
// dialog whose last file name the caller keeps in saveDialogFileName, write a complete copy of
// the open account there and report success in a message box. A failure is raised to the
// caller, whose handler shows it in the standard error dialog: that the copy failed, that an
// earlier file of the name was kept (or that none was written), and the failure's own reason.
void backupCurrentAccount(QWidget *parent, QString &saveDialogFileName);
void duplicateCurrentAccount(QWidget *parent, QString &saveDialogFileName);

// The backup file offered on the given day: QuorvinDB_bk<yyyy-MM-dd>.db in the program's folder.
QString suggestedBackupFile(const QDate &day);
// The filter of the backup and duplicate save dialogs.
QString backupFileFilter();
