// Prints 100 copies of "3 Checks for Page" (300 blank checks on 100 pages) from the blank-check
// window to a PDF file, as a user does: the print dialog answered with a PDF file, the account's
// rows read, 300 numbers taken from its counter, the pages built and printed. The yardstick is
// the bare PDF writer of the report benchmark drawing the same number of pages. Each is timed
// cold, as the first run in a fresh process of its own (set up alike: account, pictures, the
// window), the two alternating; the medians give the ratio. The counter's numbers are also timed
// on their own: in the run's one transaction, and in a transaction each. Prints the times, the
// ratio and the peak memory; the blank checks should stay within 2 times the bare writer and
// under 300 MB. Exits 1 when they do not.
//   bench_blankcheck [COPIES] [RUNS]     defaults 100 and 5
//   bench_blankcheck --only print|bare [COPIES]
//                                        one cold run of one side; prints its ms and peak KB
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "barewriter.h"
#include "benchutil.h"
#include "benchwindow.h"
#include "components/application.h"
#include "components/dataset/sqlite.h"
#include "components/micrfont.h"
#include "register/u_printbulkcheck.h"
#include "store/paths.h"
#include "store/u_dm.h"

namespace {

void writePicture(const QString &path, int width, int height, const QColor &colour)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(benchPicture(width, height, colour)) < 0)
        throw AppError(QStringLiteral("cannot write %1").arg(path));
}

qint64 counterValue()
{
    SqliteConnection db(DataModule1->currentAccountPath());
    SqliteQuery q = db.query(QStringLiteral("select CurrentCheckNo from T100"));
    return q.next() ? q.integer(0) : -1;
}

// One press of "Print Blank Check" in a window set to copies of "3 Checks for Page".
double printBlankChecks(TprintbulkForm &window, int copies, PdfDialogs &dialogs)
{
    window.findChild<QRadioButton *>(QStringLiteral("RadioButton4"))->setChecked(true);
    window.findChild<QSpinBox *>(QStringLiteral("seCopies"))->setValue(copies);
    const qint64 before = counterValue();
    const int errors = dialogs.errors;
    const double ms = timedMs([&] { window.findChild<QPushButton *>(QStringLiteral("Button2"))->click(); });
    if (dialogs.errors != errors || counterValue() != before + 3 * copies
        || window.report().Pages.count() != copies || QFile(dialogs.pdf).size() == 0)
        throw AppError(QStringLiteral("the blank checks were not printed"));
    return ms;
}

double bare(const std::vector<BenchPage> &pages, const QString &file)
{
    return timedMs([&] { bareWriter(pages, file); });
}

struct ColdRun
{
    double ms;
    double peakMb;
};

// One side in a fresh process of this program.
ColdRun coldRun(const QString &side, int copies)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--only"), side, QString::number(copies)});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        throw AppError(QStringLiteral("the %1 run failed").arg(side));
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 2)
        throw AppError(QStringLiteral("the %1 run printed no figures").arg(side));
    return {figures[0].toDouble(), figures[1].toDouble() / 1024.0};
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    QuorvinApplication app(argc, argv);
    registerMicrFont();
    PdfDialogs dialogs;
    setDialogs(&dialogs);

    QStringList args = app.arguments();
    QString only;
    if (args.size() > 2 && args.at(1) == QLatin1String("--only")) {
        only = args.at(2);
        args.remove(1, 2);
    }
    const int copies = args.size() > 1 ? args.at(1).toInt() : 100;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 5;
    if (copies <= 0 || copies > 100 || runs <= 0
        || !(only.isEmpty() || only == QLatin1String("print") || only == QLatin1String("bare"))) {
        std::fprintf(stderr, "usage: bench_blankcheck [--only print|bare] [COPIES (1-100)] [RUNS]\n");
        return 2;
    }

    try {
        QTemporaryDir dir;
        if (!dir.isValid())
            throw AppError(QStringLiteral("cannot create a temporary folder"));
        prepareProgramDir(dir.path(), QStringLiteral("Bench"));
        startDataModule(app);
        writePicture(dir.filePath(QStringLiteral("logo.png")), 300, 210, Qt::darkBlue);
        writePicture(dir.filePath(QStringLiteral("signature.png")), 660, 210, Qt::black);
        {
            SqliteConnection db(DataModule1->currentAccountPath());
            db.exec(QStringLiteral("update T100 set Logo = 'logo.png', Signature = 'signature.png'"));
        }
        dialogs.pdf = dir.filePath(QStringLiteral("blank.pdf"));
        const QString barePdf = dir.filePath(QStringLiteral("bare.pdf"));
        const std::vector<BenchPage> barePages = makeBenchPages(copies);
        TprintbulkForm window;

        if (!only.isEmpty()) {
            const double ms = only == QLatin1String("print") ? printBlankChecks(window, copies, dialogs)
                                                             : bare(barePages, barePdf);
            std::printf("%.1f %ld\n", ms, peakKilobytes());
            return 0;
        }

        std::vector<double> prints, bares, ratios;
        double peakMb = 0;
        for (int run = 0; run < runs; ++run) {
            const ColdRun printed = coldRun(QStringLiteral("print"), copies);
            const ColdRun yardstick = coldRun(QStringLiteral("bare"), copies);
            prints.push_back(printed.ms);
            bares.push_back(yardstick.ms);
            ratios.push_back(printed.ms / yardstick.ms);
            peakMb = std::max(peakMb, printed.peakMb);
        }
        // The same numbers on the account here: in one run's transaction, and one by one.
        const double inOne = timedMs([&] {
            CheckNumberRun numbers(*DataModule1);
            for (int i = 0; i < 3 * copies; ++i)
                numbers.next();
            numbers.commit();
        });
        const double oneByOne = timedMs([&] {
            for (int i = 0; i < 3 * copies; ++i)
                DataModule1->FetchMaxCheckNo();
        });
        const double ratio = median(ratios);

        std::printf("blank checks: %d copies of \"3 Checks for Page\", %d checks on %d pages; "
                    "each side cold in a fresh process, %d pairs\n",
                    copies, 3 * copies, copies, runs);
        std::printf("printed:     median %.1f ms (min %.1f, max %.1f)\n", median(prints),
                    *std::min_element(prints.begin(), prints.end()),
                    *std::max_element(prints.begin(), prints.end()));
        std::printf("bare writer: median %.1f ms (min %.1f, max %.1f)\n", median(bares),
                    *std::min_element(bares.begin(), bares.end()),
                    *std::max_element(bares.begin(), bares.end()));
        std::printf("ratio: %.2f, median of the pairs (limit 2.00)\n", ratio);
        std::printf("the counter: %d numbers in one transaction %.1f ms; in a transaction each %.1f ms "
                    "(%.2f ms a number)\n",
                    3 * copies, inOne, oneByOne, oneByOne / (3 * copies));
        std::printf("peak memory of a printing process: %.1f MB (limit 300)\n", peakMb);
        const bool ok = ratio <= 2.0 && peakMb < 300;
        return limitsVerdict(ok);
    } catch (const std::exception &e) {
        return stoppedBy(e);
    }
}
