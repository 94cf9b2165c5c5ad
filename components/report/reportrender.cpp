/*
 * Paints report pages at any device's resolution. A renderer walks a page's objects in order and
 * does three things: it lays out text objects as they run on, shrunk to fit, or cut inside their
 * bounds; it paints line bars; and it paints pictures. Along the way it caches resolved fonts for
 * the current device and decoded pictures by their bytes. paintReport sends chosen pages to a
 * paged device, and printReport and writeReportPdf route them through a PDF writer into a file or
 * a print job. renderPagePart draws a page, or a piece of one, into a white image, and pageIndexes
 * turns typed page numbers into indexes.
 */
#include "components/report/reportrender.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QtMath>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextLayout>

#include "components/apperror.h"
#include "components/report/printjob.h"
#include "components/wholefilewrite.h"

// Every paint or layout call comes through here first. The scale is device pixels per report unit,
// so a report coordinate times it gives a device position; a device with twice the logical dpi
// gets twice the scale.
ReportRenderer::Scale ReportRenderer::useDevice(const QPaintDevice *device)
{
    // Resolved fonts hold metrics for one device, so switching devices drops the cache, and the
    // last-font pointer goes with it.
    if (device != m_device) {
        // Fonts are resolved for one device's resolution.
        m_lastFont = nullptr;
        m_fonts.clear();
        m_device = device;
    }
    return {device->logicalDpiX() / frUnitsPerInchX, device->logicalDpiY() / frUnitsPerInchY};
}

void ReportRenderer::paintPage(QPainter &painter, const TfrPage &page, const QRectF &area)
{
    // m_area is read by paintMemo to skip text objects outside it; the default empty rectangle
    // means the whole page.
    const Scale scale = useDevice(painter.device());
    m_area = area;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    // Objects are painted in list order, so a later object covers an earlier one where they
    // overlap.
    for (const auto &view : page.Objects) {
        switch (view->kind()) {
        case TfrView::Kind::Memo:
            paintMemo(painter, static_cast<const TfrMemoView &>(*view), scale);
            break;
        case TfrView::Kind::Line:
            paintLine(painter, static_cast<const TfrLineView &>(*view), scale);
            break;
        case TfrView::Kind::Picture:
            paintPicture(painter, static_cast<const TfrPictureView &>(*view), scale);
            break;
        }
    }
    painter.restore();
}

QRectF ReportRenderer::memoArea(const QPaintDevice &device, const TfrMemoView &view)
{
    // Lays out without painting, so the room it gives is the room paintMemo would use on the same
    // device.
    return layOutMemo(view, useDevice(&device)).area;
}

