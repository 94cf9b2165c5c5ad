#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "benchutil.h"
#include "components/apperror.h"
#include "components/dataset/sqlite.h"
#include "genaccount.h"
#include "store/u_dm.h"

// The duplicate of a large account, the way the Accounts menu makes it (CreateDatabase, then
// CopyCurrentData), beside SQLite's own page-by-page backup of the same file.
//   bench_duplicate [CHECKS] [RUNS]     defaults 100000 and 9
// Two accounts are measured: one whose blank fields are NULL, whose records the copy moves as
// they are stored, and one whose blank fields are empty texts, as the check entry writes them,
// which the copy has to store as NULL and so rebuilds record by record. The limit is three times the
// backup; the machine may be busy, so each time is the median of the runs. Exits 1 when the
// limit is exceeded for either account.

namespace {

struct Timing
{
    double copyMs = 0;
    double backupMs = 0;
};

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

Timing measure(const QString &source, const QTemporaryDir &dir, int runs)
{
    TDataModule1 dm;
    const qint64 rows = countRows(source);
    std::vector<double> copyMs;
    std::vector<double> backupMs;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        const QString copy = dir.filePath(QStringLiteral("Copy.db"));
        timer.start();
        dm.CreateDatabase(copy);
        dm.CopyCurrentData(source, copy);
        copyMs.push_back(double(timer.nsecsElapsed()) / 1e6);

        const QString backup = dir.filePath(QStringLiteral("Backup.db"));
        backupMs.push_back(sqlite3Ms({source, QStringLiteral(".backup '%1'").arg(backup)}));
        if (countRows(copy) != rows || countRows(backup) != rows)
            throw AppError(QStringLiteral("a copy does not hold every row"));
        QFile::remove(copy);
        QFile::remove(backup);
    }
    return {median(copyMs), median(backupMs)};
}

// Prints one account's times; true when the limit is kept.
bool report(const char *title, const Timing &t, int runs)
{
    const double ratio = t.copyMs / t.backupMs;
    const bool kept = ratio <= 3.0;
    std::printf("%s\n", title);
    std::printf("  duplicate (CreateDatabase + CopyCurrentData): %7.1f ms (median of %d)\n", t.copyMs, runs);
    std::printf("  sqlite3 .backup:                              %7.1f ms (median of %d)\n", t.backupMs, runs);
    std::printf("  ratio: %.2f, limit 3: %s\n", ratio, kept ? "kept" : "EXCEEDED");
    return kept;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int checks = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 9;

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 2;
    }
    try {
        const QString source = dir.filePath(QStringLiteral("Source.db"));
        QElapsedTimer timer;
        timer.start();
        generateAccount(source, checks);
        std::printf("account: %d checks, %.1f MB, generated in %lld ms\n", checks,
                    double(QFileInfo(source).size()) / 1e6, timer.elapsed());
        const long rssGenerated = peakKilobytes();
        const bool nullsKept = report("blank fields NULL:", measure(source, dir, runs), runs);
        const long rssCopied = peakKilobytes();

        const QString blanks = dir.filePath(QStringLiteral("Blanks.db"));
        generateAccount(blanks, checks, 1, true);
        const bool blanksKept = report("blank fields as empty texts:", measure(blanks, dir, runs), runs);

        std::printf("peak memory: %ld KB after generating, %ld KB after the duplicates\n", rssGenerated,
                    rssCopied);
        return nullsKept && blanksKept ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(errorText(e)));
        return 2;
    }
}
