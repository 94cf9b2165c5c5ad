#pragma once

#include <sys/resource.h>

#include <QString>
#include <QTemporaryDir>

// Real write failures for tests of what a failed write leaves behind.

// Lowers this process's file-size limit for its lifetime, with SIGXFSZ ignored: a write that
// would pass the limit is cut short, the next one fails with EFBIG ("File too large"), as on a
// disk that fills. Needs no root. The limit and the signal's handling are restored after.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    ~FileSizeLimit();

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

// A small tmpfs of its own, mounted on a temporary folder: a disk that really fills up, with
// ENOSPC ("No space left on device"). Mounting needs root; without it isMounted() is false.
class SmallDisk
{
public:
    SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    ~SmallDisk();

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Fills the disk with a file of the given name until exactly `pages` pages of it are free;
    // false when that cannot be done.
    bool leaveFreePages(qint64 pages, const QString &filler);
    static qint64 pageSize();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
