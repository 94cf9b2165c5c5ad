#pragma once

#include <QString>
#include <QStringList>

// A file written under a temporary name in its target's folder and moved onto the target's name
// only when it is whole, so that the target's name never shows a half-written file. A target
// that is a symbolic link stays one: the file it leads to is the one written. The temporary name
// does not end in ".db", so it is never taken for an account. Until commit() the temporary file
// is removed with the object.
class WholeFile
{
public:
    enum class Replace { No, Yes };

    // Creates the empty temporary file; raises an error naming the folder when it cannot.
    explicit WholeFile(const QString &target);
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;
    ~WholeFile();

    const QString &path() const { return m_path; }
    // The file the target names, its links followed.
    const QString &target() const { return m_target; }

    // Asks the system to start putting what was written so far on the disk, without waiting for
    // it; the final sync then has less left to wait for.
    void startWriteback();

    // Puts the written file on the disk and moves it onto the target's name in one step. With
    // Replace::No an existing target is left as it is and the move fails with an error. The files
    // named like the target with one of staleSuffixes belong to the file it replaces (a
    // database's journal, say): they are deleted before the move, so that none is ever taken for
    // the new file's own.
    void commit(Replace replace, const QStringList &staleSuffixes = {});

private:
    QString m_target;
    QString m_path;
    int m_fd = -1;
    bool m_committed = false;
};
