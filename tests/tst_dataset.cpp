/*
 * Checks Sqlite3Dataset, which loads the rows of a query from a SQLite file into memory, against
 * SQLite reading the same file. Each test writes a table into a temporary directory through a
 * SqliteConnection held in an inner block that ends before any dataset is opened. It then sets up
 * the dataset with setFileName, setSql, optionally setParams, and finally open. compareWithFile
 * reruns the dataset's own sql and params on the file and checks each cell's type, value, null
 * flag and text. The sort tests compare sortRows with an ORDER BY whose ties fall back to ID, and
 * the edit tests follow setValue through sorting and reloading.
 */
#include <limits>

#include <QTemporaryDir>

#include "components/dataset/dataset.h"
#include "components/dataset/sqlite.h"
#include "support/testmain.h"

namespace {

// Every row of the dataset as SQLite itself reads it from the file.
void compareWithFile(const Sqlite3Dataset &ds)
{
    // A separate connection on the same file, so the expected rows come from SQLite and not from
    // the dataset's loaded copy.
    SqliteConnection db(ds.fileName());
    SqliteQuery q = db.query(ds.sql(), ds.params());
    int row = 0;
    while (q.next()) {
        // Checked before any ds.value call, so a dataset with too few rows fails here instead of
        // being read past its last row.
        QVERIFY2(row < ds.rowCount(), "the dataset has fewer rows");
        for (int c = 0; c < q.columnCount(); ++c) {
            const QVariant want = q.value(c);
            const QVariant got = ds.value(row, c);
            // The type ids are compared as well as the values, because QVariant equality can hold
            // across numeric types (integer 1 and real 1.0). The text check also covers how each
            // cell is formatted.
            if (got.typeId() != want.typeId() || got != want || ds.isNull(row, c) != want.isNull()
                || ds.text(row, c) != q.text(c)) {
                // Values are cut to 40 characters so that the 5 MiB row cannot flood the failure
                // message.
                QFAIL(qPrintable(QStringLiteral("row %1, column %2: %3 instead of %4")
                                     .arg(row)
                                     .arg(ds.columnNames().at(c), got.toString().left(40), want.toString().left(40))));
            }
        }
        ++row;
    }
    // After the loop, equal counts also catch a dataset that holds more rows than the query
    // returns.
    QCOMPARE(ds.rowCount(), row);
}

// A text of the given length that is not the same letter over and over.
QString textOf(int length, int seed)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += QChar(u'a' + (i * 7 + seed) % 26);
    return text;
}

} // namespace

// The in-memory rows of a query: values come back in their storage class, edits stay with their
// rows, and sorting them gives SQLite's own ORDER BY.
class TestDataset : public QObject
{
    Q_OBJECT

private slots:
    // Integers sit on both sides of the 8-, 16- and 32-bit signed limits and at the qint64
    // extremes. The text "0" must stay text rather than become a number, and the longest text is
    // about 5 million letters.
    void valuesComeBackAsStored_data()
    {
        QTest::addColumn<QVariant>("value");
        const qint64 most = std::numeric_limits<qint64>::max();
        const qint64 least = std::numeric_limits<qint64>::min();
        QTest::newRow("NULL") << QVariant();
        QTest::newRow("empty text") << QVariant(QString(""));
        QTest::newRow("zero") << QVariant(qint64(0));
        for (const qint64 n : {qint64(-1), qint64(127), qint64(128), qint64(-128), qint64(-129), qint64(32768),
                               qint64(1) << 31, -(qint64(1) << 31) - 1, qint64(1) << 55, most, least})
            QTest::addRow("integer %lld", static_cast<long long>(n)) << QVariant(n);
        QTest::newRow("real") << QVariant(1234.5);
        QTest::newRow("negative real") << QVariant(-0.01);
        QTest::newRow("large real") << QVariant(1e300);
        QTest::newRow("one letter") << QVariant(QString("0"));
        QTest::newRow("30 bytes") << QVariant(textOf(30, 1));
        QTest::newRow("31 bytes") << QVariant(textOf(31, 2));
        QTest::newRow("32 bytes") << QVariant(textOf(32, 3));
        QTest::newRow("beyond ASCII") << QVariant(QString("Zoë Åström, 東京 €"));
        QTest::newRow("longer than a block") << QVariant(textOf(5 * 1024 * 1024, 4));
        QTest::newRow("empty blob") << QVariant(QByteArray(""));
        QTest::newRow("blob") << QVariant(QByteArray("\x00\x01\xff", 3));
    }
    void valuesComeBackAsStored()
    {
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        const QString file = dir.filePath("v.db");
        {
            // The value between others, and in the first and last column, in rows before and
            // after one another.
            SqliteConnection db(file, SqliteConnection::Open::OrCreate);
            // V, W and After are declared without a type, so SQLite keeps each bound value in its
            // own storage class. Binding ?1 twice puts the value in both the first and the third
            // column.
            db.exec("create table T (V, Before TEXT, W, After)");
            for (int i = 0; i < 3; ++i)
                db.exec("insert into T values (?1, ?2, ?1, ?3)", {value, textOf(i * 20, i), i});
        }
        Sqlite3Dataset ds;
        ds.setFileName(file);
        ds.setSql("select * from T");
        ds.open();
        QCOMPARE(ds.rowCount(), 3);
        compareWithFile(ds);
    }

