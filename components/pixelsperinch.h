#pragma once

#include <functional>

// Every inch conversion of the program reads the pixels per inch of the main window's top
// ruler. The main window installs that ruler as the source; until then (and in tests that build
// a window on its own) the ruler's streamed setting, 96, holds.
namespace PixelsPerInch {

using Source = std::function<int()>;

void setSource(Source source);
int value();

// A number of pixels or report units truncated toward zero, as every inch conversion gives it,
// and held within range so that an absurd stored position cannot overflow it (NaN gives 0).
int truncated(long double units);

} // namespace PixelsPerInch
