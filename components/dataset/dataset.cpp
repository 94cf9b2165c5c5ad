/*
 * Holds one query's result in memory. open runs m_sql with m_params over m_fileName on a fresh
 * connection and packs every row into a RowStore; value, text and displayText then decode single
 * cells on demand. Column lookups ignore case, both for the query's columns and for the FieldDef
 * list that supplies display handlers. setValue rewrites cells in the store only, and swap
 * exchanges whole datasets, results included.
 */
#include "components/dataset/dataset.h"

#include <utility>

#include "components/apperror.h"
#include "components/dataset/sqlite.h"

const FieldDef *Sqlite3Dataset::field(const QString &column) const
{
    // First match wins, so with two definitions for one column only the earlier one's handler is
    // used.
    for (const FieldDef &f : m_fields) {
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

void Sqlite3Dataset::open()
{
    // The rows of an earlier result go first: a reload never holds two lists at once.
    close();
    // The connection lives only for this call and closes when open returns or throws, since every
    // row is copied into m_rows first.
    SqliteConnection connection(m_fileName);
    // All rows end up in memory anyway: a sort in memory spares SQLite its temporary files.
    connection.exec(QStringLiteral("pragma temp_store=memory"));
    SqliteQuery q = connection.query(m_sql, m_params);
    const int n = q.columnCount();
    QStringList columns;
    for (int i = 0; i < n; ++i)
        columns << q.columnName(i);
    // The store is sized for the column count before any row arrives, since appendRow encodes
    // exactly that many cells per row.
    m_rows.reset(n);
    try {
        while (q.next())
            m_rows.appendRow(q.statement());
    } catch (...) {
        // A failed step leaves no half list: the rows read so far are dropped, and m_columns and
        // m_open keep the cleared values close gave them.
        m_rows.reset(0);
        throw;
    }
    m_columns = columns;
    m_open = true;
}

void Sqlite3Dataset::close()
{
    m_rows.reset(0);
    m_columns.clear();
    m_open = false;
}

void Sqlite3Dataset::swap(Sqlite3Dataset &other) noexcept
{
    m_fileName.swap(other.m_fileName);
    m_sql.swap(other.m_sql);
    m_params.swap(other.m_params);
    m_fields.swap(other.m_fields);
    m_columns.swap(other.m_columns);
    m_rows.swap(other.m_rows);
    std::swap(m_open, other.m_open);
}

void Sqlite3Dataset::sortRows(int column, bool descending)
{
    m_rows.sort(column, descending);
}

int Sqlite3Dataset::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Sqlite3Dataset::requireColumn(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw AppError(QStringLiteral("Field not found : \"%1\"").arg(name));
    return i;
}

QVariant Sqlite3Dataset::value(int row, int column) const
{
    const Cell c = cell(row, column);
    // Blob and text are copied out of the store into a new QByteArray or QString, so the variant
    // stays valid after the store changes.
    switch (c.type) {
    case Cell::Null:
        return QVariant();
    case Cell::Integer:
        return QVariant(qint64(c.integer));
    case Cell::Real:
        return QVariant(c.real);
    case Cell::Blob:
        return QVariant(QByteArray(c.bytes, qsizetype(c.size)));
    case Cell::Text:
        break;
    }
    // Text reaches here through the switch's break and is decoded as UTF-8, the form appendRow
    // stored it in.
    return QVariant(QString::fromUtf8(c.bytes, qsizetype(c.size)));
}

void Sqlite3Dataset::setValue(int row, int column, const QVariant &value)
{
    Cell c;
    // bytes must live until setCell has copied from c.bytes into the record; for a Null, Integer
    // or Real value it stays empty, so the size is 0.
    QByteArray bytes;
    switch (boundKind(value)) {
    case BoundKind::Null:
        break;
    case BoundKind::Integer:
        c.type = Cell::Integer;
        c.integer = value.toLongLong();
        break;
    case BoundKind::Real:
        c.type = Cell::Real;
        c.real = value.toDouble();
        break;
    case BoundKind::Blob:
        c.type = Cell::Blob;
        bytes = value.toByteArray();
        break;
    case BoundKind::Text:
        c.type = Cell::Text;
        bytes = value.toString().toUtf8();
        break;
    }
    c.bytes = bytes.constData();
    c.size = quint32(bytes.size());
    m_rows.setCell(row, column, c);
}

QString Sqlite3Dataset::text(int row, int column) const
{
    const Cell c = cell(row, column);
    switch (c.type) {
    case Cell::Null:
        return QString();
    case Cell::Integer:
        return QString::number(c.integer);
    case Cell::Real:
        // Reals go through realToText, so 0.1 reads back as "0.1" and -0.0 as "0".
        return realToText(c.real);
    case Cell::Blob:
    case Cell::Text:
        break;
    }
    // A blob is read as UTF-8 text here, unlike value(), which returns its raw bytes.
    return QString::fromUtf8(c.bytes, qsizetype(c.size));
}

QString Sqlite3Dataset::text(int row, const QString &column) const
{
    const int c = columnIndex(column);
    // An unknown column reads as empty text rather than raising; requireColumn is the lookup that
    // raises.
    return c < 0 ? QString() : text(row, c);
}

QString Sqlite3Dataset::displayText(int row, int column) const
{
    // column must be a valid index into m_columns; the handler is found by the query's column name
    // and receives the stored text, not the typed value.
    const FieldDef *f = field(m_columns.at(column));
    const QString stored = text(row, column);
    return f && f->getText ? f->getText(stored) : stored;
}
