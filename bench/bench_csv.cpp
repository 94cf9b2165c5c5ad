#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "benchutil.h"
#include "components/apperror.h"
#include "components/dataset/sqlite.h"
#include "genaccount.h"
#include "register/csvexport.h"
#include "register/csvimport.h"
#include "store/paths.h"
#include "store/u_dm.h"

// The CSV export and import on a large account, each beside the sqlite3 program doing the same
// work: `sqlite3 -csv` writing the export's rows to a file, and `.import` of the exported file
// into a table of the same columns.
//   bench_csv [CHECKS] [RUNS]            defaults 100000 and 5
//   bench_csv export ACCOUNT FILE        one export alone, to time it from outside
//   bench_csv import FILE ACCOUNT        one import alone (every column mapped)
//   bench_csv test FILE ACCOUNT          one test run (Test Data) alone
// The first run of each is the cold one in a fresh process and is the headline; the median of
// all runs is printed beside it. Limits: export within 1.5 times sqlite3, import and the test run
// of the same file within 2 times, peak memory of the whole run under 300 MB. Exits 1 when a
// limit is exceeded.

namespace {

const QDate kFrom(2015, 1, 1);
const QDate kTo(2024, 12, 31);

const char *const kExportSql =
    "SELECT CheckNo,CheckDate, payee, Amount,Memo, Note1,Note2,AddDate,PayeeAddress1,PayeeAddress2,"
    "PayeeAddress3,PayeeAddress4 from T104  where  CheckDate>='20150101' and CheckDate<='20241231'";

// The export file's columns: CheckNo, CheckDate, Payee, Amount, Memo, Note1, Note2, AddDate and
// the four addresses; every one that a mapping box offers is mapped.
ImportMapping everyColumn()
{
    ImportMapping m;
    m.checkNo = 0;
    m.checkDate = 1;
    m.payee = 2;
    m.amount = 3;
    m.memo = 4;
    m.note1 = 5;
    m.note2 = 6;
    for (int i = 0; i < 4; ++i)
        m.address[i] = 8 + i;
    return m;
}

void exportTo(const QString &account, const QString &file)
{
    CheckExport(account, kFrom, kTo).saveTo(file);
}

// Makes the account file the data module's open account, its folder the program's.
void openAccount(const QString &account)
{
    const QFileInfo info(account);
    setProgramDir(info.absolutePath());
    DataModule1->CurrentAccount = info.completeBaseName();
    if (DataModule1->currentAccountPath() != info.absoluteFilePath())
        throw AppError(QStringLiteral("%1 is no account file").arg(account));
}

// As the dialog does it: the file read into lines, line 1 split for the mapping boxes, then the
// import from line 2.
ImportCounts importFrom(const QString &file, const QString &account)
{
    const ImportLines lines = readImportFile(file);
    QStringList header;
    SplitStringCSV(lines, 0, QLatin1Char(','), header);
    openAccount(account);
    return importRecords(*DataModule1, lines, 2, QLatin1Char(','), everyColumn(), QDateTime::currentDateTime());
}

// Test Data the same way, numbers counted on from the account's counter as the dialog does.
ImportCounts testFrom(const QString &file)
{
    const ImportLines lines = readImportFile(file);
    QStringList header;
    SplitStringCSV(lines, 0, QLatin1Char(','), header);
    CheckNumberPreview numbers(*DataModule1);
    return testImportRecords(lines, 2, QLatin1Char(','), everyColumn(), [&numbers] { return numbers.next(); });
}

QString newAccount(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + QStringLiteral(".db"));
    TDataModule1 dm;
    dm.CreateDatabase(path);
    dm.InitFldData(path);
    dm.InitBankData(path);
    return path;
}

void newYardstickTable(const QString &path)
{
    SqliteConnection db(path);
    db.exec(QStringLiteral(
        "create table T (CheckNo INTEGER, CheckDate VARCHAR(20), Payee VARCHAR(100), Amount FLOAT,"
        " Memo VARCHAR(200), Note1 VARCHAR(100), Note2 VARCHAR(100), AddDate VARCHAR(20),"
        " PayeeAddress1 VARCHAR(200), PayeeAddress2 VARCHAR(200), PayeeAddress3 VARCHAR(200),"
        " PayeeAddress4 VARCHAR(200))"));
}

qint64 rowCount(const QString &path, const QString &table)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query(QStringLiteral("select count(*) from ") + table);
    q.next();
    return q.integer(0);
}

