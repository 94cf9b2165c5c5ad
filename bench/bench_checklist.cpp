#include <cstdio>
#include <vector>

#include <QAbstractItemView>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include "benchutil.h"
#include "components/application.h"
#include "genaccount.h"
#include "register/checklistmodel.h"
#include "register/u_main.h"
#include "store/paths.h"
#include "store/u_dm.h"

// The main window's check list on a large account: the reload until the grid can show its first
// screen, a title click that sorts by Payee, and Select All; the first two beside the sqlite3
// program running the list's own query with its output sent to /dev/null.
//   bench_checklist [CHECKS] [RUNS]     defaults 100000 and 5
// Limits: reload and sort within 1.5 times sqlite3, Select All under one second, peak memory of
// the whole run under 300 MB. Exits 1 when a limit is exceeded.

namespace {

// Errors go to the terminal instead of a message box that nobody answers.
class ConsoleDialogs : public QtDialogService
{
public:
    void error(const QString &text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

// Until the grid has painted what it shows.
void showFirstScreen(TmainFrm &window)
{
    QCoreApplication::processEvents();
    window.findChild<QAbstractItemView *>(QStringLiteral("DBGrid1"))->viewport()->repaint();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuorvinApplication app(argc, argv);
    ConsoleDialogs console;
    setDialogs(&console);
    const QStringList args = app.arguments();
    const int checks = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 5;

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 2;
    }
    try {
        const QString file = useBenchProgramDir(dir.path());
        QElapsedTimer timer;
        timer.start();
        generateAccount(file, checks);
        std::printf("account: %d checks, %.1f MB, generated in %lld ms\n", checks,
                    double(QFileInfo(file).size()) / 1e6, timer.elapsed());

        DataModule1 = new TDataModule1(&app);
        DataModule1->DataModuleCreate();
        TmainFrm window;
        window.show();
        showFirstScreen(window);

        // Every generated check is dated on or after this day.
        const QDate from(2015, 1, 1);
        {
            const QSignalBlocker blocker(window.findChild<QDateEdit *>(QStringLiteral("DateEdit1")));
            window.findChild<QDateEdit *>(QStringLiteral("DateEdit1"))->setDate(from);
        }
        const QString where = QStringLiteral("select * from T104 where CheckDate>='%1' order by ")
                                  .arg(from.toString(QStringLiteral("yyyyMMdd")));

        std::vector<double> listMs, listSqlMs, sortMs, sortSqlMs, selectMs;
        for (int run = 0; run < runs; ++run) {
            listMs.push_back(timedMs([&] {
                window.GetCheckList();
                showFirstScreen(window);
            }));
            listSqlMs.push_back(sqlite3Ms({file, where + window.sortField() + QLatin1Char(' ') + window.sortDir()}));
            if (window.checkListModel()->rowCount() != checks)
                throw AppError(QStringLiteral("the list does not show every check"));

            sortMs.push_back(timedMs([&] {
                window.DBGrid1TitleClick(2); // "Payee"
                showFirstScreen(window);
            }));
            if (window.sortField() != QLatin1String("Payee"))
                throw AppError(QStringLiteral("the title click did not sort by Payee"));
            sortSqlMs.push_back(sqlite3Ms({file, where + window.sortField() + QLatin1Char(' ') + window.sortDir()}));

            selectMs.push_back(timedMs([&] {
                window.btnSelectAllClick();
                showFirstScreen(window);
            }));
            if (CheckIDs.count(QLatin1Char(',')) != checks - 1)
                throw AppError(QStringLiteral("Select All did not select every check"));
        }

        const double list = median(listMs), listSql = median(listSqlMs);
        const double sort = median(sortMs), sortSql = median(sortSqlMs);
        const double select = median(selectMs);
        const double peakMb = double(peakKilobytes()) / 1024.0;
        std::printf("medians of %d runs:\n", runs);
        std::printf("  (a) GetCheckList to the first screen: %7.1f ms   sqlite3: %7.1f ms   ratio %.2f\n", list,
                    listSql, list / listSql);
        std::printf("  (b) title click, sort by Payee:       %7.1f ms   sqlite3: %7.1f ms   ratio %.2f\n", sort,
                    sortSql, sort / sortSql);
        std::printf("  (c) Select All:                       %7.1f ms\n", select);
        std::printf("peak memory of the run: %.1f MB\n", peakMb);

        const bool ok = list <= 1.5 * listSql && sort <= 1.5 * sortSql && select < 1000.0 && peakMb < 300.0;
        std::printf("limits (a), (b) within 1.5 x sqlite3, (c) under 1 s, memory under 300 MB: %s\n",
                    ok ? "kept" : "EXCEEDED");
        return ok ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(errorText(e)));
        return 2;
    }
}
