#include "fuzzsupport.h"

#include "store/u_dm.h"

// The MICR line from a check number, routing number and account number as stored: the on-us
// half with the number padded to nine, then the transit half, each text kept whole, one MICR
// character for each character stored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList parts = fuzzTexts(data, size, 3);
    const QString &checkNo = parts.at(0);
    const QString &route = parts.at(1);
    const QString &account = parts.at(2);
    const QString first = TDataModule1::MakeMicrValue(checkNo, route, account);
    const QString second = TDataModule1::MakeMicrValue2(checkNo, route, account);
    const QString line = TDataModule1::MakeMicrLine(checkNo, route, account);
    FUZZ_CHECK(line == first + second, line);
    const QString number = TDataModule1::MicrText(checkNo);
    FUZZ_CHECK(number.size() == checkNo.toUcs4().size(), number);
    FUZZ_CHECK(first == QLatin1Char('C') + QString(qMax(0, 9 - int(number.size())), QLatin1Char('0')) + number
                            + QLatin1String("C "),
               first);
    FUZZ_CHECK(second == QLatin1Char('A') + TDataModule1::MicrText(route) + QLatin1Char('A')
                             + TDataModule1::MicrText(account),
               second);
    for (const QChar c : line)
        FUZZ_CHECK(TDataModule1::IsMicrCharacter(c.unicode()) && c != QLatin1Char('-'), line);
    return 0;
}
