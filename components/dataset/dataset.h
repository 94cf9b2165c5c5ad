#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QVariant>

#include "components/dataset/rowstore.h"

// A persistent field of a dataset: which column it shows and how.
struct FieldDef
{
    enum class Kind { Integer, Float, Text };

    QString component;  // the field component's name, e.g. "dsMainCheckDate"
    QString column;     // the column it reads
    Kind kind = Kind::Text;
    int size = 0;       // characters, text fields only
    int displayWidth = 0;
    // Display text of a stored value, when the field has a handler for it.
    std::function<QString(const QString &stored)> getText;
};

// The rows of one SQL query over an account file, read into memory when opened. Values keep
// their SQLite storage class; edits made through setValue stay in memory and never reach the
// file.
class Sqlite3Dataset
{
public:
    Sqlite3Dataset() = default;
    Sqlite3Dataset(const Sqlite3Dataset &) = delete;
    Sqlite3Dataset &operator=(const Sqlite3Dataset &) = delete;

    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql) { m_sql = sql; }
    const QVariantList &params() const { return m_params; }
    void setParams(const QVariantList &params) { m_params = params; }

    const QList<FieldDef> &fields() const { return m_fields; }
    void setFields(const QList<FieldDef> &fields) { m_fields = fields; }
    const FieldDef *field(const QString &column) const;

    void open();
    void close();
    // Exchanges everything the two datasets hold, rows included; nothing is copied.
    void swap(Sqlite3Dataset &other) noexcept;
    bool isOpen() const { return m_open; }

    int rowCount() const { return m_rows.rowCount(); }
    int columnCount() const { return int(m_columns.size()); }
    const QStringList &columnNames() const { return m_columns; }
    int columnIndex(const QString &name) const; // -1 when the query has no such column
    // The column's index; raises "Field not found" when the query has no such column.
    int requireColumn(const QString &name) const;

    // Orders the rows by one column as SQLite's ORDER BY does (RowStore::sort).
    void sortRows(int column, bool descending);

    // The value in its storage class: null, qint64, double, QString or QByteArray.
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    bool isNull(int row, int column) const { return cell(row, column).type == Cell::Null; }
    // As a field's AsString reads it (NULL is the empty text, reals in their shortest form).
    QString text(int row, int column) const;
    QString text(int row, const QString &column) const;
    // As the list shows it: through the field's getText handler when it has one.
    QString displayText(int row, int column) const;

private:
    using Cell = RowStore::Cell;
    Cell cell(int row, int column) const { return m_rows.cell(row, column); }

    QString m_fileName;
    QString m_sql;
    QVariantList m_params;
    QList<FieldDef> m_fields;
    QStringList m_columns;
    RowStore m_rows;
    bool m_open = false;
};
