/*
 * Writes each input as the settings file and reads two keys through the data module. Every read
 * must give a name or raise AppError, and the name must not hold a line break.
 */
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "components/apperror.h"
#include "store/paths.h"
#include "store/u_dm.h"

// The settings file as start-up reads it: any content gives the account name or the error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Made once and shared by every run; each run replaces only the settings file's content.
    static QTemporaryDir dir;
    static TDataModule1 dataModule;
    setProgramDir(dir.path());
    {
        QFile file(settingsPath());
        // Truncated so that no bytes from a longer earlier input stay behind.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    try {
        const QString name = dataModule.ReadXmlDate(QStringLiteral("lastAccounts"));
        FUZZ_CHECK(!name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r')), name);
        // This key's result is not checked; the read only must not crash.
        dataModule.ReadXmlDate(QStringLiteral("value"));
    } catch (const AppError &) {
    }
    return 0;
}
