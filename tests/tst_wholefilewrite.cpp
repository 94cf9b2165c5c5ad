/*
 * Tests that every file writer (report file, PDF, check export and the settings file) writes its
 * file whole or not at all. Each failure case first does a successful write in a scratch folder to
 * learn the final size, then sets up a size limit or a nearly full small disk that makes the real
 * write fail at once or near its end. The test then checks that the earlier file is unchanged,
 * that no other entry appeared and that the error text names the file and the system's reason.
 * Pipes and folders in the file's place must be refused and left as they are, and writes with
 * enough room must replace the earlier files.
 */
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "components/apperror.h"
#include "components/report/report.h"
#include "components/report/reportfile.h"
#include "components/report/reportrender.h"
#include "register/csvexport.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "support/accountfixture.h"
#include "support/testaccount.h"
#include "support/testmain.h"
#include "support/writefaults.h"

namespace {

enum class Writer { ReportFile, Pdf, Export, Settings };
enum class Failure { SizeLimitAtOnce, SizeLimitAtTheLastByte, FullDiskAtOnce, FullDiskAtTheLastPage };

// Pages with enough text that their files fill several pages of a disk.
TfrReport textPages()
{
    // Twelve pages of forty lines each give files large enough that the near-the-end failures
    // happen well after the first bytes.
    TfrReport report;
    for (int p = 0; p < 12; ++p) {
        auto *memo = report.Pages.Add()->Objects.Add(new TfrMemoView);
        memo->setBounds(91, 92, 600, 800);
        for (int line = 0; line < 40; ++line)
            memo->memo << QStringLiteral("Page %1, line %2: Acme Supply, 1,234.56").arg(p + 1).arg(line + 1);
    }
    return report;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Both enums must be metatypes so QTest data columns can hold them.
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Failure)

class TestWholeFileWrite : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup, so each test row gets a fresh account.
    TestAccount *m_account = nullptr;

    // Writes the writer's file into the folder.
    void write(Writer writer, const QString &folder)
    {
        // All writers except Settings write to this path; Settings writes to the program folder,
        // which is pointed at this same folder first.
        const QString file = folder + "/" + fileName(writer);
        switch (writer) {
        case Writer::ReportFile:
            saveReportFile(textPages(), file);
            break;
        case Writer::Pdf:
            writeReportPdf(textPages(), file);
            break;
        case Writer::Export:
            // The date range covers the whole of 2024, so all 300 checks dated 2024-03-15 from
            // init are exported.
            CheckExport(m_account->path, QDate(2024, 1, 1), QDate(2024, 12, 31)).saveTo(file);
            break;
        case Writer::Settings: {
            // The settings file lives in the program's folder.
            setProgramDir(folder);
            // The guard puts the program folder back on every exit, including when WriteXmlDate
            // throws in the failure tests, so a failed row cannot leave later rows writing
            // settings into a removed folder.
            const auto back = qScopeGuard([this] { setProgramDir(m_account->dir.path()); });
            TDataModule1().WriteXmlDate("Old", "New");
            break;
        }
        }
    }

    // The earlier file the writer would replace; a settings file that names the account.
    static void writeEarlierFile(Writer writer, const QString &folder)
    {
        QByteArray bytes;
        if (writer == Writer::Settings) {
            // The settings file starts with a lastAccounts entry of "Old" and has 60 more lines,
            // so it is large enough to fail near its end and the successful write can be seen
            // replacing "Old" with "New".
            bytes = "<lastAccounts value=\"Old\" />\n";
            for (int i = 0; i < 60; ++i)
                bytes += "<other value=\"Old\" />\n";
        } else {
            // Other writers get 100000 filler bytes, so the earlier content can never match the
            // new content by chance.
            bytes = QByteArray(100000, 'e');
        }
        writeFile(folder + "/" + fileName(writer), bytes);
    }

