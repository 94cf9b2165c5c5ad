/*
 * Checks where the texts of a check page land in three ways. First, the area the renderer gives
 * each text object is compared with its room at a chosen resolution. Second, a 300-dpi raster is
 * scanned for ink in each check's MICR band. Third, the words of a written PDF are compared with
 * the rooms of their page. sheetFaults runs all three, writing the PDF between the raster checks
 * and the PDF check.
 */
#include "support/checktexts.h"

#include <algorithm>
#include <cmath>

#include <QImage>

#include "components/report/reportrender.h"
#include "register/checkface.h"
#include "support/pageviews.h"
#include "support/pdfwords.h"

namespace {

QString shown(const QRectF &r)
{
    // For example, a rectangle at 12.34, 5 sized 100 by 7.26 reads "12.3,5.0 100.0x7.3".
    return QStringLiteral("%1,%2 %3x%4").arg(r.left(), 0, 'f', 1).arg(r.top(), 0, 'f', 1).arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

QString textOf(const TfrMemoView &memo)
{
    // simplified collapses runs of whitespace, so lines joined with spaces compare as one text.
    return memo.memo.join(QLatin1Char(' ')).simplified();
}

} // namespace

bool isMicrCharacter(const TfrMemoView &memo)
{
    return memo.font.name == QLatin1String("MICRCHECK");
}

QRect roomOf(const TfrMemoView &memo)
{
    return QRect(memo.left, memo.top, memo.fitWidth > 0 ? memo.fitWidth : memo.width,
                 memo.fitHeight > 0 ? memo.fitHeight : memo.height);
}

QStringList textsOutsideTheirRoom(const TfrPage &page, int dpi)
{
    QImage device(8, 8, QImage::Format_RGB32);
    // The 8 by 8 image only carries the resolution for memoArea: 300 dpi is 300 / 0.0254, which
    // rounds to 11811 dots per metre.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    ReportRenderer renderer;
    QStringList faults;
    for (const TfrMemoView *memo : memos(page)) {
        const QRectF area = renderer.memoArea(device, *memo);
        const QRectF room = pixelsOf(roomOf(*memo), dpi);
        // A text with an empty area is skipped. The room is widened by half a pixel on each side,
        // so rounding alone is not a fault.
        if (!area.isEmpty() && !room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(area))
            faults << QStringLiteral("\"%1\" prints on %2, outside its room %3").arg(textOf(*memo).left(40), shown(area),
                                                                                shown(room));
    }
    return faults;
}

QStringList inkInTheMicrBands(const TfrPage &page, double shiftDown, const QList<double> &places)
{
    constexpr int dpi = 300;
    const QImage image = renderPageImage(page, dpi);
    QList<QRectF> micr;
    for (const TfrMemoView *memo : memos(page)) {
        if (isMicrCharacter(*memo))
            micr << pixelsOf(roomOf(*memo), dpi).adjusted(-1, -1, 1, 1);
    }
    QStringList faults;
    for (double place : places) {
        // The band runs from 5/8 inch above the bottom of a 3.5-inch face down to that bottom.
        // With shiftDown 0.18 and a check at 0, that is 3.055 to 3.68 inches, converted to report
        // units and then to pixels at 300 dpi.
        const double top = MMToYPointPrint(shiftDown + 3.5 - 5.0 / 8.0 + place) / frUnitsPerInchY * dpi;
        const double bottom = MMToYPointPrint(shiftDown + 3.5 + place) / frUnitsPerInchY * dpi;
        int stray = 0;
        QPoint first;
        for (int y = int(std::ceil(top)); y < std::min(double(image.height()), bottom); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Only pure white counts as paper; the alpha byte is ignored.
                if ((line[x] & 0xffffff) == 0xffffff)
                    continue;
                const QPointF at(x + 0.5, y + 0.5);
                // Ink inside any MICR character's box, widened by a pixel, belongs to that
                // character.
                if (std::any_of(micr.begin(), micr.end(), [&](const QRectF &r) { return r.contains(at); }))
                    continue;
                if (stray++ == 0)
                    first = QPoint(x, y);
            }
        }
        if (stray > 0)
            faults << QStringLiteral("%1 pixels of ink in the MICR band of the check at %2 inches, the first at %3,%4")
                          .arg(stray)
                          .arg(place)
                          .arg(first.x())
                          .arg(first.y());
    }
    return faults;
}

QStringList pdfWordsOutsideTheirRoom(const TfrReport &report, const QString &pdf, double tolerance)
{
    const QList<PdfWord> words = pdfWords(pdf);
    QStringList faults;
    if (words.isEmpty())
        return {QStringLiteral("no words in %1").arg(pdf)};
    for (const PdfWord &word : words) {
        const TfrPage &page = report.Pages[word.page];
        // The box shrinks by tolerance on each side, so 1.0 takes a point off every edge before
        // the containment tests.
        const QRectF box = word.box.adjusted(tolerance, tolerance, -tolerance, -tolerance);
        bool inside = false;
        QRectF line; // the MICR characters the word lies on
        for (const TfrMemoView *memo : memos(page)) {
            const QRectF room = pointsOf(roomOf(*memo));
            if (isMicrCharacter(*memo)) {
                if (room.intersects(box))
                    line |= room;
            } else if (textOf(*memo).contains(word.text) && room.contains(box)) {
                inside = true;
                break;
            }
        }
        // A word passes when a plain text object containing its text holds it, or when the MICR
        // rooms it touches together hold it. Pages are numbered from 1 in the message.
        if (!inside && !(line.isValid() && line.contains(box)))
            faults << QStringLiteral("page %1: \"%2\" at %3").arg(word.page + 1).arg(word.text, shown(word.box));
    }
    return faults;
}

QStringList sheetFaults(const TfrReport &report, const QList<double> &places, const QString &pdf)
{
    const TfrPage &page = report.Pages[0];
    // Only the first page is rendered and scanned, while the PDF check covers every page of the
    // report.
    QStringList faults = textsOutsideTheirRoom(page, 300) + inkInTheMicrBands(page, 0.18, places);
    writeReportPdf(report, pdf);
    return faults + pdfWordsOutsideTheirRoom(report, pdf, 1.0);
}
