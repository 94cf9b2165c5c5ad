#include <algorithm>
#include <cstdio>
#include <vector>

#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include "benchutil.h"
#include "benchwindow.h"
#include "components/application.h"
#include "genaccount.h"
#include "register/checklistmodel.h"
#include "register/u_main.h"

// The main window's check list on a large account. Each run is a fresh process that starts the
// main window and then lists every check: the first load, with nothing in memory from an earlier
// one, is the headline; a reload of the same list, a title click that sorts by Payee and Select
// All follow in the same process. Beside each run the sqlite3 program runs the list's own query,
// its output sent to /dev/null.
//   bench_checklist [CHECKS] [RUNS]     defaults 100000 and 5
// Limits: the first load and the sort within 1.5 times sqlite3, Select All under one second, peak
// memory of the measuring process under 400 MB. Exits 1 when a limit is exceeded.

namespace {

// Every generated check is dated on or after this day.
const QDate kFrom(2015, 1, 1);

// One run, in its own process: the program started on the account, then the list of all checks.
int measure(QuorvinApplication &app, const QString &dir, int checks)
{
    const std::unique_ptr<TmainFrm> program = startProgram(app, dir);
    TmainFrm &window = *program;
    // The window shows the last month, which holds none of the generated checks.
    {
        auto *date = window.findChild<QDateEdit *>(QStringLiteral("DateEdit1"));
        const QSignalBlocker blocker(date);
        date->setDate(kFrom);
    }
    auto listShown = [&] {
        window.GetCheckList();
        showFirstScreen(window);
    };
    reportToParent("first", timedMs(listShown));
    if (window.checkListModel()->rowCount() != checks)
        throw AppError(QStringLiteral("the list does not show every check"));
    reportToParent("reload", timedMs(listShown));
    reportToParent("sort", timedMs([&] {
                       window.DBGrid1TitleClick(2); // "Payee"
                       showFirstScreen(window);
                   }));
    if (window.sortField() != QLatin1String("Payee"))
        throw AppError(QStringLiteral("the title click did not sort by Payee"));
    reportToParent("select", timedMs([&] {
                       window.btnSelectAllClick();
                       showFirstScreen(window);
                   }));
    if (CheckIDs.count(QLatin1Char(',')) != checks - 1)
        throw AppError(QStringLiteral("Select All did not select every check"));
    reportToParent("peak", double(peakKilobytes()) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    QuorvinApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.value(1) == QLatin1String("--measure"))
            return measure(app, args.value(2), args.value(3).toInt());

        const std::vector<int> counts = countArguments(args, {100000, 5});
        if (counts.empty()) {
            std::fprintf(stderr, "usage: bench_checklist [CHECKS] [RUNS]\n");
            return 2;
        }
        const int checks = counts[0], runs = counts[1];
        QTemporaryDir dir;
        if (!dir.isValid())
            throw AppError(QStringLiteral("cannot create a temporary folder"));
        const QString file = prepareProgramDir(dir.path(), QStringLiteral("Bench"));
        QElapsedTimer timer;
        timer.start();
        generateAccount(file, checks);
        std::printf("account: %d checks, %.1f MB, generated in %lld ms\n", checks,
                    double(QFileInfo(file).size()) / 1e6, timer.elapsed());

        const QString query = QStringLiteral("select * from T104 where CheckDate>='%1' order by ")
                                  .arg(kFrom.toString(QStringLiteral("yyyyMMdd")));
        std::vector<double> first, reload, sort, select, peak, listSql, sortSql;
        for (int run = 0; run < runs; ++run) {
            const QMap<QString, double> f = runChild({QStringLiteral("--measure"), dir.path(), QString::number(checks)});
            first.push_back(f.value(QStringLiteral("first")));
            reload.push_back(f.value(QStringLiteral("reload")));
            sort.push_back(f.value(QStringLiteral("sort")));
            select.push_back(f.value(QStringLiteral("select")));
            peak.push_back(f.value(QStringLiteral("peak")));
            listSql.push_back(sqlite3Ms({file, query + QStringLiteral("CheckID desc")}));
            sortSql.push_back(sqlite3Ms({file, query + QStringLiteral("Payee asc")}));
        }

        const double firstMs = median(first), reloadMs = median(reload), listSqlMs = median(listSql);
        const double sortMs = median(sort), sortSqlMs = median(sortSql), selectMs = median(select);
        const double peakMb = *std::max_element(peak.begin(), peak.end());
        std::printf("medians of %d runs, each in a fresh process:\n", runs);
        std::printf("  first load, to the first screen: %8.1f ms   sqlite3: %8.1f ms   ratio %.2f (limit 1.50)\n",
                    firstMs, listSqlMs, firstMs / listSqlMs);
        std::printf("  reload of the same list:         %8.1f ms   sqlite3: %8.1f ms   ratio %.2f\n", reloadMs,
                    listSqlMs, reloadMs / listSqlMs);
        std::printf("  title click, sort by Payee:      %8.1f ms   sqlite3: %8.1f ms   ratio %.2f (limit 1.50)\n",
                    sortMs, sortSqlMs, sortMs / sortSqlMs);
        std::printf("  Select All:                      %8.1f ms   (limit 1000)\n", selectMs);
        std::printf("peak memory of the program with the list: %.1f MB (limit 400)\n", peakMb);

        const bool ok = firstMs <= 1.5 * listSqlMs && sortMs <= 1.5 * sortSqlMs && selectMs < 1000.0 && peakMb < 400.0;
        return limitsVerdict(ok);
    } catch (const std::exception &e) {
        return stoppedBy(e);
    }
}
