/*
 * Writes fixed rows into an account's SQLite file and reads its tables back as typed text, so copy
 * tests can compare two files cell by cell. Each function opens its own SqliteConnection on the
 * path. Nothing is shared between calls, and they can run in any order once the file exists.
 */
#include "support/accountfixture.h"

#include <QFile>

#include "components/dataset/sqlite.h"
#include "store/u_dm.h"

void fillAccount(const QString &path)
{
    SqliteConnection db(path);
    db.exec("update T100 set BankName=?1, CurrentCheckNo=2417, OffsetLeft=0.125, ExField1='Middle'",
            {QStringLiteral("O'Brien Savings & Loan")});
    db.exec("update T200 set XPos=7.125, FldText='Pay' where ID=1");

    const QString insert104 = "insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, "
                              "AddDate, PayeeAddress1, PayeeAddress2, ExField2, checked, StubId) "
                              "values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";
    db.exec(insert104, {1, 2415, QString::fromUtf8("Zo\xc3\xab \xc3\x9cnal \xf0\x9f\x98\x80"), "20240305", 1234.56,
                        "Rent \"March\"", QVariant(), "2024-03-05 10:11:12", "Zoe", "1 Main St.", "3", "1", 7});
    // QVariant() binds as NULL, so this row stores NULL in its memo, addresses and StubId. The
    // amount 0.1 + 0.2 is the double 0.30000000000000004, which only 17 significant digits print
    // back exactly.
    db.exec(insert104, {2, 2416, "Acme, Inc.", "20240306", 0.1 + 0.2, QVariant(), "Paid in full",
                        "2024-03-06 08:00:00", QVariant(), QVariant(), "0", "0", QVariant()});
    // A text that does not read as a number stays text in the FLOAT column.
    db.exec(insert104, {3, 2417, "Cash", "20240307", "n/a", "x", "y", "2024-03-07 09:30:00", "Cash", QVariant(),
                        "0", "0", QVariant()});
    db.exec("insert into T111 (ID, Field1, Field2) values (1, 'Utilities', 5), (2, 'Rent', NULL)");
    db.exec("insert into T112 (ID, Field1, Field3, Field5) values (1, 'spare', '20', 'five')");
    db.exec("insert into Stub (Id, StubContent, ERNumber1, ERNumber2) values (1, 'stub text', 7, -3)");
}

QStringList dumpTable(const QString &path, const QString &table)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query("select * from " + table);
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c) {
            const QVariant v = q.value(c);
            QString text;
            switch (q.storageClass(c)) {
            // The storage class number picks the prefix: 1 integer, 2 real, 3 text, 4 blob in hex,
            // and any other number is shown as null.
            case 1: text = "integer:" + QString::number(v.toLongLong()); break;
            // 'g' with 17 digits gives a double back exactly, so 0.1 + 0.2 reads
            // real:0.30000000000000004 and differs from a stored 0.3.
            case 2: text = "real:" + QString::number(v.toDouble(), 'g', 17); break;
            case 3: text = "text:" + v.toString(); break;
            case 4: text = "blob:" + QString::fromLatin1(v.toByteArray().toHex()); break;
            default: text = "null"; break;
            }
            cells << q.columnName(c) + "=" + text;
        }
        rows << cells.join(" | ");
    }
    return rows;
}

QStringList dumpAccount(const QString &path)
{
    QStringList rows;
    // Tables come in the order tableNames gives, and dumpTable reads each one through a fresh
    // connection.
    for (const QString &table : TDataModule1::tableNames()) {
        for (const QString &row : dumpTable(path, table))
            rows << table + ": " + row;
    }
    return rows;
}

qint64 scalar(const QString &path, const QString &sql, const QVariantList &params)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query(sql, params);
    if (!q.next())
        qFatal("no row from %s", qPrintable(sql));
    // Only column 0 of the first row is read; any later rows are ignored.
    return q.integer(0);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // Truncate drops any old content first. A write that stores fewer bytes than given is treated
    // like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}
