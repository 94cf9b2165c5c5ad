/*
 * Builds the pages the PDF benchmarks use as a yardstick and draws them with a bare QPainter on a
 * QPdfWriter. makeBenchPages produces register-like pages whose font indices refer to
 * benchFonts(). benchPagesOf turns a built report's memo, line and picture views into the same
 * page form, adding fonts and encoded pictures to caller-owned lists and storing indices into
 * them. bareWriter measures each font once and decodes each picture once, then draws every page.
 * Every index in a page must lie within the font and picture lists passed with it.
 */
#include "barewriter.h"

#include <algorithm>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

QByteArray benchPicture(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 4));
    // The ring is inset 8 pixels on each side; the stroke runs from the middle of the left edge to
    // a third of the way down the right edge.
    painter.drawEllipse(QRect(8, 8, width - 16, height - 16));
    painter.drawLine(0, height / 2, width, height / 3);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::vector<TfrFont> benchFonts()
{
    TfrFont regular;
    regular.name = QStringLiteral("Times New Roman");
    regular.size = 10;
    TfrFont bold = regular;
    bold.size = 11;
    bold.bold = true;
    TfrFont micr;
    micr.name = QStringLiteral("MICRCHECK");
    micr.size = 11;
    return {regular, bold, micr};
}

std::vector<BenchPage> makeBenchPages(int count)
{
    static const char *payees[] = {"Acme Supplies", "Northwind Traders", "City Water", "J. Smith",
                                   "Blue Ridge Power", "Office Depot", "Main Street Rent"};
    std::vector<BenchPage> pages(count);
    for (int p = 0; p < count; ++p) {
        BenchPage &page = pages[p];
        for (int i = 0; i < kBenchTextsPerPage; ++i) {
            // Five columns per row, so 60 texts make 12 rows; for example i = 13 gives row 2,
            // column 3 (the amount).
            const int row = i / 5;
            const int col = i % 5;
            static const int lefts[] = {48, 115, 201, 460, 556};
            static const int widths[] = {67, 86, 259, 96, 211};
            QString text;
            switch (col) {
            case 0: text = QString::number(1000 + p * 12 + row); break;
            case 1: text = QStringLiteral("%1/%2/2024").arg(1 + row % 12, 2, 10, QLatin1Char('0')).arg(1 + p % 28, 2, 10, QLatin1Char('0')); break;
            case 2: text = QString::fromLatin1(payees[(p + row) % 7]); break;
            // Example: p = 1, row = 2 gives 10 + 33 % 9000 = 43 and cents 14, so "$43.14".
            case 3: text = QStringLiteral("$%1.%2").arg(10 + (p * 7 + row * 13) % 9000).arg(row * 7 % 100, 2, 10, QLatin1Char('0')); break;
            default: text = QStringLiteral("Invoice %1 for services").arg(p * 100 + row); break;
            }
            // Row 0 uses font 1 (bold) and column 0 of row 11 uses font 2 (MICRCHECK); the rest
            // use font 0. Top is 259 + row * 18, so row 11 sits at 457.
            page.texts.push_back({lefts[col], 259 + row * 18, widths[col], 18, text, row == 0 ? 1 : (col == 0 && row == 11 ? 2 : 0)});
        }
        for (int i = 0; i < kBenchLinesPerPage; ++i)
            page.lines.push_back({48, 277 + i * 36, 672, i == 0 ? 2 : 1});
    }
    return pages;
}

