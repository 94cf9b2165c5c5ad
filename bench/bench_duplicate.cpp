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
//   bench_duplicate [CHECKS] [RUNS]     defaults 100000 and 5
// The limit (three times the backup) holds for an account whose blank fields are NULL; the
// same account with blank fields stored as empty texts is measured too, since the copy stores
// those as NULL and so rewrites most of its rows. Exits 1 when the limit is exceeded.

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

void report(const char *title, const Timing &t, int runs)
{
    std::printf("%s\n", title);
    std::printf("  duplicate (CreateDatabase + CopyCurrentData): %7.1f ms (median of %d)\n", t.copyMs, runs);
    std::printf("  sqlite3 .backup:                              %7.1f ms (median of %d)\n", t.backupMs, runs);
    std::printf("  ratio: %.2f\n", t.copyMs / t.backupMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int checks = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 5;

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
        const Timing plain = measure(source, dir, runs);
        const long rssCopied = peakKilobytes();
        report("blank fields NULL:", plain, runs);

        const QString blanks = dir.filePath(QStringLiteral("Blanks.db"));
        generateAccount(blanks, checks, 1, true);
        report("blank fields as empty texts (most rows rewritten):", measure(blanks, dir, runs), runs);

        std::printf("peak memory: %ld KB after generating, %ld KB after the duplicates\n", rssGenerated,
                    rssCopied);
        const double ratio = plain.copyMs / plain.backupMs;
        std::printf("limit: 3 times the backup for blank fields NULL: %s\n", ratio <= 3.0 ? "kept" : "EXCEEDED");
        return ratio <= 3.0 ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(errorText(e)));
        return 2;
    }
}
