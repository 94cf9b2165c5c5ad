#include "components/report/reportrender.h"

#include <algorithm>
#include <cmath>

#include <QPageSize>
#include <QtMath>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QTextLayout>

#include "components/apperror.h"
#include "components/wholefilewrite.h"

void ReportRenderer::paintPage(QPainter &painter, const TfrPage &page)
{
    QPaintDevice *device = painter.device();
    if (device != m_device) {
        // Fonts are resolved for one device's resolution.
        m_lastFont = nullptr;
        m_fonts.clear();
        m_device = device;
    }
    const Scale scale{device->logicalDpiX() / frUnitsPerInchX,
                      device->logicalDpiY() / frUnitsPerInchY};

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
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
        for (qsizetype i = 0; i <= entry.size(); ++i) {
            if (i < entry.size() && entry.at(i) != QLatin1Char('\r') && entry.at(i) != QLatin1Char('\n'))
                continue;
            paint(entry.mid(start, i - start));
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
    while (!shown.isEmpty() && shown.back().isSpace())
        shown.chop(1);
    return shown + mark;
}

} // namespace

void ReportRenderer::paintMemo(QPainter &painter, const TfrMemoView &view, Scale scale)
{
    if (view.memo.isEmpty())
        return;
    if (view.clipToBounds) {
        paintMemoInBounds(painter, view, scale);
        return;
    }
    const ResolvedFont &font = fontFor(view.font);
    const double width = view.width * scale.x;
    const QPointF origin(view.left * scale.x, view.top * scale.y);
    double y = 0;

    forEachParagraph(view.memo, [&](const QString &text) {
        // Most texts are one short line: draw them as they are and leave line breaking to the
        // few that need it.
        if (fitsOnOneLine(font, text, width)) {
            painter.setFont(font.font);
            painter.drawText(QPointF(origin.x(), origin.y() + y + font.ascent), text);
            y += font.lineHeight;
            return;
        }
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        QTextLayout layout(text, font.font, m_device);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            if (width > 0)
                line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        layout.draw(&painter, origin);
    });
}

void ReportRenderer::paintMemoInBounds(QPainter &painter, const TfrMemoView &view, Scale scale)
{
    const ResolvedFont &font = fontFor(view.font);
    const QRectF bounds(view.left * scale.x, view.top * scale.y, view.width * scale.x, view.height * scale.y);
    if (bounds.width() <= 0 || font.lineHeight > bounds.height())
        return;
    painter.setFont(font.font);
    // A text that fits is drawn just as an unbounded one is.
    if (view.memo.size() == 1 && !view.memo.front().contains(QLatin1Char('\r'))
        && !view.memo.front().contains(QLatin1Char('\n')) && fitsOnOneLine(font, view.memo.front(), bounds.width())) {
        painter.drawText(QPointF(bounds.left(), bounds.top() + font.ascent), view.memo.front());
        return;
    }

    // The lines as they wrap at the width, each with the text that follows it, so that the last
    // line that fits can say that more was cut.
    struct Line
    {
        QString text;
        QString rest;
    };
    std::vector<Line> lines;
    const int room = int(bounds.height() / font.lineHeight);
    bool cut = false;
    forEachParagraph(view.memo, [&](const QString &text) {
        if (cut)
            return;
        if (int(lines.size()) == room) {
            cut = !text.trimmed().isEmpty();
            return;
        }
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout(text, font.font, m_device);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(bounds.width());
            if (int(lines.size()) == room) {
                cut = !text.mid(line.textStart()).trimmed().isEmpty();
                break;
            }
            lines.push_back({text.mid(line.textStart(), line.textLength()), text.mid(line.textStart())});
        }
        layout.endLayout();
    });

    painter.save();
    painter.setClipRect(bounds, Qt::IntersectClip);
    double y = bounds.top() + font.ascent;
    for (size_t i = 0; i < lines.size(); ++i) {
        QString text = lines[i].text;
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        if (cut && i + 1 == lines.size())
            text = elided(font.metrics, lines[i].rest, bounds.width());
        painter.drawText(QPointF(bounds.left(), y), text);
        y += font.lineHeight;
    }
    painter.restore();
}

bool ReportRenderer::fitsOnOneLine(const ResolvedFont &font, const QString &text, double width) const
{
    // Summing the advances of single characters is only sound for simple scripts; anything
    // else (and anything that may not fit) goes through full text layout.
    double advance = 0;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x300)
            return false;
        advance += font.metrics.horizontalAdvance(c);
    }
    return width <= 0 || advance <= width;
}

void ReportRenderer::paintLine(QPainter &painter, const TfrLineView &view, Scale scale)
{
    if (view.frameWidth <= 0)
        return;
    const QColor colour = QColor::fromRgb(view.fillColor & 0xffffffu);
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

void paintReport(const TfrReport &report, QPagedPaintDevice &device, const QList<int> &pages)
{
    if (pages.isEmpty())
        return;
    device.setPageLayout(pageLayoutOf(report.Pages[pages.front()]));
    QPainter painter;
    if (!painter.begin(&device))
        throw AppError(QStringLiteral("The printer could not be started."));
    ReportRenderer renderer;
    bool first = true;
    for (int index : pages) {
        const TfrPage &page = report.Pages[index];
        if (!first) {
            device.setPageLayout(pageLayoutOf(page));
            device.newPage();
        }
        first = false;
        renderer.paintPage(painter, page);
    }
    painter.end();
}

namespace {

// Qt has no public call for a print job's options. Its CUPS print engine takes them as a list of
// name and value pairs under this private property key, the one Qt's own print dialog fills; the
// engines of other printers and of PDF files ignore it.
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void setJobOption(QStringList &options, const QString &name, const QString &value)
{
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options.at(i) == name) {
            options[i + 1] = value;
            return;
        }
    }
    options << name << value;
}

// An office printer's queue often fits every page to its paper by default, which shrinks a
// check by some 6 % and moves its MICR line out of its band.
void askForFullScale(QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    QPrintEngine *engine = printer.printEngine();
    QStringList options = engine->property(kCupsOptions).toStringList();
    setJobOption(options, QStringLiteral("print-scaling"), QStringLiteral("none"));
    setJobOption(options, QStringLiteral("fit-to-page"), QStringLiteral("false"));
    engine->setProperty(kCupsOptions, options);
}

} // namespace

void printReport(const TfrReport &report, QPrinter &printer, const QList<int> &pages)
{
    printer.setFullPage(true);
    askForFullScale(printer);
    paintReport(report, printer, pages);
}

void writeReportPdf(const TfrReport &report, const QString &fileName)
{
    // Whatever fails, the message names the file alone.
    try {
        writeWholeFile(fileName, [&report](QIODevice &file) {
            QPdfWriter writer(&file);
            writer.setCreator(QStringLiteral("Quorvin"));
            paintReport(report, writer, pageIndexes(QString(), report.Pages.count()));
        });
    } catch (const AppError &) {
        throw AppError(QStringLiteral("Cannot write the file %1").arg(fileName));
    }
}

QImage renderPageImage(const TfrPage &page, int dpi)
{
    const QSize size(qCeil(page.paperWidth() / 72.0 * dpi), qCeil(page.paperHeight() / 72.0 * dpi));
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ReportRenderer().paintPage(painter, page);
    return image;
}

QList<int> pageIndexes(const QString &pageNumbers, int pageCount)
{
    QList<int> result;
    if (pageNumbers.trimmed().isEmpty()) {
        for (int i = 0; i < pageCount; ++i)
            result << i;
        return result;
    }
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