std::vector<BenchPage> benchPagesOf(const TfrReport &report, std::vector<TfrFont> &fonts,
                                    std::vector<QByteArray> &pictures)
{
    // Fonts match only when name, size, bold and italic all agree; a new font is appended, so
    // repeated fonts share one index.
    auto fontIndex = [&fonts](const TfrFont &font) {
        for (size_t i = 0; i < fonts.size(); ++i) {
            const TfrFont &f = fonts[i];
            if (f.name == font.name && f.size == font.size && f.bold == font.bold && f.italic == font.italic)
                return int(i);
        }
        fonts.push_back(font);
        return int(fonts.size() - 1);
    };
    // Pictures are shared only when their encoded bytes are equal.
    auto pictureIndex = [&pictures](const QByteArray &encoded) {
        const auto it = std::find(pictures.begin(), pictures.end(), encoded);
        if (it != pictures.end())
            return int(it - pictures.begin());
        pictures.push_back(encoded);
        return int(pictures.size() - 1);
    };
    std::vector<BenchPage> pages(size_t(report.Pages.count()));
    for (int p = 0; p < report.Pages.count(); ++p) {
        BenchPage &page = pages[size_t(p)];
        for (const auto &view : report.Pages[p].Objects) {
            switch (view->kind()) {
            case TfrView::Kind::Memo: {
                const auto &memo = static_cast<const TfrMemoView &>(*view);
                if (memo.memo.isEmpty())
                    break;
                QString text = memo.memo.join(QLatin1Char('\n'));
                // CRLF has to be replaced before lone CR, otherwise each CRLF would become two
                // line breaks in bareWriter's split.
                text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
                page.texts.push_back({view->left, view->top, view->width, view->height, text, fontIndex(memo.font)});
                break;
            }
            case TfrView::Kind::Line: {
                const auto &line = static_cast<const TfrLineView &>(*view);
                // The line's thickness is its frameWidth; bareWriter draws it as a filled
                // rectangle.
                page.lines.push_back({view->left, view->top, view->width, line.frameWidth});
                break;
            }
            case TfrView::Kind::Picture: {
                const auto &picture = static_cast<const TfrPictureView &>(*view);
                if (!picture.isEmpty())
                    page.pictures.push_back({view->left, view->top, view->width, view->height,
                                             pictureIndex(picture.data())});
                break;
            }
            }
        }
    }
    return pages;
}

qint64 bareWriter(const std::vector<BenchPage> &data, const QString &file)
{
    // benchFonts() matches the font indices makeBenchPages uses, and that function adds no
    // pictures, so an empty picture list is enough.
    return bareWriter(data, benchFonts(), {}, file);
}

qint64 bareWriter(const std::vector<BenchPage> &data, const std::vector<TfrFont> &fonts,
                  const std::vector<QByteArray> &pictures, const QString &file)
{
    // The time covers writer setup, font metrics and picture decoding as well as the drawing.
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(file);
    // Zero margins keep report coordinates measured from the page's corner.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    std::vector<QFont> qfonts;
    std::vector<double> ascents;
    std::vector<double> lineHeights;
    for (const TfrFont &f : fonts) {
        QFont font(f.name);
        // A size of zero or less keeps QFont's default size.
        if (f.size > 0)
            font.setPointSize(f.size);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        // Metrics are taken against the writer so they match its resolution.
        const QFontMetricsF metrics(font, &writer);
        qfonts.push_back(font);
        ascents.push_back(metrics.ascent());
        lineHeights.push_back(metrics.ascent() + metrics.descent() + std::max(0.0, metrics.leading()));
    }
    std::vector<QImage> images;
    for (const QByteArray &encoded : pictures)
        images.push_back(QImage::fromData(encoded));
    // Scale from report units to the writer's device units, using the writer's logical DPI.
    const double sx = writer.logicalDpiX() / frUnitsPerInchX;
    const double sy = writer.logicalDpiY() / frUnitsPerInchY;
    bool first = true;
    for (const BenchPage &page : data) {
        // A new page goes before every page but the first, so no blank page is left at the end.
        if (!first)
            writer.newPage();
        first = false;
        for (const BenchText &t : page.texts) {
            painter.setFont(qfonts[t.font]);
            // drawText places text on its baseline, so adding the ascent puts the top of the first
            // line at t.top.
            double y = t.top * sy + ascents[t.font];
            for (const QString &line : t.text.split(QLatin1Char('\n'))) {
                painter.drawText(QPointF(t.left * sx, y), line);
                y += lineHeights[t.font];
            }
        }
        for (const BenchLine &l : page.lines)
            painter.fillRect(QRectF(l.left * sx, l.top * sy, l.width * sx, l.frameWidth * sy), Qt::black);
        for (const BenchPicture &p : page.pictures)
            painter.drawImage(QRectF(p.left * sx, p.top * sy, p.width * sx, p.height * sy), images[p.picture]);
    }
    // Ending the painter finishes the file before the time is read, so writing it out is counted.
    painter.end();
    return timer.elapsed();
}
