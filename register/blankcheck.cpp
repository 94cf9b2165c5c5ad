/*
 * Builds report pages of blank check stock. Each check placed gets the next number from a supplied
 * source, and only the pre-printed items of the layout are placed on its face.
 * buildBlankCheckPages makes one page per copy and places one check at the chosen place, or three
 * to a sheet. It does this through a BlankCheckPages that holds the rows, the shifts and the
 * picture bytes for the whole build. G_No carries the number of the check just placed to the stub
 * calls that follow it. The data-module overload checks the whole run against the counter first,
 * then builds inside commitAfter.
 */
#include "register/blankcheck.h"

#include "components/dataset/sqlite.h"
#include "store/paths.h"
#include "store/u_dm.h"

namespace {

// Text objects of a blank check keep one size, whatever they hold.
constexpr int kTextWidth = 200;
constexpr int kTextHeight = 150;
// Each MICR character is a text object of its own with this size in report units.
constexpr int kMicrWidth = 60;
constexpr int kMicrHeight = 50;

// Holds what one build shares; the rows and the number source are held by reference, so the object
// must not outlive the buildBlankCheckPages call that makes it.
class BlankCheckPages
{
public:
    // The logo is read once per build, and the signature only when it is wanted; an empty byte
    // array leaves its picture empty.
    BlankCheckPages(const CheckFaceRows &rows, bool signature,
                    const std::function<qint32()> &nextCheckNo)
        : m_rows(rows)
        , m_withSignature(signature)
        , m_nextCheckNo(nextCheckNo)
        , m_shifts(FaceShifts::check(rows.bank))
        , m_stubShifts(FaceShifts::offsets(rows.bank))
        , m_logo(readPictureFile(rows.bank.Logo))
        , m_signature(signature ? readPictureFile(rows.bank.Signature) : QByteArray())
    {
    }

    // One blank check with its top at offset inches down the page.
    void PrinterSetting(double offset, TfrPage &page);
    // One stub: the company name and the check number.
    void PrintQuickBook(double offset, TfrPage &page) const;
    // One stub: the check number alone.
    void PrintCustomized(double offset, TfrPage &page) const;

    // The number of the check placed last.
    qint32 G_No = 0;

private:
    void placeRow(TfrPage &page, const CheckPrintItem &item, double offset) const;
    void faceText(TfrPage &page, int left, int top, double offset, const QString &content, const TfrFont &font) const;
    void stubText(TfrPage &page, double offset, double across, const QString &content) const;

