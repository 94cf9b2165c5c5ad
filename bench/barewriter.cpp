#include "barewriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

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
            const int row = i / 5;
            const int col = i % 5;
            static const int lefts[] = {48, 115, 201, 460, 556};
            static const int widths[] = {67, 86, 259, 96, 211};
            QString text;
            switch (col) {
            case 0: text = QString::number(1000 + p * 12 + row); break;
            case 1: text = QStringLiteral("%1/%2/2024").arg(1 + row % 12, 2, 10, QLatin1Char('0')).arg(1 + p % 28, 2, 10, QLatin1Char('0')); break;
            case 2: text = QString::fromLatin1(payees[(p + row) % 7]); break;
            case 3: text = QStringLiteral("$%1.%2").arg(10 + (p * 7 + row * 13) % 9000).arg(row * 7 % 100, 2, 10, QLatin1Char('0')); break;
            default: text = QStringLiteral("Invoice %1 for services").arg(p * 100 + row); break;
            }
            page.texts.push_back({lefts[col], 259 + row * 18, widths[col], 18, text, row == 0 ? 1 : (col == 0 && row == 11 ? 2 : 0)});
        }
        for (int i = 0; i < kBenchLinesPerPage; ++i)
            page.lines.push_back({48, 277 + i * 36, 672, i == 0 ? 2 : 1});
    }
    return pages;
}

qint64 bareWriter(const std::vector<BenchPage> &data, const QString &file,
                  const std::vector<TfrFont> &fonts)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(file);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    std::vector<QFont> qfonts;
    std::vector<double> ascents;
    for (const TfrFont &f : fonts) {
        QFont font(f.name);
        font.setPointSize(f.size);
        font.setBold(f.bold);
        qfonts.push_back(font);
        ascents.push_back(QFontMetricsF(font, &writer).ascent());
    }
    const double sx = writer.logicalDpiX() / frUnitsPerInchX;
    const double sy = writer.logicalDpiY() / frUnitsPerInchY;
    bool first = true;
    for (const BenchPage &page : data) {
        if (!first)
            writer.newPage();
        first = false;
        for (const BenchText &t : page.texts) {
            painter.setFont(qfonts[t.font]);
            painter.drawText(QPointF(t.left * sx, t.top * sy + ascents[t.font]), t.text);
        }
        for (const BenchLine &l : page.lines)
            painter.fillRect(QRectF(l.left * sx, l.top * sy, l.width * sx, l.frameWidth * sy), Qt::black);
    }
    painter.end();
    return timer.elapsed();
}
