// Writes 1,000 pages of 60 texts and 10 lines each to a PDF through the report layer, and the
// same texts and lines drawn straight with QPainter into a QPdfWriter, in the same run. Prints
// both times, their ratio and the peak memory. The layer should stay within 1.5 times the bare
// writer's time and under 200 MB.
//
// Then the same pages go through the preview's report file, each step cold in a fresh process:
// the pages written to PDF, saved as a report file, and that file loaded into an open preview
// until its first page is shown. Loading should take no longer than writing the PDF (the first,
// cold run decides; the medians of the further runs are shown beside it).
//
// Last, outsized pages in the preview: the largest custom page a report file may hold (200 by
// 200 inches, register rows all over it) at 200 % and at Page width, and a page 10 points wide
// and 200 inches high at Page width, each loaded into an open preview, the zoom chosen, then
// scrolled to its far corner, cold in a fresh process. Each step should show the page within a
// second and the process stay under 300 MB. A Letter page of the same rows at the same zoom is
// the yardstick.
//   bench_report --child pdf|save|load FILE     one step in this process; prints its figures
//   bench_report --child outsized FILE ZOOM     the outsized page of FILE at ZOOM (the index in
//                                               the zoom box)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "components/apperror.h"
#include "components/micrfont.h"
#include "components/report/report.h"
#include "components/report/reportfile.h"
#include "components/report/reportpreview.h"
#include "components/report/reportrender.h"
#include "barewriter.h"
#include "benchutil.h"

