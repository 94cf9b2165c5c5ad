#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Helpers shared by the fuzz targets: the input as bytes or texts, and a check that stops the
// run like a crash, so that libFuzzer keeps the input that broke it.

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input read as UTF-8, as the program reads a file or a stored text.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at its NUL bytes into `count` texts; missing ones are empty.
inline QStringList fuzzTexts(const uint8_t *data, size_t size, int count)
{
    QStringList parts = fuzzText(data, size).split(QChar(0));
    while (parts.size() < count)
        parts << QString();
    if (parts.size() > count) {
        // What follows the last cut belongs to the last text.
        const QStringList rest = parts.mid(count - 1);
        parts = parts.mid(0, count - 1);
        parts << rest.join(QChar(0));
    }
    return parts;
}

// A text for the failure message: line ends and other unprintable characters as \uXXXX.
inline QString fuzzShow(const QString &text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.isPrint() && c != QLatin1Char('\\'))
            shown += c;
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s: %s\n", #condition, qPrintable(fuzzShow(what)));   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