    void manyRowsOfEveryShape()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("m.db");
        const int rows = 30000;
        {
            SqliteConnection db(file, SqliteConnection::Open::OrCreate);
            db.exec("create table T (ID INTEGER, Name VARCHAR(20), Amount FLOAT, Memo TEXT, checked VARCHAR(2))");
            // All 30000 inserts share one transaction and one prepared statement, which is reset
            // before each new binding.
            SqliteTransaction tx(db);
            SqliteQuery insert = db.query("insert into T values (?1, ?2, ?3, ?4, ?5)");
            for (int i = 0; i < rows; ++i) {
                insert.reset();
                // Name cycles with i % 5 through NULL, the empty text, and texts of up to 89
                // letters.
                const QVariant name = i % 5 == 0 ? QVariant() : i % 5 == 1 ? QVariant(QString("")) : QVariant(textOf(i % 90, i));
                // Amount is NULL on every third row. Memo runs to 3000–3499 letters on every 97th
                // row and stays under 40 letters elsewhere.
                insert.bindAll({i, name, i % 3 == 0 ? QVariant() : QVariant(i / 100.0),
                                i % 97 == 0 ? QVariant(textOf(3000 + i % 500, i)) : QVariant(textOf(i % 40, i)), "0"});
                insert.exec();
            }
            tx.commit();
        }
        Sqlite3Dataset ds;
        ds.setFileName(file);
        // IDs run from 0 to 29999, so ?1 = 0 selects every row and ?1 = 30000 (set below) selects
        // none.
        ds.setSql("select * from T where ID >= ?1");
        ds.setParams({0});
        ds.open();
        compareWithFile(ds);

