/*
 * Reads the layout table T200 of an account file for checks, and drives a designer's face items
 * with QTest mouse events that all use the same grab point, so a press, a move and a release act
 * on one spot as a dragging hand would.
 */
#include "support/designerdriver.h"

#include <QTest>
#include <QWidget>

#include "components/dataset/sqlite.h"
#include "support/findchild.h"

QStringList layoutDump(const QString &path, const QString &where)
{
    SqliteConnection db(path);
    // Ordering by rowid after ID keeps rows that share an ID in a fixed order, so two dumps
    // compare line by line.
    SqliteQuery q = db.query("select * from T200 where " + where + " order by ID, rowid");
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < q.columnCount(); ++c)
            values << QStringLiteral("%1=%2:%3").arg(q.columnName(c)).arg(q.storageClass(c)).arg(q.text(c));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QString layoutValue(const QString &path, int id, const QString &column)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query("select " + column + " from T200 where ID=?1", {id});
    return q.next() ? q.text(0) : QStringLiteral("<no row>");
}

QString layoutType(const QString &path, int id, const QString &column)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query("select typeof(" + column + ") from T200 where ID=?1", {id});
    return q.next() ? q.text(0) : QStringLiteral("<no row>");
}

QPoint grabPoint()
{
    return QPoint(1, 0);
}

void press(QWidget *item)
{
    QTest::mousePress(item, Qt::LeftButton, {}, grabPoint());
}

void moveTo(QWidget *item, const QPoint &topLeft)
{
    // The target is given on the parent's face; for example, topLeft (10,20) puts the cursor at
    // (11,20) there, which is then mapped into the item's own coordinates.
    const QPoint global = item->parentWidget()->mapToGlobal(topLeft + grabPoint());
    QTest::mouseMove(item, item->mapFromGlobal(global));
}

void release(QWidget *item)
{
    QTest::mouseRelease(item, Qt::LeftButton, {}, grabPoint());
}

void select(QWidget &designer, const char *name)
{
    QWidget *item = child(designer, name);
    press(item);
    release(item);
}
