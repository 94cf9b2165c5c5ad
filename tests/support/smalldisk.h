#pragma once

#include <QString>
#include <QTemporaryDir>

// A file system of its own and of a small size (a tmpfs), mounted on a temporary folder for one
// test and unmounted with the object, to fill up for real. Mounting needs root, as CI runs;
// otherwise isMounted() is false and the test skips.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes);
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    ~SmallDisk();

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Takes up all the room left with a file of that name.
    void fill(const QString &name) const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
