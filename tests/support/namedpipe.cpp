/*
 * Makes a FIFO and a thread that keeps trying to open its writing end until a reader appears or
 * the object goes; the destructor stops and joins that thread before removing the file.
 */
#include "support/namedpipe.h"

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

NamedPipe::NamedPipe(const QString &path) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkfifo(name.constData(), 0600) != 0)
        qFatal("cannot make the named pipe %s", name.constData());
    m_writer = std::thread([this, name] {
        while (!m_done) {
            // Opening the writing end without waiting succeeds only once a reader holds the pipe.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_opened = true;
                // One byte is enough to end a reader's blocking read, so the write's result is not
                // checked.
                [[maybe_unused]] const ssize_t written = ::write(fd, "x", 1);
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

NamedPipe::~NamedPipe()
{
    // Set before join, so a writer still polling leaves within one 20 ms sleep.
    m_done = true;
    m_writer.join();
    QFile::remove(m_path);
}
