// Prints 1,000 selected checks of an account of 100,000 (blank stock, position "Top", with the
// stubs, logo and signature) to a PDF through the report layer: the rows read, the pages built
// and written. The yardstick draws the same pages, the same texts, lines and pictures at the
// same places, with bare QPainter calls into a QPdfWriter. Each run of either is a fresh
// process, so both are measured the first time they run, as the user meets them.
//   bench_checkprint [CHECKS] [PRINTED] [RUNS]     defaults 100000, 1000 and 5
// Limits: printing within 2 times the bare writer, peak memory under 300 MB. Exits 1 when a
// limit is exceeded.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "barewriter.h"
#include "benchutil.h"
#include "components/apperror.h"
#include "components/dataset/sqlite.h"
#include "components/micrfont.h"
#include "components/report/report.h"
#include "components/report/reportrender.h"
#include "genaccount.h"
#include "register/checkprint.h"

namespace {

QByteArray logo()
{
    return benchPicture(300, 210, Qt::darkBlue);
}

QByteArray signature()
{
    return benchPicture(660, 210, Qt::black);
}

// The printed checks: every step-th check of the account, spread over all of it.
QString selection(const QString &account, int checks, int printed)
{
    const int step = std::max(1, checks / printed);
    QStringList numbers;
    SqliteConnection db(account);
    SqliteQuery q = db.query(QStringLiteral("select CheckNo from T104 where (CheckID - 1) % ?1 = 0 limit ?2"),
                             {step, printed});
    while (q.next())
        numbers << q.text(0);
    return numbers.join(QLatin1Char(','));
}

// The selection that the measuring processes read from a file.
QString readSelection(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("cannot read the selection"));
    return QString::fromUtf8(f.readAll());
}

// One printing, in its own process: rows read, pages built, PDF written.
int print(const QString &account, const QString &ids, const QString &file)
{
    const QByteArray logoData = logo();
    const QByteArray signatureData = signature();
    QElapsedTimer timer;
    timer.start();
    const CheckPrintRows rows = readCheckPrintRows(account, ids);
    const double readMs = double(timer.nsecsElapsed()) / 1e6;
    TfrReport report;
    buildCheckPages(report, rows, logoData, signatureData, false);
    const double buildMs = double(timer.nsecsElapsed()) / 1e6 - readMs;
    writeReportPdf(report, file);
    const double totalMs = double(timer.nsecsElapsed()) / 1e6;
    reportToParent("ms", totalMs);
    reportToParent("read", readMs);
    reportToParent("build", buildMs);
    reportToParent("write", totalMs - readMs - buildMs);
    reportToParent("pages", report.Pages.count());
    reportToParent("peak", double(peakKilobytes()) / 1024.0);
    return 0;
}

// The yardstick, in its own process: the same pages drawn with bare QPainter calls.
int bare(const QString &account, const QString &ids, const QString &file)
{
    std::vector<TfrFont> fonts;
    std::vector<QByteArray> pictures;
    std::vector<BenchPage> pages;
    int texts = 0, lines = 0, pictureCount = 0;
    {
        TfrReport report;
        buildCheckPages(report, readCheckPrintRows(account, ids), logo(), signature(), false);
        pages = benchPagesOf(report, fonts, pictures);
    }
    for (const BenchPage &page : pages) {
        texts += int(page.texts.size());
        lines += int(page.lines.size());
        pictureCount += int(page.pictures.size());
    }
    reportToParent("ms", double(bareWriter(pages, fonts, pictures, file)));
    reportToParent("texts", texts);
    reportToParent("lines", lines);
    reportToParent("pictures", pictureCount);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    registerMicrFont();
    const QStringList args = app.arguments();
    try {
        if (args.value(1) == QLatin1String("--print"))
            return print(args.value(2), readSelection(args.value(3)), args.value(4));
        if (args.value(1) == QLatin1String("--bare"))
            return bare(args.value(2), readSelection(args.value(3)), args.value(4));

        const std::vector<int> counts = countArguments(args, {100000, 1000, 5});
        if (counts.empty() || counts[1] > counts[0]) {
            std::fprintf(stderr, "usage: bench_checkprint [CHECKS] [PRINTED] [RUNS]\n");
            return 2;
        }
        const int checks = counts[0], printed = counts[1], runs = counts[2];
        QTemporaryDir dir;
        if (!dir.isValid())
            throw AppError(QStringLiteral("cannot create a temporary folder"));
        const QString account = dir.filePath(QStringLiteral("Bench.db"));
        generateAccount(account, checks);
        {
            SqliteConnection db(account);
            db.exec(QStringLiteral("update T100 set BlankBankStock = '1', ExField1 = 'Top'"));
        }
        // The selection goes to the processes in a file, as long as it may be.
        const QString ids = dir.filePath(QStringLiteral("ids.txt"));
        {
            QFile file(ids);
            if (!file.open(QIODevice::WriteOnly))
                throw AppError(QStringLiteral("cannot write the selection"));
            file.write(selection(account, checks, printed).toUtf8());
        }
        const QString checksPdf = dir.filePath(QStringLiteral("checks.pdf"));
        const QString barePdf = dir.filePath(QStringLiteral("bare.pdf"));

        std::vector<double> printMs, bareMs, readMs, buildMs, writeMs, peak;
        QMap<QString, double> printFigures, bareFigures;
        // Alternate the two, so that caches and the machine's load treat them alike.
        for (int run = 0; run < runs; ++run) {
            printFigures = runChild({QStringLiteral("--print"), account, ids, checksPdf});
            bareFigures = runChild({QStringLiteral("--bare"), account, ids, barePdf});
            printMs.push_back(printFigures.value(QStringLiteral("ms")));
            readMs.push_back(printFigures.value(QStringLiteral("read")));
            buildMs.push_back(printFigures.value(QStringLiteral("build")));
            writeMs.push_back(printFigures.value(QStringLiteral("write")));
            peak.push_back(printFigures.value(QStringLiteral("peak")));
            bareMs.push_back(bareFigures.value(QStringLiteral("ms")));
        }
        const double printMedian = median(printMs), bareMedian = median(bareMs);
        const double ratio = printMedian / bareMedian;
        const double peakMb = *std::max_element(peak.begin(), peak.end());
        std::printf("account: %d checks; %d printed on %d pages, %d texts, %d lines, %d pictures\n", checks,
                    printed, int(printFigures.value(QStringLiteral("pages"))),
                    int(bareFigures.value(QStringLiteral("texts"))), int(bareFigures.value(QStringLiteral("lines"))),
                    int(bareFigures.value(QStringLiteral("pictures"))));
        std::printf("medians of %d runs, each in a fresh process:\n", runs);
        std::printf("  check printing: %8.1f ms (read %.1f, build %.1f, write %.1f; %lld KB)\n", printMedian,
                    median(readMs), median(buildMs), median(writeMs),
                    static_cast<long long>(QFile(checksPdf).size() / 1024));
        std::printf("  bare writer:    %8.1f ms (the same pages; %lld KB)\n", bareMedian,
                    static_cast<long long>(QFile(barePdf).size() / 1024));
        std::printf("  ratio %.2f (limit 2.00)\n", ratio);
        std::printf("peak memory of the printing process: %.1f MB (limit 300)\n", peakMb);
        const bool ok = ratio <= 2.0 && peakMb < 300.0;
        return limitsVerdict(ok);
    } catch (const std::exception &e) {
        return stoppedBy(e);
    }
}
