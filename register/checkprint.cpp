/*
 * Reads an account file's bank row, layout rows and selected checks, then lays out report pages
 * for those checks. readCheckPrintRows fills a CheckPrintRows from the database. buildCheckPages
 * walks the checks, picks a sheet place for each one and passes each displayed layout row to a
 * PageBuilder. Its placeItem decides by the row's ID what to draw. Face fields are drawn on every
 * check; stub rows 30 to 36 are skipped under noStub; every other ID is drawn only when the bank
 * row marks blank stock.
 */
#include "register/checkprint.h"

#include <algorithm>

#include <QDate>

#include "components/apperror.h"
#include "components/convert.h"
#include "components/dataset/sqlite.h"
#include "components/formats.h"
#include "components/report/report.h"
#include "register/digittoen.h"
#include "register/selection.h"
#include "store/u_dm.h"

namespace {

// For example, 1234.5 gives "1234.50"; the figure (ID 1) and the words (ID 22) both start from
// this text, so they agree.
QString twoDecimals(double v)
{
    return QString::asprintf("%.2f", v);
}

// The stored check date as the printed short date; the error names the check.
QString printedDate(const CheckPrintCheck &check)
{
    // The place given to convertStored names the check number and the CheckDate field, so a failed
    // conversion points at one check.
    return convertStored([&] { return Formats::shortDate(TDataModule1::storedCheckDate(check.CheckDate)); },
                         checkValuePlace(check.CheckNo, "CheckDate"));
}

// Holds what every item of every check shares: the bank row, the layout, both pictures and the
// face shifts, all set up once per buildCheckPages call.
class PageBuilder
{
public:
    // The shifts are computed once from the bank row; blank stock is recognized only by the exact
    // text "1".
    PageBuilder(const CheckFaceRows &rows, const QByteArray &logo, const QByteArray &signature)
        : m_bank(rows.bank)
        , m_layout(rows.layout)
        , m_logo(logo)
        , m_signature(signature)
        , m_shifts(FaceShifts::check(rows.bank))
        , m_blankStock(rows.bank.BlankBankStock == QLatin1String("1"))
    {
    }

    // Draws one layout row for one check at a sheet place; noStub drops the stub rows 30 to 36.
    void placeItem(TfrPage &page, const CheckPrintItem &item, const CheckPrintCheck &check,
                   double place, bool noStub) const;

private:
    // A text in the row's box, on the check face at place or, as a stub, at a stub place.
    void text(TfrPage &page, const CheckPrintItem &item, double place, const QString &content,
              bool onStub = false) const;
    // Repeats the same content at every place stubPlacesOf derives from the check's place.
    void stub(TfrPage &page, const CheckPrintItem &item, double place,
              const QString &content) const;

