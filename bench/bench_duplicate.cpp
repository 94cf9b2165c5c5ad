#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "benchutil.h"
#include "components/apperror.h"
#include "components/dataset/sqlite.h"
#include "genaccount.h"
#include "store/u_dm.h"

// Duplicating an account as the Accounts menu does it, beside SQLite's own page-by-page copy of
// the same file.
//   bench_duplicate [CHECKS...] [--runs N]     defaults 100000 1000000, 5 runs
// At each size two accounts are measured: one whose blank fields are NULL, and one whose blank
// fields are empty texts, as the check entry writes them; the copy keeps every value of both as
// it is stored. Each run is a fresh process, of this program
// (bench_duplicate --copy SOURCE TARGET, the menu's copy onto a new file) and of
// `sqlite3 SOURCE ".backup TARGET"`, timed from outside, start included. The first run is the
// headline, the median of the later ones is shown beside it. The limit is three times the
// backup; exits 1 when a first run exceeds it.

namespace {

constexpr double kLimit = 3.0;

qint64 countRows(const QString &path)
{
    SqliteConnection db(path);
    qint64 total = 0;
    for (const QString &table : TDataModule1::tableNames()) {
        SqliteQuery q = db.query(QStringLiteral("select count(*) from ") + table);
        q.next();
        total += q.integer(0);
    }
    return total;
}

long g_copyPeakKb = 0;

double duplicateMs(const QString &source, const QString &target)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--copy"), source, target});
    const bool finished = process.waitForFinished(-1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw AppError(QStringLiteral("the duplicate failed"));
    g_copyPeakKb = qMax(g_copyPeakKb, process.readAllStandardOutput().trimmed().toLong());
    return ms;
}

// Prints one account's times; true when the first run keeps the limit.
bool measure(const QString &title, const QString &source, const QTemporaryDir &dir, int runs)
{
    const qint64 rows = countRows(source);
    std::vector<double> copyMs;
    std::vector<double> backupMs;
    for (int run = 0; run < runs; ++run) {
        const QString copy = dir.filePath(QStringLiteral("Copy.db"));
        const QString backup = dir.filePath(QStringLiteral("Backup.db"));
        copyMs.push_back(duplicateMs(source, copy));
        backupMs.push_back(sqlite3Ms({source, QStringLiteral(".backup '%1'").arg(backup)}));
        if (countRows(copy) != rows || countRows(backup) != rows)
            throw AppError(QStringLiteral("a copy does not hold every row"));
        QFile::remove(copy);
        QFile::remove(backup);
    }
    const double ratio = copyMs.front() / backupMs.front();
    const bool holds = ratio <= kLimit;
    std::printf("%s (%.1f MB)\n", qPrintable(title), double(QFileInfo(source).size()) / 1e6);
    std::printf("  first run:   duplicate %7.1f ms, sqlite3 .backup %7.1f ms, ratio %.2f, limit %.0f: %s\n",
                copyMs.front(), backupMs.front(), ratio, kLimit, holds ? "holds" : "EXCEEDED");
    if (runs > 1) {
        const double copyLater = median({copyMs.begin() + 1, copyMs.end()});
        const double backupLater = median({backupMs.begin() + 1, backupMs.end()});
        std::printf("  later runs:  duplicate %7.1f ms, sqlite3 .backup %7.1f ms, ratio %.2f (medians of %d)\n",
                    copyLater, backupLater, copyLater / backupLater, runs - 1);
    }
    std::fflush(stdout);
    return holds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 3 && args.at(0) == QLatin1String("--copy")) {
            TDataModule1().writeAccountCopy(args.at(1), args.at(2), WholeFile::Replace::No);
            std::printf("%ld\n", peakKilobytes());
            return 0;
        }

        int runs = 5;
        const int runsAt = int(args.indexOf(QStringLiteral("--runs")));
        if (runsAt >= 0 && runsAt + 1 < args.size()) {
            runs = qMax(1, args.at(runsAt + 1).toInt());
            args.remove(runsAt, 2);
        }
        std::vector<int> sizes;
        for (const QString &arg : args)
            sizes.push_back(arg.toInt());
        if (sizes.empty())
            sizes = {100000, 1000000};

        QTemporaryDir dir;
        if (!dir.isValid())
            throw AppError(QStringLiteral("cannot create a temporary folder"));
        bool holds = true;
        for (const int checks : sizes) {
            for (const bool emptyTexts : {false, true}) {
                const QString source = dir.filePath(QStringLiteral("Source.db"));
                generateAccount(source, checks, 1, emptyTexts);
                const QString title = QStringLiteral("%1 checks, blank fields %2")
                                          .arg(QLocale::c().toString(checks),
                                               emptyTexts ? QStringLiteral("as empty texts") : QStringLiteral("NULL"));
                holds = measure(title, source, dir, runs) && holds;
                QFile::remove(source);
            }
        }
        std::printf("peak memory of a duplicating process: %ld KB\n", g_copyPeakKb);
        return holds ? 0 : 1;
    } catch (const std::exception &e) {
        return stoppedBy(e);
    }
}
