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
// ENOSPC ("No space left on device"), or turns read-only. Mounting needs root, as CI runs the
// tests; without it isMounted() is false and why() says why.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes = 4 * 1024 * 1024);
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    ~SmallDisk();

    bool isMounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Fills the disk with a file of the given name until exactly `pages` pages of it are free;
    // false when that cannot be done.
    bool leaveFreePages(qint64 pages, const QString &filler);
    static qint64 pageSize();
    // Writes a file of that name until the disk has no room left for a single byte.
    void fill(const QString &name = QStringLiteral("filler")) const;
    // Turns the disk read-only; false, with why() set, when it cannot.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
