#pragma once

#include <stdexcept>

#include <QString>

// The one exception type that reaches the user: its text is what the standard error dialog shows.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &text);

    QString text() const { return QString::fromUtf8(what()); }
};

// Text of any exception as the error dialog shows it.
QString errorText(const std::exception &e);
