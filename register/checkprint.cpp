#include "register/checkprint.h"

#include <QDate>

#include "components/apperror.h"
#include "components/convert.h"
#include "components/dataset/sqlite.h"
#include "components/formats.h"
#include "components/pixelsperinch.h"
#include "components/report/report.h"
#include "register/digittoen.h"
#include "register/selection.h"
#include "store/u_dm.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A check's three places on a sheet, in inches from the top.
constexpr double kPlaces[] = {0.0, 3.5, 7.0};

// MICR characters keep fixed places whatever the layout row says.
constexpr long double kMicrFirstLeft = 1.345L;
constexpr long double kMicrSecondLeft = 2.8025L;
constexpr long double kMicrPitch = 0.1243L;
constexpr double kMicrTop = 3.08;

TfrFont fontOf(const CheckPrintItem &item)
{
    TfrFont font;
    font.name = item.FldFontName;
    font.size = item.FldFontSize;
    font.bold = item.FldFontType == QLatin1String("1");
    font.italic = item.FldFontType == QLatin1String("2");
    return font;
}

QString twoDecimals(double v)
{
    return QString::asprintf("%.2f", v);
}

// The stored check date as the printed short date; the error names the check.
QString printedDate(const CheckPrintCheck &check)
{
    return convertStored([&] { return Formats::shortDate(TDataModule1::storedCheckDate(check.CheckDate)); },
                         checkValuePlace(check.CheckNo, "CheckDate"));
}

int lineThickness(const CheckPrintItem &item)
{
    return convertStored([&] { return textToInt(item.LnThick); }, layoutValuePlace(item.ID, "LnThick"));
}

class PageBuilder
{
public:
    PageBuilder(const CheckPrintBank &bank, const QByteArray &logo, const QByteArray &signature)
        : m_bank(bank)
        , m_logo(logo)
        , m_signature(signature)
        , m_shiftAcross(bank.OffsetRight - bank.OffsetLeft + 0.3)
        , m_shiftDown(bank.OffsetDown - bank.OffsetUp + 0.18)
        , m_blankStock(bank.BlankBankStock == QLatin1String("1"))
    {
    }

    void placeItem(TfrPage &page, const CheckPrintItem &item, const CheckPrintCheck &check,
                   double place, bool noStub) const;

private:
    void text(TfrPage &page, const CheckPrintItem &item, double place, double width,
              double height, const QString &content) const;
    void line(TfrPage &page, const CheckPrintItem &item, double place) const;
    void picture(TfrPage &page, const CheckPrintItem &item, double place,
                 const QByteArray &encoded) const;
    void micr(TfrPage &page, const CheckPrintItem &item, const CheckPrintCheck &check,
              double place) const;
    void stub(TfrPage &page, const CheckPrintItem &item, double place,
              const QString &content) const;

    const CheckPrintBank &m_bank;
    const QByteArray &m_logo;
    const QByteArray &m_signature;
    double m_shiftAcross;
    double m_shiftDown;
    bool m_blankStock;
};

void PageBuilder::text(TfrPage &page, const CheckPrintItem &item, double place, double width,
                       double height, const QString &content) const
{
    auto *memo = page.Objects.Add(new TfrMemoView);
    memo->setBounds(MMToXPointPrint(m_shiftAcross + item.XPos),
                    MMToYPointPrint(m_shiftDown + item.YPos + place), MMToXPointPrint(width),
                    MMToYPointPrint(height));
    memo->memo << content;
    memo->font = fontOf(item);
}

void PageBuilder::line(TfrPage &page, const CheckPrintItem &item, double place) const
{
    const int thickness = lineThickness(item);
    auto *view = page.Objects.Add(new TfrLineView);
    view->left = MMToXPointPrint(m_shiftAcross + item.XPos);
    view->top = MMToYPointPrint(m_shiftDown + item.YPos + place);
    view->width = MMToXPointPrint(item.XEndPos - item.XPos);
    view->frameWidth = thickness;
    view->fillColor = 0;
}

void PageBuilder::picture(TfrPage &page, const CheckPrintItem &item, double place,
                          const QByteArray &encoded) const
{
    auto *view = page.Objects.Add(new TfrPictureView);
    view->setBounds(MMToXPointPrint(m_shiftAcross + item.XPos),
                    MMToYPointPrint(m_shiftDown + item.YPos + place),
                    MMToXPointPrint(item.XEndPos - item.XPos),
                    MMToYPointPrint(item.YEndPos - item.YPos));
    if (!encoded.isEmpty())
        view->loadFromData(encoded);
}

