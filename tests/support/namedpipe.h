#pragma once

#include <atomic>
#include <thread>

#include <QString>

// A named pipe for a test of a reader that must not wait on it. Should the reader open it after
// all, a writer opens the other end and puts a byte in, so that the reader goes on with a wrong
// result instead of hanging the test.
class NamedPipe
{
public:
    explicit NamedPipe(const QString &path);
    ~NamedPipe();
    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;

    // Whether a reader opened it.
    bool opened() const { return m_opened; }

private:
    QString m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_opened{false};
    std::thread m_writer;
};
