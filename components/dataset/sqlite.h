#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "components/apperror.h"

struct sqlite3;
struct sqlite3_stmt;

// A failure of SQLite: "<result-code name> - <SQLite's message>". A failure to open a file, or
// a file that is no database or is damaged, also names the file: "...: \"<file>\"", followed by
// the system's reason when there is one.
class DatabaseError : public AppError
{
public:
    DatabaseError(int code, const QString &message, const QString &file = QString(), const QString &reason = QString());

    int code() const { return m_code; }
    const QString &message() const { return m_message; }
    // Whether the failure lies in a file rather than in a statement, so that the file is named.
    bool concernsFile() const { return concernsFile(m_code); }

    static QString codeName(int code);
    static bool concernsFile(int code);

private:
    int m_code;
    QString m_message;
};

// One column of a table as declared in its CREATE TABLE statement.
struct ColumnInfo
{
    enum class Kind { Integer, Float, Text };

    QString name;
    QString declaredType;
    Kind kind = Kind::Text;
    int size = 0; // the n of VARCHAR(n); 0 for no limit

    static ColumnInfo fromDeclaration(const QString &name, const QString &declaredType);
};

class SqliteConnection;

// One prepared statement. Values are bound by position (1-based, as in SQLite); rows are read
// by column index or by column name.
class SqliteQuery
{
public:
    SqliteQuery(SqliteConnection &connection, const QString &sql);
    SqliteQuery(SqliteQuery &&other) noexcept;
    SqliteQuery &operator=(SqliteQuery &&) = delete;
    SqliteQuery(const SqliteQuery &) = delete;
    SqliteQuery &operator=(const SqliteQuery &) = delete;
    ~SqliteQuery();

    // A null QVariant binds NULL; integers, doubles and bools bind as numbers; everything else
    // binds as UTF-8 text.
    SqliteQuery &bind(int index, const QVariant &value);
    SqliteQuery &bindAll(const QVariantList &values);
    // Binds UTF-8 text as it stands, without a round trip through QString.
    SqliteQuery &bindUtf8(int index, QByteArrayView utf8);

    // Steps once; true while a row is current.
    bool next();
    // Runs the statement to its end, ignoring any rows.
    void exec();
    // Makes the statement ready to run again; bindings stay.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString &name) const; // -1 when the result has no such column

    bool isNull(int column) const;
    // The SQLite storage class of the current row's value (SQLITE_INTEGER ... SQLITE_NULL).
    int storageClass(int column) const;
    // Text as a dataset field shows it: NULL as the empty text, integers in decimal, reals in
    // their shortest form with up to 15 significant digits ("6.94", "1", "0").
    QString text(int column) const;
    // NULL reads as 0; a text that is not a number, or a real beyond 64 bits, raises an error.
    qint64 integer(int column) const;
    double real(int column) const;
    // The value in its storage class: null, qint64, double, QString or QByteArray.
    QVariant value(int column) const;
    // The UTF-8 bytes of a text value, without a copy; valid until the statement steps again.
    QByteArrayView utf8(int column) const;

    bool isNull(const QString &column) const { return isNull(requireColumn(column)); }
    QString text(const QString &column) const { return text(requireColumn(column)); }
    qint64 integer(const QString &column) const { return integer(requireColumn(column)); }
    double real(const QString &column) const { return real(requireColumn(column)); }
    QVariant value(const QString &column) const { return value(requireColumn(column)); }

    int requireColumn(const QString &name) const;
    // For readers that copy many rows straight from SQLite.
    sqlite3_stmt *statement() const { return m_stmt; }

private:
    void check(int rc) const;

    SqliteConnection *m_connection;
    sqlite3_stmt *m_stmt = nullptr;
    mutable std::vector<QString> m_names;
};

// Text columns of a query read into the members of a row struct. Each name is looked up once,
// in the order given; a missing column is an error there.
template <typename Row>
class TextColumns
{
public:
    using Column = std::pair<const char *, QString Row::*>;

    TextColumns(const SqliteQuery &query, std::initializer_list<Column> columns)
    {
        for (const Column &c : columns)
            m_columns.push_back({query.requireColumn(QString::fromLatin1(c.first)), c.second});
    }

