#pragma once

#include <set>
#include <vector>

#include <QString>

// One T200 row as a designer holds it in memory. Every field but ID is the column's value as
// text: NULL as the empty text, a FLOAT in its shortest form. Values are turned into numbers only
// where they are used.
struct TInfoRecord
{
    qint32 ID = 0;
    QString FldName;
    QString FldText;
    QString FldFontName;
    QString FldFontSize;
    // "1" bold, "2" italic, anything else regular.
    QString FldFontType;
    // "Regular", "Text", "Line" or "Graph", compared without regard to case.
    QString FldType;
    QString LnThick;
    QString XPos;
    QString YPos;
    QString XEndPos;
    QString YEndPos;
    QString Display;

    bool operator==(const TInfoRecord &other) const;
    bool operator!=(const TInfoRecord &other) const { return !(*this == other); }
};

using TInfoRecords = std::vector<TInfoRecord>;

namespace LayoutRecords {

// The check-face rows and the stub rows, as each designer loads them.
QString checkFaceQuery();
QString stubQuery();

// The rows that the query returns, in the order it returns them.
TInfoRecords Load(const QString &path, const QString &sql);

// Writes eleven columns of every record whose FldName is not empty to the row of its ID.
// FldType and NotForPreprint are never written, and no row is added or removed. A failure stops
// at that record; the records before it stay written. Returns the IDs whose rows were written.
std::set<qint32> Save(const QString &path, const TInfoRecords &records);

// The position of the first record with the ID; -1 when no record has it.
int GetIndex(const TInfoRecords &records, qint32 id);
// The record at the position; nullptr outside the records.
TInfoRecord *At(TInfoRecords &records, qint32 index);

// Screen-flavour inch conversions at the program's pixels per inch: truncated toward zero one
// way, not rounded the other.
qint32 InchesToPixels(double inches);
long double PixelsToInches(qint32 pixels);

// A position as the location editors show it and the records keep it: two decimals, a point.
QString PositionText(double inches);

} // namespace LayoutRecords
