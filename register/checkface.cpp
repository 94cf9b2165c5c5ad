/*
 * Holds the placement helpers that printed checks and blank checks share. They read the bank and
 * layout rows from an account, turn inch positions into report units, and add line, picture,
 * boxed-text and MICR objects to a report page. A position goes from a layout row's inches through
 * FaceShifts, which adds the bank row's offsets and the sheet place, then into MMToXPointPrint or
 * MMToYPointPrint. Text boxes on a check face are cut at the MICR band. Stored layout numbers are
 * converted through convertStored with the row's ID and column name.
 */
#include "register/checkface.h"

#include <algorithm>

#include "components/apperror.h"
#include "components/convert.h"
#include "components/dataset/sqlite.h"
#include "components/formats.h"
#include "components/pixelsperinch.h"
#include "store/u_dm.h"

namespace {

// MICR characters keep fixed places whatever the layout row says.
constexpr long double kMicrFirstLeft = 1.345L;
constexpr long double kMicrSecondLeft = 2.8025L;
// Each MICR character sits 0.1243 inch to the right of the previous one in its half.
constexpr long double kMicrPitch = 0.1243L;
constexpr double kMicrTop = 3.08;

// Converts a stored text column to int through convertStored, passing the row's ID and column name
// as the value's place.
int wholeNumber(const QString &text, const CheckPrintItem &item, const char *column)
{
    return convertStored([&] { return textToInt(text); }, layoutValuePlace(item.ID, column));
}

} // namespace

// With 96 pixels per inch, 1 inch across gives 96 × 0.945 = 90.72, truncated to 90; down it gives
// 96 × 0.9559 = 91.77, truncated to 91.
int MMToXPointPrint(double inches)
{
    return PixelsPerInch::truncated(static_cast<long double>(PixelsPerInch::value()) * inches * 0.945L);
}

int MMToYPointPrint(double inches)
{
    return PixelsPerInch::truncated(static_cast<long double>(PixelsPerInch::value()) * inches * 0.9559L);
}

// Only the first T100 row is read; an empty T100 leaves the bank row at its defaults, with zero
// offsets and empty texts. Layout columns are looked up once before the loop, so each row reads by
// index.
CheckFaceRows readCheckFaceRows(SqliteConnection &db)
{
    CheckFaceRows rows;
    SqliteQuery bank = db.query(QStringLiteral("select * from T100"));
    if (bank.next()) {
        CheckPrintBank &b = rows.bank;
        b.ExField1 = bank.text(QStringLiteral("ExField1"));
        b.BlankBankStock = bank.text(QStringLiteral("BlankBankStock"));
        b.BankName = bank.text(QStringLiteral("BankName"));
        b.BankInfo1 = bank.text(QStringLiteral("BankInfo1"));
        b.BankInfo2 = bank.text(QStringLiteral("BankInfo2"));
        b.BankInfo3 = bank.text(QStringLiteral("BankInfo3"));
        b.TransitCode = bank.text(QStringLiteral("TransitCode"));
        b.Company1 = bank.text(QStringLiteral("Company1"));
        b.Company2 = bank.text(QStringLiteral("Company2"));
        b.Company3 = bank.text(QStringLiteral("Company3"));
        b.Company4 = bank.text(QStringLiteral("Company4"));
        b.BankRouteNo = bank.text(QStringLiteral("BankRouteNo"));
        b.BankAccountNo = bank.text(QStringLiteral("BankAccountNo"));
        b.Logo = bank.text(QStringLiteral("Logo"));
        b.Signature = bank.text(QStringLiteral("Signature"));
        b.nodisplaymicr = bank.text(QStringLiteral("nodisplaymicr"));
        b.OffsetLeft = bank.real(QStringLiteral("OffsetLeft"));
        b.OffsetRight = bank.real(QStringLiteral("OffsetRight"));
        b.OffsetUp = bank.real(QStringLiteral("OffsetUp"));
        b.OffsetDown = bank.real(QStringLiteral("OffsetDown"));
    }

    SqliteQuery layout = db.query(QStringLiteral("select * from T200"));
    const int cId = layout.requireColumn(QStringLiteral("ID"));
    const TextColumns<CheckPrintItem> texts(layout, {{"FldType", &CheckPrintItem::FldType},
                                                     {"Display", &CheckPrintItem::Display},
                                                     {"FldFontName", &CheckPrintItem::FldFontName},
                                                     {"FldFontSize", &CheckPrintItem::FldFontSize},
                                                     {"FldFontType", &CheckPrintItem::FldFontType},
                                                     {"FldText", &CheckPrintItem::FldText},
                                                     {"LnThick", &CheckPrintItem::LnThick}});
    const int cX = layout.requireColumn(QStringLiteral("XPos"));
    const int cY = layout.requireColumn(QStringLiteral("YPos"));
    const int cXEnd = layout.requireColumn(QStringLiteral("XEndPos"));
    const int cYEnd = layout.requireColumn(QStringLiteral("YEndPos"));
    while (layout.next()) {
        CheckPrintItem item;
        item.ID = static_cast<int>(layout.integer(cId));
        texts.read(layout, item);
        // Position columns are read as reals, each conversion tied to this row's ID and column
        // name.
        auto number = [&](int column, const char *name) {
            return convertStored([&] { return layout.real(column); }, layoutValuePlace(item.ID, name));
        };
        item.XPos = number(cX, "XPos");
        item.YPos = number(cY, "YPos");
        item.XEndPos = number(cXEnd, "XEndPos");
        item.YEndPos = number(cYEnd, "YEndPos");
        rows.layout.push_back(std::move(item));
    }
    return rows;
}