namespace {

// Calls paint for each line of a memo: every entry starts one, and CR LF, a lone CR or a lone LF
// inside an entry breaks it too.
template <typename Paint>
void forEachParagraph(const QStringList &memo, Paint paint)
{
    for (const QString &entry : memo) {
        if (!entry.contains(QLatin1Char('\r')) && !entry.contains(QLatin1Char('\n'))) {
            paint(entry);
            continue;
        }
        qsizetype start = 0;
        // The loop runs up to and including size(), so the text after the last break is painted
        // too. For "a\r\nb\n" this gives "a", "b" and then an empty last line.
        for (qsizetype i = 0; i <= entry.size(); ++i) {
            if (i < entry.size() && entry.at(i) != QLatin1Char('\r') && entry.at(i) != QLatin1Char('\n'))
                continue;
            paint(entry.mid(start, i - start));
            // A CR directly followed by LF counts as one break, not two, so no empty line appears
            // between them.
            if (i + 1 < entry.size() && entry.at(i) == QLatin1Char('\r') && entry.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
}

// The longest start of text that fits the width with "..." after it, and the dots; empty when
// not even the dots fit.
QString elided(const QFontMetricsF &metrics, const QString &text, double width)
{
    const QString mark = QStringLiteral("...");
    if (metrics.horizontalAdvance(mark) > width)
        return QString();
    // Binary search: a prefix of length fits always fits with the dots, and one of length tooLong
    // never does (size()+1 stands for "too long"). The loop stops when the two lengths are one
    // apart.
    qsizetype fits = 0;
    qsizetype tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype mid = (fits + tooLong) / 2;
        if (metrics.horizontalAdvance(text.left(mid) + mark) <= width)
            fits = mid;
        else
            tooLong = mid;
    }
    QString shown = text.left(fits);
    // Trailing spaces go before the dots, so "ab " followed by dots becomes "ab...".
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    return shown + mark;
}

} // namespace

void ReportRenderer::paintMemo(QPainter &painter, const TfrMemoView &view, Scale scale)
{
    // A text runs right and down from its corner; its glyphs may stand out of its lines a little.
    double reach = 0;
    // Culling only happens when an area is given. The margin is two line heights, since glyphs can
    // stand out of their lines.
    if (!m_area.isEmpty() && !view.memo.isEmpty()) {
        reach = 2 * fontFor(view.font).lineHeight;
        // A cheap test before any layout: a text whose corner lies more than the margin past the
        // area's right or bottom edge cannot reach the area.
        if (view.left * scale.x - reach > m_area.right() || view.top * scale.y - reach > m_area.bottom())
            return;
    }
    const MemoLayout memo = layOutMemo(view, scale);
    if (memo.pieces.empty())
        return;
    // After layout, the text's real room, grown by the margin, decides whether it is drawn.
    if (!m_area.isEmpty() && !memo.area.adjusted(-reach, -reach, reach, reach).intersects(m_area))
        return;
    painter.setFont(memo.font->font);
    if (memo.clip) {
        painter.save();
        // Intersecting the clip keeps any clip the painter already had; save and restore take the
        // memo's clip away again.
        painter.setClipRect(*memo.clip, Qt::IntersectClip);
    }
    for (const MemoLayout::Piece &piece : memo.pieces) {
        // Wrapped paragraphs hold positions relative to the memo's corner, while plain pieces hold
        // absolute baselines.
        if (piece.wrapped)
            piece.wrapped->draw(&painter, memo.origin);
        else
            painter.drawText(piece.baseline, piece.text);
    }
    if (memo.clip)
        painter.restore();
}

ReportRenderer::MemoLayout ReportRenderer::layOutMemo(const TfrMemoView &view, Scale scale)
{
    MemoLayout memo;
    memo.origin = QPointF(view.left * scale.x, view.top * scale.y);
    // QSizeF() is -1 by -1, which a union would take in.
    memo.area = QRectF(memo.origin, QSizeF(0, 0));
    // An empty memo leaves font null and pieces empty; paintMemo returns on the empty pieces
    // before it touches the font.
    if (view.memo.isEmpty())
        return memo;
    memo.font = &fontFor(view.font);
    // Keeping text inside its bounds takes precedence over fitting; fitting applies when any one
    // of the three fit values is positive.
    if (view.clipToBounds)
        layOutInBounds(view, scale, memo);
    else if (view.fitHeight > 0 || view.fitWidth > 0 || view.fitLines > 0)
        layOutFitted(view, scale, memo);
    else
        layOutFree(view, view.width * scale.x, memo);
    return memo;
}

void ReportRenderer::layOutFree(const TfrMemoView &view, double width, MemoLayout &memo, int most)
{
    const ResolvedFont &font = *memo.font;
    double y = 0;
    int lines = 0;
    forEachParagraph(view.memo, [&](const QString &text) {
        // Once most lines are placed, the remaining paragraphs are skipped.
        if (lines >= most)
            return;
        // Most texts are one short line: draw them as they are and leave line breaking to the
        // few that need it.
        const double advance = plainAdvance(font, text);
        // A width of 0 or less means no wrapping, so every plain text takes the fast path.
        if (advance >= 0 && (width <= 0 || advance <= width)) {
            const QPointF corner = memo.origin + QPointF(0, y);
            // The baseline lies one ascent below the line's top.
            memo.pieces.push_back({text, corner + QPointF(0, font.ascent), nullptr});
            memo.area |= QRectF(corner, QSizeF(advance, font.lineHeight));
            y += font.lineHeight;
            ++lines;
            return;
        }
        // Wrapping continues from the current y and is capped at the lines still allowed; wrapped
        // moves y below the lines it placed.
        auto layout = wrapped(text, font, width, y, most - lines);
        for (int i = 0; i < layout->lineCount(); ++i)
            memo.area |= layout->lineAt(i).naturalTextRect().translated(memo.origin);
        lines += layout->lineCount();
        memo.pieces.push_back({QString(), QPointF(), std::move(layout)});
    });
    // The number of lines placed, which layOutFitted compares against fitLines.
    memo.lines = lines;
}

int ReportRenderer::wholeLinesAbove(const MemoLayout &memo, double bottom)
{
    const ResolvedFont &font = *memo.font;
    int count = 0;
    for (const MemoLayout::Piece &piece : memo.pieces) {
        if (!piece.wrapped) {
            // A plain line's bottom is its top (baseline minus ascent) plus lineHeight. Counting
            // stops at the first line that ends below the limit.
            if (piece.baseline.y() - font.ascent + font.lineHeight > bottom)
                return count;
            ++count;
            continue;
        }
        for (int i = 0; i < piece.wrapped->lineCount(); ++i) {
            const QTextLine line = piece.wrapped->lineAt(i);
            if (memo.origin.y() + line.y() + line.height() > bottom)
                return count;
            ++count;
        }
    }
    return count;
}

void ReportRenderer::layOutFitted(const TfrMemoView &view, Scale scale, MemoLayout &memo)
{
    const double width = (view.fitWidth > 0 ? view.fitWidth : view.width) * scale.x;
    // With no usable width nothing is laid out, so the memo paints nothing.
    if (width <= 0)
        return;
    const double right = memo.origin.x() + width;
    // Without a fit height the room runs on below.
    const double bottom = view.fitHeight > 0 ? memo.origin.y() + view.fitHeight * scale.y
                                             : std::numeric_limits<double>::infinity();
    // Rounding of the device's units must not make a text that fits count as too big.
    constexpr double slack = 0.01;
    auto fits = [&] {
        return memo.area.bottom() <= bottom + slack && memo.area.right() <= right + slack
            && (view.fitLines <= 0 || memo.lines <= view.fitLines);
    };
    auto layOut = [&](const ResolvedFont &font, int most) {
        memo.font = &font;
        memo.pieces.clear();
        memo.area = QRectF(memo.origin, QSizeF(0, 0));
        layOutFree(view, width, memo, most);
    };

    // The first attempt uses the object's own font size.
    layOutFree(view, width, memo);
    if (fits())
        return;
    TfrFont smaller = view.font;
    // Tries every smaller point size in turn, down to frMinFitPointSize, and stops at the first
    // one that fits.
    for (int size = memo.font->font.pointSize() - 1; size >= frMinFitPointSize; --size) {
        smaller.size = size;
        // layOut clears the pieces and the area each time, so every attempt starts fresh.
        layOut(fontFor(smaller), std::numeric_limits<int>::max());
        if (fits())
            return;
    }
    // Still too big at the smallest size: the whole lines that fit; the first line, cut at the
    // room's edge, when not even one does.
    int keep = wholeLinesAbove(memo, bottom + slack);
    if (view.fitLines > 0)
        keep = std::min(keep, view.fitLines);
    layOut(*memo.font, std::max(keep, 1));
    // With no fit height, the room reaches down to the lines laid out, so only the width cuts.
    const QRectF room(memo.origin, QSizeF(width, view.fitHeight > 0 ? view.fitHeight * scale.y
                                                                    : memo.area.bottom() - memo.origin.y()));
    memo.clip = room;
    memo.area = memo.area.intersected(room);
}

void ReportRenderer::layOutInBounds(const TfrMemoView &view, Scale scale, MemoLayout &memo)
{
    const ResolvedFont &font = *memo.font;
    const QRectF bounds(memo.origin, QSizeF(view.width * scale.x, view.height * scale.y));
    // Nothing is drawn when there is no width or not even one line fits in the height.
    if (bounds.width() <= 0 || font.lineHeight > bounds.height())
        return;
    // A text that fits is drawn just as an unbounded one is.
    if (view.memo.size() == 1 && !view.memo.front().contains(QLatin1Char('\r'))
        && !view.memo.front().contains(QLatin1Char('\n'))) {
        const double advance = plainAdvance(font, view.memo.front());
        if (advance >= 0 && advance <= bounds.width()) {
            memo.pieces.push_back({view.memo.front(), bounds.topLeft() + QPointF(0, font.ascent), nullptr});
            memo.area = QRectF(bounds.topLeft(), QSizeF(advance, font.lineHeight));
            return;
        }
    }

    // The lines as they wrap at the width, so that the last line that fits can say that more
    // was cut.
    struct Line
    {
        QString paragraph;
        qsizetype start;
        qsizetype length;
    };
    std::vector<Line> lines;
    // The number of whole lines that fit: a height of 50 pixels with lines of 14 gives 3.
    const int room = int(bounds.height() / font.lineHeight);
    bool cut = false;
    forEachParagraph(view.memo, [&](const QString &text) {
        if (cut)
            return;
        // Once the room is full, a further paragraph marks the text as cut only if it holds
        // something other than blanks.
        if (int(lines.size()) == room) {
            cut = !text.trimmed().isEmpty();
            return;
        }
        double y = 0;
        // The local y is thrown away, because the positions are set again when the pieces are
        // built below.
        const auto layout = wrapped(text, font, bounds.width(), y, room - int(lines.size()));
        qsizetype end = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back({text, line.textStart(), line.textLength()});
            end = line.textStart() + line.textLength();
        }
        // The paragraph counts as cut when text beyond its last laid line is not blank. Each
        // paragraph sets this flag again.
        cut = !QStringView(text).mid(end).trimmed().isEmpty();
    });

    memo.clip = bounds;
    double y = bounds.top() + font.ascent;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        QString text;
        if (cut && i + 1 == lines.size()) {
            // The last line shown takes the whole rest of its paragraph, shortened to the width
            // with "...", so the dots show that text goes on.
            text = elided(font.metrics, line.paragraph.mid(line.start), bounds.width());
        } else {
            text = line.paragraph.mid(line.start, line.length);
            // Trailing spaces are trimmed, such as the space a line was broken at.
            while (!text.isEmpty() && text.back().isSpace())
                text.chop(1);
        }
        // The area's width is capped at the bounds, matching the clip.
        memo.area |= QRectF(QPointF(bounds.left(), y - font.ascent),
                            QSizeF(std::min(font.metrics.horizontalAdvance(text), bounds.width()), font.lineHeight));
        memo.pieces.push_back({text, QPointF(bounds.left(), y), nullptr});
        y += font.lineHeight;
    }
}

