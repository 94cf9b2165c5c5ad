/*
 * Holds one replaceable source for the pixels per inch, answering 96 while no source is set.
 * truncated clamps unit counts into the range of int.
 */
#include "components/pixelsperinch.h"

#include <cmath>
#include <limits>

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
    // An empty std::function tests false, so setSource with an empty one returns to 96.
    return s ? s() : 96;
}

int PixelsPerInch::truncated(long double units)
{
    // The range is checked before the cast because converting an out-of-range floating value to
    // int is undefined behaviour.
    if (std::isnan(units))
        return 0;
    if (units >= static_cast<long double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (units <= static_cast<long double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(units);
}