void PageBuilder::micr(TfrPage &page, const CheckPrintItem &item, const CheckPrintCheck &check,
                       double place) const
{
    const QString halves[] = {
        TDataModule1::MakeMicrValue(check.CheckNo, m_bank.BankRouteNo, m_bank.BankAccountNo),
        TDataModule1::MakeMicrValue2(check.CheckNo, m_bank.BankRouteNo, m_bank.BankAccountNo),
    };
    const long double starts[] = {kMicrFirstLeft, kMicrSecondLeft};
    const int top = MMToYPointPrint(m_shiftDown + kMicrTop + place);
    const int width = MMToXPointPrint(0.2);
    const int height = MMToYPointPrint(0.4);
    const TfrFont font = fontOf(item);
    for (int half = 0; half < 2; ++half) {
        const QString &text = halves[half];
        for (int k = 0; k < text.size(); ++k) {
            const double left = static_cast<double>(static_cast<long double>(m_shiftAcross)
                                                    + starts[half] + k * kMicrPitch);
            auto *memo = page.Objects.Add(new TfrMemoView);
            memo->setBounds(MMToXPointPrint(left), top, width, height);
            memo->memo << QString(text.at(k));
            memo->font = font;
        }
    }
}

void PageBuilder::stub(TfrPage &page, const CheckPrintItem &item, double place,
                       const QString &content) const
{
    // The first stub place is the first of the other two places from the top.
    double stubPlaces[2];
    if (place == kPlaces[0]) {
        stubPlaces[0] = kPlaces[1];
        stubPlaces[1] = kPlaces[2];
    } else if (place == kPlaces[1]) {
        stubPlaces[0] = kPlaces[0];
        stubPlaces[1] = kPlaces[2];
    } else {
        stubPlaces[0] = kPlaces[0];
        stubPlaces[1] = kPlaces[1];
    }
    for (double p : stubPlaces)
        text(page, item, p, 6.5, 1.0, content);
}

void PageBuilder::placeItem(TfrPage &page, const CheckPrintItem &item,
                            const CheckPrintCheck &check, double place, bool noStub) const
{
    switch (item.ID) {
    case 1:
        text(page, item, place, 1.0, 0.2, QStringLiteral("**") + twoDecimals(check.Amount));
        break;
    case 8:
        text(page, item, place, 1.0, 0.2, printedDate(check));
        break;
    case 12:
        text(page, item, place, 6.5, 0.6, check.Memo);
        break;
    case 18:
        text(page, item, place, 6.5, 1.0,
             check.PayeeAddress1 + kCrLf + check.PayeeAddress2 + kCrLf + check.PayeeAddress3
                 + kCrLf + check.PayeeAddress4);
        break;
    case 19:
        text(page, item, place, 6.5, 0.4, check.Payee);
        break;
    case 20:
        picture(page, item, place, m_signature);
        break;
    case 22:
        text(page, item, place, 6.5, 0.4, DigitToEn(twoDecimals(check.Amount), false));
        break;

    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36: {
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
            line(page, item, place);
            break;
        case 3:
            text(page, item, place, 5.0, 1.0,
                 m_bank.BankName + kCrLf + m_bank.BankInfo1 + kCrLf + m_bank.BankInfo2 + kCrLf
                     + m_bank.BankInfo3);
            break;
        case 4:
            text(page, item, place, 2.0, 0.4, m_bank.TransitCode);
            break;
        case 5:
            text(page, item, place, 2.0, 0.4, check.CheckNo);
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
            text(page, item, place, 6.5, 0.4, item.FldText);
            break;
        case 7:
            text(page, item, place, 6.5, 0.2, m_bank.Company1);
            break;
        case 11:
            picture(page, item, place, m_logo);
            break;
        case 37:
            micr(page, item, check, place);
            break;
        case 38:
            text(page, item, place, 3.5, 1.0,
                 m_bank.Company2 + kCrLf + m_bank.Company3 + kCrLf + m_bank.Company4);
            break;
        default:
            break;
        }
        break;
    }
}

} // namespace

int MMToXPointPrint(double inches)
{
    return PixelsPerInch::truncated(static_cast<long double>(PixelsPerInch::value()) * inches * 0.945L);
}

int MMToYPointPrint(double inches)
{
    return PixelsPerInch::truncated(static_cast<long double>(PixelsPerInch::value()) * inches * 0.9559L);
}