    // References into the rows and pictures given to the constructor, so those must outlive the
    // builder.
    const CheckPrintBank &m_bank;
    const std::vector<CheckPrintItem> &m_layout;
    const QByteArray &m_logo;
    const QByteArray &m_signature;
    FaceShifts m_shifts;
    // When false, the default branch of placeItem draws nothing, leaving only face and stub rows.
    bool m_blankStock;
};

// The box size comes from faceTextBox for the row's ID, its position from the shifted XPos and
// YPos. Face texts pass the band top of their place, while stub texts pass none.
void PageBuilder::text(TfrPage &page, const CheckPrintItem &item, double place, const QString &content,
                       bool onStub) const
{
    const QSizeF box = faceTextBox(item.ID);
    // A text written on a line of the face keeps to the line's end, clear of what stands beyond it,
    // and to one line: a second would have the line run through it.
    const CheckPrintItem *line = writingLine(item, m_layout);
    TfrMemoView *memo = addBoxedText(page, m_shifts.left(item.XPos), m_shifts.top(item.YPos, place),
                                     MMToXPointPrint(box.width()), MMToYPointPrint(box.height()),
                                     line ? joinedLines(content) : content, rowFont(item),
                                     onStub ? std::nullopt : std::optional<int>(m_shifts.bandTop(place)));
    if (line) {
        // The room runs from the memo's left edge to the line's shifted end, computed in 64 bits.
        // It is clamped to between 1 and the memo's width, or 1 when that width is not positive.
        // For example, a left edge of 100, a line end of 700 and a width of 400 give 400, and a
        // line end of 50 gives 1.
        const qint64 room = qint64(m_shifts.left(line->XEndPos)) - memo->left;
        memo->fitWidth = int(std::clamp<qint64>(room, 1, std::max(memo->width, 1)));
        memo->fitLines = 1;
    }
}

void PageBuilder::stub(TfrPage &page, const CheckPrintItem &item, double place,
                       const QString &content) const
{
    for (double p : stubPlacesOf(place))
        text(page, item, p, content, true);
}

void PageBuilder::placeItem(TfrPage &page, const CheckPrintItem &item,
                            const CheckPrintCheck &check, double place, bool noStub) const
{
    // The IDs fall into three groups: face fields drawn on every check, stub fields 30 to 36, and
    // all the rest, which the default branch draws only on blank stock.
    switch (item.ID) {
    case 1:
        // For example, an amount of 56.7 prints as **56.70.
        text(page, item, place, QStringLiteral("**") + twoDecimals(check.Amount));
        break;
    case 8:
        text(page, item, place, printedDate(check));
        break;
    case 12:
        text(page, item, place, check.Memo);
        break;
    case 18:
        // The four address lines are joined with crLf; an empty line still leaves its break.
        text(page, item, place,
             check.PayeeAddress1 + Formats::crLf() + check.PayeeAddress2 + Formats::crLf() + check.PayeeAddress3
                 + Formats::crLf() + check.PayeeAddress4);
        break;
    case 19:
        text(page, item, place, check.Payee);
        break;
    case 20:
        // An empty signature leaves the picture object empty rather than skipping it.
        addPicture(page, item, m_shifts, place, m_signature);
        break;
    case 22:
        // The words are built from the same two-decimal text as the figure.
        text(page, item, place, DigitToEn(twoDecimals(check.Amount), false));
        break;

    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36: {
        // buildCheckPages forces this flag for three checks to a page.
        if (noStub)
            break;
        QString content;
        switch (item.ID) {
        case 30: content = QStringLiteral("Date:") + printedDate(check); break;
        case 31: content = check.CheckNo; break;
        case 32: content = QStringLiteral("Amount:$") + twoDecimals(check.Amount); break;
        case 33: content = check.Note1; break;
        case 34: content = check.Note2; break;
        case 35: content = item.FldText; break;
        // Only ID 36 reaches here, and it shows the payee.
        default: content = check.Payee; break;
        }
        stub(page, item, place, content);
        break;
    }

    default:
        if (!m_blankStock)
            break;
        switch (item.ID) {
        case 2:
        case 13:
        case 16:
        case 21:
        case 26:
        case 27:
        case 28:
            addLine(page, item, m_shifts, place);
            break;
        case 3:
            text(page, item, place, bankBlockText(m_bank));
            break;
        case 4:
            text(page, item, place, m_bank.TransitCode);
            break;
        case 5:
            text(page, item, place, check.CheckNo);
            break;
        case 6:
        case 9:
        case 10:
        case 14:
        case 15:
        case 17:
        case 23:
        case 24:
        case 25:
        case 29:
            text(page, item, place, item.FldText);
            break;
        case 7:
            text(page, item, place, m_bank.Company1);
            break;
        case 11:
            addPicture(page, item, m_shifts, place, m_logo);
            break;
        case 37:
            // The MICR line is built from the check number and the bank row, not from a text box
            // of the layout.
            addMicrLine(page, check.CheckNo, m_bank, rowFont(item), m_shifts, place,
                        MMToXPointPrint(0.2), MMToYPointPrint(0.4));
            break;
        case 38:
            text(page, item, place, companyAddressText(m_bank));
            break;
        default:
            break;
        }
        break;
    }
}

} // namespace