    static QString fileName(Writer writer)
    {
        switch (writer) {
        case Writer::ReportFile:
            return "pages.qrp";
        case Writer::Pdf:
            return "pages.pdf";
        case Writer::Export:
            return "checks.csv";
        case Writer::Settings:
            // Settings breaks out of the switch, so it falls through to the settings file name
            // below.
            break;
        }
        return "Quorvin.xml";
    }

private slots:
    void init()
    {
        m_account = new TestAccount;
        // A recursive query inserts checks 1 to 300; each memo has quotes inside it, so the export
        // must double them, as the end of the CSV checked in aWholeWriteReplacesTheEarlierFile
        // shows.
        m_account->exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 300)"
                        " insert into T104 (CheckID, CheckNo, CheckDate, Amount, Payee, Memo, AddDate)"
                        " select i, i, '20240315', 1234.5, 'Acme Supply, Inc.', 'Invoice \"' || i || '\"',"
                        " '2024-03-15 10:00:00' from n");
    }
    void cleanup()
    {
        delete m_account;
        m_account = nullptr;
    }

    void aFailedWriteKeepsTheEarlierFile_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Failure>("failure");
        // Each of the four writers is crossed with each of the four failures, giving 16 rows named
        // like "PDF, full disk at once".
        const QList<QPair<const char *, Writer>> writers = {{"report file", Writer::ReportFile},
                                                            {"PDF", Writer::Pdf},
                                                            {"export", Writer::Export},
                                                            {"settings", Writer::Settings}};
        const QList<QPair<const char *, Failure>> failures = {
            {"size limit at once", Failure::SizeLimitAtOnce},
            {"size limit at the last byte", Failure::SizeLimitAtTheLastByte},
            {"full disk at once", Failure::FullDiskAtOnce},
            {"full disk at the last page", Failure::FullDiskAtTheLastPage}};
        for (const auto &w : writers) {
            for (const auto &f : failures)
                QTest::addRow("%s, %s", w.first, f.first) << w.second << f.second;
        }
    }
    // The earlier file stays byte for byte, no temporary file is left beside it, and the error
    // names the file and the system's reason.
    void aFailedWriteKeepsTheEarlierFile()
    {
        QFETCH(Writer, writer);
        QFETCH(Failure, failure);

        // What a write that succeeds puts in the file.
        const QString target = fileName(writer);
        QTemporaryDir probe;
        // The earlier file is written first so the probe write replaces a file, as the real write
        // below will.
        writeEarlierFile(writer, probe.path());
        write(writer, probe.path());
        // The size of a successful write sets where the failures fall: one byte short for the size
        // limit and one page short for the full disk.
        const qint64 size = QFileInfo(probe.filePath(target)).size();
        QVERIFY(size > 0);

        const bool fullDisk = failure == Failure::FullDiskAtOnce || failure == Failure::FullDiskAtTheLastPage;
        SmallDisk disk;
        QTemporaryDir plain;
        // The small disk is made whether or not it is needed; the row is skipped only when a disk
        // failure is asked for and it could not be mounted.
        if (fullDisk && !disk.isMounted())
            QSKIP("a small tmpfs needs root");
        const QString folder = fullDisk ? disk.path() : plain.path();
        writeEarlierFile(writer, folder);
        const QByteArray earlier = fileBytes(folder + "/" + target);

        const qint64 page = SmallDisk::pageSize();
        if (fullDisk) {
            // Rounds up to whole pages; for example a size of 10000 with 4096-byte pages needs 3
            // pages, so 2 are left free and the write runs out of room on its last page.
            const qint64 pagesNeeded = (size + page - 1) / page;
            QVERIFY(disk.leaveFreePages(failure == Failure::FullDiskAtOnce ? 0 : pagesNeeded - 1, "filler"));
        }
        // Taken after the filler is made, so the filler is in both listings and only entries added
        // by the write would differ.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        QString error;
        try {
            // The limit lives only inside the try block, so it ends before the file is read back
            // and compared.
            std::unique_ptr<FileSizeLimit> limit;
            if (failure == Failure::SizeLimitAtOnce)
                limit = std::make_unique<FileSizeLimit>(0);
            else if (failure == Failure::SizeLimitAtTheLastByte)
                limit = std::make_unique<FileSizeLimit>(size - 1);
            write(writer, folder);
        } catch (const AppError &e) {
            error = e.text();
        }
        QCOMPARE(error, QStringLiteral("Cannot write the file %1: %2")
                            .arg(folder + "/" + target, systemReason(fullDisk ? ENOSPC : EFBIG)));
        QCOMPARE(fileBytes(folder + "/" + target), earlier);
        // Equal listings show that no temporary or partial file was left beside the target.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }

    // A pipe or folder in the file's place stays what it is: no file takes its name.
    void aPipeOrFolderIsNotReplaced()
    {
        // Settings is left out because its file name is fixed in the program folder.
        for (Writer writer : {Writer::ReportFile, Writer::Pdf, Writer::Export}) {
            for (const bool pipe : {true, false}) {
                QTemporaryDir folder;
                const QString target = folder.filePath(fileName(writer));
                // The FIFO is made with mode 0600; either way the step must succeed or the row
                // fails here.
                QVERIFY(pipe ? ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0 : QDir().mkdir(target));
                QString error;
                try {
                    write(writer, folder.path());
                } catch (const AppError &e) {
                    error = e.text();
                }
                QCOMPARE(error, QStringLiteral("Cannot write the file %1: it is a %2, not a file")
                                    .arg(target, pipe ? "pipe" : "folder"));
                const QFileInfo info(target);
                QVERIFY(pipe ? !info.isFile() && info.exists() : info.isDir());
                // QDir::System is included so a FIFO shows in the listing; the single entry proves
                // no file was written under a different name.
                QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                       | QDir::NoDotAndDotDot),
                         QStringList{fileName(writer)});
            }
        }
    }

    // With room enough the same writers replace the earlier file and leave nothing beside it.
    void aWholeWriteReplacesTheEarlierFile()
    {
        QTemporaryDir folder;
        // All four writers share one folder, and the settings write also points the program folder
        // there.
        for (Writer writer : {Writer::ReportFile, Writer::Pdf, Writer::Export, Writer::Settings}) {
            writeEarlierFile(writer, folder.path());
            write(writer, folder.path());
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"checks.csv", "pages.pdf", "pages.qrp", "Quorvin.xml"}));
        // The report file must match exactly what reportFileBytes makes from the same pages.
        QCOMPARE(fileBytes(folder.filePath("pages.qrp")), reportFileBytes(textPages()));
        QVERIFY(fileBytes(folder.filePath("pages.pdf")).startsWith("%PDF-"));
        QVERIFY(fileBytes(folder.filePath("checks.csv")).endsWith("Acme Supply, Inc.\",1234.5,\"Invoice \"\"300\"\"\",,,"
                                                                   "03/15/2024 10:00:00,,,,\n"));
        QVERIFY(fileBytes(folder.filePath("Quorvin.xml")).startsWith("<lastAccounts value=\"New\" />\n"));
    }
};

QUORVIN_TEST_MAIN(TestWholeFileWrite)
#include "tst_wholefilewrite.moc"
