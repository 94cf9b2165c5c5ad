#include <climits>
#include <optional>

#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "components/application.h"
#include "components/dataset/sqlite.h"
#include "store/accountcopies.h"
#include "store/paths.h"
#include "store/u_backup.h"
#include "store/u_dm.h"
#include "store/u_restoredb.h"
#include "support/accountfixture.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/writefaults.h"

namespace {

// The files this process syncs while recording, under the names they have at that moment.
bool g_recordSyncs = false;
QStringList g_synced;

} // namespace

// Stands in for the system's fsync in this test program, to see which file a copy puts on the disk
// and under which name, then hands the call on.
extern "C" int fsync(int fd)
{
    if (g_recordSyncs) {
        char name[PATH_MAX];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        const ssize_t size = ::readlink(link.constData(), name, sizeof name);
        g_synced << (size > 0 ? QFile::decodeName(QByteArray(name, int(size))) : QString());
    }
    using Fsync = int (*)(int);
    static const auto systemFsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    return systemFsync(fd);
}

namespace {

const QString kRefusal = QStringLiteral("The chosen file is the open account itself. Please choose another file name.");

// Recreates one table of an account file with other columns.
void replaceTable(const QString &path, const QString &table, const QString &columns)
{
    SqliteConnection db(path);
    db.exec("drop table " + table);
    db.exec("create table " + table + " (" + columns + ")");
}

// Recreates one table of an account file with its columns in reverse order.
void reverseColumns(const QString &path, const QString &table)
{
    QStringList columns;
    {
        SqliteConnection db(path);
        SqliteQuery q = db.query("select name, type from pragma_table_info(?1)", {table});
        while (q.next())
            columns.prepend(q.text(0) + " " + q.text(1));
    }
    replaceTable(path, table, columns.join(", "));
}

// dumpTable with the cells of each row in the order of their names, so that tables with the
// same columns in another order compare equal.
QStringList dumpByName(const QString &path, const QString &table)
{
    QStringList rows = dumpTable(path, table);
    for (QString &row : rows) {
        QStringList cells = row.split(" | ");
        cells.sort();
        row = cells.join(" | ");
    }
    return rows;
}

// A source account whose T104 and T200 hold, among ordinary rows, values of every kind that
// the appender's rules change or must leave alone. With blanksAsEmptyTexts the ordinary rows
// have an empty text as well, so that most rows need the rules.
void fillWithEveryKindOfValue(const QString &path, bool blanksAsEmptyTexts)
{
    const QString smile = QString::fromUtf8("\xf0\x9f\x98\x80");
    SqliteConnection db(path);
    SqliteTransaction tx(db);
    const QVariant blank = blanksAsEmptyTexts ? QVariant(QString("")) : QVariant();
    int id = 0;
    auto ordinaryRows = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ++id;
            db.exec("insert into T104 (CheckID, CheckNo, Payee, Amount, Note2, checked) values (?1, ?2, ?3, ?4, ?5, '0')",
                    {id, 1000 + id, QString("Payee %1").arg(id), id * 1.25, blank});
            db.exec("insert into T200 (ID, FldName, FldText, XPos) values (?1, ?2, ?3, 0.5)",
                    {id, QString("Item %1").arg(id), blank});
        }
    };
    ordinaryRows(100);
    const QString insert104 = "insert into T104 (CheckID, CheckNo, Payee, Amount, Memo, Note1, checked, StubId) "
                              "values (?1, %1, ?2, %2, %3, ?3, ?4, %4)";
    // Written by SQL, so empty and over-long texts and blobs are kept as they stand.
    db.exec(insert104.arg("''", "''", "X''", "NULL"), {++id, "", QVariant(), QVariant()});
    db.exec(insert104.arg("NULL", "'n/a'", "NULL", "X'3132'"), {++id, QString(99, 'x') + smile + "tail", QVariant(), "10 "});
    db.exec(insert104.arg("7.5", "NULL", "X'414243'", "NULL"),
            {++id, QString(98, 'x') + smile, QString(100, QChar(0xe9)), "1"});
    db.exec(insert104.arg("NULL", "0.1 + 0.2", "NULL", "NULL"), {++id, QString(101, 'y'), "", ""});
    db.exec("insert into T104 (CheckID) values (?1)", {++id});
    db.exec("insert into T200 (ID, FldText, FldFontName, FldFontSize) values (?1, '', ?2, X'')",
            {id - 4, QString(21, 'f')});
    db.exec("insert into T200 (ID, FldText, FldFontName, Display) values (?1, ?2, ?3, '')",
            {id - 3, QString(300, 't'), QString(19, 'f') + smile});
    db.exec("insert into T200 (ID, FldText, FldFontName) values (?1, X'4142', X'616263')", {id - 2});
    ordinaryRows(100);
    tx.commit();
}

