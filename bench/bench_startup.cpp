#include <algorithm>
#include <cstdio>
#include <vector>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "benchutil.h"
#include "benchwindow.h"
#include "components/application.h"
#include "components/dataset/sqlite.h"
#include "genaccount.h"
#include "register/checklistmodel.h"
#include "register/u_main.h"

// Start-up to the first painted main window, the way a user starts the program, on an account
// whose checks all lie in the month that the window lists at start-up, beside the same start-up
// on an account without checks: the difference is what the list costs. The sqlite3 program runs
// the list's query on the same account beside each run.
//   bench_startup [CHECKS] [RUNS]     defaults 100000 and 5
// Limits: the list's share of the start-up within 1.5 times sqlite3, peak memory of the program
// with its list under 400 MB. Exits 1 when a limit is exceeded.

namespace {

// The start-up in this process; prints "painted" as soon as the window with its list is painted.
int start(QuorvinApplication &app, const QString &dir, int checks)
{
    const std::unique_ptr<TmainFrm> window = startProgram(app, dir);
    reportToParent("painted", 1);
    if (window->checkListModel()->rowCount() != checks)
        throw AppError(QStringLiteral("the list does not show every check"));
    reportToParent("peak", double(peakKilobytes()) / 1024.0);
    return 0;
}

struct StartUp
{
    double ms = 0;
    double peakMb = 0;
};

// The milliseconds from starting a process until it reports the painted window.
StartUp timedStartUp(const QString &dir, int checks)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--start"), dir, QString::number(checks)});
    StartUp result;
    QByteArray output;
    while (!output.contains("painted") && process.waitForReadyRead(-1))
        output += process.readAllStandardOutput();
    result.ms = double(timer.nsecsElapsed()) / 1e6;
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw AppError(QStringLiteral("the program did not start"));
    output += process.readAllStandardOutput();
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("peak "))
            result.peakMb = line.mid(5).toDouble();
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    QuorvinApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.value(1) == QLatin1String("--start"))
            return start(app, args.value(2), args.value(3).toInt());

        const std::vector<int> counts = countArguments(args, {100000, 5});
        if (counts.empty()) {
            std::fprintf(stderr, "usage: bench_startup [CHECKS] [RUNS]\n");
            return 2;
        }
        const int checks = counts[0], runs = counts[1];
        QTemporaryDir dir;
        if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("empty"))
            || !QDir(dir.path()).mkpath(QStringLiteral("full")))
            throw AppError(QStringLiteral("cannot create a temporary folder"));
        const QString emptyDir = dir.filePath(QStringLiteral("empty"));
        const QString fullDir = dir.filePath(QStringLiteral("full"));
        generateAccount(prepareProgramDir(emptyDir, QStringLiteral("Bench")), 0);
        const QString file = prepareProgramDir(fullDir, QStringLiteral("Bench"));
        generateAccount(file, checks);
        {
            // Spread over the four weeks before today, all after the date the list starts from.
            SqliteConnection db(file);
            db.exec(QStringLiteral("update T104 set CheckDate=strftime('%Y%m%d', 'now', 'localtime', "
                                   "-(CheckID % 28) || ' days')"));
        }
        const QString query = QStringLiteral("select * from T104 where CheckDate>='%1' order by CheckID desc")
                                  .arg(QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMMdd")));

        std::vector<double> emptyMs, fullMs, listMs, sqlMs, emptyPeak, fullPeak;
        for (int run = 0; run < runs; ++run) {
            const StartUp empty = timedStartUp(emptyDir, 0);
            const StartUp full = timedStartUp(fullDir, checks);
            emptyMs.push_back(empty.ms);
            fullMs.push_back(full.ms);
            listMs.push_back(full.ms - empty.ms);
            emptyPeak.push_back(empty.peakMb);
            fullPeak.push_back(full.peakMb);
            sqlMs.push_back(sqlite3Ms({file, query}));
        }
        const double list = median(listMs), sql = median(sqlMs);
        const double peak = *std::max_element(fullPeak.begin(), fullPeak.end());
        std::printf("medians of %d runs, each start-up a fresh process, to the first painted main window:\n", runs);
        std::printf("  start-up, account without checks:    %8.1f ms   peak memory %6.1f MB\n", median(emptyMs),
                    *std::max_element(emptyPeak.begin(), emptyPeak.end()));
        std::printf("  start-up, %7d checks listed:      %8.1f ms   peak memory %6.1f MB (limit 400)\n", checks,
                    median(fullMs), peak);
        std::printf("  the list's share:                    %8.1f ms   sqlite3: %8.1f ms   ratio %.2f (limit 1.50)\n",
                    list, sql, list / sql);
        const bool ok = list <= 1.5 * sql && peak < 400.0;
        return limitsVerdict(ok);
    } catch (const std::exception &e) {
        return stoppedBy(e);
    }
}
