#include "components/dataset/dataset.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <sqlite3.h>

#include "components/apperror.h"
#include "components/dataset/sqlite.h"

const FieldDef *Sqlite3Dataset::field(const QString &column) const
{
    for (const FieldDef &f : m_fields) {
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

void Sqlite3Dataset::storeBytes(Cell &c, Cell::Type type, const char *data, size_t size)
{
    c.type = type;
    c.offset = m_bytes.size();
    c.size = quint32(size);
    m_bytes.insert(m_bytes.end(), data, data + size);
}

void Sqlite3Dataset::open()
{
    // The storage of the last result is reused: reloading a long list then costs no new memory.
    m_cells.clear();
    m_bytes.clear();
    m_columns.clear();
    m_rowCount = 0;
    m_open = false;
    SqliteConnection connection(m_fileName);
    // All rows end up in memory anyway: a sort in memory spares SQLite its temporary files, and
    // reading the file through a mapping spares it a copy of every page.
    connection.exec(QStringLiteral("pragma temp_store=memory"));
    connection.exec(QStringLiteral("pragma cache_size=-65536"));
    connection.exec(QStringLiteral("pragma mmap_size=268435456"));
    SqliteQuery q = connection.query(m_sql, m_params);
    sqlite3_stmt *stmt = q.statement();
    const int n = q.columnCount();
    QStringList columns;
    for (int i = 0; i < n; ++i)
        columns << q.columnName(i);
    m_columns = columns;

    int rows = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i) {
            Cell c;
            c.offset = 0;
            c.size = 0;
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                c.type = Cell::Null;
                break;
            case SQLITE_INTEGER:
                c.type = Cell::Integer;
                c.integer = sqlite3_column_int64(stmt, i);
                break;
            case SQLITE_FLOAT:
                c.type = Cell::Real;
                c.real = sqlite3_column_double(stmt, i);
                break;
            case SQLITE_BLOB: {
                const char *b = static_cast<const char *>(sqlite3_column_blob(stmt, i));
                storeBytes(c, Cell::Blob, b, size_t(sqlite3_column_bytes(stmt, i)));
                break;
            }
            default: {
                const char *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
                storeBytes(c, Cell::Text, t, size_t(sqlite3_column_bytes(stmt, i)));
                break;
            }
            }
            m_cells.push_back(c);
        }
        ++rows;
    }
    m_rowCount = rows;
    m_open = true;
    // Much spare room left from a longer earlier result is given back.
    if (m_cells.capacity() > 2 * m_cells.size() + 4096)
        m_cells.shrink_to_fit();
    if (m_bytes.capacity() > 2 * m_bytes.size() + 65536)
        m_bytes.shrink_to_fit();
}

void Sqlite3Dataset::close()
{
    std::vector<Cell>().swap(m_cells);
    std::vector<char>().swap(m_bytes);
    m_columns.clear();
    m_rowCount = 0;
    m_open = false;
}

int Sqlite3Dataset::compare(const Cell &a, const Cell &b) const
{
    auto rank = [](Cell::Type t) {
        switch (t) {
        case Cell::Null: return 0;
        case Cell::Integer:
        case Cell::Real: return 1;
        case Cell::Text: return 2;
        case Cell::Blob: return 3;
        }
        return 3;
    };
    const int ra = rank(a.type);
    const int rb = rank(b.type);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1:
        if (a.type == Cell::Integer && b.type == Cell::Integer)
            return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
        else {
            const double x = a.type == Cell::Integer ? double(a.integer) : a.real;
            const double y = b.type == Cell::Integer ? double(b.integer) : b.real;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    default: {
        const int c = std::memcmp(m_bytes.data() + a.offset, m_bytes.data() + b.offset, std::min(a.size, b.size));
        if (c != 0)
            return c;
        return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    }
    }
}

void Sqlite3Dataset::sortRows(int column, bool descending)
{
    if (column < 0 || column >= columnCount() || m_rowCount < 2)
        return;
    const size_t n = m_columns.size();
    std::vector<int> order(static_cast<size_t>(m_rowCount));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const int c = compare(cell(x, column), cell(y, column));
        return descending ? c > 0 : c < 0;
    });
    std::vector<Cell> sorted;
    sorted.reserve(m_cells.size());
    for (const int row : order)
        sorted.insert(sorted.end(), m_cells.begin() + ptrdiff_t(size_t(row) * n),
                      m_cells.begin() + ptrdiff_t(size_t(row + 1) * n));
    m_cells.swap(sorted);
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
    const Cell &c = cell(row, column);
    switch (c.type) {
    case Cell::Null:
        return QVariant();
    case Cell::Integer:
        return QVariant(qint64(c.integer));
    case Cell::Real:
        return QVariant(c.real);
    case Cell::Blob:
        return QVariant(QByteArray(m_bytes.data() + c.offset, qsizetype(c.size)));
    case Cell::Text:
        break;
    }
    return QVariant(QString::fromUtf8(m_bytes.data() + c.offset, qsizetype(c.size)));
}

void Sqlite3Dataset::setValue(int row, int column, const QVariant &value)
{
    Cell &c = cell(row, column);
    const Cell old = c;
    c.offset = 0;
    c.size = 0;
    switch (boundKind(value)) {
    case BoundKind::Null:
        c.type = Cell::Null;
        return;
    case BoundKind::Integer:
        c.type = Cell::Integer;
        c.integer = value.toLongLong();
        return;
    case BoundKind::Real:
        c.type = Cell::Real;
        c.real = value.toDouble();
        return;
    case BoundKind::Blob: {
        const QByteArray bytes = value.toByteArray();
        storeBytes(c, Cell::Blob, bytes.constData(), size_t(bytes.size()));
        return;
    }
    case BoundKind::Text:
        break;
    }
    const QByteArray utf8 = value.toString().toUtf8();
    // A flag set over and over (the list's ticks) reuses its bytes instead of growing the store.
    if (old.type == Cell::Text && size_t(utf8.size()) <= old.size) {
        c = old;
        std::memcpy(m_bytes.data() + c.offset, utf8.constData(), size_t(utf8.size()));
        c.size = quint32(utf8.size());
        return;
    }
    storeBytes(c, Cell::Text, utf8.constData(), size_t(utf8.size()));
}

QString Sqlite3Dataset::text(int row, int column) const
{
    const Cell &c = cell(row, column);
    switch (c.type) {
    case Cell::Null:
        return QString();
    case Cell::Integer:
        return QString::number(c.integer);
    case Cell::Real:
        return realToText(c.real);
    case Cell::Blob:
    case Cell::Text:
        break;
    }
    return QString::fromUtf8(m_bytes.data() + c.offset, qsizetype(c.size));
}

QString Sqlite3Dataset::text(int row, const QString &column) const
{
    const int c = columnIndex(column);
    return c < 0 ? QString() : text(row, c);
}

QString Sqlite3Dataset::displayText(int row, int column) const
{
    const FieldDef *f = field(m_columns.at(column));
    const QString stored = text(row, column);
    return f && f->getText ? f->getText(stored) : stored;
}