// Adds many checks in one statement, some blank fields as empty texts, so that a copy of the
// account takes long enough to be stopped part-way.
void addManyChecks(const QString &path, int count)
{
    SqliteConnection db(path);
    db.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?1) "
            "insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, Note2, AddDate, "
            "PayeeAddress1, PayeeAddress2, PayeeAddress3, PayeeAddress4, ExField2, checked) "
            "select i, 1000 + i, 'Payee number ' || i, '2024' || printf('%04d', 101 + i % 1100), i * 1.25, "
            "'Memo ' || i, '', 'Note ' || i, '2024-01-01 10:00:00', 'Payee number ' || i, i || ' Main Street', "
            "'Springfield, IL 62701', '', '3', '0' from n",
            {count});
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

QString integrity(const QString &path)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query("pragma integrity_check");
    return q.next() ? q.text(0) : QString();
}

// Whether two account files hold the same rows in all six tables, storage classes included.
bool sameRows(const QString &a, const QString &b)
{
    SqliteConnection db(a);
    db.exec("attach database ?1 as other", {b});
    for (const QString &table : TDataModule1::tableNames()) {
        SqliteQuery q = db.query(QString("select (select count(*) from main.%1) = (select count(*) from other.%1) "
                                         "and not exists (select * from main.%1 except select * from other.%1)")
                                     .arg(table));
        if (!q.next() || q.integer(0) != 1)
            return false;
    }
    return true;
}

// Every row of a table as its values are stored, storage class and bytes (a real's bits), in
// table order, so that two tables are equal only when they hold the very same values.
QStringList storedValues(const QString &path, const QString &table)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query("select * from " + table + " order by rowid");
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c) {
            QByteArray bytes;
            switch (q.storageClass(c)) {
            case SQLITE_INTEGER: bytes = QByteArray::number(q.integer(c)); break;
            case SQLITE_FLOAT: {
                const double real = q.real(c);
                bytes = QByteArray(reinterpret_cast<const char *>(&real), sizeof real).toHex();
                break;
            }
            case SQLITE_TEXT: bytes = q.utf8(c).toByteArray().toHex(); break;
            case SQLITE_BLOB: bytes = q.value(c).toByteArray().toHex(); break;
            }
            cells << QString::number(q.storageClass(c)) + ":" + bytes;
        }
        rows << cells.join(' ');
    }
    return rows;
}

// Leaves beside `beside` the journal (or the log and its index) of a write to `account` that a
// crash stopped: a rollback journal whose pages would be played back at the next open, or a log
// whose pages would be read in place of the file's.
void leaveStaleJournal(const QString &account, const QString &beside, const QString &kind)
{
    SqliteConnection db(account);
    if (kind == "journal") {
        // Without syncs the journal counts its pages by its length: whole from the first write.
        db.exec("pragma synchronous=off");
        db.exec("begin immediate");
        db.exec("update T100 set BankName='OLD BANK', CurrentCheckNo=1004");
        db.exec("update T200 set FldText='old'");
        if (!QFile::copy(account + "-journal", beside + "-journal"))
            qFatal("no journal to leave");
        db.exec("rollback");
        return;
    }
    db.exec("pragma journal_mode=wal");
    db.exec("pragma wal_autocheckpoint=0");
    db.exec("update T100 set BankName='OLD BANK', CurrentCheckNo=1004");
    db.exec("update T200 set FldText='old'");
    if (!QFile::copy(account + "-wal", beside + "-wal") || !QFile::copy(account + "-shm", beside + "-shm"))
        qFatal("no log to leave");
}

// The file a copy of the open account reads and the file it writes: a restore reads a backup of
// the account put in `elsewhere` and writes the program's folder; the other copies write
// `elsewhere`.
struct CopyFiles
{
    QString source;
    QString target;
    // The file the user chooses for the copy.
    QString chosen(const QString &copy) const { return copy == "restore" ? source : target; }
};
CopyFiles copyFiles(const QString &copy, const QString &account, const QTemporaryDir &elsewhere)
{
    if (copy != "restore")
        return {account, elsewhere.filePath("Copy.db")};
    const QString backup = elsewhere.filePath("Old.db");
    if (!QFile::copy(account, backup))
        qFatal("cannot copy %s", qPrintable(account));
    return {backup, programDir() + "/Old.db"};
}

// Makes a copy as the user does: "backup" or "duplicate" of the open account from the Accounts
// menu onto `file` (Yes to replacing it), "reminder" from the backup reminder onto `file`, or
// "restore" of the backup `file` into the program's folder. An error goes to the error dialog.
void copyAsTheUserDoes(ScriptedDialogs &dialogs, const QString &copy, const QString &file)
{
    dialogs.fileNames.push_back(file);
    dialogs.buttons.push_back(QMessageBox::Yes);
    QString memory;
    guarded([&] {
        if (copy == "backup")
            backupCurrentAccount(nullptr, memory);
        else if (copy == "duplicate")
            duplicateCurrentAccount(nullptr, memory);
        else if (copy == "reminder")
            TbackupFrm().Button1Click();
        else
            TRestoreDatabaseFrm().Button1Click();
    });
}

