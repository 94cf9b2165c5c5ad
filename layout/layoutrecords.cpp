/*
 * Reads and writes the T200 layout rows and converts between inches and screen pixels. Load copies
 * each returned row into a TInfoRecord, reading every column but ID as text; Save writes the
 * records back by ID inside one transaction; GetIndex and At map between IDs, positions and
 * records. The two query texts split the rows by ID: 30 through 36 go to the stub, all others to
 * the check face.
 */
#include "layout/layoutrecords.h"

#include <QLocale>
#include <QVariant>

#include "components/dataset/sqlite.h"
#include "components/pixelsperinch.h"

bool TInfoRecord::operator==(const TInfoRecord &o) const
{
    // Compares all thirteen fields, FldType included, though Save never writes it.
    return ID == o.ID && FldName == o.FldName && FldText == o.FldText && FldFontName == o.FldFontName
        && FldFontSize == o.FldFontSize && FldFontType == o.FldFontType && FldType == o.FldType
        && LnThick == o.LnThick && XPos == o.XPos && YPos == o.YPos && XEndPos == o.XEndPos
        && YEndPos == o.YEndPos && Display == o.Display;
}

namespace LayoutRecords {

QString checkFaceQuery()
{
    return QStringLiteral("select * from T200 where ID<30 OR ID>36");
}

QString stubQuery()
{
    return QStringLiteral("select * from T200 where ID>=30 and ID<=36");
}

TInfoRecords Load(const QString &path, const QString &sql)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query(sql);
    TInfoRecords records;
    while (q.next()) {
        TInfoRecord r;
        r.ID = qint32(q.integer(QStringLiteral("ID")));
        r.FldName = q.text(QStringLiteral("FldName"));
        r.FldText = q.text(QStringLiteral("FldText"));
        r.FldFontName = q.text(QStringLiteral("FldFontName"));
        r.FldFontSize = q.text(QStringLiteral("FldFontSize"));
        r.FldFontType = q.text(QStringLiteral("FldFontType"));
        r.FldType = q.text(QStringLiteral("FldType"));
        r.LnThick = q.text(QStringLiteral("LnThick"));
        r.XPos = q.text(QStringLiteral("XPos"));
        r.YPos = q.text(QStringLiteral("YPos"));
        r.XEndPos = q.text(QStringLiteral("XEndPos"));
        r.YEndPos = q.text(QStringLiteral("YEndPos"));
        r.Display = q.text(QStringLiteral("Display"));
        records.push_back(r);
    }
    return records;
}

std::set<qint32> Save(const QString &path, const TInfoRecords &records)
{
    // Every value goes in as text, so SQLite's column affinity stores it exactly as it would a
    // quoted literal: numbers in the numeric columns, the empty text as text, quotes unharmed.
    auto text = [](const QString &s) { return QVariant(s.isNull() ? QStringLiteral("") : s); };

    std::set<qint32> written;
    SqliteConnection db(path);
    SqliteTransaction tx(db);
    // The records written before a failure stay written; the error itself is what the user
    // must see.
    commitAfter(tx, [&] {
        SqliteQuery update(db, QStringLiteral(
            "update T200 set FldName=?1,FldText=?2,FldFontName=?3,FldFontSize=?4,FldFontType=?5,"
            "XPos=?6,YPos=?7,XEndPos=?8,YEndPos=?9,LnThick=?10,Display=?11 where ID=?12"));
        for (const TInfoRecord &r : records) {
            // A record without a name is skipped, and its ID is not in the result.
            if (r.FldName.isEmpty())
                continue;
            // Reset before each bind, so the one prepared statement serves every record.
            update.reset();
            update.bindAll({text(r.FldName), text(r.FldText), text(r.FldFontName), text(r.FldFontSize),
                            text(r.FldFontType), text(r.XPos), text(r.YPos), text(r.XEndPos),
                            text(r.YEndPos), text(r.LnThick), text(r.Display), qint64(r.ID)});
            update.exec();
            // An ID that matches no row changes nothing, so only IDs whose row the update reached
            // go into the result.
            if (db.changes() > 0)
                written.insert(r.ID);
        }
    });
    return written;
}

int GetIndex(const TInfoRecords &records, qint32 id)
{
    // A linear search; with duplicate IDs the first one wins.
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].ID == id)
            return int(i);
    }
    return -1;
}

TInfoRecord *At(TInfoRecords &records, qint32 index)
{
    if (index < 0 || size_t(index) >= records.size())
        return nullptr;
    return &records[size_t(index)];
}

qint32 InchesToPixels(double inches)
{
    // Multiplied in long double and then truncated: at 96 pixels per inch, 8.5 inches gives 816.
    return PixelsPerInch::truncated(static_cast<long double>(PixelsPerInch::value()) * inches);
}

long double PixelsToInches(qint32 pixels)
{
    return static_cast<long double>(pixels) / PixelsPerInch::value();
}

QString PositionText(double inches)
{
    // The C locale keeps a point as the separator whatever the user's locale: 2.5 gives "2.50".
    return QLocale::c().toString(inches, 'f', 2);
}

} // namespace LayoutRecords
