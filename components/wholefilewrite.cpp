#include "components/wholefilewrite.h"

#include <QSaveFile>

#include "components/apperror.h"

void writeWholeFile(const QString &fileName, const std::function<void(QIODevice &)> &write)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        write(file);
        // A write that failed is remembered by the file: the commit then fails with its reason.
        if (file.commit())
            return;
    }
    throw AppError(QStringLiteral("Cannot write the file %1: %2").arg(fileName, file.errorString()));
}