QStringList rowCounts(const QString &path)
{
    QStringList counts;
    SqliteConnection db(path);
    for (const QString &table : TDataModule1::tableNames()) {
        SqliteQuery q = db.query("select count(*) from " + table);
        q.next();
        counts << table + "=" + q.text(0);
    }
    return counts;
}

} // namespace

class TestAccountCopies : public QObject
{
    Q_OBJECT

private slots:
    // CopyCurrentData

    void copyReproducesEveryRowAndStorageClass()
    {
        TestProgramDir dir;
        const QString source = dir.createAccount("Source");
        fillAccount(source);
        const QString target = dir.file("Copy.db");
        TDataModule1 dm;
        dm.CreateDatabase(target);
        dm.CopyCurrentData(source, target);
        QCOMPARE(dumpAccount(target), dumpAccount(source));
        QVERIFY(dumpTable(target, "T104").join('\n').contains("Amount=real:0.30000000000000004"));
        QVERIFY(dumpTable(target, "T104").join('\n').contains("Amount=text:n/a"));
    }

    void copyAppendsToWhatTheTargetHolds()
    {
        TestProgramDir dir;
        const QString source = dir.createAccount("Source");
        fillAccount(source);
        const QString target = dir.createAccount("Target");
        const QStringList before = dumpTable(target, "T200");
        TDataModule1().CopyCurrentData(source, target);
        QCOMPARE(dumpTable(target, "T200"), before + dumpTable(source, "T200"));
        QCOMPARE(dumpTable(target, "T100").size(), 2);
        QCOMPARE(dumpTable(target, "T104"), dumpTable(source, "T104"));
    }

    // Every copy the user makes holds every value of the account exactly as it is stored, however
    // long its text, whatever its storage class.
    void everyCopyKeepsEveryValueAsStored_data()
    {
        QTest::addColumn<QString>("copy");
        for (const char *copy : {"backup", "duplicate", "reminder", "restore"})
            QTest::newRow(copy) << copy;
    }
    void everyCopyKeepsEveryValueAsStored()
    {
        QFETCH(QString, copy);
        TestProgramDir dir;
        dir.startDataModule();
        const QString account = accountPath("Test");
        fillAccount(account);
        fillWithEveryKindOfValue(account, true);
        {
            SqliteConnection db(account);
            // As the check entry stores them, beyond the columns' VARCHAR sizes.
            db.exec("insert into T104 (CheckID, CheckNo, Payee, Amount, Memo, checked) values (900, 900, ?1, 12.5, ?2, '0')",
                    {QString(299, 'P') + QChar(0xe9), QString(999, 'M') + QChar(0x20ac)});
            db.exec("insert into T104 (CheckID, Payee, Amount, StubId) values (901, cast(X'ff00fe' as text), "
                    "-0.0, 9223372036854775807)");
        }
        QTemporaryDir elsewhere;
        const CopyFiles files = copyFiles(copy, account, elsewhere);
        ScriptedDialogs dialogs;
        copyAsTheUserDoes(dialogs, copy, files.chosen(copy));
        QCOMPARE(dialogs.errors(), QStringList());
        QCOMPARE(dialogs.texts().size(), 1);
        QCOMPARE(scalar(files.target, "select length(Payee) + length(Memo) from T104 where CheckID = 900"), 1300);
        for (const QString &table : TDataModule1::tableNames())
            QCOMPARE(storedValues(files.target, table), storedValues(files.source, table));
    }

    // Into a table of other columns the values go by column name, each kept as it is stored.
    void copyIntoOtherColumnsMatchesThemByName()
    {
        TestProgramDir dir;
        TDataModule1 dm;
        const QString source = dir.file("Source.db");
        dm.CreateDatabase(source);
        fillWithEveryKindOfValue(source, true);
        const QString target = dir.file("Target.db");
        dm.CreateDatabase(target);
        reverseColumns(target, "T104");
        {
            SqliteConnection db(target);
            db.exec("alter table T104 add column Extra VARCHAR(10)");
        }
        dm.CopyCurrentData(source, target);
        QCOMPARE(dumpTable(target, "T104").size(), 205);
        QVERIFY(dumpTable(target, "T104").first().startsWith("StubId="));
        QVERIFY(dumpTable(target, "T104").first().endsWith(" | Extra=null"));
        QStringList copied = dumpByName(target, "T104");
        for (QString &row : copied)
            row.remove(QRegularExpression("(^| \\| )Extra=null"));
        QCOMPARE(copied, dumpByName(source, "T104"));
        QCOMPARE(storedValues(target, "T200"), storedValues(source, "T200"));
    }

