#include "components/dataset/dataset.h"

#include "components/dataset/sqlite.h"

const FieldDef *Sqlite3Dataset::field(const QString &column) const
{
    for (const FieldDef &f : m_fields) {
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

void Sqlite3Dataset::open()
{
    close();
    SqliteConnection connection(m_fileName);
    SqliteQuery q = connection.query(m_sql, m_params);
    QStringList columns;
    for (int i = 0; i < q.columnCount(); ++i)
        columns << q.columnName(i);
    std::vector<std::vector<QVariant>> rows;
    const size_t n = size_t(columns.size());
    while (q.next()) {
        std::vector<QVariant> row(n);
        for (size_t i = 0; i < n; ++i)
            row[i] = q.value(int(i));
        rows.push_back(std::move(row));
    }
    m_columns = columns;
    m_rows = std::move(rows);
    m_open = true;
}

void Sqlite3Dataset::close()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_columns.clear();
    m_open = false;
}

int Sqlite3Dataset::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Sqlite3Dataset::text(int row, int column) const
{
    const QVariant &v = m_rows[size_t(row)][size_t(column)];
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return realToText(v.toDouble());
    return v.toString();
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
