#pragma once

#include <QString>
#include <QStringList>

// The files SQLite keeps beside a database file: its rollback journal and, in WAL mode, the log
// and the shared memory. A new account of the same name must never meet stale ones.
QStringList sqliteSideFiles(const QString &databaseFile);
// What their names add to the database file's name.
QStringList sqliteSideSuffixes();

// Deletes one file. False when it cannot, with failure naming the file and the reason.
bool deleteFile(const QString &file, QString &failure);

// Deletes those side files of a database that exist. False at the first one that cannot be
// deleted, with failure naming it and the reason.
bool deleteSideFiles(const QString &databaseFile, QString &failure);

// Removes what a failed creation left of a new database file and its side files; what cannot
// be removed stays, without an error.
void discardDatabaseFile(const QString &databaseFile);
