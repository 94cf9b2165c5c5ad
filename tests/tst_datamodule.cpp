/*
 * Tests the data module against real SQLite files in a fixture program folder. Startup reads the
 * last account from the settings file and creates or opens that account's database. The
 * check-number counter in bank row ID 1 of T100 is taken singly, through a committed run, or as a
 * preview. Static helpers convert dates, MICR text and account names. Each test builds a
 * TestProgramDir first, because account files resolve inside it, and startDataModule then sets the
 * shared DataModule1 that later checks use. File contents are checked through separate
 * connections, so they show only what the module has written.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "components/dataset/sqlite.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "support/accountfixture.h"
#include "support/countertexts.h"
#include "support/testenv.h"
#include "support/testmain.h"

class TestDataModule : public QObject
{
    Q_OBJECT

private:
    // Reads one column of bank row ID 1 through its own connection, so the result is what the file
    // holds rather than what the module holds. "<no row>" tells a missing row apart from an empty
    // value. The column name is pasted into the SQL, so only fixed column names are passed.
    static QString bankValue(const QString &path, const QString &column)
    {
        SqliteConnection db(path);
        SqliteQuery q = db.query("select " + column + " from T100 where ID=1");
        return q.next() ? q.text(0) : QStringLiteral("<no row>");
    }

private slots:
    void startUpCreatesTheNamedAccount()
    {
        TestProgramDir dir;
        // The settings name an account whose database does not exist yet, so startup must create
        // it.
        dir.writeSettings("<lastAccounts value=\"Business\" />\n");
        dir.startDataModule();
        QCOMPARE(DataModule1->CurrentAccount, "Business");
        const QString path = dir.file("Business.db");
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(DataModule1->dsMain.fileName(), path);
        // Startup creates the account file but leaves the main dataset closed.
        QVERIFY(!DataModule1->dsMain.isOpen());
        // A newly created account starts with this bank name.
        QCOMPARE(bankValue(path, "BankName"), "my bank");
    }

    void startUpKeepsAnExistingAccount()
    {
        TestProgramDir dir("Kept");
        const QString path = dir.createAccount("Kept");
        {
            SqliteConnection db(path);
            db.exec("update T100 set BankName='Mine'");
        }
        dir.startDataModule();
        // The existing file is used as it is, not re-created.
        QCOMPARE(bankValue(path, "BankName"), "Mine");
    }

    void settingsLines_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("account");
        QTest::newRow("example") << QByteArray("<lastAccounts value=\"Business\" />") << "Business";
        // The key is found on any line, whether CR LF or a lone CR ends it.
        QTest::newRow("crlf and other lines") << QByteArray("<other value=\"x\" />\r\n<lastAccounts value=\"B\" />\r\n") << "B";
        QTest::newRow("cr only") << QByteArray("<a value=\"x\" />\r<lastAccounts value=\"C\" />\r") << "C";
        QTest::newRow("no blank before slash") << QByteArray("<lastAccounts value=\"Business\"/>") << "Busines";
        // The value between the quotes is taken without trimming, and the account file then
        // carries the untrimmed name too.
        QTest::newRow("blanks kept") << QByteArray("<lastAccounts value=\" My Acct \" />") << " My Acct ";
        QTest::newRow("key inside a longer word") << QByteArray("<mylastAccountsX value=\"Z\" />") << "Z";
        QTest::newRow("no value attribute") << QByteArray("<lastAccounts=Business\" />") << "ccounts=Business";
        // The settings bytes are read as UTF-8.
        QTest::newRow("non-ASCII") << QByteArray("<lastAccounts value=\"Caf\xc3\xa9\" />") << QString::fromUtf8("Caf\xc3\xa9");
    }
    void settingsLines()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, account);
        TestProgramDir dir;
        dir.writeSettings(settings);
        dir.startDataModule();
        QCOMPARE(DataModule1->CurrentAccount, account);
        // The account file is the name plus ".db" in the program folder.
        QVERIFY(QFileInfo::exists(dir.path() + "/" + account + ".db"));
    }

    void accountNameLeadingOutOfTheFolderStopsStartUp_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("parent folder") << QByteArray("../Escaped");
        QTest::newRow("absolute path") << QByteArray("/tmp/Escaped");
        // A backslash is refused as well as a slash.
        QTest::newRow("backslash") << QByteArray("..\\Escaped");
        QTest::newRow("two dots") << QByteArray("..");
    }
    void accountNameLeadingOutOfTheFolderStopsStartUp()
    {
        QFETCH(QByteArray, name);
        TestProgramDir dir;
        dir.writeSettings("<lastAccounts value=\"" + name + "\" />\n");
        try {
            dir.startDataModule();
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), "The account name \"" + QString::fromUtf8(name) + "\" is not a file name in the program's folder.");
        }
        // Besides the error, no file may appear outside the program folder.
        QVERIFY(!QFileInfo::exists(dir.path() + "/../Escaped.db"));
        QVERIFY(!QFileInfo::exists("/tmp/Escaped.db"));
    }

    // Without an account name the account file would be a hidden ".db" of no account.
    void settingsWithoutAnAccountStopStartUp_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("truncated") << QByteArray("<lastAcc");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01\x89PNG\r\n\x1a\n\x00\x00", 12);
        QTest::newRow("without the line") << QByteArray("<other value=\"x\" />\n");
        // An empty or blank-only value counts as no account, the same as a missing line.
        QTest::newRow("empty value") << QByteArray("<lastAccounts value=\"\" />\n");
        QTest::newRow("blanks only") << QByteArray("<lastAccounts value=\"   \" />\n");
    }
    void settingsWithoutAnAccountStopStartUp()
    {
        QFETCH(QByteArray, settings);
        TestProgramDir dir;
        dir.writeSettings(settings);
        try {
            dir.startDataModule();
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), "The settings file \"" + dir.file("Quorvin.xml") + "\" names no account.");
        }
        // Hidden files are listed too, so a stray ".db" made from an empty name would show; only
        // the settings file may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Quorvin.xml"});
        // Startup leaves the settings file byte for byte as it was.
        QCOMPARE(dir.readSettings(), settings);
    }

    // Whatever stops an account file from being opened or read, the error names the file.
    void accountFileErrorsNameTheFile_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("error"); // %1: the account file
        QTest::newRow("not a database") << "Broken" << "junk"
                                        << "SQLITE_NOTADB - file is not a database: \"%1\"";
        QTest::newRow("damaged") << "Damaged" << "damage"
                                 << "SQLITE_CORRUPT - database disk image is malformed: \"%1\"";
        QTest::newRow("a folder") << "Folder" << "folder"
                                  << "SQLITE_CANTOPEN - unable to open database file: \"%1\" (Is a directory)";
        // A 300-character name is past the file name limit, so opening fails with no damage
        // written.
        QTest::newRow("name too long") << QString(300, 'n') << ""
                                       << "SQLITE_CANTOPEN - unable to open database file: \"%1\" (File name too long)";
    }
    void accountFileErrorsNameTheFile()
    {
        QFETCH(QString, account);
        QFETCH(QString, damage);
        QFETCH(QString, error);
        TestProgramDir dir(account);
        const QString path = dir.path() + "/" + account + ".db";
        if (damage == "junk") {
            // 2048 bytes of text where a database file should be.
            writeFile(path, QByteArray(2048, 'x'));
        } else if (damage == "damage") {
            dir.createAccount(account);
            // The page after the first holds the bank table.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Overwrites the second 4096-byte page with 0xff bytes and leaves the first page as it
            // was.
            QVERIFY(f.seek(4096));
            f.write(QByteArray(4096, '\xff'));
        } else if (damage == "folder") {
            // A folder sits at the account file's path.
            QVERIFY(QDir(dir.path()).mkdir(account + ".db"));
        }
        try {
            dir.startDataModule();
            // FetchMaxCheckNo reads the bank table, so damage that opening alone does not reveal
            // still throws inside this try.
            DataModule1->FetchMaxCheckNo();
            QFAIL("no error");
        } catch (const AppError &e) {
            // The expected text gets the account file's full path in place of %1.
            QCOMPARE(e.text(), error.arg(path));
        }
    }

    void missingSettingsFileStopsStartUp()
    {
        TestProgramDir dir;
        // Removed after the fixture made it, so startup finds no settings file.
        QFile::remove(settingsPath());
        try {
            dir.startDataModule();
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.text().contains("Quorvin.xml"), qPrintable(e.text()));
        }
        // No account file is created when the settings cannot be read.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    void writeXmlDateReplacesEveryLineWithTheValue()
    {
        TestProgramDir dir;
        // Two lines hold the value "Home" under different keys, and one holds "Homer".
        dir.writeSettings("<lastAccounts value=\"Home\" />\r\n<backup value=\"Home\" />\r\n<x value=\"Homer\" />");
        TDataModule1 dm;
        // An empty string means success. Every value equal to the old one is replaced, whatever
        // its key, while "Homer" is left, so only whole values match.
        QCOMPARE(dm.WriteXmlDate("Home", "Work"), QString());
        // The file is rewritten with LF breaks and a final LF, whatever breaks it had.
        QCOMPARE(dir.readSettings(), QByteArray("<lastAccounts value=\"Work\" />\n<backup value=\"Work\" />\n"
                                                "<x value=\"Homer\" />\n"));
        // ReadXmlDate reads the new value back by key.
        QCOMPARE(dm.ReadXmlDate("lastAccounts"), "Work");
    }

    void writeXmlDateNeverCreatesTheFile()
    {
        TestProgramDir dir;
        QFile::remove(settingsPath());
        TDataModule1 dm;
        // Without a settings file the write throws rather than create one.
        QVERIFY_THROWS_EXCEPTION(AppError, dm.WriteXmlDate("a", "b"));
        QVERIFY(!QFileInfo::exists(settingsPath()));
    }

    void fetchMaxCheckNoAdvancesTheCounter()
    {
        TestProgramDir dir("Counter");
        dir.startDataModule();
        // A new account's counter gives 1001. Each call returns the stored number and writes that
        // number plus one.
        QCOMPARE(DataModule1->FetchMaxCheckNo(), 1001);
        QCOMPARE(DataModule1->FetchMaxCheckNo(), 1002);
        // The text and the file both hold the next number to hand out.
        QCOMPARE(DataModule1->CurrentCheckNoText, "1003");
        const QString path = dir.file("Counter.db");
        QCOMPARE(bankValue(path, "CurrentCheckNo"), "1003");
        SqliteConnection db(path);
        SqliteQuery q = db.query("select typeof(CurrentCheckNo) from T100");
        QVERIFY(q.next());
        // The counter is stored as an SQLite integer, not as text.
        QCOMPARE(q.text(0), "integer");
    }

    void checkNumberRunWritesItsNumbersOnlyWhenCommitted()
    {
        TestProgramDir dir("Run");
        dir.startDataModule();
        const QString path = dir.file("Run.db");
        // A value the run would never produce, so any change to it shows.
        DataModule1->CurrentCheckNoText = "77";
        {
            CheckNumberRun run(*DataModule1);
            QCOMPARE(run.next(), 1001);
            QCOMPARE(run.next(), 1002);
        }
        // The run was dropped without commit: the file and the text are unchanged, and the next
        // run starts again at 1001.
        QCOMPARE(bankValue(path, "CurrentCheckNo"), "1001");
        QCOMPARE(DataModule1->CurrentCheckNoText, "77");

        // Numbers are counted inside the run, not written one by one.
        CheckNumberRun run(*DataModule1);
        QCOMPARE(run.next(), 1001);
        QCOMPARE(run.next(), 1002);
        QCOMPARE(run.next(), 1003);
        // Others read the counter as it was until the run is committed.
        QCOMPARE(bankValue(path, "CurrentCheckNo"), "1001");
        run.commit();
        // Commit writes the number after the last one handed out (1003 + 1 = 1004) and sets the
        // text to match.
        QCOMPARE(bankValue(path, "CurrentCheckNo"), "1004");
        QCOMPARE(DataModule1->CurrentCheckNoText, "1004");
    }

    // Without the bank row with ID 1 there is no counter: no number, rather than 0 for every check.
    void noNumberWithoutTheBankRow_data()
    {
        QTest::addColumn<QString>("bankRow");
        QTest::addColumn<QString>("counterAfter"); // of every bank row
        QTest::newRow("no bank row") << "delete from T100" << "";
        // A row exists, but not with ID 1, so it gives no counter and keeps its 1001 untouched.
        QTest::newRow("bank row of another ID") << "update T100 set ID=5000" << "1001";
    }
    void noNumberWithoutTheBankRow()
    {
        QFETCH(QString, bankRow);
        QFETCH(QString, counterAfter);
        TestProgramDir dir("NoRow");
        dir.startDataModule();
        {
            SqliteConnection db(dir.file("NoRow.db"));
            db.exec(bankRow);
        }
        DataModule1->CurrentCheckNoText = "77";
        // Each of the three ways to get a number is tried in turn, and each must throw the same
        // message.
        for (int i = 0; i < 3; ++i) {
            try {
                if (i == 0)
                    DataModule1->FetchMaxCheckNo();
                else if (i == 1)
                    CheckNumberPreview(*DataModule1).next();
                else
                    CheckNumberRun(*DataModule1).require(1);
                QFAIL("no error");
            } catch (const AppError &e) {
                QCOMPARE(e.text(), kNoBankRowText);
            }
        }
        // No failed attempt touches the text or any row's counter.
        QCOMPARE(DataModule1->CurrentCheckNoText, "77");
        SqliteConnection db(dir.file("NoRow.db"));
        // group_concat over no rows gives NULL, which ifnull turns into the empty string the first
        // row expects.
        SqliteQuery q = db.query("select ifnull(group_concat(CurrentCheckNo), '') from T100");
        QVERIFY(q.next());
        QCOMPARE(q.text(0), counterAfter);
    }

    // Test Data shows the numbers an import would take: the preview gives the run's numbers.
    void checkNumberPreviewGivesTheRunsNumbers_data()
    {
        QTest::addColumn<QString>("bankRow");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("counter") << "update T100 set CurrentCheckNo=41" << QList<int>{41, 42, 43};
        // A NULL counter is read as 0, so the numbers start there.
        QTest::newRow("empty counter") << "update T100 set CurrentCheckNo=NULL" << QList<int>{0, 1, 2};
        // The last number handed out is 2147483646, and the counter is left at 2147483647, the
        // largest int, which is still allowed.
        QTest::newRow("up to the top") << "update T100 set CurrentCheckNo=2147483644"
                                       << QList<int>{2147483644, 2147483645, 2147483646};
    }
    void checkNumberPreviewGivesTheRunsNumbers()
    {
        QFETCH(QString, bankRow);
        QFETCH(QList<int>, numbers);
        TestProgramDir dir("Preview");
        dir.startDataModule();
        {
            SqliteConnection db(dir.file("Preview.db"));
            db.exec(bankRow);
        }
        QList<int> previewed;
        {
            // The preview is scoped and writes nothing, so the run that follows starts from the
            // same counter.
            CheckNumberPreview preview(*DataModule1);
            for (int i = 0; i < numbers.size(); ++i)
                previewed << preview.next();
        }
        QCOMPARE(previewed, numbers);
        QList<int> taken;
        CheckNumberRun run(*DataModule1);
        for (int i = 0; i < numbers.size(); ++i)
            taken << run.next();
        run.commit();
        QCOMPARE(taken, numbers);
        // After commit the text holds one past the last number: 43 + 1 = 44 in the first row.
        QCOMPARE(DataModule1->CurrentCheckNoText, QString::number(numbers.back() + 1));
    }

    // A counter at its top, or one the 32-bit check number cannot hold, is refused, never handed
    // out as another number.
    void fetchMaxCheckNoRefusesACounterOutOfRange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("error");
        // Handing out 2147483647 would need 2147483648 stored next, past a 32-bit int, so a
        // counter at its top is refused.
        QTest::newRow("at the top") << "2147483647" << kCounterTopText;
        // Stored values too large for int but within 64 bits get the same refusal as the top.
        QTest::newRow("above 32 bits") << "5000000000" << kCounterTopText;
        QTest::newRow("one past the largest") << "2147483648" << kCounterTopText;
        // Below the smallest int, the stored text fails integer conversion instead.
        QTest::newRow("below 32 bits") << "-2147483649" << "\"-2147483649\" is an invalid integer";
        // The error quotes "1e+30", the text the stored value reads back as, not the text that was
        // bound.
        QTest::newRow("beyond 64 bits") << "1e30" << "\"1e+30\" is an invalid integer";
    }
    void fetchMaxCheckNoRefusesACounterOutOfRange()
    {
        QFETCH(QString, stored);
        TestProgramDir dir("Big");
        dir.startDataModule();
        const QString path = dir.file("Big.db");
        {
            SqliteConnection db(path);
            // The value is bound as a parameter rather than pasted into the SQL.
            db.exec("update T100 set CurrentCheckNo=?1", {stored});
        }
        const QString before = bankValue(path, "CurrentCheckNo");
        DataModule1->CurrentCheckNoText = "77";
        try {
            DataModule1->FetchMaxCheckNo();
            QFAIL("no error");
        } catch (const AppError &e) {
            QTEST(e.text(), "error");
        }
        // A refusal writes nothing and leaves the text as it was set before.
        QCOMPARE(bankValue(path, "CurrentCheckNo"), before);
        QCOMPARE(DataModule1->CurrentCheckNoText, "77");
    }

    // The counter holds the next number and never passes the largest one Check Setup takes: the
    // last number it hands out is one below it.
    void fetchMaxCheckNoStopsAtTheTop()
    {
        TestProgramDir dir("Last");
        dir.startDataModule();
        const QString path = dir.file("Last.db");
        {
            SqliteConnection db(path);
            db.exec("update T100 set CurrentCheckNo=2147483646");
        }
        // 2147483646 is the last number handed out. The counter then holds 2147483647 and refuses
        // any further call.
        QCOMPARE(DataModule1->FetchMaxCheckNo(), 2147483646);
        QCOMPARE(DataModule1->CurrentCheckNoText, "2147483647");
        QCOMPARE(bankValue(path, "CurrentCheckNo"), "2147483647");
        try {
            DataModule1->FetchMaxCheckNo();
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), kCounterTopText);
        }
        QCOMPARE(DataModule1->CurrentCheckNoText, "2147483647");
        QCOMPARE(bankValue(path, "CurrentCheckNo"), "2147483647");

        // A run that needs more numbers than are left takes none of them.
        {
            SqliteConnection db(path);
            db.exec("update T100 set CurrentCheckNo=2147483645");
        }
        CheckNumberRun run(*DataModule1);
        // require(n) checks that n numbers are left before any is taken. From 2147483645, two
        // numbers reach 2147483646 and leave the counter at 2147483647.
        run.require(2);
        try {
            // Three would need 2147483648 stored, so the whole request is refused. The message is
            // built from the counter and the count.
            run.require(3);
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), counterPassesTopText(2147483645, 3));
        }
    }

    void fetchMaxCheckNoFailureKeepsTheText()
    {
        TestProgramDir dir("Gone");
        dir.startDataModule();
        DataModule1->CurrentCheckNoText = "77";
        {
            SqliteConnection db(dir.file("Gone.db"));
            // With the bank table gone, the read fails in the database layer.
            db.exec("drop table T100");
        }
        // This throws DatabaseError, not the no-bank-row AppError, and the text stays.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, DataModule1->FetchMaxCheckNo());
        QCOMPARE(DataModule1->CurrentCheckNoText, "77");
    }

    void changAccountsClosesAndRepoints()
    {
        TestProgramDir dir("One");
        dir.startDataModule();
        DataModule1->dsMain.open();
        QVERIFY(DataModule1->dsMain.isOpen());
        // Two.db need not exist: the call only closes the dataset and repoints it, without
        // opening.
        DataModule1->ChangAccounts(dir.file("Two.db"));
        QVERIFY(!DataModule1->dsMain.isOpen());
        QCOMPARE(DataModule1->dsMain.fileName(), dir.file("Two.db"));
    }

    void mainDatasetFields()
    {
        TDataModule1 dm;
        const QList<FieldDef> &fields = dm.dsMain.fields();
        // The main dataset's field list is fixed in code: 19 fields over table T104.
        QCOMPARE(fields.size(), 19);
        QCOMPARE(dm.dsMain.sql(), "select * from T104");
        QCOMPARE(fields.first().component, "dsMainCheckID");
        QCOMPARE(fields.at(3).column, "CheckDate");
        // The check date field has a display hook, the conversion tested in checkDateDisplay.
        QVERIFY(bool(fields.at(3).getText));
        QCOMPARE(fields.at(17).component, "dsMainchecked");
        QCOMPARE(fields.at(17).size, 2);
        QCOMPARE(fields.at(4).kind, FieldDef::Kind::Float);
        QCOMPARE(dm.dsMain.field("PayeeAddress4")->displayWidth, 200);
    }

    void transDate_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("result");
        // With the flag set, a typed month/day/year becomes zero-padded yyyymmdd.
        QTest::newRow("full") << "12/25/2024" << true << "20241225";
        // Years of one or two digits get 2000 added: 24 gives 2024, 5 gives 2005 and 00 gives
        // 2000.
        QTest::newRow("short year") << "1/5/24" << true << "20240105";
        QTest::newRow("one-digit year") << "1/5/5" << true << "20050105";
        QTest::newRow("year 00") << "1/5/00" << true << "20000105";
        // Three digits are taken as the year itself and padded to four: 024 gives 0024.
        QTest::newRow("three-digit year") << "1/5/024" << true << "00240105";
        // Leading blanks are dropped, and with the flag set the time after the date is dropped
        // too.
        QTest::newRow("time dropped") << " 12/25/2024 10:30" << true << "20241225";
        // Without the flag the date becomes yyyy-mm-dd, and the rest after it is kept as typed.
        QTest::newRow("time kept") << " 12/25/2024 10:30" << false << "2024-12-25 10:30";
        QTest::newRow("time with blanks") << "12/25/2024   10:30" << false << "2024-12-25   10:30";
        // Text without three slash-separated parts is returned unchanged.
        QTest::newRow("two parts") << "12/25" << true << "12/25";
        QTest::newRow("zero month") << "0/5/2024" << true << "0/5/2024";
        QTest::newRow("no slash") << "20241225" << true << "20241225";
        QTest::newRow("empty") << "" << true << "";
        // Days are checked against the real calendar, so 29 February passes in a leap year.
        QTest::newRow("leap day") << "2/29/2024" << true << "20240229";
    }
    void transDate()
    {
        QFETCH(QString, input);
        QFETCH(bool, flag);
        QTEST(TDataModule1::TransDate(input, flag), "result");
    }

    void transDateErrors_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("not a number") << "12/x/2024";
        QTest::newRow("month 13") << "13/1/2024";
        QTest::newRow("31 April") << "4/31/2024";
        QTest::newRow("29 Feb 2023") << "2/29/2023";
        QTest::newRow("empty year") << "12/25/";
        // More than four year digits are refused.
        QTest::newRow("five-digit year") << "02/5/20242";
        // Values that would wrap in 16 bits are refused: 65537 would become 1 and 65536 would
        // become 0.
        QTest::newRow("year past 16 bits") << "1/1/65537";
        QTest::newRow("month past 16 bits") << "65537/1/2024";
        QTest::newRow("month 65536") << "65536/5/2024";
        QTest::newRow("negative day") << "1/-1/2024";
    }
    void transDateErrors()
    {
        QFETCH(QString, input);
        try {
            TDataModule1::TransDate(input, true);
            QFAIL("no error");
        } catch (const AppError &e) {
            // Every error message quotes the input it refused.
            QVERIFY2(e.text().contains(input), qPrintable(e.text()));
        }
    }

    void storedCheckDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("date"); // invalid: an error naming the stored text
        QTest::newRow("stored form") << "20240105" << QDate(2024, 1, 5);
        // A stored date may be yyyymmdd, yyyy-mm-dd, or a typed month/day/year with or without a
        // time.
        QTest::newRow("hyphenated") << "2024-01-05" << QDate(2024, 1, 5);
        QTest::newRow("typed date") << "1/5/24" << QDate(2024, 1, 5);
        QTest::newRow("typed date and time") << "12/25/2024 10:30" << QDate(2024, 12, 25);
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("words") << "soon" << QDate();
        QTest::newRow("too short") << "2024015" << QDate();
        // Stored forms must match exactly, so a trailing blank or a missing digit is refused.
        QTest::newRow("padded") << "20240105 " << QDate();
        // The digits must form a real date, and 29 February 2023 does not exist.
        QTest::newRow("no such day") << "20230229" << QDate();
        QTest::newRow("year zero") << "00000105" << QDate();
        QTest::newRow("typed date not a date") << "2/30/2024" << QDate();
        QTest::newRow("typed part not a number") << "12/x/2024" << QDate();
    }
    void storedCheckDate()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, date);
        // A valid expected date is compared; an invalid one means the call must throw.
        if (date.isValid()) {
            QCOMPARE(TDataModule1::storedCheckDate(stored), date);
            return;
        }
        try {
            TDataModule1::storedCheckDate(stored);
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), QStringLiteral("\"%1\" is not a valid check date").arg(stored));
        }
    }

    void checkDateDisplay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Readable dates are shown as MM/dd/yyyy.
        QTest::newRow("stored form") << "20240105" << "01/05/2024";
        QTest::newRow("hyphenated") << "2024-01-05" << "01/05/2024";
        QTest::newRow("leap day") << "20240229" << "02/29/2024";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("typed date") << "1/5/2024" << "01/05/2024";
        // Anything that cannot be read as a date is shown as stored, with no error.
        QTest::newRow("not a date") << "soon" << "soon";
        QTest::newRow("impossible") << "20241345" << "20241345";
        QTest::newRow("bad typed date") << "13/45/2024" << "13/45/2024";
        QTest::newRow("too short") << "202401" << "202401";
    }
    void checkDateDisplay()
    {
        QFETCH(QString, stored);
        QTEST(TDataModule1::dsMainCheckDateGetText(stored), "shown");
    }

    void micrValues_data()
    {
        QTest::addColumn<QString>("checkNo");
        QTest::addColumn<QString>("first");
        // The check number is right-justified with zeros to nine characters between C symbols,
        // followed by a trailing blank.
        QTest::newRow("1001") << "1001" << "C000001001C ";
        // Ten digits are kept in full, because padding never cuts.
        QTest::newRow("ten digits") << "1234567890" << "C1234567890C ";
        QTest::newRow("empty") << "" << "C000000000C ";
    }
    void micrValues()
    {
        QFETCH(QString, checkNo);
        // The second and third arguments do not appear in the result for these rows.
        QTEST(TDataModule1::MakeMicrValue(checkNo, "x", "y"), "first");
        // The routing number goes between two A symbols, and the account number follows.
        QCOMPARE(TDataModule1::MakeMicrValue2(checkNo, "123456789", "0123456789C"), "A123456789A0123456789C");
        // The full line is the check part followed by the routing and account part.
        QCOMPARE(TDataModule1::MakeMicrLine("1001", "123456789", "0123456789C"),
                 "C000001001C A123456789A0123456789C");
    }

    // The MICR line prints digits, blanks and A to D; "-" is its dash symbol D, and any other
    // character prints as a blank, one for each character, so that no other font is needed.
    void micrText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("printable") << "0123456789 ABCD" << "0123456789 ABCD";
        QTest::newRow("dash") << "12-345" << "12D345";
        // Each unprintable character becomes one blank, so the length stays the same.
        QTest::newRow("signs and letters") << "98#76.54x3/e" << "98 76 54 3  ";
        QTest::newRow("lower-case symbols") << "abcd" << "    ";
        QTest::newRow("accented") << QString::fromUtf8("\xc3\xb1" "1") << " 1";
        // A character outside 16 bits takes two UTF-16 units yet prints as a single blank.
        QTest::newRow("outside 16 bits") << QString::fromUtf8("\xf0\x9f\x92\xb2" "1") << " 1";
        // CR and LF each count, so CR LF gives two blanks.
        QTest::newRow("tab and line break") << "1\t2\r\n3" << "1 2  3";
    }
    void micrText()
    {
        QFETCH(QString, stored);
        QTEST(TDataModule1::MicrText(stored), "printed");
        // Both builders pass their fields through MicrText before adding the symbols.
        QCOMPARE(TDataModule1::MakeMicrValue2("1", stored, stored), "A" + TDataModule1::MicrText(stored) + "A"
                                                                      + TDataModule1::MicrText(stored));
        QCOMPARE(TDataModule1::MakeMicrValue(stored, "", ""),
                 "C" + TDataModule1::MicrText(stored).rightJustified(9, '0') + "C ");
    }

    void processStr()
    {
        // Each single quote is doubled, as in an SQL string literal.
        QCOMPARE(TDataModule1::ProcessStr("O'Brien"), "O''Brien");
        QCOMPARE(TDataModule1::ProcessStr("''"), "''''");
        QCOMPARE(TDataModule1::ProcessStr("plain"), "plain");
    }

    void isPicFile()
    {
        TestProgramDir dir;
        // Creates an empty file of the given name in the fixture folder.
        auto touch = [&](const QString &name) {
            QFile f(dir.file(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        touch("logo.PNG");
        touch("a.gif");
        touch("b.jpg");
        touch("c.jpeg");
        touch("d.bmp");
        QVERIFY(QDir(dir.path()).mkdir("folder.png"));
        // The extension is compared without regard to case.
        QVERIFY(TDataModule1::IsPicFile(dir.file("logo.PNG")));
        QVERIFY(TDataModule1::IsPicFile(dir.file("a.gif")));
        QVERIFY(TDataModule1::IsPicFile(dir.file("b.jpg")));
        // Only png, gif and jpg count; jpeg and bmp do not.
        QVERIFY(!TDataModule1::IsPicFile(dir.file("c.jpeg")));
        QVERIFY(!TDataModule1::IsPicFile(dir.file("d.bmp")));
        // The path must exist and be a file, so a missing file or a folder named like a picture is
        // refused.
        QVERIFY(!TDataModule1::IsPicFile(dir.file("missing.png")));
        QVERIFY(!TDataModule1::IsPicFile(dir.file("folder.png")));
    }

    void accountPathRule()
    {
        TestProgramDir dir;
        // The name is used as given, with blanks and a leading dot kept, plus ".db".
        QCOMPARE(accountPath(" My Acct "), dir.path() + "/ My Acct .db");
        QCOMPARE(accountPath(".hidden"), dir.path() + "/.hidden.db");
        // No name, or one New Account refuses, gives no account file.
        for (const QString &name : QStringList{"", "   ", ".", " .. ", "a/b", "a\\b"}) {
            // isAccountName and accountPath agree: every refused name makes accountPath throw.
            QVERIFY(!isAccountName(name));
            QVERIFY_THROWS_EXCEPTION(AppError, accountPath(name));
        }
        try {
            accountPath(" ");
            QFAIL("no error");
        } catch (const AppError &e) {
            // A blank-only name gets its own message, quoting the name.
            QCOMPARE(e.text(), "The account name \" \" is blank.");
        }

        // Built anew at every call: the open account's path follows a switch at once.
        TDataModule1 dm;
        dm.CurrentAccount = "Home";
        QCOMPARE(dm.currentAccountPath(), dir.path() + "/Home.db");
        dm.CurrentAccount = "Office";
        QCOMPARE(dm.currentAccountPath(), dir.path() + "/Office.db");
    }
};

QUORVIN_TEST_MAIN(TestDataModule)
#include "tst_datamodule.moc"