    // A copy is all or nothing: rows of the tables copied before the failure are gone again.
    void failedCopyLeavesTheTargetAsItWas()
    {
        TestProgramDir dir;
        const QString source = dir.createAccount("Source");
        fillAccount(source);
        const QString target = dir.file("Target.db");
        TDataModule1 dm;
        dm.CreateDatabase(target);
        replaceTable(target, "T104", "CheckID INTEGER, CheckNo INTEGER, Payee VARCHAR(100)");
        {
            SqliteConnection db(target);
            db.exec("insert into T111 (ID, Field1) values (9, 'kept')");
        }
        const QStringList before = dumpAccount(target);

        ScriptedDialogs dialogs;
        QVERIFY(!guarded([&] { dm.CopyCurrentData(source, target); }));
        QCOMPARE(dialogs.errors(), QStringList{"Field not found : \"CheckDate\""});
        QCOMPARE(dumpAccount(target), before);
        QCOMPARE(rowCounts(target), (QStringList{"T100=0", "T104=0", "T111=1", "T112=0", "T200=0", "Stub=0"}));
    }

    void sourceWithoutTheTablesFails()
    {
        TestProgramDir dir;
        const QString source = dir.file("NotAnAccount.db");
        {
            SqliteConnection db(source, SqliteConnection::Open::OrCreate);
            db.exec("create table Other (x)");
        }
        const QString target = dir.file("Target.db");
        TDataModule1 dm;
        dm.CreateDatabase(target);
        try {
            dm.CopyCurrentData(source, target);
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.text(), "SQLITE_ERROR - no such table: Stub");
        }
    }

    // Backup and duplicate from the Accounts menu

    void backupOffersTodaysNameInTheProgramFolder()
    {
        TestProgramDir dir;
        dir.startDataModule();
        ScriptedDialogs dialogs;
        QString memory;
        backupCurrentAccount(nullptr, memory);
        QCOMPARE(dialogs.count("file-save"), 1);
        const QString suggested = dir.path() + "/QuorvinDB_bk" + QDate::currentDate().toString("yyyy-MM-dd") + ".db";
        QCOMPARE(dialogs.shown[0].caption, "Enter backup file name");
        QCOMPARE(dialogs.shown[0].text, suggested);
        QCOMPARE(memory, suggested);
        QCOMPARE(dialogs.count("message"), 0);
        QVERIFY(!QFileInfo::exists(suggested));
        QCOMPARE(suggestedBackupFile(QDate(2024, 3, 5)), dir.path() + "/QuorvinDB_bk2024-03-05.db");
    }

    void backupAndDuplicateWriteCompleteCopies_data()
    {
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("success");
        QTest::newRow("backup") << false << "Backup success!";
        QTest::newRow("duplicate") << true << "Duplicate success!";
    }
    void backupAndDuplicateWriteCompleteCopies()
    {
        QFETCH(bool, duplicate);
        QFETCH(QString, success);
        TestProgramDir dir;
        dir.startDataModule();
        const QString account = accountPath("Test");
        fillAccount(account);
        const QByteArray accountBefore = fileBytes(account);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("Copy.db");

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(target);
        QString memory;
        QVERIFY(guarded([&] { duplicate ? duplicateCurrentAccount(nullptr, memory) : backupCurrentAccount(nullptr, memory); }));
        QCOMPARE(dialogs.texts(), QStringList{success});
        QCOMPARE(dumpAccount(target), dumpAccount(account));
        QCOMPARE(memory, target);
        QCOMPARE(fileBytes(account), accountBefore);
        QCOMPARE(DataModule1->CurrentAccount, "Test");
    }

    void replacingAnExistingFileAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void replacingAnExistingFileAsksFirst()
    {
        QFETCH(bool, yes);
        TestProgramDir dir;
        dir.startDataModule();
        fillAccount(accountPath("Test"));
        const QString target = dir.createAccount("Old");
        {
            SqliteConnection db(target);
            db.exec("insert into T111 (ID, Field1) values (1, 'old data')");
        }
        const QByteArray before = fileBytes(target);

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(target);
        dialogs.buttons.push_back(yes ? QMessageBox::Yes : QMessageBox::No);
        QString memory;
        QVERIFY(guarded([&] { backupCurrentAccount(nullptr, memory); }));
        QCOMPARE(dialogs.shown[1].caption, "Confirmation save");
        QCOMPARE(dialogs.shown[1].icon, QMessageBox::Question);
        if (yes) {
            QCOMPARE(dialogs.texts(), (QStringList{"The file already exist, are you sure replace?", "Backup success!"}));
            QCOMPARE(dumpAccount(target), dumpAccount(accountPath("Test")));
        } else {
            QCOMPARE(dialogs.texts(), QStringList{"The file already exist, are you sure replace?"});
            QCOMPARE(fileBytes(target), before);
        }
    }

    void duplicateOffersTheLastNameOfTheSharedDialog()
    {
        TestProgramDir dir;
        dir.startDataModule();
        QTemporaryDir elsewhere;
        ScriptedDialogs dialogs;
        QString memory;

        duplicateCurrentAccount(nullptr, memory); // cancelled
        QCOMPARE(dialogs.shown.back().text, dir.path());
        QCOMPARE(dialogs.count("message"), 0);
        QCOMPARE(QDir(dir.path()).entryList({"*.db"}), QStringList{"Test.db"});

        dialogs.fileNames.push_back(elsewhere.filePath("Monday.db"));
        backupCurrentAccount(nullptr, memory);
        duplicateCurrentAccount(nullptr, memory); // cancelled again
        QCOMPARE(dialogs.shown.back().kind, "file-save");
        QCOMPARE(dialogs.shown.back().caption, "Enter backup file name");
        QCOMPARE(dialogs.shown.back().text, elsewhere.filePath("Monday.db"));
    }

    // Replacing the open account's own file would delete it before it is read.
    void theOpenAccountsOwnFileIsRefused_data()
    {
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("spelling");
        QTest::newRow("backup") << false << "/Test.db";
        QTest::newRow("duplicate") << true << "/Test.db";
        QTest::newRow("other spelling") << true << "/./sub/../Test.db";
    }
    void theOpenAccountsOwnFileIsRefused()
    {
        QFETCH(bool, duplicate);
        QFETCH(QString, spelling);
        TestProgramDir dir;
        dir.startDataModule();
        QDir(dir.path()).mkdir("sub");
        const QString account = accountPath("Test");
        fillAccount(account);
        const QByteArray before = fileBytes(account);

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(dir.path() + spelling);
        dialogs.buttons.push_back(QMessageBox::Yes);
        QString memory;
        QVERIFY(guarded([&] { duplicate ? duplicateCurrentAccount(nullptr, memory) : backupCurrentAccount(nullptr, memory); }));
        QCOMPARE(dialogs.texts(), QStringList{kRefusal});
        QCOMPARE(fileBytes(account), before);
    }

    // A copy that fails half-way (the last table has a column the copy lacks) leaves the target's
    // name as it was, an earlier file byte for byte, and no temporary file behind.
    void aFailedCopyLeavesTheTargetAsItWas_data()
    {
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<bool>("existing");
        QTest::newRow("backup onto a new file") << false << false;
        QTest::newRow("backup onto an existing file") << false << true;
        QTest::newRow("duplicate onto a new file") << true << false;
        QTest::newRow("duplicate onto an existing file") << true << true;
    }
    void aFailedCopyLeavesTheTargetAsItWas()
    {
        QFETCH(bool, duplicate);
        QFETCH(bool, existing);
        TestProgramDir dir;
        dir.startDataModule();
        const QString account = accountPath("Test");
        fillAccount(account);
        {
            SqliteConnection db(account);
            db.exec("alter table T200 add column Extra VARCHAR(10)");
        }
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("Copy.db");
        QByteArray before;
        if (existing) {
            TDataModule1().writeAccountCopy(dir.createAccount("Old"), target, WholeFile::Replace::No);
            before = fileBytes(target);
        }

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(target);
        dialogs.buttons.push_back(QMessageBox::Yes);
        QString memory;
        QVERIFY(!guarded([&] { duplicate ? duplicateCurrentAccount(nullptr, memory) : backupCurrentAccount(nullptr, memory); }));
        const QString what = duplicate ? "duplicate" : "backup";
        const QString kept = existing ? "the earlier file \"" + target + "\" was kept as it was."
                                      : "no file \"" + target + "\" was written.";
        QCOMPARE(dialogs.errors(), QStringList{"The " + what + " failed; " + kept + "\n\nField not found : \"Extra\""});
        QCOMPARE(dialogs.texts(), existing ? QStringList{"The file already exist, are you sure replace?"} : QStringList());
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), existing ? QStringList{"Copy.db"} : QStringList());
        if (existing)
            QCOMPARE(fileBytes(target), before);
    }

    // The copy is made beside its target and takes the target's name whole, an earlier file's
    // included; nothing else is left in the folder.
    void aCopyTakesTheTargetsNameWhole()
    {
        TestProgramDir dir;
        const QString source = dir.createAccount("Source");
        fillAccount(source);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("Copy.db");
        TDataModule1 dm;
        dm.writeAccountCopy(source, target, WholeFile::Replace::No);
        QCOMPARE(dumpAccount(target), dumpAccount(source));
        QCOMPARE(QFileInfo(target).permissions(), QFileInfo(source).permissions());

        {
            SqliteConnection db(source);
            db.exec("delete from T104 where CheckID > 1");
        }
        // A journal beside a file that is not replaced stays with it.
        writeFile(target + "-journal", "journal");
        try {
            dm.writeAccountCopy(source, target, WholeFile::Replace::No);
            QFAIL("an existing file was replaced");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), "Unable to write file \"" + target + "\": File exists");
        }
        QCOMPARE(fileBytes(target + "-journal"), "journal");
        QVERIFY(QFile::remove(target + "-journal"));
        QCOMPARE(dumpTable(target, "T104").size(), 3);
        dm.writeAccountCopy(source, target, WholeFile::Replace::Yes);
        QCOMPARE(dumpAccount(target), dumpAccount(source));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Copy.db"});
    }

    // A pipe in the target's place stays a pipe, and nothing is left beside it.
    void aCopyOntoAPipeLeavesItAsItIs()
    {
        TestProgramDir dir;
        const QString source = dir.createAccount("Source");
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("Copy.db");
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        try {
            TDataModule1().writeAccountCopy(source, target, WholeFile::Replace::Yes);
            QFAIL("a pipe was replaced");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), "Unable to write file \"" + target + "\": it is a pipe, not a file");
        }
        QVERIFY(!QFileInfo(target).isFile());
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Copy.db"});
    }

    // A copy is on the disk while it still has its temporary name: after a power cut the target's
    // name shows the earlier file or the whole copy, never a copy whose last pages were lost.
    void aCopyIsSyncedBeforeItTakesTheTargetsName_data()
    {
        QTest::addColumn<bool>("earlierFile");
        QTest::newRow("new file") << false;
        QTest::newRow("onto an earlier file") << true;
    }
    void aCopyIsSyncedBeforeItTakesTheTargetsName()
    {
        QFETCH(bool, earlierFile);
        TestProgramDir dir;
        const QString source = dir.createAccount("Source");
        fillAccount(source);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("Copy.db");
        if (earlierFile)
            QVERIFY(QFile::copy(dir.createAccount("Copy"), target));
        TDataModule1 dm;
        g_synced.clear();
        g_recordSyncs = true;
        dm.writeAccountCopy(source, target, earlierFile ? WholeFile::Replace::Yes : WholeFile::Replace::No);
        g_recordSyncs = false;
        // The names as the system gives them back: canonical, links resolved.
        const QString folder = QDir(elsewhere.path()).canonicalPath();
        const QString synced = folder + "/Copy.db";
        const QRegularExpression temporary("^" + QRegularExpression::escape(synced) + "\\.[A-Za-z0-9]{6}\\.part$");
        QVERIFY2(g_synced.filter(temporary).size() >= 1, qPrintable(g_synced.join(", ")));
        QVERIFY2(!g_synced.contains(synced), qPrintable(g_synced.join(", ")));
        // Then the folder, so that the new name itself survives.
        QCOMPARE(g_synced.last(), folder);
        QCOMPARE(dumpAccount(target), dumpAccount(source));
    }

    // The program stopped at any moment while it duplicates onto an earlier backup: the backup's
    // name shows the earlier backup byte for byte or the whole copy, the account is untouched,
    // and a leftover temporary file is never taken for an account.
    void aStoppedDuplicateLeavesTheEarlierBackupOrAWholeCopy()
    {
        TestProgramDir dir;
        dir.startDataModule();
        const QString account = accountPath("Test");
        fillAccount(account);
        addManyChecks(account, 150000);
        const QByteArray accountHash = fileHash(account);
        const QString earlier = dir.createAccount("Earlier");
        fillAccount(earlier);
        const QByteArray earlierBytes = fileBytes(earlier);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("Backup.db");
        const QString child = QCoreApplication::applicationDirPath() + "/tst_copychild";

        // Starts the duplicate; with killAfterMs >= 0 kills it that long after the copy began.
        // Gives the milliseconds from the start of the copy to the end of the process.
        auto duplicate = [&](int killAfterMs) {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.start(child, {dir.path(), target});
            while (!process.canReadLine() && process.state() != QProcess::NotRunning)
                process.waitForReadyRead(100);
            QElapsedTimer copying;
            copying.start();
            if (killAfterMs >= 0) {
                QThread::msleep(ulong(killAfterMs));
                process.kill();
            }
            process.waitForFinished(120000);
            if (killAfterMs < 0 && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
                qFatal("the duplicate failed");
            return int(copying.elapsed());
        };

        QVERIFY(QFile::copy(earlier, target));
        const int copyMs = duplicate(-1);
        const QString whole = elsewhere.filePath("Whole.db");
        QVERIFY(QFile::rename(target, whole));
        QCOMPARE(rowCounts(whole), (QStringList{"T100=1", "T104=150003", "T111=2", "T112=1", "T200=38", "Stub=1"}));

        int stoppedPartWay = 0;
        int wholeCopies = 0;
        constexpr int stops = 10;
        for (int i = 0; i < stops; ++i) {
            QFile::remove(target);
            QVERIFY(QFile::copy(earlier, target));
            duplicate(copyMs * i / (stops - 1));

            const QStringList accounts = QDir(elsewhere.path()).entryList({"*.db"}, QDir::AllEntries | QDir::Hidden);
            QCOMPARE(accounts, (QStringList{"Backup.db", "Whole.db"}));
            if (fileBytes(target) != earlierBytes) {
                QVERIFY2(sameRows(target, whole), qPrintable(QString("stopped after %1 ms").arg(copyMs * i / (stops - 1))));
                ++wholeCopies;
            }
            const QStringList leftovers = QDir(elsewhere.path()).entryList({"Backup.db.*"}, QDir::Files | QDir::Hidden);
            for (const QString &leftover : leftovers) {
                QVERIFY(leftover.endsWith(".part"));
                QFile::remove(elsewhere.filePath(leftover));
            }
            stoppedPartWay += leftovers.isEmpty() ? 0 : 1;
            QCOMPARE(fileHash(account), accountHash);
        }
        QCOMPARE(integrity(account), "ok");
        QCOMPARE(rowCounts(account), rowCounts(whole));
        qInfo("%d of %d stops part-way, %d whole copies", stoppedPartWay, stops, wholeCopies);
        QVERIFY(stoppedPartWay > 0);
    }

    // A journal or log that a crash left beside the target belongs to the file the copy replaces
    // (or to one deleted since): the copy goes without it, and its next open shows the source's
    // rows, not pages of the earlier file played back into it.
    void aCopyLeavesNoStaleJournalBesideIt_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("journal");
        for (const char *journal : {"journal", "wal"}) {
            for (const char *copy : {"backup", "duplicate", "reminder", "restore"})
                QTest::addRow("%s, %s", copy, journal) << copy << journal;
        }
    }
    void aCopyLeavesNoStaleJournalBesideIt()
    {
        QFETCH(QString, copy);
        QFETCH(QString, journal);
        TestProgramDir dir;
        dir.startDataModule();
        const QString account = accountPath("Test");
        fillAccount(account);
        addManyChecks(account, 2000);
        QTemporaryDir elsewhere;
        const CopyFiles files = copyFiles(copy, account, elsewhere);
        const QString &target = files.target;
        const QString earlier = dir.createAccount("Earlier");
        leaveStaleJournal(earlier, target, journal);
        // Only the menu's copies replace an earlier file; the others find its journal alone.
        if (copy == "backup" || copy == "duplicate")
            QVERIFY(QFile::copy(earlier, target));

        ScriptedDialogs dialogs;
        copyAsTheUserDoes(dialogs, copy, files.chosen(copy));
        QCOMPARE(dialogs.errors(), QStringList());
        for (const char *side : {"-journal", "-wal", "-shm"})
            QVERIFY2(!QFileInfo::exists(target + side), side);
        QCOMPARE(integrity(target), "ok");
        for (const QString &table : TDataModule1::tableNames())
            QCOMPARE(storedValues(target, table), storedValues(files.source, table));
    }

    // A backup aimed at a symbolic link writes the file the link leads to, whole or not at all,
    // and the link stays a link.
    void aBackupOntoALinkWritesTheFileItLeadsTo_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("fails");
        QTest::newRow("to an earlier backup") << "earlier" << false;
        QTest::newRow("to a link to an earlier backup") << "chain" << false;
        QTest::newRow("to a file not there yet") << "nowhere" << false;
        QTest::newRow("to an earlier backup, failing") << "earlier" << true;
        QTest::newRow("to a file not there yet, failing") << "nowhere" << true;
    }
    void aBackupOntoALinkWritesTheFileItLeadsTo()
    {
        QFETCH(QString, link);
        QFETCH(bool, fails);
        TestProgramDir dir;
        dir.startDataModule();
        const QString account = accountPath("Test");
        fillAccount(account);
        if (fails) {
            SqliteConnection db(account);
            db.exec("alter table T200 add column Extra VARCHAR(10)");
        }
        QTemporaryDir backups;
        QTemporaryDir links;
        const QString file = backups.filePath("Backup.db");
        if (link != "nowhere")
            QVERIFY(QFile::copy(dir.createAccount("Earlier"), file));
        const QByteArray before = fileBytes(file);
        const QString target = links.filePath("Latest.db");
        if (link == "chain") {
            QVERIFY(QFile::link(file, links.filePath("Middle.db")));
            QVERIFY(QFile::link("Middle.db", target));
        } else {
            QVERIFY(QFile::link(file, target));
        }
        const QStringList linksBefore = QDir(links.path()).entryList(QDir::System | QDir::Files);

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(target);
        dialogs.buttons.push_back(QMessageBox::Yes);
        QString memory;
        QCOMPARE(guarded([&] { backupCurrentAccount(nullptr, memory); }), !fails);
        QCOMPARE(QDir(links.path()).entryList(QDir::System | QDir::Files), linksBefore);
        QVERIFY(QFileInfo(target).isSymLink());
        QCOMPARE(QFileInfo(target).canonicalFilePath(), fails && link == "nowhere" ? QString() : QFileInfo(file).canonicalFilePath());
        QCOMPARE(QDir(backups.path()).entryList(QDir::Files | QDir::Hidden),
                 fails && link == "nowhere" ? QStringList() : QStringList{"Backup.db"});
        if (fails)
            QCOMPARE(fileBytes(file), before);
        else
            QCOMPARE(dumpAccount(file), dumpAccount(account));
    }

    // A copy the system cannot write to its end (a disk full from the start or filling up on the
    // way, a file size limit cutting a write short) fails and says so, says what became of the
    // earlier file of its name, and gives the system's reason; nothing of the copy stays.
    void aCopyThatCannotBeWrittenSaysWhatWasKept_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("says");
        const QString kept = "The %1 failed; the earlier file \"TARGET\" was kept as it was.\n\n";
        const QString none = "The %1 failed; no file \"TARGET\" was written.\n\n";
        const QString restore = "The restore of Old.db failed; no account was made.\n\n";
        const QString reminder = "Backup finished fail!\n\n";
        QTest::newRow("backup onto an earlier backup, full") << "backup" << true << "full" << kept.arg("backup");
        QTest::newRow("backup onto a new file, filling") << "backup" << false << "filling" << none.arg("backup");
        QTest::newRow("backup onto an earlier backup, size limit") << "backup" << true << "limit" << kept.arg("backup");
        QTest::newRow("duplicate onto an earlier file, filling") << "duplicate" << true << "filling" << kept.arg("duplicate");
        QTest::newRow("duplicate onto a new file, full") << "duplicate" << false << "full" << none.arg("duplicate");
        QTest::newRow("reminder, filling") << "reminder" << false << "filling" << reminder;
        QTest::newRow("reminder, size limit") << "reminder" << false << "limit" << reminder;
        QTest::newRow("restore, full") << "restore" << false << "full" << restore;
        QTest::newRow("restore, filling") << "restore" << false << "filling" << restore;
    }
    void aCopyThatCannotBeWrittenSaysWhatWasKept()
    {
        QFETCH(QString, copy);
        QFETCH(bool, earlier);
        QFETCH(QString, obstacle);
        QFETCH(QString, says);
        // The account is larger than the disk and than the size limit.
        constexpr qint64 room = 256 * 1024;
        std::optional<SmallDisk> disk;
        QTemporaryDir plainFolder;
        QString folder = plainFolder.path();
        if (obstacle != "limit") {
            disk.emplace(room);
            if (!disk->isMounted())
                QSKIP("A disk of its own cannot be mounted here: mounting needs root.");
            folder = disk->path();
        }
        TestProgramDir dir;
        dir.startDataModule();
        const QString account = accountPath("Test");
        fillAccount(account);
        addManyChecks(account, 3000);
        QVERIFY(QFileInfo(account).size() > room);
        QTemporaryDir usb;
        const QString backup = usb.filePath("Old.db");
        QVERIFY(QFile::copy(account, backup));
        const QString target = folder + (copy == "restore" ? "/Old.db" : "/Backup.db");
        if (earlier)
            QVERIFY(QFile::copy(dir.createAccount("Earlier"), target));
        const QByteArray before = fileBytes(target);
        if (obstacle == "full")
            disk->fill("other");
        const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);

        ScriptedDialogs dialogs;
        if (copy == "restore")
            setProgramDir(folder);
        {
            std::optional<FileSizeLimit> limit;
            if (obstacle == "limit")
                limit.emplace(room);
            copyAsTheUserDoes(dialogs, copy, copy == "restore" ? backup : target);
        }
        const QStringList said = copy == "reminder" ? dialogs.texts() : dialogs.errors();
        QCOMPARE(said.size(), 1);
        const QString reason = obstacle == "limit" ? "(File too large)" : "(No space left on device)";
        QVERIFY2(said.front().startsWith(says.replace("TARGET", target)) && said.front().endsWith(reason),
                 qPrintable(said.front()));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), entries);
        QCOMPARE(fileBytes(target), before);
    }

    // A folder that cannot take the copy is named, and the error reaches the error dialog.
    void aTargetFolderThatCannotBeWrittenIsNamed()
    {
        TestProgramDir dir;
        dir.startDataModule();
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("missing/Copy.db");
        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(target);
        QString memory;
        QVERIFY(!guarded([&] { backupCurrentAccount(nullptr, memory); }));
        QCOMPARE(dialogs.errors().size(), 1);
        QVERIFY2(dialogs.errors().first().startsWith("The backup failed; no file \"" + target + "\" was written.\n\n"
                                                     "Unable to write file \"" + elsewhere.filePath("missing/Copy.db."))
                     && dialogs.errors().first().endsWith(".part\": No such file or directory"),
                 qPrintable(dialogs.errors().first()));
    }
};

QUORVIN_TEST_MAIN(TestAccountCopies)
#include "tst_accountcopies.moc"