namespace {

constexpr int kPages = 1000;
constexpr int kRuns = 3;

TfrReport buildReport(const std::vector<BenchPage> &data)
{
    const std::vector<TfrFont> fontList = benchFonts();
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
    return report;
}

qint64 throughLayer(const std::vector<BenchPage> &data, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    const TfrReport report = buildReport(data);
    writeReportPdf(report, file);
    return timer.elapsed();
}

// Register rows as on the pages above, repeated across and down a page of the given size in
// points, from its top-left corner.
TfrReport rowsAllOver(double width, double height)
{
    const BenchPage rows = makeBenchPages(1).front();
    const std::vector<TfrFont> fontList = benchFonts();
    TfrReport report;
    TfrPage *page = report.Pages.Add();
    page->ChangePaper(TfrPaper::Custom, width, height, TfrPage::Orientation::Portrait);
    // One block of rows is a Letter page's rows, without their margin.
    constexpr int kAcross = 700, kDown = 240, kLeft = 48, kTop = 259;
    const int right = int(width / 72 * frUnitsPerInchX), bottom = int(height / 72 * frUnitsPerInchY);
    for (int y = 0; y == 0 || y + kDown <= bottom; y += kDown) {
        for (int x = 0; x == 0 || x + kAcross <= right; x += kAcross) {
            for (const BenchText &t : rows.texts)
                addText(*page, x + t.left - kLeft, y + t.top - kTop, t.width, t.height, t.text, fontList[t.font]);
            for (const BenchLine &l : rows.lines) {
                auto *line = page->Objects.Add(new TfrLineView);
                line->setBounds(x + l.left - kLeft, y + l.top - kTop, std::min(l.width, right - x), 0);
                line->frameWidth = l.frameWidth;
            }
        }
    }
    return report;
}

// The outsized page of a report file in an open preview: loaded, the zoom chosen, scrolled to
// its far corner; each step ends with the window painted.
int outsizedStep(const QString &file, int zoom)
{
    const TfrReport empty;
    ReportPreview preview(empty);
    preview.resize(1280, 1000);
    preview.show();
    QCoreApplication::processEvents();
    auto *area = preview.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    const double loadMs = timedMs([&] {
        preview.loadFile(file);
        preview.repaint();
    });
    const double zoomMs = timedMs([&] {
        preview.setZoom(ReportPreview::Zoom(zoom));
        preview.repaint();
    });
    const double scrollMs = timedMs([&] {
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        preview.repaint();
    });
    if (preview.pageImage().isNull() || preview.findChild<QLabel *>(QStringLiteral("pageMessage"))->isVisible())
        throw AppError(QStringLiteral("the page was not drawn"));
    reportToParent("objects", preview.report().Pages[0].Objects.count());
    reportToParent("load", loadMs);
    reportToParent("zoom", zoomMs);
    reportToParent("scroll", scrollMs);
    reportToParent("peak", double(peakKilobytes()) / 1024.0);
    return 0;
}

// One step of the report file's comparison, cold in this fresh process.
int childStep(const QString &step, const QString &file)
{
    if (step == QLatin1String("load")) {
        // The preview is open, as when the user presses Load; the load ends with the first page
        // painted.
        const TfrReport empty;
        ReportPreview preview(empty);
        preview.show();
        QCoreApplication::processEvents();
        const double ms = timedMs([&] {
            preview.loadFile(file);
            preview.repaint();
        });
        if (preview.pageCount() != kPages || preview.pageImage().isNull())
            throw AppError(QStringLiteral("the report file did not load"));
        reportToParent("ms", ms);
        reportToParent("peak", double(peakKilobytes()) / 1024.0);
        return 0;
    }
    const TfrReport report = buildReport(makeBenchPages(kPages));
    if (step == QLatin1String("pdf"))
        reportToParent("ms", timedMs([&] { writeReportPdf(report, file); }));
    else if (step == QLatin1String("save"))
        reportToParent("ms", timedMs([&] { saveReportFile(report, file); }));
    else
        throw AppError(QStringLiteral("unknown step %1").arg(step));
    reportToParent("bytes", double(QFile(file).size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    registerMicrFont();
    const QStringList args = app.arguments();
    try {
        if (args.value(1) == QLatin1String("--child") && args.value(2) == QLatin1String("outsized"))
            return outsizedStep(args.value(3), args.value(4).toInt());
        if (args.value(1) == QLatin1String("--child"))
            return childStep(args.value(2), args.value(3));

        QTemporaryDir dir;
        if (!dir.isValid())
            throw AppError(QStringLiteral("cannot create a temporary folder"));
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

        const QString pdf = dir.filePath(QStringLiteral("child.pdf"));
        const QString saved = dir.filePath(QStringLiteral("pages.qrp"));
        std::vector<double> pdfMs, saveMs, loadMs;
        double fileBytes = 0, pdfBytes = 0, loadPeakMb = 0;
        for (int run = 0; run < kRuns; ++run) {
            const QMap<QString, double> written = runChild({QStringLiteral("--child"), QStringLiteral("pdf"), pdf});
            const QMap<QString, double> save = runChild({QStringLiteral("--child"), QStringLiteral("save"), saved});
            const QMap<QString, double> load = runChild({QStringLiteral("--child"), QStringLiteral("load"), saved});
            pdfMs.push_back(written.value(QStringLiteral("ms")));
            saveMs.push_back(save.value(QStringLiteral("ms")));
            loadMs.push_back(load.value(QStringLiteral("ms")));
            pdfBytes = written.value(QStringLiteral("bytes"));
            fileBytes = save.value(QStringLiteral("bytes"));
            loadPeakMb = std::max(loadPeakMb, load.value(QStringLiteral("peak")));
        }
        const double loadRatio = loadMs.front() / pdfMs.front();

        std::printf("pages: %d, texts per page: %d, lines per page: %d (best of %d runs)\n", kPages,
                    kBenchTextsPerPage, kBenchLinesPerPage, kRuns);
        std::printf("report layer: %lld ms (%lld KB)\n", static_cast<long long>(bestLayer),
                    static_cast<long long>(QFile(dir.filePath(QStringLiteral("layer.pdf"))).size() / 1024));
        std::printf("bare writer:  %lld ms (%lld KB)\n", static_cast<long long>(bestBare),
                    static_cast<long long>(QFile(dir.filePath(QStringLiteral("bare.pdf"))).size() / 1024));
        std::printf("ratio: %.2f (limit 1.50)\n", ratio);
        std::printf("peak memory: %.1f MB (limit 200)\n", peakMb);
        std::printf("report file of the same pages, each step cold in a fresh process; first run (headline):\n");
        std::printf("  written to PDF:            %8.1f ms (%.0f KB)\n", pdfMs.front(), pdfBytes / 1024);
        std::printf("  saved as a report file:    %8.1f ms (%.0f KB)\n", saveMs.front(), fileBytes / 1024);
        std::printf("  loaded, first page shown:  %8.1f ms\n", loadMs.front());
        std::printf("  ratio of load to PDF: %.2f (limit 1.00)\n", loadRatio);
        std::printf("  medians of the %d further runs: PDF %.1f ms, save %.1f ms, load %.1f ms, ratio %.2f\n",
                    kRuns - 1, medianOfRest(pdfMs), medianOfRest(saveMs), medianOfRest(loadMs),
                    medianOfRest(loadMs) / medianOfRest(pdfMs));
        std::printf("  peak memory of the loading process: %.1f MB\n", loadPeakMb);
        bool ok = ratio <= 1.5 && peakMb < 200 && loadRatio <= 1.0;

        struct Outsized
        {
            const char *name;
            double width, height; // points
            ReportPreview::Zoom zoom;
            bool yardstick;
        };
        const Outsized outsized[] = {
            {"largest custom page, 200 x 200 in, at 200 %", 14400, 14400, ReportPreview::Zoom200, false},
            {"  yardstick: a Letter page of the same rows", 612, 792, ReportPreview::Zoom200, true},
            {"largest custom page at Page width", 14400, 14400, ReportPreview::ZoomPageWidth, false},
            {"  yardstick: a Letter page of the same rows", 612, 792, ReportPreview::ZoomPageWidth, true},
            {"10 pt x 200 in page at Page width", 10, 14400, ReportPreview::ZoomPageWidth, false},
        };
        std::printf("outsized pages in a preview of 1280 x 1000, each cold in a fresh process: loaded (at 100 %%), "
                    "the zoom chosen, scrolled to the far corner, each step to the window painted (limits: 1000 ms "
                    "a step, 300 MB):\n");
        for (const Outsized &o : outsized) {
            const QString file = dir.filePath(QStringLiteral("outsized.qrp"));
            saveReportFile(rowsAllOver(o.width, o.height), file);
            const QMap<QString, double> f = runChild(
                {QStringLiteral("--child"), QStringLiteral("outsized"), file, QString::number(int(o.zoom))});
            const double slowest = std::max({f.value(QStringLiteral("load")), f.value(QStringLiteral("zoom")),
                                             f.value(QStringLiteral("scroll"))});
            std::printf("  %-46s %6.0f objects: load %7.1f ms, zoom %7.1f ms, scroll %7.1f ms, peak %6.1f MB\n",
                        o.name, f.value(QStringLiteral("objects")), f.value(QStringLiteral("load")),
                        f.value(QStringLiteral("zoom")), f.value(QStringLiteral("scroll")),
                        f.value(QStringLiteral("peak")));
            if (!o.yardstick)
                ok = ok && slowest < 1000 && f.value(QStringLiteral("peak")) < 300;
        }
        return limitsVerdict(ok);
    } catch (const std::exception &e) {
        return stoppedBy(e);
    }
}
