// Writes 1,000 pages of 60 texts and 10 lines each to a PDF through the report layer, and the
// same texts and lines drawn straight with QPainter into a QPdfWriter, in the same run. Prints
// both times, their ratio and the peak memory. The layer should stay within 1.5 times the bare
// writer's time and under 200 MB.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "components/micrfont.h"
#include "components/report/report.h"
#include "components/report/reportrender.h"

namespace {

constexpr int kPages = 1000;
constexpr int kTexts = 60;
constexpr int kLines = 10;
constexpr int kRuns = 3;

struct Text
{
    int left, top, width, height;
    QString text;
    int font; // index into fonts()
};

struct Line
{
    int left, top, width, frameWidth;
};

struct PageData
{
    std::vector<Text> texts;
    std::vector<Line> lines;
};

std::vector<TfrFont> fonts()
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

// Register-report-like pages: rows of cells with a rule under each group.
std::vector<PageData> makePages()
{
    static const char *payees[] = {"Acme Supplies", "Northwind Traders", "City Water", "J. Smith",
                                   "Blue Ridge Power", "Office Depot", "Main Street Rent"};
    std::vector<PageData> pages(kPages);
    for (int p = 0; p < kPages; ++p) {
        PageData &page = pages[p];
        for (int i = 0; i < kTexts; ++i) {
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
        for (int i = 0; i < kLines; ++i)
            page.lines.push_back({48, 277 + i * 36, 672, i == 0 ? 2 : 1});
    }
    return pages;
}

long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

qint64 throughLayer(const std::vector<PageData> &data, const QString &file)
{
    const std::vector<TfrFont> fontList = fonts();
    QElapsedTimer timer;
    timer.start();
    TfrReport report;
    for (const PageData &pageData : data) {
        TfrPage *page = report.Pages.Add();
        for (const Text &t : pageData.texts) {
            auto *memo = page->Objects.Add(new TfrMemoView);
            memo->setBounds(t.left, t.top, t.width, t.height);
            memo->memo << t.text;
            memo->font = fontList[t.font];
        }
        for (const Line &l : pageData.lines) {
            auto *line = page->Objects.Add(new TfrLineView);
            line->left = l.left;
            line->top = l.top;
            line->width = l.width;
            line->frameWidth = l.frameWidth;
        }
    }
    writeReportPdf(report, file);
    return timer.elapsed();
}

qint64 bareWriter(const std::vector<PageData> &data, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(file);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    std::vector<QFont> qfonts;
    std::vector<double> ascents;
    for (const TfrFont &f : fonts()) {
        QFont font(f.name);
        font.setPointSize(f.size);
        font.setBold(f.bold);
        qfonts.push_back(font);
        ascents.push_back(QFontMetricsF(font, &writer).ascent());
    }
    const double sx = writer.logicalDpiX() / frUnitsPerInchX;
    const double sy = writer.logicalDpiY() / frUnitsPerInchY;
    bool first = true;
    for (const PageData &page : data) {
        if (!first)
            writer.newPage();
        first = false;
        for (const Text &t : page.texts) {
            painter.setFont(qfonts[t.font]);
            painter.drawText(QPointF(t.left * sx, t.top * sy + ascents[t.font]), t.text);
        }
        for (const Line &l : page.lines)
            painter.fillRect(QRectF(l.left * sx, l.top * sy, l.width * sx, l.frameWidth * sy), Qt::black);
    }
    painter.end();
    return timer.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerMicrFont();

    QTemporaryDir dir;
    const std::vector<PageData> data = makePages();
    std::vector<qint64> layer;
    std::vector<qint64> bare;
    // Alternate the two, so that caches and the machine's load treat them alike.
    for (int run = 0; run < kRuns; ++run) {
        layer.push_back(throughLayer(data, dir.filePath(QStringLiteral("layer.pdf"))));
        bare.push_back(bareWriter(data, dir.filePath(QStringLiteral("bare.pdf"))));
    }
    const qint64 bestLayer = *std::min_element(layer.begin(), layer.end());
    const qint64 bestBare = *std::min_element(bare.begin(), bare.end());
    const double ratio = bestBare > 0 ? double(bestLayer) / double(bestBare) : 0;
    const double peakMb = peakKilobytes() / 1024.0;

    std::printf("pages: %d, texts per page: %d, lines per page: %d (best of %d runs)\n", kPages,
                kTexts, kLines, kRuns);
    std::printf("report layer: %lld ms (%lld KB)\n", static_cast<long long>(bestLayer),
                static_cast<long long>(QFile(dir.filePath(QStringLiteral("layer.pdf"))).size() / 1024));
    std::printf("bare writer:  %lld ms (%lld KB)\n", static_cast<long long>(bestBare),
                static_cast<long long>(QFile(dir.filePath(QStringLiteral("bare.pdf"))).size() / 1024));
    std::printf("ratio: %.2f (limit 1.50)\n", ratio);
    std::printf("peak memory: %.1f MB (limit 200)\n", peakMb);
    return ratio <= 1.5 && peakMb < 200 ? 0 : 1;
}
