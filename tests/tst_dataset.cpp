#include <QTemporaryDir>

#include "components/dataset/dataset.h"
#include "components/dataset/sqlite.h"
#include "support/testmain.h"

// The in-memory rows of a query: sorting them gives SQLite's own ORDER BY.
class TestDataset : public QObject
{
    Q_OBJECT

private slots:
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
            SqliteConnection db(file);
            db.exec("create table T (ID INTEGER, V, N FLOAT)");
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
        ds.sortRows(ds.columnIndex(column), descending);

        Sqlite3Dataset expected;
        expected.setFileName(file);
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
            SqliteConnection db(file);
            db.exec("create table T (ID INTEGER, Name TEXT, checked TEXT)");
            db.exec("insert into T values (1, 'c', '0'), (2, 'a', '0'), (3, 'b', '0')");
        }
        Sqlite3Dataset ds;
        ds.setFileName(file);
        ds.setSql("select * from T");
        ds.open();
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