// The check numbers become JSON text bound as ?1; json_each yields its values for the IN list, so
// no ID is spliced into the statement.
CheckPrintRows readCheckPrintRows(const QString &accountFile, const QString &checkIds)
{
    const QString selection = checkSelectionJson(checkIds);
    CheckPrintRows rows;
    SqliteConnection db(accountFile);
    // Fills only the CheckFaceRows part (bank and layout); the checks follow below.
    static_cast<CheckFaceRows &>(rows) = readCheckFaceRows(db);

    SqliteQuery checks = db.query(
        QStringLiteral("select * from T104 where CheckNo in (select value from json_each(?1))"),
        {selection});
    // Each named column is looked up once here and read into its text member for every row.
    const TextColumns<CheckPrintCheck> texts(checks, {{"CheckNo", &CheckPrintCheck::CheckNo},
                                                      {"CheckDate", &CheckPrintCheck::CheckDate},
                                                      {"Memo", &CheckPrintCheck::Memo},
                                                      {"Payee", &CheckPrintCheck::Payee},
                                                      {"PayeeAddress1", &CheckPrintCheck::PayeeAddress1},
                                                      {"PayeeAddress2", &CheckPrintCheck::PayeeAddress2},
                                                      {"PayeeAddress3", &CheckPrintCheck::PayeeAddress3},
                                                      {"PayeeAddress4", &CheckPrintCheck::PayeeAddress4},
                                                      {"Note1", &CheckPrintCheck::Note1},
                                                      {"Note2", &CheckPrintCheck::Note2}});
    // The Amount column must exist before stepping; each value is read as a real, and a failed
    // conversion names the check number.
    const int cAmount = checks.requireColumn(QStringLiteral("Amount"));
    while (checks.next()) {
        CheckPrintCheck check;
        texts.read(checks, check);
        check.Amount = convertStored([&] { return checks.real(cAmount); }, checkValuePlace(check.CheckNo, "Amount"));
        rows.checks.push_back(std::move(check));
    }
    return rows;
}

void buildCheckPages(TfrReport &report, const CheckPrintRows &rows, const QByteArray &logo,
                     const QByteArray &signature, bool noStub)
{
    // Every row's font is read before its Display flag is looked at, shown or not.
    for (const CheckPrintItem &item : rows.layout)
        rowFont(item);

    // ExField1 is lower-cased, so "Top" matches "top". Any value other than top, middle or bottom
    // keeps the rotating place: the first check goes to place 0, the second to place 1, the third
    // to place 2, the fourth to place 0 again.
    const QString position = rows.bank.ExField1.toLower();
    const bool threePerPage = position == QLatin1String("3-per-page");
    if (threePerPage)
        noStub = true;
    const PageBuilder builder(rows, logo, signature);

    TfrPage *page = nullptr;
    int printCount = 0;
    for (const CheckPrintCheck &check : rows.checks) {
        // The first check always opens a page, so page is set before use. With 3-per-page, new
        // pages open at counts 0, 3, 6 and so on, and the checks between share it.
        if (!threePerPage || printCount % 3 == 0)
            page = report.Pages.Add(QStringLiteral("TfrPageReport"));

        double place = kSheetPlaces[printCount % 3];
        if (position == QLatin1String("top"))
            place = kSheetPlaces[0];
        else if (position == QLatin1String("middle"))
            place = kSheetPlaces[1];
        else if (position == QLatin1String("bottom"))
            place = kSheetPlaces[2];

        for (const CheckPrintItem &item : rows.layout) {
            // Only rows whose Display is exactly "1" are drawn.
            if (item.Display != QLatin1String("1"))
                continue;
            builder.placeItem(*page, item, check, place, noStub);
        }
        ++printCount;
    }
}
