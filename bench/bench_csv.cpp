#include <algorithm>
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
// into a table of the same columns. Each export, import and test run of ours is a fresh process
// of this program, as the first one a user starts; the sqlite3 program starts anew each time too.
//   bench_csv [CHECKS] [RUNS]              defaults 100000 and 5
//   bench_csv export ACCOUNT FILE          one export in this process; prints its figures
//   bench_csv import FILE ACCOUNT          one import, every column mapped
//   bench_csv import-counter FILE ACCOUNT  one import, every column but the check number mapped:
//                                          the checks take their numbers from the counter
//   bench_csv test FILE ACCOUNT            one test run (Test Data), every column mapped
// The first run of each is the headline; the median of all runs is printed beside it. Limits:
// export within 1.5 times sqlite3; both imports and the test run of the same file within 2 times
// sqlite3's import; peak memory of each of our processes under 300 MB. Exits 1 when a limit is
// exceeded.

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

// The same without the check number, which the counter then gives.
ImportMapping everyColumnButTheNumber()
{
    ImportMapping m = everyColumn();
    m.checkNo = -1;
    return m;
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

// The file read into lines and line 1 split for the mapping boxes, as the dialog does it.
ImportLines readWithHeader(const QString &file)
{
    ImportLines lines = readImportFile(file);
    QStringList header;
    SplitStringCSV(lines, 0, QLatin1Char(','), header);
    return lines;
}

// One step of ours in this fresh process, on the open account; prints its figures.
int childStep(const QString &step, const QString &first, const QString &second)
{
    DataModule1 = new TDataModule1;
    double ms = 0;
    if (step == QLatin1String("export")) {
        ms = timedMs([&] { CheckExport(first, kFrom, kTo).saveTo(second); });
    } else {
        openAccount(second);
        ImportCounts counts;
        if (step == QLatin1String("test")) {
            ms = timedMs([&] {
                const ImportLines lines = readWithHeader(first);
                // Numbers counted on from the account's counter, as the dialog does it.
                CheckNumberPreview numbers(*DataModule1);
                counts = testImportRecords(lines, 2, QLatin1Char(','), everyColumn(),
                                           [&numbers] { return numbers.next(); });
            });
        } else {
            const ImportMapping mapping =
                step == QLatin1String("import") ? everyColumn() : everyColumnButTheNumber();
            ms = timedMs([&] {
                counts = importRecords(*DataModule1, readWithHeader(first), 2, QLatin1Char(','), mapping,
                                       QDateTime::currentDateTime());
            });
        }
        reportToParent("records", counts.records);
        reportToParent("failed", counts.failed);
    }
    reportToParent("ms", ms);
    reportToParent("peak", double(peakKilobytes()) / 1024.0);
    return 0;
}

QString newAccount(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name + QStringLiteral(".db"));
    generateAccount(path, 0);
    return path;
}

void newYardstickTable(const QString &path)
{
    SqliteConnection db(path, SqliteConnection::Open::OrCreate);
    db.exec(QStringLiteral(
        "create table T (CheckNo INTEGER, CheckDate VARCHAR(20), Payee VARCHAR(100), Amount FLOAT,"
        " Memo VARCHAR(200), Note1 VARCHAR(100), Note2 VARCHAR(100), AddDate VARCHAR(20),"
        " PayeeAddress1 VARCHAR(200), PayeeAddress2 VARCHAR(200), PayeeAddress3 VARCHAR(200),"
        " PayeeAddress4 VARCHAR(200))"));
}

qint64 firstValue(const QString &path, const QString &sql)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query(sql);
    q.next();
    return q.integer(0);
}

qint64 rowCount(const QString &path, const QString &table)
{
    return firstValue(path, QStringLiteral("select count(*) from ") + table);
}

qint64 checkCounter(const QString &path)
{
    return firstValue(path, QStringLiteral("select CurrentCheckNo from T100 where ID=1"));
}

// Our step in a fresh process; its time, and its peak memory kept in peakMb.
double ourRun(const QStringList &arguments, int checks, double &peakMb)
{
    const QMap<QString, double> figures = runChild(arguments);
    peakMb = std::max(peakMb, figures.value(QStringLiteral("peak")));
    if (arguments.front() != QLatin1String("export")
        && (figures.value(QStringLiteral("records")) != checks || figures.value(QStringLiteral("failed")) != 0))
        throw AppError(QStringLiteral("%1 did not pass every check").arg(arguments.front()));
    return figures.value(QStringLiteral("ms"));
}