bool report(const char *what, const std::vector<double> &ours, const std::vector<double> &theirs, double limit)
{
    const double ratio = ours.front() / theirs.front();
    const double medianRatio = median(ours) / median(theirs);
    std::printf("%s\n", what);
    std::printf("  first run (cold):  %7.1f ms   sqlite3: %7.1f ms   ratio %.2f\n", ours.front(), theirs.front(), ratio);
    std::printf("  median of %zu runs: %7.1f ms   sqlite3: %7.1f ms   ratio %.2f\n", ours.size(), median(ours),
                median(theirs), medianRatio);
    const bool kept = ratio <= limit;
    std::printf("  limit %.1f times on the first run: %s\n", limit, kept ? "kept" : "EXCEEDED");
    return kept;
}

int single(const QStringList &args)
{
    DataModule1 = new TDataModule1;
    if (args.at(1) == QLatin1String("export"))
        exportTo(args.at(2), args.at(3));
    else if (args.at(1) == QLatin1String("test"))
        testFrom(args.at(2));
    else
        importFrom(args.at(2), args.at(3));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4
            && (args.at(1) == QLatin1String("export") || args.at(1) == QLatin1String("import")
                || args.at(1) == QLatin1String("test")))
            return single(args);
        const int checks = args.size() > 1 ? args.at(1).toInt() : 100000;
        const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 5;

        QTemporaryDir dir;
        if (!dir.isValid())
            throw AppError(QStringLiteral("cannot create a temporary folder"));
        setProgramDir(dir.path());
        DataModule1 = new TDataModule1(&app);
        const QString source = dir.filePath(QStringLiteral("Source.db"));
        generateAccount(source, checks);
        std::printf("account: %d checks, %.1f MB\n", checks, double(QFileInfo(source).size()) / 1e6);

        std::vector<double> exportMs, exportSqlMs, importMs, importSqlMs, testMs;
        const QString csv = dir.filePath(QStringLiteral("export.csv"));
        const QString sqlCsv = dir.filePath(QStringLiteral("sqlite3.csv"));
        for (int run = 0; run < runs; ++run) {
            exportMs.push_back(timedMs([&] { exportTo(source, csv); }));
            exportSqlMs.push_back(sqlite3Ms({QStringLiteral("-csv"), QStringLiteral("-cmd"),
                                             QStringLiteral(".output '%1'").arg(sqlCsv), source,
                                             QString::fromLatin1(kExportSql)}));
        }
        std::printf("export file: %.1f MB\n", double(QFileInfo(csv).size()) / 1e6);

        for (int run = 0; run < runs; ++run) {
            ImportCounts tested;
            testMs.push_back(timedMs([&] { tested = testFrom(csv); }));
            if (tested.records != checks || tested.failed != 0)
                throw AppError(QStringLiteral("the test run did not pass every check"));
            const QString target = newAccount(dir, QStringLiteral("Target%1").arg(run));
            ImportCounts counts;
            importMs.push_back(timedMs([&] { counts = importFrom(csv, target); }));
            if (counts.records != checks || counts.failed != 0 || rowCount(target, QStringLiteral("T104")) != checks)
                throw AppError(QStringLiteral("the import did not take every check"));

            const QString yardstick = dir.filePath(QStringLiteral("Yardstick%1.db").arg(run));
            newYardstickTable(yardstick);
            importSqlMs.push_back(
                sqlite3Ms({yardstick, QStringLiteral(".import --csv --skip 1 '%1' T").arg(csv)}));
            if (rowCount(yardstick, QStringLiteral("T")) != checks)
                throw AppError(QStringLiteral("sqlite3 did not import every check"));
            QFile::remove(target);
            QFile::remove(yardstick);
        }

        bool ok = report("(1) export of the checks to a CSV file", exportMs, exportSqlMs, 1.5);
        ok = report("(2) import of that file, every column mapped", importMs, importSqlMs, 2.0) && ok;
        ok = report("(3) test run (Test Data) of that file, every column mapped", testMs, importSqlMs, 2.0) && ok;
        const double peakMb = double(peakKilobytes()) / 1024.0;
        const bool memoryKept = peakMb < 300.0;
        std::printf("peak memory of the run: %.1f MB, limit 300 MB: %s\n", peakMb, memoryKept ? "kept" : "EXCEEDED");
        return ok && memoryKept ? 0 : 1;
    } catch (const std::exception &e) {
        return stoppedBy(e);
    }
}
