#include "layout/alignmentpage.h"

#include "register/checkprint.h"

namespace {

// The setup window's conversions are the print flavour of printed checks, so that the page
// lines up with what prints.
int MMToXPoint(double inches)
{
    return MMToXPointPrint(inches);
}

int MMToYPoint(double inches)
{
    return MMToYPointPrint(inches);
}

// Inches of the MICR field box.
constexpr double kBoxLeft = 0.6394;
constexpr double kBoxRight = 8.7189;
constexpr double kBoxTop = 4.43;
constexpr double kBoxMiddle = 4.5625;
constexpr double kBoxBottom = 4.8125;
// The pitch of MICR characters on a printed check.
constexpr double kTickPitch = 0.1243;

void across(TfrPage &page, double left, double top, int width)
{
    auto *line = page.Objects.Add(new TfrLineView);
    line->left = MMToXPoint(left);
    line->top = MMToYPoint(top);
    line->width = width;
    line->frameWidth = 1;
    line->fillColor = 0;
}

void down(TfrPage &page, double left, double top, int height, int frameWidth = 1)
{
    auto *line = page.Objects.Add(new TfrLineView);
    line->left = MMToXPoint(left);
    line->top = MMToYPoint(top);
    line->height = height;
    line->frameWidth = frameWidth;
    line->fillColor = 0;
}

void text(TfrPage &page, const QString &caption, double left, double top, int width, int size, bool bold)
{
    TfrFont font;
    font.name = QStringLiteral("Times New Roman");
    font.size = size;
    font.bold = bold;
    addText(page, MMToXPoint(left), MMToYPoint(top), width, 50, caption, font);
}

} // namespace

TfrReport checkAlignmentReport(TfrPaper paper, double width, double height)
{
    TfrReport report;
    TfrPage &page = *report.Pages.Add(QStringLiteral("TfrPageReport"));
    // A new page carries the printer's paper; it is then turned to landscape on that paper.
    page.ChangePaper(paper, width, height, TfrPage::Orientation::Portrait);
    page.orientation = TfrPage::Orientation::Landscape;
    page.ChangePaper(page.paperSize(), page.paperHeight(), page.paperWidth(), TfrPage::Orientation::Landscape);

    // The check, and the top of its MICR band.
    across(page, 0.5, 1.5, MMToXPoint(8.5));
    across(page, 0.5, 5.0, MMToXPoint(8.5));
    down(page, 0.5, 1.5, MMToYPoint(3.5));
    down(page, 9.0, 1.5, MMToYPoint(3.5));
    across(page, 0.5, 4.375, MMToXPoint(8.5));

    // The field box: check number, routing number, account number, check number.
    const int boxWidth = MMToXPoint(kBoxRight - kBoxLeft) + 1;
    const int boxHeight = MMToYPoint(kBoxBottom - kBoxTop) + 1;
    across(page, kBoxLeft, kBoxTop, boxWidth);
    across(page, kBoxLeft, kBoxMiddle, boxWidth);
    across(page, kBoxLeft, kBoxBottom, boxWidth);
    for (double left : {kBoxLeft, 3.374, 4.7413, 7.103, kBoxRight})
        down(page, left, kBoxTop, boxHeight);

    // One tick per MICR character; every fifth, from the second, is thick.
    for (int i = 1; i <= 65; ++i) {
        const double left = kBoxLeft + i * kTickPitch;
        if ((i - 2) % 5 == 0)
            down(page, left, kBoxMiddle, MMToYPoint(kBoxBottom - kBoxMiddle), 2);
        else
            down(page, left, kBoxMiddle, MMToYPoint(kBoxBottom - kBoxMiddle) + 1);
    }

    text(page, QStringLiteral("Optional Check Number"), 1.2, kBoxTop, 300, 7, false);
    text(page, QStringLiteral("Routing Number"), 3.7, kBoxTop, 300, 7, false);
    text(page, QStringLiteral("Account Number"), 5.6, kBoxTop, 300, 7, false);
    text(page, QStringLiteral("Optional Check Number"), 7.3, kBoxTop, 300, 7, false);
    text(page, QStringLiteral("Your Check Alignment"), 2.5, 2.5, 300, 16, true);
    text(page, QStringLiteral("Reserved For Banking Code Only Below This Line"), 2.8, 4.2, 300, 7, true);
    text(page, QStringLiteral("Align your check BUTTOM and RIGHT lines"), 3.0, 4.83, 350, 7, true);
    text(page, QStringLiteral("Note:Please make sure your check Routing Number is inside the Rounting Number box."),
         1.0, 5.3, 350, 7, true);
    return report;
}