CheckFaceRows readCheckFaceRows(const QString &accountFile)
{
    SqliteConnection db(accountFile);
    return readCheckFaceRows(db);
}

// Sizes are width by height in inches; IDs 30 to 36 are the stub items, all 6.5 by 1.0.
QSizeF faceTextBox(int id)
{
    switch (id) {
    case 1:
    case 8:
        return {1.0, 0.2};
    case 3:
        return {5.0, 1.0};
    case 4:
    case 5:
        return {2.0, 0.4};
    case 6:
    case 9:
    case 10:
    case 14:
    case 15:
    case 17:
    case 19:
    case 22:
    case 23:
    case 24:
    case 25:
    case 29:
        return {6.5, 0.4};
    case 7:
        return {6.5, 0.2};
    case 12:
        return {6.5, 0.6};
    case 18:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
        return {6.5, 1.0};
    case 38:
        return {3.5, 1.0};
    default:
        return {};
    }
}

const CheckPrintItem *writingLine(const CheckPrintItem &text, const std::vector<CheckPrintItem> &layout)
{
    int lineId = 0;
    switch (text.ID) {
    case 19: lineId = 16; break;
    case 22: lineId = 2; break;
    case 12: lineId = 13; break;
    default: return nullptr;
    }
    const QSizeF box = faceTextBox(text.ID);
    const CheckPrintItem *nearest = nullptr;
    for (const CheckPrintItem &line : layout) {
        if (line.ID != lineId || line.Display != QLatin1String("1"))
            continue;
        const bool down = line.YPos >= text.YPos && line.YPos <= text.YPos + box.height();
        const bool across = line.XEndPos > text.XPos && line.XEndPos <= text.XPos + box.width();
        // Two rows of the line's ID both print: the text keeps clear of either's end.
        if (down && across && (!nearest || line.XEndPos < nearest->XEndPos))
            nearest = &line;
    }
    return nearest;
}

// Stubs take the two places the check leaves free, upper first: a check at 0 has stubs at 3.5 and
// 7, a check at 3.5 has them at 0 and 7, and any other value gets 0 and 3.5.
std::array<double, 2> stubPlacesOf(double checkPlace)
{
    if (checkPlace == kSheetPlaces[0])
        return {kSheetPlaces[1], kSheetPlaces[2]};
    if (checkPlace == kSheetPlaces[1])
        return {kSheetPlaces[0], kSheetPlaces[2]};
    return {kSheetPlaces[0], kSheetPlaces[1]};
}

// With OffsetRight 0.1 and OffsetLeft 0 the check shifts 0.4 inch across; it is Right minus Left
// and Down minus Up, so left and up offsets move items back.
FaceShifts FaceShifts::check(const CheckPrintBank &bank)
{
    return {bank.OffsetRight - bank.OffsetLeft + 0.3, bank.OffsetDown - bank.OffsetUp + 0.18};
}

FaceShifts FaceShifts::offsets(const CheckPrintBank &bank)
{
    return {bank.OffsetRight - bank.OffsetLeft, bank.OffsetDown - bank.OffsetUp};
}

int FaceShifts::left(double x) const
{
    return MMToXPointPrint(across + x);
}

