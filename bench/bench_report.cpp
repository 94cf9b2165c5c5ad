// Writes 1,000 pages of 60 texts and 10 lines each to a PDF through the report layer, and the
// same texts and lines drawn straight with QPainter into a QPdfWriter, in the same run. Prints
// both times, their ratio and the peak memory. The layer should stay within 1.5 times the bare
// writer's time and under 200 MB.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "components/micrfont.h"
#include "components/report/report.h"
#include "components/report/reportrender.h"
#include "barewriter.h"
#include "benchutil.h"

namespace {

constexpr int kPages = 1000;
constexpr int kRuns = 3;

qint64 throughLayer(const std::vector<BenchPage> &data, const QString &file)
{
    const std::vector<TfrFont> fontList = benchFonts();
    QElapsedTimer timer;
    timer.start();
    TfrReport report;
    for (const BenchPage &pageData : data) {
        TfrPage *page = report.Pages.Add();
        for (const BenchText &t : pageData.texts) {
            auto *memo = page->Objects.Add(new TfrMemoView);
            memo->setBounds(t.left, t.top, t.width, t.height);
            memo->memo << t.text;
            memo->font = fontList[t.font];
        }
        for (const BenchLine &l : pageData.lines) {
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

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    registerMicrFont();

    QTemporaryDir dir;
    const std::vector<BenchPage> data = makeBenchPages(kPages);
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
                kBenchTextsPerPage, kBenchLinesPerPage, kRuns);
    std::printf("report layer: %lld ms (%lld KB)\n", static_cast<long long>(bestLayer),
                static_cast<long long>(QFile(dir.filePath(QStringLiteral("layer.pdf"))).size() / 1024));
    std::printf("bare writer:  %lld ms (%lld KB)\n", static_cast<long long>(bestBare),
                static_cast<long long>(QFile(dir.filePath(QStringLiteral("bare.pdf"))).size() / 1024));
    std::printf("ratio: %.2f (limit 1.50)\n", ratio);
    std::printf("peak memory: %.1f MB (limit 200)\n", peakMb);
    const bool ok = ratio <= 1.5 && peakMb < 200;
    return limitsVerdict(ok);
}