std::unique_ptr<QTextLayout> ReportRenderer::wrapped(const QString &text, const ResolvedFont &font, double width,
                                                     double &y, int most) const
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // A width of 0 or less gives one unbroken line.
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    auto layout = std::make_unique<QTextLayout>(text, font.font, m_device);
    layout->setTextOption(option);
    layout->setCacheEnabled(false);
    layout->beginLayout();
    // Stops at most lines, or sooner when the text runs out and createLine gives an invalid line.
    for (int count = 0; count < most; ++count) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        // Counts the font's leading in each line's height, as lineHeight does for plain lines.
        line.setLeadingIncluded(true);
        if (width > 0)
            line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

double ReportRenderer::plainAdvance(const ResolvedFont &font, const QString &text) const
{
    // Summing the advances of single characters is only sound for simple scripts; anything
    // else goes through full text layout.
    double advance = 0;
    for (const QChar c : text) {
        // A character below 0x20 or at 0x300 or above sends the whole text to full layout.
        if (c.unicode() < 0x20 || c.unicode() >= 0x300)
            return -1;
        advance += font.metrics.horizontalAdvance(c);
    }
    return advance;
}

void ReportRenderer::paintLine(QPainter &painter, const TfrLineView &view, Scale scale)
{
    // A frame width of 0 or less draws nothing.
    if (view.frameWidth <= 0)
        return;
    // Only the low 24 bits are kept as the colour.
    const QColor colour = QColor::fromRgb(view.fillColor & 0xffffffu);
    // A nonzero width gives a horizontal bar frameWidth tall; otherwise a nonzero height gives a
    // vertical bar frameWidth wide; when both are zero nothing is drawn.
    if (view.width != 0) {
        painter.fillRect(QRectF(view.left * scale.x, view.top * scale.y, view.width * scale.x,
                                view.frameWidth * scale.y),
                         colour);
    } else if (view.height != 0) {
        painter.fillRect(QRectF(view.left * scale.x, view.top * scale.y, view.frameWidth * scale.x,
                                view.height * scale.y),
                         colour);
    }
}

