#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "components/report/report.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class QPainter;

// Paints report pages on any device at that device's resolution: the preview, printers, PDF
// files and test images all come from here. The painter's origin must be the paper's top-left
// corner. Keep one renderer for a run of pages: it keeps fonts and decoded pictures.
class ReportRenderer
{
public:
    // Given an area (device pixels from the paper's corner), paints only the objects that reach
    // it, so that a part of a large page costs what the part holds.
    void paintPage(QPainter &painter, const TfrPage &page, const QRectF &area = QRectF());
    // The room a text object's lines take when painted on the device, in its pixels from the
    // paper's corner: as wide as its widest line and as high as its lines together, within the
    // bounds of a text kept inside them. Empty, at the object's corner, when nothing is painted.
    QRectF memoArea(const QPaintDevice &device, const TfrMemoView &view);

private:
    struct Scale
    {
        double x;
        double y;
    };

    struct ResolvedFont
    {
        TfrFont key;
        QFont font;
        QFontMetricsF metrics;
        double ascent;
        double lineHeight;
    };

    // A memo's lines laid out as they are painted, in device pixels from the paper's corner.
    struct MemoLayout
    {
        // In painting order: a line drawn as it stands at its baseline, or a paragraph wrapped by
        // text layout, drawn from the memo's corner.
        struct Piece
        {
            QString text;
            QPointF baseline;
            std::unique_ptr<QTextLayout> wrapped;
        };

        const ResolvedFont *font = nullptr;
        QPointF origin;
        std::vector<Piece> pieces;
        std::optional<QRectF> clip;
        QRectF area;
        int lines = 0;
    };

    Scale useDevice(const QPaintDevice *device);
    void paintMemo(QPainter &painter, const TfrMemoView &view, Scale scale);
    MemoLayout layOutMemo(const TfrMemoView &view, Scale scale);
    // The lines as they run on, wrapping at width (device pixels); `most` lines at the most.
    void layOutFree(const TfrMemoView &view, double width, MemoLayout &memo,
                    int most = std::numeric_limits<int>::max());
    // A memo kept within its room (fit width, fit height): as it runs on when it fits, else
    // smaller, else cut after the last whole line that fits at the smallest size.
    void layOutFitted(const TfrMemoView &view, Scale scale, MemoLayout &memo);
    // How many lines of a laid-out memo, from its first, end at or above bottom.
    static int wholeLinesAbove(const MemoLayout &memo, double bottom);
    // A memo kept inside its bounds: the whole lines that fit, the last of them ending in "..."
    // when text is cut after it.
    void layOutInBounds(const TfrMemoView &view, Scale scale, MemoLayout &memo);
    // A paragraph laid out by text layout as painting lays it out: broken into lines `width`
    // wide (one line for a width of 0 or less), `most` lines at the most, placed from y down; y
    // moves below them.
    std::unique_ptr<QTextLayout> wrapped(const QString &text, const ResolvedFont &font, double width, double &y,
                                         int most) const;
    void paintLine(QPainter &painter, const TfrLineView &view, Scale scale);
    void paintPicture(QPainter &painter, const TfrPictureView &view, Scale scale);
    const ResolvedFont &fontFor(const TfrFont &font);
    // The width of a text drawn as it stands; -1 for a text that needs full text layout.
    double plainAdvance(const ResolvedFont &font, const QString &text) const;
    QImage pictureFor(const TfrPictureView &view);

    const QPaintDevice *m_device = nullptr;
    std::vector<std::unique_ptr<ResolvedFont>> m_fonts;
    const ResolvedFont *m_lastFont = nullptr;
    QHash<QByteArray, QImage> m_decoded;
    // The area being painted; empty for all of the page.
    QRectF m_area;
};

// The font a text object is drawn in; a size of 0 or less keeps the default size.
QFont qFontOf(const TfrFont &font);

// Paper, orientation and no margins, so that the painter's origin is the paper's corner.
QPageLayout pageLayoutOf(const TfrPage &page);

// Paints the given pages (indexes from 0, in the order given), one per sheet, each on its own
// paper. Throws AppError when the device cannot be started; returns false when the painter
// could not end its work on the device.
[[nodiscard]] bool paintReport(const TfrReport &report, QPagedPaintDevice &device, const QList<int> &pages);

// Prints the given pages at 100 % on the printer chosen, or in the PDF file it names: the print
// service is asked not to fit or scale them, so a check lands on the stock where the layout puts
// it, and gets the job options the print dialog set. Throws PrintFailure (printjob.h) when the
// file could not be written whole or the print service did not take the job.
void printReport(const TfrReport &report, QPrinter &printer, const QList<int> &pages);

// Writes all pages to a PDF file; its fonts are embedded. Throws AppError when the file cannot
// be written.
void writeReportPdf(const TfrReport &report, const QString &fileName);

// A page as a white image at the given resolution (dots per inch).
QImage renderPageImage(const TfrPage &page, int dpi);
// The size in pixels of that image.
QSize pageImageSize(const TfrPage &page, int dpi);
// The pixels `part` of that image, drawn alone: the same pixels, for a page too large to be
// drawn whole. A null image when there is no memory for it.
QImage renderPagePart(const TfrPage &page, int dpi, const QRect &part);

// Page indexes from a list of page numbers counted from 1, such as "1,3-5"; an empty text gives
// every page. Numbers outside the report are left out.
QList<int> pageIndexes(const QString &pageNumbers, int pageCount);
