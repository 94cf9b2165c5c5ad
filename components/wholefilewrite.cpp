#include "components/wholefilewrite.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include <QSaveFile>

#include "components/apperror.h"
#include "components/filekind.h"

namespace {

AppError cannotWrite(const QString &fileName, const QString &reason)
{
    return AppError(QStringLiteral("Cannot write the file %1: %2").arg(fileName, reason));
}

// The pieces handed to the system at a time.
constexpr qint64 kPiece = 64 * 1024;

} // namespace

CheckedFdWriter::CheckedFdWriter(int fd)
    : m_fd(fd)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

int CheckedFdWriter::finish()
{
    drain();
    return m_error;
}

qint64 CheckedFdWriter::writeData(const char *data, qint64 size)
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

void CheckedFdWriter::drain()
{
    writeOut(m_held.constData(), m_held.size());
    m_held.clear();
}

void CheckedFdWriter::writeOut(const char *data, qint64 size)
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

void writeWholeFile(const QString &fileName, const std::function<void(QIODevice &)> &write)
{
    // The file's name would be given to an ordinary file in place of a device or pipe.
    if (const QString notFile = notARegularFile(fileName); !notFile.isEmpty())
        throw cannotWrite(fileName, notFile);
    // Until the commit the temporary file is removed with the object, whatever stops the writing.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw cannotWrite(fileName, file.errorString());
    CheckedFdWriter writer(file.handle());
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
