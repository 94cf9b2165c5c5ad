/*
 * Tests the SQLite wrapper used for account data. SqliteConnection opens or creates a file and
 * runs statements, and SqliteQuery steps through result rows and reads columns by index or name.
 * TableAppender inserts text values shaped by each column's declared type, SqliteTransaction rolls
 * back unless committed, and Sqlite3Dataset loads a query's rows into memory. Each test opens its
 * database file in one QTemporaryDir kept for the whole test object, so tests that use the same
 * name, such as read.db, share that file. Failures surface as DatabaseError, whose text joins the
 * SQLite result code name and the message, or as AppError for values that cannot be read as asked.
 */
#include <limits>

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "components/dataset/dataset.h"
#include "components/dataset/sqlite.h"
#include "support/testmain.h"

class TestSqlite : public QObject
{
    Q_OBJECT

private:
    // Holds the database files of the run; by default the directory and its contents are removed
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    static QString typeOf(SqliteConnection &db, const QString &sql)
    {
        SqliteQuery q = db.query(sql);
        return q.next() ? q.text(0) : QString();
    }

private slots:
    void errorTextNamesResultCodeAndMessage()
    {
        SqliteConnection db(path("err.db"), SqliteConnection::Open::OrCreate);
        db.exec("create table T (a INTEGER)");
        // Creating the same table a second time must fail, and the error text is the result code's
        // name, a dash, then SQLite's own message.
        try {
            db.exec("create table T (a INTEGER)");
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.text(), QStringLiteral("SQLITE_ERROR - table T already exists"));
            QCOMPARE(e.code(), SQLITE_ERROR);
        }
    }

    void fileThatIsNotADatabaseFailsAtFirstStatement()
    {
        QFile f(path("junk.db"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' with no database header: the open itself succeeds, and the failure
        // comes only when the first statement reads the file, with the path quoted in the message.
        f.write(QByteArray(4096, 'x'));
        f.close();
        SqliteConnection db(path("junk.db"));
        try {
            db.exec("create table T (a INTEGER)");
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.text(), "SQLITE_NOTADB - file is not a database: \"" + path("junk.db") + "\"");
        }
    }

    void missingFolderCannotBeOpened()
    {
        try {
            // OrCreate makes a file but not its folders, so the failure carries the system's
            // reason in parentheses after the quoted path.
            SqliteConnection db(path("no/such/folder/x.db"), SqliteConnection::Open::OrCreate);
            db.exec("create table T (a INTEGER)");
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.text(), "SQLITE_CANTOPEN - unable to open database file: \"" + path("no/such/folder/x.db")
                                   + "\" (No such file or directory)");
        }
    }

    // Only a connection asked to make its file makes one; any other fails, naming the file.
    void aMissingFileIsMadeOnlyWhenAskedFor()
    {
        const QString file = path("missing.db");
        try {
            SqliteConnection db(file);
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.text(), "SQLITE_CANTOPEN - unable to open database file: \"" + file
                                   + "\" (No such file or directory)");
        }
        // The failed open leaves neither the database file nor a journal behind.
        QVERIFY(!QFile::exists(file));
        QVERIFY(!QFile::exists(file + "-journal"));
        {
            SqliteConnection db(file, SqliteConnection::Open::OrCreate);
            db.exec("create table T (a INTEGER)");
        }
        // Opened again without OrCreate, the file made above is found with its table.
        SqliteConnection db(file);
        QCOMPARE(db.tableNames(), QStringList{"T"});
    }

    void boundParametersAreNeverSql()
    {
        SqliteConnection db(path("bind.db"), SqliteConnection::Open::OrCreate);
        db.exec("create table T (a VARCHAR(255))");
        // Bound as ?1, the quote and the drop statement are only data: the insert stores the whole
        // string and the select finds it by exact match, so table T is still there.
        const QString evil = "x'); drop table T; --";
        db.exec("insert into T values (?1)", {evil});
        SqliteQuery q = db.query("select a from T where a = ?1", {evil});
        QVERIFY(q.next());
        QCOMPARE(q.text("a"), evil);
    }

    // What a bound value is stored as: a 64-bit integer as an integer (not text, not a double
    // that loses digits), a double as a real, a text as text, digits and all.
    void bindsEachValueAsItsStorageClass_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("storageClass");
        QTest::addColumn<QString>("text");
        // 2^53 + 1 is the first integer a double cannot hold exactly, so a round trip through a
        // double would print 9007199254740992 instead.
        QTest::newRow("64-bit integer") << QVariant(qint64(9007199254740993)) << "integer" << "9007199254740993";
        QTest::newRow("negative 64-bit integer") << QVariant(std::numeric_limits<qint64>::min()) << "integer"
                                                 << "-9223372036854775808";
        QTest::newRow("int") << QVariant(int(1001)) << "integer" << "1001";
        QTest::newRow("double") << QVariant(6.94) << "real" << "6.94";
        // A whole double still binds as a real, which SQLite casts to text with a trailing .0.
        QTest::newRow("whole double") << QVariant(12.0) << "real" << "12.0";
        QTest::newRow("text of digits") << QVariant(QString("1001")) << "text" << "1001";
        QTest::newRow("text") << QVariant(QString("Acme")) << "text" << "Acme";
        // An empty QVariant binds as NULL, and NULL read as text comes back as the empty string.
        QTest::newRow("null") << QVariant() << "null" << "";
    }
    void bindsEachValueAsItsStorageClass()
    {
        QFETCH(QVariant, value);
        SqliteConnection db(path("typeof.db"), SqliteConnection::Open::OrCreate);
        // The same parameter feeds both typeof and the cast, so one row shows the storage class
        // chosen at bind time and its text.
        SqliteQuery q = db.query("select typeof(?1), cast(?1 as text)", {value});
        QVERIFY(q.next());
        QTEST(q.text(0), "storageClass");
        QTEST(q.text(1), "text");
    }

    void readsByNameAsTextIntegerAndFloat_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("real");
        // NULL reads as empty text and as zero for both numbers.
        QTest::newRow("null") << "NULL" << "" << qint64(0) << 0.0;
        QTest::newRow("integer") << "1001" << "1001" << qint64(1001) << 1001.0;
        // Reading a real as an integer drops the fraction: 6.94 gives 6.
        QTest::newRow("real") << "6.94" << "6.94" << qint64(6) << 6.94;
        // A whole real reads as text without its fraction: 1.0 gives "1" and 0.0 gives "0".
        QTest::newRow("whole real") << "1.0" << "1" << qint64(1) << 1.0;
        QTest::newRow("zero real") << "0.0" << "0" << qint64(0) << 0.0;
        // Text that holds a number reads as that number in both numeric reads.
        QTest::newRow("numeric text") << "'42'" << "42" << qint64(42) << 42.0;
        QTest::newRow("empty text") << "''" << "" << qint64(0) << 0.0;
    }
    void readsByNameAsTextIntegerAndFloat()
    {
        QFETCH(QString, literal);
        SqliteConnection db(path("read.db"), SqliteConnection::Open::OrCreate);
        // The column is aliased Value and then read as Value, value and VALUE, so lookup by name
        // ignores case.
        SqliteQuery q = db.query("select " + literal + " as Value");
        QVERIFY(q.next());
        QTEST(q.text("Value"), "text");
        QTEST(q.integer("value"), "integer");
        QTEST(q.real("VALUE"), "real");
    }

    void textThatIsNotANumberFailsAsNumber()
    {
        SqliteConnection db(path("read.db"), SqliteConnection::Open::OrCreate);
        SqliteQuery q = db.query("select 'abc' as v");
        QVERIFY(q.next());
        // Text that does not parse fails both numeric reads, and a name that matches no column
        // fails as well, each with AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, q.integer("v"));
        QVERIFY_THROWS_EXCEPTION(AppError, q.real("v"));
        QVERIFY_THROWS_EXCEPTION(AppError, q.text("NoSuchColumn"));
    }

    // A real that no 64-bit integer holds is refused rather than turned into some other number.
    void realOutsideTheIntegerRangeFailsAsInteger_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("error");
        QTest::newRow("1e30") << "1e30" << "\"1e+30\" is an invalid integer";
        QTest::newRow("-1e30") << "-1e30" << "\"-1e+30\" is an invalid integer";
        // 2^63 is one past the largest qint64, and the message shows the real with 15 significant
        // digits.
        QTest::newRow("2^63") << "9223372036854775808.0" << "\"9.22337203685478e+18\" is an invalid integer";
        // 9e999 overflows a double to infinity, which the message shows as inf.
        QTest::newRow("infinity") << "9e999" << "\"inf\" is an invalid integer";
    }
    void realOutsideTheIntegerRangeFailsAsInteger()
    {
        QFETCH(QString, literal);
        SqliteConnection db(path("range.db"), SqliteConnection::Open::OrCreate);
        // least is -2^63, the smallest qint64, which a double holds exactly; reading it shows that
        // the bound itself is accepted.
        SqliteQuery q = db.query("select " + literal + " as v, -9223372036854775808.0 as least");
        QVERIFY(q.next());
        try {
            q.integer("v");
            QFAIL("no error");
        } catch (const AppError &e) {
            QTEST(e.text(), "error");
        }
        QCOMPARE(q.integer("least"), std::numeric_limits<qint64>::min());
    }

    void appenderStoresAsADatasetDoes()
    {
        SqliteConnection db(path("append.db"), SqliteConnection::Open::OrCreate);
        db.exec("CREATE TABLE T (I INTEGER , F FLOAT , S VARCHAR(5) , X TEXT , N INTEGER);");
        // The appender works from the table's declared columns, and each append hands it text that
        // it stores according to those types.
        TableAppender a(db, "T");
        // A plain list fills the columns in table order.
        a.append(QStringList{"1001", "6.94", "abcdefgh", QString(200, 'z'), ""});
        // Pairs name their columns: columns not named stay NULL, and the name Unknown, which T
        // lacks, does not make the append fail.
        a.append(QList<QPair<QString, QString>>{{"F", "1"}, {"S", ""}, {"Unknown", "x"}});
        // "abc" cannot be a number for column I, "0.0" goes into the FLOAT column, and "7" into
        // the INTEGER column N.
        a.append(QStringList{"abc", "0.0", "12345", "", "7"});

        // Rows come back in insertion order by rowid, with typeof beside each value to show the
        // stored class.
        SqliteQuery q = db.query("select typeof(I), I, typeof(F), F, typeof(S), S, typeof(X), length(X), typeof(N) from T order by rowid");
        QVERIFY(q.next());
        QCOMPARE(q.text(0), "integer");
        QCOMPARE(q.integer(1), 1001);
        QCOMPARE(q.text(2), "real");
        QCOMPARE(q.real(3), 6.94);
        QCOMPARE(q.text(4), "text");
        QCOMPARE(q.text(5), "abcde"); // cut to the VARCHAR size
        QCOMPARE(q.text(6), "text");
        QCOMPARE(q.integer(7), 200);  // TEXT has no size
        QCOMPARE(q.text(8), "null");  // empty text is NULL

        QVERIFY(q.next());
        QCOMPARE(q.text(0), "null");  // not given
        QCOMPARE(q.text(2), "real");  // "1" in a FLOAT column
        QCOMPARE(q.text(4), "null");

        QVERIFY(q.next());
        QCOMPARE(q.text(0), "text");  // not a number: stays text
        QCOMPARE(q.text(2), "real");
        QCOMPARE(q.text(8), "integer");
        QVERIFY(!q.next());
    }

    void appenderCutsWithoutSplittingACharacter()
    {
        SqliteConnection db(path("cut.db"), SqliteConnection::Open::OrCreate);
        db.exec("CREATE TABLE T (S VARCHAR(3));");
        TableAppender a(db, "T");
        // Three characters, the last outside the 16-bit range; only "ab" is stored, so the cut
        // drops that character whole instead of keeping part of it.
        a.append(QStringList{QStringLiteral("ab\U0001F600")});
        SqliteQuery q = db.query("select S from T");
        QVERIFY(q.next());
        QCOMPARE(q.text(0), QStringLiteral("ab"));
    }

    void transactionRollsBackUnlessCommitted()
    {
        SqliteConnection db(path("tx.db"), SqliteConnection::Open::OrCreate);
        db.exec("create table T (a INTEGER)");
        {
            // No commit: leaving the scope rolls back the insert of 1.
            SqliteTransaction tx(db);
            db.exec("insert into T values (1)");
        }
        {
            // Immediate mode and committed, so group_concat finds only the 2.
            SqliteTransaction tx(db, SqliteTransaction::Mode::Immediate);
            db.exec("insert into T values (2)");
            tx.commit();
        }
        SqliteQuery q = db.query("select group_concat(a) from T");
        QVERIFY(q.next());
        QCOMPARE(q.text(0), "2");
    }

    void datasetReadsRowsAndKeepsEditsInMemory()
    {
        {
            SqliteConnection db(path("ds.db"), SqliteConnection::Open::OrCreate);
            db.exec("create table T (ID INTEGER, Name VARCHAR(10), checked VARCHAR(2))");
            db.exec("insert into T values (1, 'a', '0'), (2, NULL, '0')");
        }
        // The dataset opens the file from its name and binds ?1 to 1, so both rows are read in ID
        // order.
        Sqlite3Dataset ds;
        ds.setFileName(path("ds.db"));
        ds.setSql("select * from T where ID >= ?1 order by ID");
        ds.setParams({1});
        ds.open();
        QVERIFY(ds.isOpen());
        QCOMPARE(ds.rowCount(), 2);
        QCOMPARE(ds.text(0, "Name"), "a");
        // The NULL Name reads as empty text.
        QCOMPARE(ds.text(1, "Name"), "");
        // setValue changes only the row held in memory; the second open reads the file again, so
        // the edit is gone.
        ds.setValue(0, ds.columnIndex("checked"), "1");
        QCOMPARE(ds.text(0, "checked"), "1");
        ds.open();
        QCOMPARE(ds.text(0, "checked"), "0");
        // close drops the rows, so rowCount falls to zero.
        ds.close();
        QVERIFY(!ds.isOpen());
        QCOMPARE(ds.rowCount(), 0);
    }
};

QUORVIN_TEST_MAIN(TestSqlite)
#include "tst_sqlite.moc"
