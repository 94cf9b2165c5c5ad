/*
 * Tests the account database that TDataModule1 builds. The cases cover the statements
 * CreateDatabase runs, the default rows found in T200 and T100 of an account made by
 * createAccount, and how creating or re-initialising fails on unsuitable files. The helpers
 * tablesIn and row open a new SqliteConnection on each call, so every check reads what is on disk.
 * row returns only the first result row's cells joined by '|', an empty string when there is no
 * row, and an empty cell for NULL. Each case works in its own TestProgramDir.
 */
#include <QFile>
#include <QFileInfo>

#include "components/dataset/sqlite.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "support/testenv.h"
#include "support/testmain.h"

// The account file: its tables as SQLite keeps them, and the default rows with their storage
// classes.
class TestSchema : public QObject
{
    Q_OBJECT

private:
    // Table names come back in creation order, which createStopsAtTheFirstExistingTable relies on.
    static QStringList tablesIn(const QString &path)
    {
        SqliteConnection db(path);
        return db.tableNames();
    }

    static QString row(const QString &path, const QString &sql)
    {
        SqliteConnection db(path);
        SqliteQuery q = db.query(sql);
        QStringList cells;
        if (q.next()) {
            for (int i = 0; i < q.columnCount(); ++i)
                cells << q.text(i);
        }
        return cells.join('|');
    }

private slots:
    void createsSixTablesWithTheirStatementTexts()
    {
        TestProgramDir dir;
        const QString path = dir.file("new.db");
        TDataModule1 dm;
        QVERIFY(dm.CreateDatabase(path));
        QVERIFY(QFileInfo::exists(path));

        SqliteConnection db(path);
        // Ordering by rowid gives creation order. SQLite keeps each statement without its trailing
        // ";", so one is appended before comparing with createTableStatement.
        SqliteQuery q = db.query("select name, sql from sqlite_master where type='table' order by rowid");
        QStringList names;
        while (q.next()) {
            names << q.text(0);
            QCOMPARE(q.text(1) + ";", TDataModule1::createTableStatement(q.text(0)));
        }
        // Exactly six tables, created in this order.
        QCOMPARE(names, (QStringList{"T100", "T104", "T111", "T112", "T200", "Stub"}));
        // The blanks before each comma are part of the stored statement text and must match
        // exactly.
        QCOMPARE(row(path, "select sql from sqlite_master where name='T111'") + ";",
                 QStringLiteral("CREATE TABLE T111 (ID INTEGER , Field1 VARCHAR(255) , Field2 INTEGER , "
                                "Field3 VARCHAR(20) , Field4 INTEGER , Field5 VARCHAR(200));"));
        // No indexes, views or triggers are made alongside the tables.
        QCOMPARE(row(path, "select count(*) from sqlite_master where type <> 'table'"), "0");
        // CreateDatabase writes no rows; the default rows checked further down appear in accounts
        // made by createAccount.
        for (const QString &t : names)
            QCOMPARE(row(path, "select count(*) from " + t), "0");
    }

