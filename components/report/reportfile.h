#pragma once

#include <QByteArray>
#include <QString>

#include "components/report/report.h"

// The program's own report file (".qrp"): the pages of a report as built, to be shown, printed
// and saved again exactly as they were. A versioned binary format, every field little-endian:
//
//   header   8 bytes magic 89 'Q' 'R' 'P' 0D 0A 1A 0A, u16 format version, u32 page count
//   page     u8 paper (0 Letter, 1 Legal, 2 A4, 3 custom), u8 orientation (0 portrait,
//            1 landscape), f64 width, f64 height (points, as laid), u32 object count
//   object   u8 kind (0 text, 1 line, 2 picture), i32 left, top, width, height, then
//            text     u32 entry count, each a text; font name (a text), i32 size, u8 style
//                     (1 bold, 2 italic); u8 flags (1 kept inside its bounds, 2 kept
//                     within a height, 4 kept within a width: format 2 on), followed by that
//                     height and then that width, each an i32 above 0, when their flag is set
//            line     i32 frame width, u32 fill colour
//            picture  u32 byte count, the encoded picture's bytes
//   text     u32 count of UTF-16 code units, then the units
//
// The preview's Save and Load use it; only the pages are kept, not the preview's buttons.

inline constexpr char kReportFileSuffix[] = "qrp";
inline constexpr quint16 kReportFileVersion = 2;

// The file's bytes for the report's pages.
QByteArray reportFileBytes(const TfrReport &report);

// The report a file's bytes hold. Throws AppError, naming fileName and what is wrong, for bytes
// that are not a whole report file of a version this program reads; every count and length is
// checked against the bytes left before anything is made of it.
TfrReport reportFromBytes(const QByteArray &bytes, const QString &fileName);

// Writes the report file beside its target and moves it onto the name only when whole. Throws
// AppError when it cannot.
void saveReportFile(const TfrReport &report, const QString &fileName);

// Throws AppError naming the file when it cannot be read or is no report file (see above). Only
// a regular file is opened: a folder, a pipe or a device is refused as what it is, at once.
TfrReport loadReportFile(const QString &fileName);