CheckPrintRows readCheckPrintRows(const QString &accountFile, const QString &checkIds)
{
    const QString selection = checkSelectionJson(checkIds);
    CheckPrintRows rows;
    SqliteConnection db(accountFile);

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
        b.OffsetLeft = bank.real(QStringLiteral("OffsetLeft"));
        b.OffsetRight = bank.real(QStringLiteral("OffsetRight"));
        b.OffsetUp = bank.real(QStringLiteral("OffsetUp"));
        b.OffsetDown = bank.real(QStringLiteral("OffsetDown"));
    }

    SqliteQuery layout = db.query(QStringLiteral("select * from T200"));
    const int cId = layout.requireColumn(QStringLiteral("ID"));
    const int cDisplay = layout.requireColumn(QStringLiteral("Display"));
    const int cX = layout.requireColumn(QStringLiteral("XPos"));
    const int cY = layout.requireColumn(QStringLiteral("YPos"));
    const int cXEnd = layout.requireColumn(QStringLiteral("XEndPos"));
    const int cYEnd = layout.requireColumn(QStringLiteral("YEndPos"));
    const int cFontName = layout.requireColumn(QStringLiteral("FldFontName"));
    const int cFontSize = layout.requireColumn(QStringLiteral("FldFontSize"));
    const int cFontType = layout.requireColumn(QStringLiteral("FldFontType"));
    const int cText = layout.requireColumn(QStringLiteral("FldText"));
    const int cThick = layout.requireColumn(QStringLiteral("LnThick"));
    while (layout.next()) {
        CheckPrintItem item;
        item.ID = static_cast<int>(layout.integer(cId));
        auto number = [&](int column, const char *name) {
            return convertStored([&] { return layout.real(column); }, layoutValuePlace(item.ID, name));
        };
        item.Display = layout.text(cDisplay);
        item.XPos = number(cX, "XPos");
        item.YPos = number(cY, "YPos");
        item.XEndPos = number(cXEnd, "XEndPos");
        item.YEndPos = number(cYEnd, "YEndPos");
        item.FldFontName = layout.text(cFontName);
        item.FldFontSize = static_cast<int>(
            convertStored([&] { return layout.integer(cFontSize); }, layoutValuePlace(item.ID, "FldFontSize")));
        item.FldFontType = layout.text(cFontType);
        item.FldText = layout.text(cText);
        item.LnThick = layout.text(cThick);
        rows.layout.push_back(std::move(item));
    }

    SqliteQuery checks = db.query(
        QStringLiteral("select * from T104 where CheckNo in (select value from json_each(?1))"),
        {selection});
    const int cCheckNo = checks.requireColumn(QStringLiteral("CheckNo"));
    const int cAmount = checks.requireColumn(QStringLiteral("Amount"));
    const int cDate = checks.requireColumn(QStringLiteral("CheckDate"));
    const int cMemo = checks.requireColumn(QStringLiteral("Memo"));
    const int cPayee = checks.requireColumn(QStringLiteral("Payee"));
    const int cAddr1 = checks.requireColumn(QStringLiteral("PayeeAddress1"));
    const int cAddr2 = checks.requireColumn(QStringLiteral("PayeeAddress2"));
    const int cAddr3 = checks.requireColumn(QStringLiteral("PayeeAddress3"));
    const int cAddr4 = checks.requireColumn(QStringLiteral("PayeeAddress4"));
    const int cNote1 = checks.requireColumn(QStringLiteral("Note1"));
    const int cNote2 = checks.requireColumn(QStringLiteral("Note2"));
    while (checks.next()) {
        CheckPrintCheck check;
        check.CheckNo = checks.text(cCheckNo);
        check.Amount = convertStored([&] { return checks.real(cAmount); }, checkValuePlace(check.CheckNo, "Amount"));
        check.CheckDate = checks.text(cDate);
        check.Memo = checks.text(cMemo);
        check.Payee = checks.text(cPayee);
        check.PayeeAddress1 = checks.text(cAddr1);
        check.PayeeAddress2 = checks.text(cAddr2);
        check.PayeeAddress3 = checks.text(cAddr3);
        check.PayeeAddress4 = checks.text(cAddr4);
        check.Note1 = checks.text(cNote1);
        check.Note2 = checks.text(cNote2);
        rows.checks.push_back(std::move(check));
    }
    return rows;
}

void buildCheckPages(TfrReport &report, const CheckPrintRows &rows, const QByteArray &logo,
                     const QByteArray &signature, bool noStub)
{
    const QString position = rows.bank.ExField1.toLower();
    const bool threePerPage = position == QLatin1String("3-per-page");
    if (threePerPage)
        noStub = true;
    const PageBuilder builder(rows.bank, logo, signature);

    TfrPage *page = nullptr;
    int printCount = 0;
    for (const CheckPrintCheck &check : rows.checks) {
        if (!threePerPage || printCount % 3 == 0)
            page = report.Pages.Add(QStringLiteral("TfrPageReport"));

        double place = kPlaces[printCount % 3];
        if (position == QLatin1String("top"))
            place = kPlaces[0];
        else if (position == QLatin1String("middle"))
            place = kPlaces[1];
        else if (position == QLatin1String("bottom"))
            place = kPlaces[2];

        for (const CheckPrintItem &item : rows.layout) {
            if (item.Display != QLatin1String("1"))
                continue;
            builder.placeItem(*page, item, check, place, noStub);
        }
        ++printCount;
    }
}