bool report(const char *what, const std::vector<double> &ours, const std::vector<double> &theirs, double limit)
{
    const double ratio = ours.front() / theirs.front();
    const double medianRatio = median(ours) / median(theirs);
    std::printf("%s\n", what);
    std::printf("  first run:         %7.1f ms   sqlite3: %7.1f ms   ratio %.2f\n", ours.front(), theirs.front(), ratio);
    std::printf("  median of %zu runs: %7.1f ms   sqlite3: %7.1f ms   ratio %.2f\n", ours.size(), median(ours),
                median(theirs), medianRatio);
    const bool kept = ratio <= limit;
    std::printf("  limit %.1f times on the first run: %s\n", limit, kept ? "kept" : "EXCEEDED");
    return kept;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        static const QStringList steps = {QStringLiteral("export"), QStringLiteral("import"),
                                          QStringLiteral("import-counter"), QStringLiteral("test")};
        if (args.size() == 4 && steps.contains(args.at(1)))
            return childStep(args.at(1), args.at(2), args.at(3));
        const int checks = args.size() > 1 ? args.at(1).toInt() : 100000;
        const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 5;

        QTemporaryDir dir;
        if (!dir.isValid())
            throw AppError(QStringLiteral("cannot create a temporary folder"));
        const QString source = dir.filePath(QStringLiteral("Source.db"));
        generateAccount(source, checks);
        std::printf("account: %d checks, %.1f MB; each run of ours in a fresh process\n", checks,
                    double(QFileInfo(source).size()) / 1e6);

        std::vector<double> exportMs, exportSqlMs, importMs, counterMs, importSqlMs, testMs;
        double peakMb = 0;
        const QString csv = dir.filePath(QStringLiteral("export.csv"));
        const QString sqlCsv = dir.filePath(QStringLiteral("sqlite3.csv"));
        for (int run = 0; run < runs; ++run) {
            exportMs.push_back(ourRun({QStringLiteral("export"), source, csv}, checks, peakMb));
            exportSqlMs.push_back(sqlite3Ms({QStringLiteral("-csv"), QStringLiteral("-cmd"),
                                             QStringLiteral(".output '%1'").arg(sqlCsv), source,
                                             QString::fromLatin1(kExportSql)}));
        }
        std::printf("export file: %.1f MB\n", double(QFileInfo(csv).size()) / 1e6);

        for (int run = 0; run < runs; ++run) {
            testMs.push_back(ourRun({QStringLiteral("test"), csv, source}, checks, peakMb));

            const QString mapped = newAccount(dir, QStringLiteral("Mapped%1").arg(run));
            importMs.push_back(ourRun({QStringLiteral("import"), csv, mapped}, checks, peakMb));
            if (rowCount(mapped, QStringLiteral("T104")) != checks)
                throw AppError(QStringLiteral("the import did not take every check"));

            const QString counted = newAccount(dir, QStringLiteral("Counted%1").arg(run));
            const qint64 firstNumber = checkCounter(counted);
            counterMs.push_back(ourRun({QStringLiteral("import-counter"), csv, counted}, checks, peakMb));
            if (rowCount(counted, QStringLiteral("T104")) != checks || checkCounter(counted) != firstNumber + checks
                || firstValue(counted, QStringLiteral("select count(distinct CheckNo) from T104 where CheckNo "
                                                      "between %1 and %2")
                                           .arg(firstNumber)
                                           .arg(firstNumber + checks - 1))
                       != checks)
                throw AppError(QStringLiteral("the import did not number every check from the counter"));

            const QString yardstick = dir.filePath(QStringLiteral("Yardstick%1.db").arg(run));
            newYardstickTable(yardstick);
            importSqlMs.push_back(
                sqlite3Ms({yardstick, QStringLiteral(".import --csv --skip 1 '%1' T").arg(csv)}));
            if (rowCount(yardstick, QStringLiteral("T")) != checks)
                throw AppError(QStringLiteral("sqlite3 did not import every check"));
            for (const QString &file : {mapped, counted, yardstick})
                QFile::remove(file);
        }

        bool ok = report("(1) export of the checks to a CSV file", exportMs, exportSqlMs, 1.5);
        ok = report("(2) import of that file, every column mapped", importMs, importSqlMs, 2.0) && ok;
        ok = report("(3) import of that file, check numbers from the account's counter", counterMs, importSqlMs,
                    2.0)
            && ok;
        ok = report("(4) test run (Test Data) of that file, every column mapped", testMs, importSqlMs, 2.0) && ok;
        const bool memoryKept = peakMb < 300.0;
        std::printf("peak memory of our processes: %.1f MB, limit 300 MB: %s\n", peakMb,
                    memoryKept ? "kept" : "EXCEEDED");
        return ok && memoryKept ? 0 : 1;
    } catch (const std::exception &e) {
        return stoppedBy(e);
    }
}