void ReportRenderer::paintPicture(QPainter &painter, const TfrPictureView &view, Scale scale)
{
    if (view.isEmpty() || view.width <= 0 || view.height <= 0)
        return;
    const QImage image = pictureFor(view);
    // Bytes that do not decode give a null image, and the picture is skipped.
    if (image.isNull())
        return;
    painter.drawImage(QRectF(view.left * scale.x, view.top * scale.y, view.width * scale.x,
                             view.height * scale.y),
                      image);
}

const ReportRenderer::ResolvedFont &ReportRenderer::fontFor(const TfrFont &font)
{
    auto same = [&font](const ResolvedFont &r) {
        return r.key.size == font.size && r.key.bold == font.bold && r.key.italic == font.italic
            && r.key.name == font.name;
    };
    // The last font used is checked first, since objects in a row often share one; otherwise the
    // cache is searched in order.
    if (m_lastFont && same(*m_lastFont))
        return *m_lastFont;
    for (const auto &r : m_fonts) {
        if (same(*r)) {
            m_lastFont = r.get();
            return *r;
        }
    }
    const QFont resolved(qFontOf(font), m_device);
    const QFontMetricsF metrics(resolved, m_device);
    // Each font is held by unique_ptr, so its address stays put while the vector grows; m_lastFont
    // and MemoLayout::font point into it.
    m_fonts.push_back(std::make_unique<ResolvedFont>(ResolvedFont{
        font, resolved, metrics, metrics.ascent(),
        metrics.ascent() + metrics.descent() + std::max(0.0, metrics.leading())}));
    m_lastFont = m_fonts.back().get();
    return *m_lastFont;
}

