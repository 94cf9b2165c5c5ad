#pragma once

#include <functional>

#include <QByteArray>
#include <QIODevice>

class QString;

// Collects what is written and hands it to an open file descriptor in large pieces, checking
// that every byte was taken. Qt's file classes do not do this: a write() that the system takes
// only in part returns the short count with no error, and an error met when their buffer is
// flushed is not remembered, so a cut file would pass for a whole one. After the first failure
// every write fails.
class CheckedFdWriter : public QIODevice
{
public:
    explicit CheckedFdWriter(int fd);

    // The system's error number of the first failure so far, 0 for none.
    int error() const { return m_error; }
    // Writes out what is still held; the system's error number of the first failure, 0 for none.
    int finish();

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    void drain();
    void writeOut(const char *data, qint64 size);

    int m_fd;
    int m_error = 0;
    QByteArray m_held;
};

// Writes a file whole or not at all: `write` fills it under a temporary name beside it, which
// takes the file's name only once every byte is written and on the disk, so that a failure part-
// way (a full disk, a file-size limit) leaves an earlier file of that name byte for byte as it was
// and no temporary file behind. A failure to write raises "Cannot write the file <name>: <the
// system's reason>"; an error that `write` raises passes as it is.
void writeWholeFile(const QString &fileName, const std::function<void(QIODevice &)> &write);
