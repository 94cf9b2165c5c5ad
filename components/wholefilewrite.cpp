#include "components/wholefilewrite.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>

#include "components/apperror.h"
#include "components/filekind.h"

namespace {

AppError cannotWrite(const QString &fileName, const QString &reason)
{
    return AppError(QStringLiteral("Cannot write the file %1: %2").arg(fileName, reason));
}

// Collects what is written and hands it to the system in large pieces, checking that every byte
// was taken. QSaveFile itself does not do this: a write() that the system takes only in part
// returns the short count with no error, and an error met when its buffer is flushed at the
// commit does not stop the commit, so a cut file would replace the earlier one.
class CheckedWriter : public QIODevice
{
public:
    explicit CheckedWriter(int fd)
        : m_fd(fd)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // The system's error number of the first failure so far, 0 for none.
    int error() const { return m_error; }

    // Writes out what is still held; the system's error number of the first failure, 0 for none.
    int finish()
    {
        drain();
        return m_error;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error != 0)
            return -1;
        if (m_held.size() + size > kPiece)
            drain();
        if (size >= kPiece)
            writeOut(data, size);
        else
            m_held.append(data, size);
        return m_error != 0 ? -1 : size;
    }

private:
    static constexpr qint64 kPiece = 64 * 1024;

    void drain()
    {
        writeOut(m_held.constData(), m_held.size());
        m_held.clear();
    }

    void writeOut(const char *data, qint64 size)
    {
        while (size > 0 && m_error == 0) {
            const ssize_t written = ::write(m_fd, data, size_t(size));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // A regular file takes at least one byte or says why not.
                m_error = written < 0 ? errno : EIO;
                return;
            }
            data += written;
            size -= written;
        }
    }

    int m_fd;
    int m_error = 0;
    QByteArray m_held;
};

} // namespace

void writeWholeFile(const QString &fileName, const std::function<void(QIODevice &)> &write)
{
    // The file's name would be given to an ordinary file in place of a device or pipe.
    if (const QString notFile = notARegularFile(fileName); !notFile.isEmpty())
        throw cannotWrite(fileName, notFile);
    // Until the commit the temporary file is removed with the object, whatever stops the writing.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw cannotWrite(fileName, file.errorString());
    CheckedWriter writer(file.handle());
    try {
        write(writer);
    } catch (const AppError &) {
        // What made the writing stop is the system's refusal, where there was one.
        if (writer.error() != 0)
            throw cannotWrite(fileName, QString::fromLocal8Bit(std::strerror(writer.error())));
        throw;
    }
    int error = writer.finish();
    // A disk that takes the bytes may still fail to store them; the earlier file stays then too.
    if (error == 0 && ::fsync(file.handle()) != 0)
        error = errno;
    if (error != 0)
        throw cannotWrite(fileName, QString::fromLocal8Bit(std::strerror(error)));
    if (!file.commit())
        throw cannotWrite(fileName, file.errorString());
}
