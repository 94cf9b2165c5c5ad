/*
 * Turns Qt text into the user-facing exception and reads any exception's message back, both as
 * UTF-8.
 */
#include "components/apperror.h"

AppError::AppError(const QString &text)
    : std::runtime_error(text.toStdString())
{
}

QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}