    void columnCountsAndTypes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("declaration");
        // Each declaration is a substring of the table's statement: T100's ends it, while T112's
        // and Stub's start it.
        QTest::newRow("T100") << "T100" << 29 << "nodisplaymicr VARCHAR(255));";
        QTest::newRow("T104") << "T104" << 19 << "CheckDate VARCHAR(20) , Amount FLOAT , Memo VARCHAR(200)";
        QTest::newRow("T112") << "T112" << 6 << "CREATE TABLE T112 (ID INTEGER , Field1 VARCHAR(255)";
        QTest::newRow("T200") << "T200" << 14 << "FldText TEXT , FldFontName VARCHAR(20)";
        QTest::newRow("Stub") << "Stub" << 7 << "CREATE TABLE Stub (Id INTEGER , StubContent VARCHAR(255)";
    }
    void columnCountsAndTypes()
    {
        QFETCH(QString, table);
        QFETCH(int, columns);
        QFETCH(QString, declaration);
        TestProgramDir dir;
        const QString path = dir.file("cols.db");
        TDataModule1().CreateDatabase(path);
        SqliteConnection db(path);
        // The column counts come from SQLite's own view of the table, not from the statement text.
        QCOMPARE(int(db.columns(table).size()), columns);
        QVERIFY(TDataModule1::createTableStatement(table).contains(declaration));
    }

    void secondCreateFailsAtT100AndChangesNothing()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Twice");
        const QString before = row(path, "select * from T100");
        TDataModule1 dm;
        try {
            // The account already has every table, so the first statement, CREATE TABLE T100,
            // fails and SQLite's text is passed on unchanged.
            dm.CreateDatabase(path);
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.text(), QStringLiteral("SQLITE_ERROR - table T100 already exists"));
        }
        // Nothing changed: still six tables, the same bank row, and 38 layout rows.
        QCOMPARE(tablesIn(path).size(), 6);
        QCOMPARE(row(path, "select * from T100"), before);
        QCOMPARE(row(path, "select count(*) from T200"), "38");
    }

    void createStopsAtTheFirstExistingTable()
    {
        TestProgramDir dir;
        const QString path = dir.file("partial.db");
        {
            SqliteConnection db(path, SqliteConnection::Open::OrCreate);
            // With T111 already present, T100 and T104 are created before T111's statement fails.
            // That is why T111 lists first, followed by the two new tables, and the rest are never
            // made.
            db.exec("create table T111 (x)");
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseError, TDataModule1().CreateDatabase(path));
        QCOMPARE(tablesIn(path), (QStringList{"T111", "T100", "T104"}));
    }

    void defaultLayoutRowsAndStorageClasses()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Layout");
        // IDs run 1 to 38 with no gaps or duplicates: 38 rows, 38 distinct IDs, min 1, max 38.
        QCOMPARE(row(path, "select count(*), min(ID), max(ID), count(distinct ID) from T200"), "38|1|38|38");
        // Item 1 read back as text.
        QCOMPARE(row(path, "select XPos, FldText, Display from T200 where ID=1"), "6.94||1");
        // Every value's storage class, a few rows of each shape.
        const QString types = "select typeof(ID), typeof(FldName), typeof(FldText), typeof(FldFontName), "
                              "typeof(FldFontSize), typeof(FldFontType), typeof(FldType), typeof(LnThick), "
                              "typeof(XPos), typeof(YPos), typeof(XEndPos), typeof(YEndPos), typeof(Display), "
                              "typeof(NotForPreprint) from T200 where ID=";
        // Rows differ in which columns are NULL: row 2 lacks FldFontName and FldFontType, and row
        // 37 lacks LnThick.
        QCOMPARE(row(path, types + "1"),
                 "integer|text|null|text|integer|integer|text|integer|real|real|real|real|integer|integer");
        QCOMPARE(row(path, types + "2"),
                 "integer|text|null|null|integer|null|text|integer|real|real|real|real|integer|integer");
        QCOMPARE(row(path, types + "37"),
                 "integer|text|null|text|integer|integer|text|null|real|real|real|real|integer|integer");
        QCOMPARE(row(path, "select * from T200 where ID=16"), "16|Pay To Line|||0||Line|1|1|1.5|6.66|1.5|1|1");
        QCOMPARE(row(path, "select * from T200 where ID=30"),
                 "30|Stub Check Date|Check Date|Times New Roman|10|1|Regular||6.67|0.34|0|0|1|1");
        QCOMPARE(row(path, "select * from T200 where ID=37"), "37|Micr||MICRCHECK|11|0|Regular||1.25|3.09|0|0|1|1");
        // The exact sets of rows stored with Display 0 and with NotForPreprint 0.
        QCOMPARE(row(path, "select group_concat(ID) from T200 where Display=0"), "23,24,25,26,27,28");
        QCOMPARE(row(path, "select group_concat(ID) from T200 where NotForPreprint=0"), "1,8,12,18,19,20,22");
        // XPos is stored as REAL in every layout row.
        QCOMPARE(row(path, "select count(*) from T200 where typeof(XPos) <> 'real'"), "0");
    }

    void defaultBankRowAndStorageClasses()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Bank");
        QCOMPARE(row(path, "select count(*) from T100"), "1");
        QCOMPARE(row(path, "select * from T100"),
                 "1|my bank|123 Bank Road|||67-76890|123456789|0123456789C|1000|1001|8.5|3.5|0|0|0|0|ZRT.gif|"
                 "signature.gif|Sample Company|100 Somewhere Rd.|Nowhere, CA 90000|(111) 111-1111|1|Top|||||Y");
        // Numeric-looking bank fields are split: check numbers are integer and sizes real, while
        // BankRouteNo, BlankBankStock and nodisplaymicr are stored as text.
        QCOMPARE(row(path, "select typeof(ID), typeof(BankInfo2), typeof(BankRouteNo), typeof(StartCheckNo), "
                           "typeof(CurrentCheckNo), typeof(CheckWidth), typeof(OffsetLeft), typeof(BlankBankStock), "
                           "typeof(ExField2), typeof(prefix), typeof(nodisplaymicr) from T100"),
                 "integer|null|text|integer|integer|real|real|text|null|null|text");
        // Only T200 and T100 get default rows; the other tables stay empty.
        for (const QString t : {"T104", "T111", "T112", "Stub"})
            QCOMPARE(row(path, "select count(*) from " + t), "0");
    }

    void initFunctionsReplaceOnlyTheirOwnTable()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Edited");
        {
            SqliteConnection db(path);
            // T200, T100 and T111 are all edited, so each Init call can be shown to reset only its
            // own table.
            db.exec("update T200 set XPos=9.99, FldText='x' where ID in (1, 33)");
            db.exec("insert into T200 (ID) values (99)");
            db.exec("update T100 set BankName='Other', CurrentCheckNo=5000, Logo='me.png'");
            db.exec("insert into T111 (ID, Field1) values (1, 'Rent')");
        }
        TDataModule1 dm;
        // InitFldData restores T200 to its defaults: row 99 is gone and rows 1 and 33 are back to
        // their stored values. T100 and T111 keep their edits.
        dm.InitFldData(path);
        QCOMPARE(row(path, "select count(*), max(ID) from T200"), "38|38");
        QCOMPARE(row(path, "select XPos from T200 where ID=1"), "6.94");
        QCOMPARE(row(path, "select XPos, FldText from T200 where ID=33"), "0.65|Note1");
        QCOMPARE(row(path, "select BankName from T100"), "Other");
        QCOMPARE(row(path, "select Field1 from T111"), "Rent");

        // InitBankData puts T100 back to its single default row, including CurrentCheckNo 1001,
        // and still leaves T111 alone.
        dm.InitBankData(path);
        QCOMPARE(row(path, "select count(*), BankName, CurrentCheckNo, Logo from T100"), "1|my bank|1001|ZRT.gif");
        QCOMPARE(row(path, "select Field1 from T111"), "Rent");
    }

    void initOnAFileWithoutTheTableFailsAndWritesNothing()
    {
        TestProgramDir dir;
        const QString path = dir.file("empty.db");
        {
            SqliteConnection db(path, SqliteConnection::Open::OrCreate);
            db.exec("create table Other (a)");
        }
        TDataModule1 dm;
        try {
            // Without T200 the insert fails and SQLite names the missing table. InitBankData fails
            // the same way, and neither call creates any table.
            dm.InitFldData(path);
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.text(), QStringLiteral("SQLITE_ERROR - no such table: T200"));
        }
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dm.InitBankData(path));
        QCOMPARE(tablesIn(path), QStringList{"Other"});
    }

    void accountNameWithAQuote()
    {
        TestProgramDir dir;
        // Quotes and double quotes in the account name go into the path unchanged, as name plus
        // ".db", and the account still gets its default rows.
        const QString path = dir.createAccount("O'Brien's \"checks\"");
        QCOMPARE(path, dir.path() + "/O'Brien's \"checks\".db");
        QCOMPARE(row(path, "select count(*) from T200"), "38");
        QCOMPARE(row(path, "select BankName from T100"), "my bank");
    }
};

QUORVIN_TEST_MAIN(TestSchema)
#include "tst_schema.moc"