        // A reload gives the same rows again, and an empty result none.
        ds.open();
        compareWithFile(ds);
        ds.setParams({rows});
        ds.open();
        // A query with no rows still leaves the dataset open, with zero rows.
        QVERIFY(ds.isOpen());
        QCOMPARE(ds.rowCount(), 0);
    }

    void editsStayWithTheirRow_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("same size") << QVariant(QString("1"));
        QTest::newRow("longer") << QVariant(textOf(300, 5));
        QTest::newRow("shorter") << QVariant(QString(""));
        QTest::newRow("NULL") << QVariant();
        QTest::newRow("integer") << QVariant(qint64(-70000));
        QTest::newRow("real") << QVariant(2.5);
        QTest::newRow("blob") << QVariant(QByteArray("\x01\x02", 2));
    }
    void editsStayWithTheirRow()
    {
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        const QString file = dir.filePath("e.db");
        {
            SqliteConnection db(file, SqliteConnection::Open::OrCreate);
            // Column 1 is checked. The edits go only there, and ID and Memo show whether they
            // leaked into other cells or rows.
            db.exec("create table T (ID INTEGER, checked VARCHAR(2), Memo TEXT)");
            for (int i = 0; i < 4; ++i)
                db.exec("insert into T values (?1, '0', ?2)", {i, textOf(10 + i, i)});
        }
        Sqlite3Dataset ds;
        ds.setFileName(file);
        ds.setSql("select * from T");
        ds.open();
        // Every row is edited twice, so that an edit of an edited row is covered too.
        for (int round = 0; round < 2; ++round) {
            for (int row = 0; row < ds.rowCount(); ++row)
                ds.setValue(row, 1, row % 2 == 0 ? value : QVariant(QString("1")));
        }
        for (int row = 0; row < ds.rowCount(); ++row) {
            const QVariant want = row % 2 == 0 ? value : QVariant(QString("1"));
            QCOMPARE(ds.value(row, 1).typeId(), want.typeId());
            QCOMPARE(ds.value(row, 1), want);
            QCOMPARE(ds.isNull(row, 1), want.isNull());
            QCOMPARE(ds.value(row, 0), QVariant(qint64(row)));
            QCOMPARE(ds.text(row, "Memo"), textOf(10 + row, row));
        }
        // Sorting by ID descending brings ID 3 to row 0. That row is odd, so it holds "1", and its
        // Memo is textOf(13, 3).
        ds.sortRows(0, true);
        QCOMPARE(ds.value(0, 1), ds.rowCount() % 2 == 0 ? QVariant(QString("1")) : value);
        QCOMPARE(ds.text(0, "Memo"), textOf(13, 3));
        // Nothing of it reaches the file.
        ds.open();
        for (int row = 0; row < ds.rowCount(); ++row)
            QCOMPARE(ds.value(row, 1), QVariant(QString("0")));
    }

    void sortOfRowsInOrderOrReversed_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("ascending") << QVariantList{1, 2, 3, 4};
        QTest::newRow("descending") << QVariantList{"d", "c", "b", "a"};
        QTest::newRow("ascending with ties") << QVariantList{1, 1, 2.5, 2.5};
        // Two equal texts and two NULLs: these ties check that equal values keep table order in
        // both directions.
        QTest::newRow("descending with ties") << QVariantList{"b", "b", QVariant(), QVariant()};
        QTest::newRow("one out of place") << QVariantList{1, 2, 4, 3};
    }
    void sortOfRowsInOrderOrReversed()
    {
        QFETCH(QVariantList, values);
        QTemporaryDir dir;
        const QString file = dir.filePath("o.db");
        {
            SqliteConnection db(file, SqliteConnection::Open::OrCreate);
            db.exec("create table T (ID INTEGER, V)");
            for (int i = 0; i < values.size(); ++i)
                db.exec("insert into T values (?1, ?2)", {i, values.at(i)});
        }
        // A fresh dataset for each direction, so the descending sort also starts from table order.
        for (const bool descending : {false, true}) {
            Sqlite3Dataset ds;
            ds.setFileName(file);
            ds.setSql("select * from T");
            ds.open();
            ds.sortRows(1, descending);
            QStringList got;
            for (int r = 0; r < ds.rowCount(); ++r)
                got << ds.text(r, "ID");
            QStringList want;
            SqliteConnection db(file);
            // Ties are broken by ID ascending in both directions, so the dataset must keep the
            // table order of equal values even when sorting descending.
            SqliteQuery q = db.query(QStringLiteral("select ID from T order by V %1, ID").arg(descending ? "desc" : "asc"));
            while (q.next())
                want << q.text(0);
            QCOMPARE(got, want);
        }
    }

    void sortKeepsTheOrderOfEqualValues_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::newRow("asc") << false;
        QTest::newRow("desc") << true;
    }
    void sortKeepsTheOrderOfEqualValues()
    {
        QFETCH(bool, descending);
        QTemporaryDir dir;
        const QString file = dir.filePath("t.db");
        {
            // Few distinct values over many rows: NULL, the empty text, equal numbers of both
            // kinds, and texts of one letter.
            SqliteConnection db(file, SqliteConnection::Open::OrCreate);
            db.exec("create table T (ID INTEGER, A, B)");
            SqliteTransaction tx(db);
            // A takes all eight values. B takes only the first five (NULL, "", 1, 1.0, 2.5), where
            // 1 and 1.0 compare equal in SQLite, so B has many ties.
            const QVariantList values = {QVariant(), QString(""), 1, 1.0, 2.5, "a", "b", "B"};
            for (int i = 0; i < 5000; ++i)
                db.exec("insert into T values (?1, ?2, ?3)",
                        {i, values.at(i * 7 % values.size()), values.at(i * 3 % 5)});
            tx.commit();
        }
        Sqlite3Dataset ds;
        ds.setFileName(file);
        ds.setSql("select * from T");
        ds.open();
        // Sorted by A, then by B: rows with equal B keep their order by A.
        const QString dir2 = descending ? "desc" : "asc";
        // Sorting by B after A leaves rows with equal B in their A order only if the sort is
        // stable. That is what ORDER BY B, A, ID expects.
        ds.sortRows(1, descending);
        ds.sortRows(2, descending);
        Sqlite3Dataset expected;
        expected.setFileName(file);
        expected.setSql(QStringLiteral("select * from T order by B %1, A %1, ID").arg(dir2));
        expected.open();
        QCOMPARE(ds.rowCount(), expected.rowCount());
        for (int r = 0; r < ds.rowCount(); ++r)
            QCOMPARE(ds.text(r, "ID"), expected.text(r, "ID"));
    }

    void sortMatchesSqlite_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("descending");
        for (const char *column : {"V", "N"}) {
            QTest::addRow("%s asc", column) << QString::fromLatin1(column) << false;
            QTest::addRow("%s desc", column) << QString::fromLatin1(column) << true;
        }
    }
    void sortMatchesSqlite()
    {
        QFETCH(QString, column);
        QFETCH(bool, descending);
        QTemporaryDir dir;
        const QString file = dir.filePath("s.db");
        {
            // Every storage class, numbers of both kinds, texts that differ in case, length and
            // beyond ASCII; no two values equal, so SQLite's order is the only one.
            SqliteConnection db(file, SqliteConnection::Open::OrCreate);
            db.exec("create table T (ID INTEGER, V, N FLOAT)");
            // Fourteen distinct values for V. N is NULL when i % 3 == 0 and otherwise (i*37 % 11)
            // / 4. For example, i = 2 and i = 13 both give 8 / 4 = 2.0, so N has ties.
            const QVariantList values = {QVariant(), "b", "B", "ba", 3, 2.5, -7, "é", "", "10", 100000000000LL,
                                         QByteArray("\x01\x02", 2), "Zoë", 2.75};
            for (int i = 0; i < values.size(); ++i)
                db.exec("insert into T values (?1, ?2, ?3)",
                        {i, values.at(i), i % 3 == 0 ? QVariant() : QVariant(double(i * 37 % 11) / 4.0)});
        }
        Sqlite3Dataset ds;
        ds.setFileName(file);
        ds.setSql("select * from T");
        ds.open();
        // columnIndex turns the column name into the index that sortRows takes.
        ds.sortRows(ds.columnIndex(column), descending);

        Sqlite3Dataset expected;
        expected.setFileName(file);
        // Ties in the expected rows go by ID in the same direction as the sort, which differs from
        // the dataset's table order when the sort is descending.
        expected.setSql(QStringLiteral("select * from T order by %1 %2, ID %2").arg(column, descending ? "desc" : "asc"));
        expected.open();
        QCOMPARE(ds.rowCount(), expected.rowCount());
        QStringList got, want;
        for (int r = 0; r < ds.rowCount(); ++r) {
            got << ds.text(r, "ID");
            want << expected.text(r, "ID");
        }
        if (column == "N") {
            // Equal values keep table order in both directions; SQLite was told the same above
            // only for ascending, so compare the values and the ascending ties.
            for (int r = 0; r < ds.rowCount(); ++r)
                QCOMPARE(ds.text(r, "N"), expected.text(r, "N"));
            if (!descending)
                QCOMPARE(got, want);
        } else {
            QCOMPARE(got, want);
        }
        // NULL comes first ascending and last descending.
        QCOMPARE(ds.isNull(0, ds.columnIndex(column)), !descending);
    }

    void sortKeepsEditsWithTheirRows()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("e.db");
        {
            SqliteConnection db(file, SqliteConnection::Open::OrCreate);
            db.exec("create table T (ID INTEGER, Name TEXT, checked TEXT)");
            db.exec("insert into T values (1, 'c', '0'), (2, 'a', '0'), (3, 'b', '0')");
        }
        Sqlite3Dataset ds;
        ds.setFileName(file);
        ds.setSql("select * from T");
        ds.open();
        // Row 0 is ID 1 with Name 'c'. After the sort by Name it becomes row 2, and its checked
        // edit must travel with it.
        ds.setValue(0, 2, "1");
        ds.sortRows(1, false);
        QCOMPARE(ds.text(0, "Name"), "a");
        QCOMPARE(ds.text(2, "Name"), "c");
        QCOMPARE(ds.text(2, "checked"), "1");
        ds.sortRows(-1, false); // no such column: nothing moves
        QCOMPARE(ds.text(0, "Name"), "a");
    }
};

QUORVIN_TEST_MAIN(TestDataset)
#include "tst_dataset.moc"