int FaceShifts::top(double y, double place) const
{
    return MMToYPointPrint(down + y + place);
}

// kMicrBandTop is 3.5 − 0.625 = 2.875 inches, so a check at 3.5 has its band top at 6.375 inches
// plus the down shift.
int FaceShifts::bandTop(double place) const
{
    return top(kMicrBandTop, place);
}

// For top 100, height 150 and band top 200, the box keeps 100; at top 250 it keeps all 150. The
// difference is taken in qint64 so it cannot overflow int.
int heightAboveBand(int top, int height, int bandTop)
{
    return top < bandTop ? int(std::min<qint64>(height, qint64(bandTop) - top)) : height;
}

// Without a band top, the box keeps its full height.
TfrMemoView *addBoxedText(TfrPage &page, int left, int top, int width, int height, const QString &text,
                          const TfrFont &font, std::optional<int> bandTop)
{
    TfrMemoView *memo = addText(page, left, top, width, height, text, font);
    memo->fitHeight = bandTop ? heightAboveBand(top, height, *bandTop) : height;
    return memo;
}

TfrFont rowFont(const CheckPrintItem &item)
{
    TfrFont font;
    font.name = item.FldFontName;
    // An empty size reads as 0, as an empty number field does.
    font.size = item.FldFontSize.trimmed().isEmpty() ? 0 : wholeNumber(item.FldFontSize, item, "FldFontSize");
    font.bold = item.FldFontType == QLatin1String("1");
    font.italic = item.FldFontType == QLatin1String("2");
    return font;
}

int lineThickness(const CheckPrintItem &item)
{
    return wholeNumber(item.LnThick, item, "LnThick");
}

// The width is the row's inch length across converted alone, with no shift added; the line lies
// flat at YPos and YEndPos is not used.
void addLine(TfrPage &page, const CheckPrintItem &item, const FaceShifts &shifts, double place)
{
    const int thickness = lineThickness(item);
    auto *view = page.Objects.Add(new TfrLineView);
    view->left = shifts.left(item.XPos);
    view->top = shifts.top(item.YPos, place);
    view->width = MMToXPointPrint(item.XEndPos - item.XPos);
    view->frameWidth = thickness;
    view->fillColor = 0;
}

void addPicture(TfrPage &page, const CheckPrintItem &item, const FaceShifts &shifts, double place,
                const QByteArray &encoded)
{
    auto *view = page.Objects.Add(new TfrPictureView);
    view->setBounds(shifts.left(item.XPos), shifts.top(item.YPos, place),
                    MMToXPointPrint(item.XEndPos - item.XPos),
                    MMToYPointPrint(item.YEndPos - item.YPos));
    if (!encoded.isEmpty())
        view->loadFromData(encoded);
}

// For across 0.3, the third character (k 2) of the first half lands at 0.3 + 1.345 + 0.2486 =
// 1.8936 inches; the whole row sits 3.08 inches down the face.
void addMicrLine(TfrPage &page, const QString &checkNo, const CheckPrintBank &bank,
                 const TfrFont &font, const FaceShifts &shifts, double place, int width,
                 int height)
{
    const QString halves[] = {
        TDataModule1::MakeMicrValue(checkNo, bank.BankRouteNo, bank.BankAccountNo),
        TDataModule1::MakeMicrValue2(checkNo, bank.BankRouteNo, bank.BankAccountNo),
    };
    const long double starts[] = {kMicrFirstLeft, kMicrSecondLeft};
    const int top = shifts.top(kMicrTop, place);
    for (int half = 0; half < 2; ++half) {
        const QString &text = halves[half];
        for (int k = 0; k < text.size(); ++k) {
            // The sum is formed in extended precision and kept as a double before converting.
            const double left = static_cast<double>(static_cast<long double>(shifts.across)
                                                    + starts[half] + k * kMicrPitch);
            addText(page, MMToXPointPrint(left), top, width, height, QString(text.at(k)), font);
        }
    }
}

// Empty bank lines still add their CR LF, so the block always has four lines.
QString bankBlockText(const CheckPrintBank &bank)
{
    const QString crLf = Formats::crLf();
    return bank.BankName + crLf + bank.BankInfo1 + crLf + bank.BankInfo2 + crLf + bank.BankInfo3;
}

QString companyAddressText(const CheckPrintBank &bank)
{
    return bank.Company2 + Formats::crLf() + bank.Company3 + Formats::crLf() + bank.Company4;
}