    // The current row's texts into the row's members.
    void read(const SqliteQuery &query, Row &row) const
    {
        for (const auto &[index, member] : m_columns)
            row.*member = query.text(index);
    }

private:
    std::vector<std::pair<int, QString Row::*>> m_columns;
};

// One connection on one account file, opened for one operation and closed with the object.
class SqliteConnection
{
public:
    // Whether a missing file is made. Only the making of a new account asks for it: any other
    // open of a file that has gone fails, naming it, and leaves no empty file behind.
    enum class Open { Existing, OrCreate };

    explicit SqliteConnection(const QString &path, Open open = Open::Existing);
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;
    ~SqliteConnection();

    sqlite3 *handle() const { return m_db; }

    // Runs one statement with bound values.
    void exec(const QString &sql, const QVariantList &params = {});
    SqliteQuery query(const QString &sql, const QVariantList &params = {});
    // Number of rows the last INSERT, UPDATE or DELETE changed.
    int changes() const;

    // The declared columns of a table, in table order; an error when the table does not exist.
    // The schema names an attached database; by default SQLite's search order applies.
    std::vector<ColumnInfo> columns(const QString &table, const QString &schema = QString());
    QStringList tableNames();

    // Raises the error SQLite reports for this connection.
    [[noreturn]] void raise(int rc) const;

private:
    QString m_path;
    sqlite3 *m_db = nullptr;
};

// Appends rows to one table the way a dataset writes them: every value is handed over as text;
// an empty text (or a column left out) is stored as NULL; a text longer than its column's
// VARCHAR size is cut to that size; SQLite's column affinity then stores numbers as numbers in
// INTEGER and FLOAT columns.
class TableAppender
{
public:
    TableAppender(SqliteConnection &connection, const QString &table);

    int columnIndex(const QString &name) const; // -1 when the table has no such column
    int columnCount() const { return int(m_columns.size()); }

    // Values in the table's column order; missing trailing values are NULL.
    void append(const QStringList &values);
    // Values by column name; names the table does not have are ignored.
    void append(const QList<QPair<QString, QString>> &values);
    // Values as UTF-8, in the table's column order, under the same rules.
    void appendUtf8(const std::vector<QByteArrayView> &values);

private:
    void bindText(int column, QString value);

    std::vector<ColumnInfo> m_columns;
    SqliteQuery m_insert;
};

// Appends every row of a table of the attached database `schema` to the table of the same name
// in main, columns matched by name, every value exactly as it is stored: texts of any length,
// NULLs, numbers and storage classes, as far as main's column affinity keeps them (the same
// declared type always does). A source column the table lacks is an error once there is a row
// to copy.
void appendRowsOf(SqliteConnection &connection, const QString &table, const QString &schema);

// A transaction that rolls back unless committed.
class SqliteTransaction
{
public:
    enum class Mode { Deferred, Immediate };

    explicit SqliteTransaction(SqliteConnection &connection, Mode mode = Mode::Deferred);
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    ~SqliteTransaction();

    void commit();

private:
    SqliteConnection &m_connection;
    bool m_open = true;
};

// Runs work whose writes stay even when it fails part-way, as they would one statement at a time:
// the transaction (anything with commit()) is committed after the work either way. A failing
// work's error is the one raised, also when the commit then fails too.
template <typename Transaction, typename Work>
auto commitAfter(Transaction &transaction, Work &&work) -> decltype(work())
{
    using Result = decltype(work());
    [[maybe_unused]] std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> result;
    try {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            result.emplace(work());
    } catch (...) {
        try {
            transaction.commit();
        } catch (...) {
        }
        throw;
    }
    transaction.commit();
    if constexpr (!std::is_void_v<Result>)
        return std::move(*result);
}

// What a QVariant is bound as: NULL, an integer (integers and bools), a real, a blob (byte
// arrays) or, for anything else, UTF-8 text.
enum class BoundKind { Null, Integer, Real, Blob, Text };
BoundKind boundKind(const QVariant &value);

// Formats a real as a dataset field's text does: up to 15 significant digits, no trailing zeros.
QString realToText(double value);
