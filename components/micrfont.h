#pragma once

#include <QString>

inline QString micrFontFamily() { return QStringLiteral("MICRCHECK"); }

// Adds the program's own MICR font to the application's fonts unless a font of the family
// "MICRCHECK" is installed, which then serves instead. Call once the application object exists.
// False when the font could not be added.
bool registerMicrFont();
