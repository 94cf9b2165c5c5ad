#include "components/pixelsperinch.h"

namespace {
PixelsPerInch::Source &source()
{
    static PixelsPerInch::Source s;
    return s;
}
} // namespace

void PixelsPerInch::setSource(Source s)
{
    source() = std::move(s);
}

int PixelsPerInch::value()
{
    const Source &s = source();
    return s ? s() : 96;
}
