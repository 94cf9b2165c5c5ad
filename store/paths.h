#pragma once

#include <QByteArray>
#include <QString>

// Where the program keeps its files: the folder of the running executable. Tests point it at a
// temporary folder.
QString programDir();
void setProgramDir(const QString &dir);
// The full path of the running executable itself.
QString programPath();

// Whether a name can be an account's: it is not blank, and its file is one of the program's
// folder (no path separator, not "." or "..").
bool isAccountName(const QString &name);
// The database file of an account: the program's folder, "/", the name, ".db". A name that
// isAccountName refuses raises an error: an account never lies outside the program's folder,
// and one without a name would be a hidden ".db" that no list shows.
QString accountPath(const QString &name);
// A logo or signature file named in the bank row: a bare file name lies in the program's folder,
// a name with a folder part is used as it stands.
QString pictureFilePath(const QString &name);
// The contents of that file; empty when it is missing or not a picture file IsPicFile accepts.
QByteArray readPictureFile(const QString &name);
// The settings file beside the executable.
QString settingsPath();
