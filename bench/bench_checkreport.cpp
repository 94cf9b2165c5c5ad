// The check register report on a generated account, one year of its checks:
//   (1) Display until the grid has painted its first screen, beside the sqlite3 program running
//       the report's statement with the same values, its output sent to /dev/null: within 1.5
//       times;
//   (2) Print: Display again, the pages built, the preview opened and every page printed from it
//       to a PDF file, beside the bare PDF writer drawing the same pages: within 2 times; the
//       peak memory of the whole run under 300 MB.
// The first, cold run of each in this fresh process is the headline and decides the limits;
// the medians of the further runs are shown beside it.
//   bench_checkreport [CHECKS] [RUNS]     defaults 100000 and 3
#include <cstdio>
#include <vector>

#include <QAbstractItemView>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "barewriter.h"
#include "benchutil.h"
#include "benchwindow.h"
#include "components/application.h"
#include "components/micrfont.h"
#include "components/report/reportpreview.h"
#include "genaccount.h"
#include "register/checkreport.h"
#include "register/u_checkreport.h"
#include "store/paths.h"
#include "store/u_dm.h"

namespace {

// The preview prints at once, to the PDF file.
class BenchDialogs : public PdfDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (auto *preview = qobject_cast<ReportPreview *>(dialog))
            guarded([preview] { preview->printClick(); });
        return QDialog::Rejected;
    }
};

// The statement's values as sqlite3's parameters: texts quoted, numbers as they are.
QStringList sqlite3Arguments(const QString &file, const CheckReport::Selection &selection)
{
    QStringList args = {file};
    const QVariantList values = CheckReport::params(selection);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        const QString value = v.typeId() == QMetaType::QString
            ? QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')
            : v.toString();
        args << QStringLiteral(".param set ?%1 %2").arg(i + 1).arg(value);
    }
    args << CheckReport::sql(selection);
    return args;
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    QuorvinApplication app(argc, argv);
    registerMicrFont();
    BenchDialogs dialogService;
    setDialogs(&dialogService);
    const QStringList args = app.arguments();
    const int checks = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 3;

    QTemporaryDir dir;
    if (!dir.isValid() || checks <= 0) {
        std::fprintf(stderr, "usage: bench_checkreport [CHECKS] [RUNS]\n");
        return 2;
    }
    try {
        const QString file = prepareProgramDir(dir.path(), QStringLiteral("Bench"));
        generateAccount(file, checks);
        dialogService.pdf = dir.filePath(QStringLiteral("report.pdf"));
        const QString barePdf = dir.filePath(QStringLiteral("bare.pdf"));

        startDataModule(app);
        TcheckReportFrm window;
        window.show();
        showFirstScreen(window);

        // The generated checks run from 2015 to 2024.
        CheckReport::Selection year;
        year.from = QDate(2020, 1, 1);
        year.to = QDate(2020, 12, 31);
        window.findChild<QDateEdit *>(QStringLiteral("DateEdit1"))->setDate(year.from);
        window.findChild<QDateEdit *>(QStringLiteral("DateEdit2"))->setDate(year.to);
        const QStringList sqlite3Args = sqlite3Arguments(file, year);

        std::vector<double> displayMs, sqliteMs, printMs, bareMs;
        int rows = 0;
        int pages = 0;
        for (int run = 0; run < runs; ++run) {
            displayMs.push_back(timedMs([&] {
                window.btnDisplayClick();
                showFirstScreen(window);
            }));
            sqliteMs.push_back(sqlite3Ms(sqlite3Args));
            rows = window.rows().rowCount();

            QFile::remove(dialogService.pdf);
            printMs.push_back(timedMs([&] { window.btnPrintClick(); }));
            pages = window.report().Pages.count();
            if (pages < 2 || QFileInfo(dialogService.pdf).size() == 0 || dialogService.errors > 0)
                throw AppError(QStringLiteral("the report was not printed"));
            std::vector<TfrFont> fonts;
            std::vector<QByteArray> pictures;
            const std::vector<BenchPage> bare = benchPagesOf(window.report(), fonts, pictures);
            bareMs.push_back(double(bareWriter(bare, fonts, pictures, barePdf)));
        }

        const double displayRatio = displayMs.front() / sqliteMs.front();
        const double printRatio = printMs.front() / bareMs.front();
        const double peakMb = double(peakKilobytes()) / 1024.0;
        std::printf("account: %d checks; one year: %d rows with the total, %d pages (%lld KB of PDF)\n", checks,
                    rows, pages, static_cast<long long>(QFileInfo(dialogService.pdf).size() / 1024));
        std::printf("first run (headline):\n");
        std::printf("  (1) Display to the first screen: %7.1f ms   sqlite3: %7.1f ms   ratio %.2f (limit 1.50)\n",
                    displayMs.front(), sqliteMs.front(), displayRatio);
        std::printf("  (2) Print to PDF:                %7.1f ms   bare writer: %7.1f ms   ratio %.2f (limit 2.00)\n",
                    printMs.front(), bareMs.front(), printRatio);
        if (runs > 1) {
            std::printf("medians of the %d further runs:\n", runs - 1);
            std::printf("  (1) Display: %7.1f ms   sqlite3: %7.1f ms   ratio %.2f\n", medianOfRest(displayMs),
                        medianOfRest(sqliteMs), medianOfRest(displayMs) / medianOfRest(sqliteMs));
            std::printf("  (2) Print:   %7.1f ms   bare writer: %7.1f ms   ratio %.2f\n", medianOfRest(printMs),
                        medianOfRest(bareMs), medianOfRest(printMs) / medianOfRest(bareMs));
        }
        std::printf("peak memory of the run: %.1f MB (limit 300)\n", peakMb);
        const bool ok = displayRatio <= 1.5 && printRatio <= 2.0 && peakMb < 300.0;
        return limitsVerdict(ok);
    } catch (const std::exception &e) {
        return stoppedBy(e);
    }
}
