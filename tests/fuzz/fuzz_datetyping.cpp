#include "fuzzsupport.h"

#include <QDate>

#include "components/datetyping.h"

// Keys typed into a date box (the first byte chooses the whole date or one part, "<" is
// Backspace): the box shows digits and "/" only, its cursor stays inside the text, and a date it
// gives is the one its text reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QDate shown(2024, 11, 30);
    const int mode = data[0] % 4;
    DateTyping typing = mode == 0 ? DateTyping::whole(shown) : DateTyping::part(shown, DateTyping::Part(mode - 1));
    const QString keys = fuzzText(data + 1, size - 1);
    for (const QChar c : keys) {
        if (c == QLatin1Char('<'))
            typing.backspace();
        else
            typing.type(c);
        const QString text = typing.text();
        for (const QChar t : text)
            FUZZ_CHECK(t == QLatin1Char('/') || (t >= QLatin1Char('0') && t <= QLatin1Char('9')), text);
        FUZZ_CHECK(typing.cursor() >= 0 && typing.cursor() <= text.size(), text);
        const QDate date = typing.date();
        if (date.isValid()) {
            const QStringList parts = text.split(QLatin1Char('/'));
            FUZZ_CHECK(parts.size() == 3, text);
            FUZZ_CHECK(parts[2].size() == 4, text);
            FUZZ_CHECK(QDate(parts[2].toInt(), parts[0].toInt(), parts[1].toInt()) == date, text);
        }
    }
    return 0;
}
