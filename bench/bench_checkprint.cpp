// Prints 1,000 selected checks of a generated account (blank stock, position "Top", with the
// stubs, logo and signature) to a PDF through the report layer: the rows read, the pages built
// and written. In the same run the bare writer of the report benchmark draws the same number
// of pages. Prints both times, their ratio and the peak memory; the check printing should stay
// within 2 times the bare writer and under 300 MB. Exits 1 when it does not.
//   bench_checkprint [CHECKS] [RUNS]     defaults 1000 and 3
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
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

struct Timing
{
    qint64 readMs = 0;
    qint64 buildMs = 0;
    qint64 writeMs = 0;
    qint64 total() const { return readMs + buildMs + writeMs; }
};

Timing printChecksToPdf(const QString &account, const QString &ids, const QByteArray &logo,
                        const QByteArray &signature, const QString &file, int *pages, int *objects)
{
    Timing t;
    QElapsedTimer timer;
    timer.start();
    const CheckPrintRows rows = readCheckPrintRows(account, ids);
    t.readMs = timer.restart();
    TfrReport report;
    buildCheckPages(report, rows, logo, signature, false);
    t.buildMs = timer.restart();
    writeReportPdf(report, file);
    t.writeMs = timer.elapsed();
    *pages = report.Pages.count();
    *objects = 0;
    for (int i = 0; i < report.Pages.count(); ++i)
        *objects += report.Pages[i].Objects.count();
    return t;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerMicrFont();

    const QStringList args = app.arguments();
    const int checks = args.size() > 1 ? args.at(1).toInt() : 1000;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 3;
    if (checks <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_checkprint [CHECKS] [RUNS]\n");
        return 2;
    }

    try {
        QTemporaryDir dir;
        const QString account = dir.filePath(QStringLiteral("Bench.db"));
        generateAccount(account, checks);
        {
            SqliteConnection db(account);
            db.exec(QStringLiteral("update T100 set BlankBankStock = '1', ExField1 = 'Top'"));
        }
        // Every check of the account, as Select All would give them.
        QStringList numbers;
        {
            SqliteConnection db(account);
            SqliteQuery q = db.query(QStringLiteral("select CheckNo from T104"));
            while (q.next())
                numbers << q.text(0);
        }
        const QString ids = numbers.join(QLatin1Char(','));
        const QByteArray logo = benchPicture(300, 210, Qt::darkBlue);
        const QByteArray signature = benchPicture(660, 210, Qt::black);
        const std::vector<BenchPage> barePages = makeBenchPages(checks);

        std::vector<Timing> printed;
        std::vector<qint64> bare;
        int pages = 0;
        int objects = 0;
        // Alternate the two, so that caches and the machine's load treat them alike.
        for (int run = 0; run < runs; ++run) {
            printed.push_back(printChecksToPdf(account, ids, logo, signature,
                                               dir.filePath(QStringLiteral("checks.pdf")), &pages,
                                               &objects));
            bare.push_back(bareWriter(barePages, dir.filePath(QStringLiteral("bare.pdf"))));
        }
        const Timing best = *std::min_element(printed.begin(), printed.end(),
                                              [](const Timing &a, const Timing &b) {
                                                  return a.total() < b.total();
                                              });
        const qint64 bestBare = *std::min_element(bare.begin(), bare.end());
        const double ratio = bestBare > 0 ? double(best.total()) / double(bestBare) : 0;
        const double peakMb = peakKilobytes() / 1024.0;

        std::printf("checks: %d selected, %d pages, %d objects (best of %d runs)\n", checks, pages,
                    objects, runs);
        std::printf("check printing: %lld ms (read %lld, build %lld, write %lld; %lld KB)\n",
                    static_cast<long long>(best.total()), static_cast<long long>(best.readMs),
                    static_cast<long long>(best.buildMs), static_cast<long long>(best.writeMs),
                    static_cast<long long>(QFile(dir.filePath(QStringLiteral("checks.pdf"))).size() / 1024));
        std::printf("bare writer:    %lld ms for %d pages of %d texts and %d lines (%lld KB)\n",
                    static_cast<long long>(bestBare), checks, kBenchTextsPerPage,
                    kBenchLinesPerPage,
                    static_cast<long long>(QFile(dir.filePath(QStringLiteral("bare.pdf"))).size() / 1024));
        std::printf("ratio: %.2f (limit 2.00)\n", ratio);
        std::printf("peak memory: %.1f MB (limit 300)\n", peakMb);
        return ratio <= 2.0 && peakMb < 300 ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(errorText(e)));
        return 1;
    }
}