QImage ReportRenderer::pictureFor(const TfrPictureView &view)
{
    // Pictures repeat from page to page (logo, signature); decoding each once also lets a PDF
    // hold each picture once.
    auto it = m_decoded.find(view.data());
    // A failed decode is cached too, as a null image, so it is not tried again for the same bytes.
    if (it == m_decoded.end())
        it = m_decoded.insert(view.data(), QImage::fromData(view.data()));
    return *it;
}

QFont qFontOf(const TfrFont &font)
{
    QFont f(font.name);
    if (font.size > 0)
        f.setPointSize(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

QPageLayout pageLayoutOf(const TfrPage &page)
{
    // Orientation follows the paper's proportions, so wider than tall means landscape.
    const bool landscape = page.paperWidth() > page.paperHeight();
    QPageSize size;
    switch (page.paperSize()) {
    case TfrPaper::Letter:
        size = QPageSize(QPageSize::Letter);
        break;
    case TfrPaper::Legal:
        size = QPageSize(QPageSize::Legal);
        break;
    case TfrPaper::A4:
        size = QPageSize(QPageSize::A4);
        break;
    case TfrPaper::Custom:
        // Sizes are taken as points. A custom size is stored upright, shorter side first, and the
        // orientation carries the turn; ExactMatch keeps the size from being rounded to a named
        // paper.
        size = QPageSize(QSizeF(std::min(page.paperWidth(), page.paperHeight()),
                                std::max(page.paperWidth(), page.paperHeight())),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
        break;
    }
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

bool paintReport(const TfrReport &report, QPagedPaintDevice &device, const QList<int> &pages)
{
    // An empty list never touches the device.
    if (pages.isEmpty())
        return true;
    // The layout is set before begin(), so the first sheet already has the first page's paper.
    device.setPageLayout(pageLayoutOf(report.Pages[pages.front()]));
    QPainter painter;
    if (!painter.begin(&device))
        throw AppError(QStringLiteral("The printer could not be started."));
    ReportRenderer renderer;
    bool first = true;
    for (int index : pages) {
        const TfrPage &page = report.Pages[index];
        // Each later page sets its layout before newPage(), so the new sheet opens on that page's
        // paper.
        if (!first) {
            device.setPageLayout(pageLayoutOf(page));
            device.newPage();
        }
        first = false;
        // One renderer serves all the pages, reusing its fonts and pictures across them.
        renderer.paintPage(painter, page);
    }
    return painter.end();
}

namespace {

// Writes the pages as a PDF document on the file, opened unbuffered, and closes it. Returns why
// they are not all in the file, or an empty text when they are.
QString writePdfPages(const TfrReport &report, QFileDevice &file, const QList<int> &pages,
                      const QPrinter &printer)
{
    CheckedFdWriter output(file.handle());
    bool ended = false;
    {
        QPdfWriter writer(&output);
        writer.setCreator(QStringLiteral("Quorvin"));
        writer.setTitle(printer.docName());
        writer.setResolution(printer.resolution());
        ended = paintReport(report, writer, pages);
    }
    if (const int error = output.finish())
        return QString::fromLocal8Bit(std::strerror(error));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return ended ? QString() : QStringLiteral("the pages could not be finished");
}

} // namespace

void printReport(const TfrReport &report, QPrinter &printer, const QList<int> &pages)
{
    if (pages.isEmpty())
        return;
    // A full page puts the painter's origin at the paper's corner, as the renderer needs.
    printer.setFullPage(true);
    askForFullScale(printer);
    const QString destination = printDestination(printer);
    // A file is written as it stands; a printer gets the pages as one PDF job.
    const bool toFile = !printer.outputFileName().isEmpty();
    // Without an output file, only a named printer in native format is accepted.
    if (!toFile && (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()))
        throw PrintFailure(QStringLiteral("the printer"), QStringLiteral("no printer or file was chosen"));
    std::unique_ptr<QFile> file;
    if (toFile)
        file = std::make_unique<QFile>(printer.outputFileName());
    else
        file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("quorvin-XXXXXX.pdf")));
    // Unbuffered, since writePdfPages writes through the file's handle.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw PrintFailure(destination, file->errorString());
    const QString failed = writePdfPages(report, *file, pages, printer);
    if (!failed.isEmpty())
        throw PrintFailure(destination, failed);
    // The printer ends on the paper of the last page, as it would had it painted them itself.
    printer.setPageLayout(pageLayoutOf(report.Pages[pages.back()]));
    if (!toFile)
        submitPdfJob(printer, file->fileName());
}

void writeReportPdf(const TfrReport &report, const QString &fileName)
{
    writeWholeFile(fileName, [&report, &fileName](QIODevice &file) {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Quorvin"));
        // An empty page-number text makes pageIndexes return every page.
        if (!paintReport(report, writer, pageIndexes(QString(), report.Pages.count())))
            throw AppError(QStringLiteral("Cannot write the file %1: the pages could not be finished").arg(fileName));
    });
}

QImage renderPageImage(const TfrPage &page, int dpi)
{
    // The whole page is drawn as one part, so the margin handling in renderPagePart does nothing
    // here.
    return renderPagePart(page, dpi, QRect(QPoint(0, 0), pageImageSize(page, dpi)));
}

QSize pageImageSize(const TfrPage &page, int dpi)
{
    // Paper sizes are in points, 72 to the inch, and rounded up. A paper of 595 by 842 points at
    // 96 dpi gives 794 by 1123 pixels.
    return QSize(qCeil(page.paperWidth() / 72.0 * dpi), qCeil(page.paperHeight() / 72.0 * dpi));
}

QImage renderPagePart(const TfrPage &page, int dpi, const QRect &part)
{
    // Drawing is cut at an image's edges a little otherwise than at the pixels next to them: a
    // pixel more on each side within the page keeps the part's pixels those of the whole page.
    const QRect drawn = part.marginsAdded(QMargins(1, 1, 1, 1)) & QRect(QPoint(0, 0), pageImageSize(page, dpi));
    QImage image(drawn.size(), QImage::Format_RGB32);
    // The image is null when its memory cannot be allocated.
    if (image.isNull())
        return image;
    // Converts dots per inch to dots per metre: 96 dpi gives 3780.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Moves the painter's origin back to the paper's corner, as the renderer needs.
    painter.translate(-drawn.topLeft());
    // Passing the drawn rectangle as the area skips text outside it.
    ReportRenderer().paintPage(painter, page, drawn);
    painter.end();
    // Cuts the extra pixels away again, unless none could be added.
    return drawn == part ? image : image.copy(part.translated(-drawn.topLeft()));
}

QList<int> pageIndexes(const QString &pageNumbers, int pageCount)
{
    QList<int> result;
    if (pageNumbers.trimmed().isEmpty()) {
        for (int i = 0; i < pageCount; ++i)
            result << i;
        return result;
    }
    // For example, "1,3-5" gives 0, 2, 3, 4. Ends are clamped to the report, so "0-2" gives 0 and
    // 1. "5-3", "2-3-4" and non-numbers give nothing, and repeats such as "2,2" are kept in the
    // order given.
    const QStringList parts = pageNumbers.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList ends = part.split(QLatin1Char('-'));
        bool okFrom = false;
        bool okTo = false;
        const int from = ends.value(0).trimmed().toInt(&okFrom);
        const int to = ends.size() == 2 ? ends.value(1).trimmed().toInt(&okTo) : from;
        if (!okFrom || (ends.size() == 2 && !okTo) || ends.size() > 2)
            continue;
        for (int n = std::max(from, 1); n <= std::min(to, pageCount); ++n)
            result << n - 1;
    }
    return result;
}

void TfrReport::PrintPreparedReport(QPrinter &printer, const QString &pageNumbers, int copies) const
{
    QList<int> pages = pageIndexes(pageNumbers, Pages.count());
    if (pages.isEmpty())
        return;
    // A copy count below 1 is taken as 1.
    copies = std::max(copies, 1);
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
    } else {
        const QList<int> once = pages;
        for (int c = 1; c < copies; ++c)
            pages += once;
    }
    printReport(*this, printer, pages);
}