    const CheckFaceRows &m_rows;
    bool m_withSignature;
    const std::function<qint32()> &m_nextCheckNo;
    FaceShifts m_shifts;
    FaceShifts m_stubShifts;
    QByteArray m_logo;
    QByteArray m_signature;
};

// The number is drawn before any row is placed, so the check-number text, the MICR line and any
// stub placed afterwards all show the same number.
void BlankCheckPages::PrinterSetting(double offset, TfrPage &page)
{
    G_No = m_nextCheckNo();
    for (const CheckPrintItem &item : m_rows.layout) {
        if (item.Display != QLatin1String("1"))
            continue;
        placeRow(page, item, offset);
    }
}

// Picks the object by FldType first (text, line, graph) and by ID only for the other kinds; left,
// top and font are computed up front in report units, already shifted by the check offsets.
void BlankCheckPages::placeRow(TfrPage &page, const CheckPrintItem &item, double offset) const
{
    const QString kind = item.FldType.trimmed().toLower();
    const int left = m_shifts.left(item.XPos);
    const int top = m_shifts.top(item.YPos, offset);
    const TfrFont font = rowFont(item);
    const CheckPrintBank &bank = m_rows.bank;
    // A blank check has no stub items, whatever a stub row's kind.
    if (item.ID >= 30 && item.ID <= 36)
        return;

    if (kind == QLatin1String("text")) {
        faceText(page, left, top, offset, item.FldText, font);
        return;
    }
    if (kind == QLatin1String("line")) {
        addLine(page, item, m_shifts, offset);
        return;
    }
    // Of graph rows, only ID 11 gets the logo and ID 20 the signature (when chosen); any other
    // graph row places nothing.
    if (kind == QLatin1String("graph")) {
        if (item.ID == 11)
            addPicture(page, item, m_shifts, offset, m_logo);
        else if (item.ID == 20 && m_withSignature)
            addPicture(page, item, m_shifts, offset, m_signature);
        return;
    }

    // Only the pre-printed face: nothing of a check's own data and no stub item.
    switch (item.ID) {
    case 3:
        faceText(page, left, top, offset, bankBlockText(bank), font);
        break;
    case 4:
        faceText(page, left, top, offset, bank.TransitCode, font);
        break;
    case 5:
        faceText(page, left, top, offset, QString::number(G_No), font);
        break;
    case 7:
        faceText(page, left, top, offset, bank.Company1, font);
        break;
    // The MICR line is placed only when nodisplaymicr holds exactly "Y".
    case 37:
        if (bank.nodisplaymicr == QLatin1String("Y"))
            addMicrLine(page, QString::number(G_No), bank, font, m_shifts, offset, kMicrWidth,
                        kMicrHeight);
        break;
    case 38:
        faceText(page, left, top, offset, companyAddressText(bank), font);
        break;
    default:
        break;
    }
}

void BlankCheckPages::faceText(TfrPage &page, int left, int top, double offset, const QString &content,
                               const TfrFont &font) const
{
    addBoxedText(page, left, top, kTextWidth, kTextHeight, content, font, m_shifts.bandTop(offset));
}

// Stub text ignores the layout rows: Times New Roman 11 at a fixed spot across, at the top of the
// stub's place, with no MICR band limit. For a stub at 7.0 inches and a down offset of 0, top is
// MMToYPointPrint(7.0).
void BlankCheckPages::stubText(TfrPage &page, double offset, double across,
                               const QString &content) const
{
    TfrFont font;
    font.name = QStringLiteral("Times New Roman");
    font.size = 11;
    addBoxedText(page, m_stubShifts.left(across), m_stubShifts.top(0, offset), kTextWidth, kTextHeight, content,
                 font, std::nullopt);
}

void BlankCheckPages::PrintQuickBook(double offset, TfrPage &page) const
{
    stubText(page, offset, 1.0, m_rows.bank.Company1);
    stubText(page, offset, 7.0, QString::number(G_No));
}

void BlankCheckPages::PrintCustomized(double offset, TfrPage &page) const
{
    stubText(page, offset, 1.0, QString::number(G_No));
}

} // namespace

TfrReport buildBlankCheckPages(const CheckFaceRows &rows, const BlankCheckChoices &choices,
                               const std::function<qint32()> &nextCheckNo)
{
    TfrReport report;
    BlankCheckPages pages(rows, choices.signature, nextCheckNo);
    // Each copy is one page; a copy at Middle, for example, places its check at 3.5 inches and its
    // stubs at 0 and 7.
    for (int copy = 0; copy < choices.copies; ++copy) {
        TfrPage &page = *report.Pages.Add(QStringLiteral("TfrPageReport"));
        double place = 0;
        switch (choices.position) {
        case BlankCheckPosition::Top: place = kSheetPlaces[0]; break;
        case BlankCheckPosition::Middle: place = kSheetPlaces[1]; break;
        case BlankCheckPosition::Bottom: place = kSheetPlaces[2]; break;
        // Three checks fill the sheet top to bottom, each drawing its own number; the continue
        // skips the stubs, as no place is left for them.
        case BlankCheckPosition::ThreePerPage:
            for (double p : kSheetPlaces)
                pages.PrinterSetting(p, page);
            continue;
        }
        pages.PrinterSetting(place, page);
        for (double stub : stubPlacesOf(place)) {
            if (choices.stubs == BlankCheckStubs::QuickBook)
                pages.PrintQuickBook(stub, page);
            else if (choices.stubs == BlankCheckStubs::Customized)
                pages.PrintCustomized(stub, page);
        }
    }
    return report;
}

// Each number the build draws comes from the run and is appended to taken as it is drawn.
TfrReport buildBlankCheckPages(const CheckFaceRows &rows, const BlankCheckChoices &choices,
                               TDataModule1 &dataModule, QList<qint32> *taken)
{
    CheckNumberRun numbers(dataModule);
    // A run the counter cannot number whole takes no number and prints nothing.
    const int perSheet = choices.position == BlankCheckPosition::ThreePerPage ? 3 : 1;
    // For 4 copies three to a sheet this asks for 12 numbers; the qint64 product keeps a huge copy
    // count from overflowing int.
    numbers.require(qint64(choices.copies) * perSheet);
    // The numbers taken before a failure stay taken.
    return commitAfter(numbers, [&] {
        return buildBlankCheckPages(rows, choices, [&numbers, taken] {
            const qint32 number = numbers.next();
            if (taken)
                taken->append(number);
            return number;
        });
    });
}
