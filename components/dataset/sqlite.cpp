#include "components/dataset/sqlite.h"

#include <array>
#include <charconv>
#include <cstring>

#include <sqlite3.h>

#include <QRegularExpression>

namespace {

QString fromUtf8(const unsigned char *text, int bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text), bytes);
}

} // namespace

namespace {

// Why the system could not open a file ("File name too long"); SQLite's message alone does not
// say. Empty for other failures, whose system error may be left over from an earlier call.
QString systemReason(sqlite3 *db, int code)
{
    const int error = db && (code & 0xff) == SQLITE_CANTOPEN ? sqlite3_system_errno(db) : 0;
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

QString databaseErrorText(int code, const QString &message, const QString &file, const QString &reason)
{
    QString text = DatabaseError::codeName(code) + QStringLiteral(" - ") + message;
    if (!file.isEmpty())
        text += QStringLiteral(": \"%1\"").arg(file);
    if (!reason.isEmpty())
        text += QStringLiteral(" (%1)").arg(reason);
    return text;
}

} // namespace

DatabaseError::DatabaseError(int code, const QString &message, const QString &file, const QString &reason)
    : AppError(databaseErrorText(code, message, file, reason))
    , m_code(code)
    , m_message(message)
{
}

bool DatabaseError::concernsFile(int code)
{
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return true;
    default:
        return false;
    }
}

QString DatabaseError::codeName(int code)
{
    switch (code & 0xff) {
    case SQLITE_OK: return QStringLiteral("SQLITE_OK");
    case SQLITE_ERROR: return QStringLiteral("SQLITE_ERROR");
    case SQLITE_INTERNAL: return QStringLiteral("SQLITE_INTERNAL");
    case SQLITE_PERM: return QStringLiteral("SQLITE_PERM");
    case SQLITE_ABORT: return QStringLiteral("SQLITE_ABORT");
    case SQLITE_BUSY: return QStringLiteral("SQLITE_BUSY");
    case SQLITE_LOCKED: return QStringLiteral("SQLITE_LOCKED");
    case SQLITE_NOMEM: return QStringLiteral("SQLITE_NOMEM");
    case SQLITE_READONLY: return QStringLiteral("SQLITE_READONLY");
    case SQLITE_INTERRUPT: return QStringLiteral("SQLITE_INTERRUPT");
    case SQLITE_IOERR: return QStringLiteral("SQLITE_IOERR");
    case SQLITE_CORRUPT: return QStringLiteral("SQLITE_CORRUPT");
    case SQLITE_NOTFOUND: return QStringLiteral("SQLITE_NOTFOUND");
    case SQLITE_FULL: return QStringLiteral("SQLITE_FULL");
    case SQLITE_CANTOPEN: return QStringLiteral("SQLITE_CANTOPEN");
    case SQLITE_PROTOCOL: return QStringLiteral("SQLITE_PROTOCOL");
    case SQLITE_EMPTY: return QStringLiteral("SQLITE_EMPTY");
    case SQLITE_SCHEMA: return QStringLiteral("SQLITE_SCHEMA");
    case SQLITE_TOOBIG: return QStringLiteral("SQLITE_TOOBIG");
    case SQLITE_CONSTRAINT: return QStringLiteral("SQLITE_CONSTRAINT");
    case SQLITE_MISMATCH: return QStringLiteral("SQLITE_MISMATCH");
    case SQLITE_MISUSE: return QStringLiteral("SQLITE_MISUSE");
    case SQLITE_NOLFS: return QStringLiteral("SQLITE_NOLFS");
    case SQLITE_AUTH: return QStringLiteral("SQLITE_AUTH");
    case SQLITE_FORMAT: return QStringLiteral("SQLITE_FORMAT");
    case SQLITE_RANGE: return QStringLiteral("SQLITE_RANGE");
    case SQLITE_NOTADB: return QStringLiteral("SQLITE_NOTADB");
    case SQLITE_NOTICE: return QStringLiteral("SQLITE_NOTICE");
    case SQLITE_WARNING: return QStringLiteral("SQLITE_WARNING");
    case SQLITE_ROW: return QStringLiteral("SQLITE_ROW");
    case SQLITE_DONE: return QStringLiteral("SQLITE_DONE");
    }
    return QStringLiteral("SQLITE_%1").arg(code);
}

ColumnInfo ColumnInfo::fromDeclaration(const QString &name, const QString &declaredType)
{
    ColumnInfo info;
    info.name = name;
    info.declaredType = declaredType;
    const QString type = declaredType.toUpper();
    // SQLite's affinity rules, in its own order: INT first, then text, then real.
    if (type.contains(QLatin1String("INT"))) {
        info.kind = Kind::Integer;
    } else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
               || type.contains(QLatin1String("TEXT"))) {
        info.kind = Kind::Text;
        static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        const auto m = sizeRe.match(type);
        if (m.hasMatch() && type.contains(QLatin1String("VARCHAR")))
            info.size = m.captured(1).toInt();
    } else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
               || type.contains(QLatin1String("DOUB"))) {
        info.kind = Kind::Float;
    } else {
        info.kind = Kind::Text;
    }
    return info;
}

BoundKind boundKind(const QVariant &value)
{
    if (value.isNull())
        return BoundKind::Null;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return BoundKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return BoundKind::Real;
    case QMetaType::QByteArray:
        return BoundKind::Blob;
    default:
        return BoundKind::Text;
    }
}

QString realToText(double value)
{
    QString text = QString::number(value, 'g', 15);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// ---------------------------------------------------------------------------------------------

SqliteQuery::SqliteQuery(SqliteConnection &connection, const QString &sql)
    : m_connection(&connection)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(connection.handle(), utf8.constData(), int(utf8.size()), &m_stmt,
                                      nullptr);
    if (rc != SQLITE_OK)
        connection.raise(rc);
}

SqliteQuery::SqliteQuery(SqliteQuery &&other) noexcept
    : m_connection(other.m_connection)
    , m_stmt(other.m_stmt)
    , m_names(std::move(other.m_names))
{
    other.m_stmt = nullptr;
}

SqliteQuery::~SqliteQuery()
{
    sqlite3_finalize(m_stmt);
}

void SqliteQuery::check(int rc) const
{
    if (rc != SQLITE_OK)
        m_connection->raise(rc);
}

SqliteQuery &SqliteQuery::bind(int index, const QVariant &value)
{
    switch (boundKind(value)) {
    case BoundKind::Null:
        check(sqlite3_bind_null(m_stmt, index));
        break;
    case BoundKind::Integer:
        check(sqlite3_bind_int64(m_stmt, index, value.toLongLong()));
        break;
    case BoundKind::Real:
        check(sqlite3_bind_double(m_stmt, index, value.toDouble()));
        break;
    case BoundKind::Blob: {
        const QByteArray bytes = value.toByteArray();
        check(sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                  SQLITE_TRANSIENT));
        break;
    }
    case BoundKind::Text: {
        const QByteArray utf8 = value.toString().toUtf8();
        check(sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                  SQLITE_TRANSIENT, SQLITE_UTF8));
        break;
    }
    }
    return *this;
}

SqliteQuery &SqliteQuery::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

SqliteQuery &SqliteQuery::bindUtf8(int index, QByteArrayView utf8)
{
    check(sqlite3_bind_text64(m_stmt, index, utf8.data(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
    return *this;
}

bool SqliteQuery::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_connection->raise(rc);
}

void SqliteQuery::exec()
{
    while (next()) {
    }
}

void SqliteQuery::reset()
{
    sqlite3_reset(m_stmt);
}

int SqliteQuery::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteQuery::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

int SqliteQuery::columnIndex(const QString &name) const
{
    if (m_names.empty()) {
        const int n = columnCount();
        m_names.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            m_names.push_back(columnName(i));
    }
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int SqliteQuery::requireColumn(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw AppError(QStringLiteral("Field not found : \"%1\"").arg(name));
    return i;
}

bool SqliteQuery::isNull(int column) const
{
    return storageClass(column) == SQLITE_NULL;
}

int SqliteQuery::storageClass(int column) const
{
    return sqlite3_column_type(m_stmt, column);
}

QString SqliteQuery::text(int column) const
{
    switch (storageClass(column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return realToText(sqlite3_column_double(m_stmt, column));
    default: {
        const unsigned char *t = sqlite3_column_text(m_stmt, column);
        return fromUtf8(t, sqlite3_column_bytes(m_stmt, column));
    }
    }
}

qint64 SqliteQuery::integer(int column) const
{
    switch (storageClass(column)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, column);
    case SQLITE_FLOAT: {
        // Outside [-2^63, 2^63) the conversion has no defined result.
        const double v = sqlite3_column_double(m_stmt, column);
        if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0))
            throw AppError(QStringLiteral("\"%1\" is an invalid integer").arg(text(column)));
        return qint64(v);
    }
    default: {
        const QString t = text(column);
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const qint64 v = t.trimmed().toLongLong(&ok);
        if (!ok)
            throw AppError(QStringLiteral("\"%1\" is an invalid integer").arg(t));
        return v;
    }
    }
}

double SqliteQuery::real(int column) const
{
    switch (storageClass(column)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    default: {
        const QString t = text(column);
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const double v = t.trimmed().toDouble(&ok);
        if (!ok)
            throw AppError(QStringLiteral("\"%1\" is an invalid float").arg(t));
        return v;
    }
    }
}

QVariant SqliteQuery::value(int column) const
{
    switch (storageClass(column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB: {
        const void *b = sqlite3_column_blob(m_stmt, column);
        return QVariant(QByteArray(static_cast<const char *>(b), sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant(text(column));
    }
}

QByteArrayView SqliteQuery::utf8(int column) const
{
    const unsigned char *t = sqlite3_column_text(m_stmt, column);
    return QByteArrayView(reinterpret_cast<const char *>(t), sqlite3_column_bytes(m_stmt, column));
}

// ---------------------------------------------------------------------------------------------

SqliteConnection::SqliteConnection(const QString &path, Open open)
    : m_path(path)
{
    // A connection serves one operation on one thread, so SQLite need not lock it on every call.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (open == Open::OrCreate ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QString::fromUtf8(sqlite3_errstr(rc));
        const QString reason = systemReason(m_db, rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(rc, message, path, reason);
    }
    sqlite3_extended_result_codes(m_db, 0);
    // Another copy of the program may hold the file for a moment.
    sqlite3_busy_timeout(m_db, 5000);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(m_db);
}

void SqliteConnection::raise(int rc) const
{
    int code = m_db ? sqlite3_errcode(m_db) : rc;
    if (code == SQLITE_OK)
        code = rc;
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                 : QString::fromUtf8(sqlite3_errstr(rc));
    if (!DatabaseError::concernsFile(code))
        throw DatabaseError(code, message);
    throw DatabaseError(code, message, m_path, systemReason(m_db, code));
}

void SqliteConnection::exec(const QString &sql, const QVariantList &params)
{
    SqliteQuery q(*this, sql);
    q.bindAll(params);
    q.exec();
}

SqliteQuery SqliteConnection::query(const QString &sql, const QVariantList &params)
{
    SqliteQuery q(*this, sql);
    q.bindAll(params);
    return q;
}

int SqliteConnection::changes() const
{
    return sqlite3_changes(m_db);
}

std::vector<ColumnInfo> SqliteConnection::columns(const QString &table, const QString &schema)
{
    // The table name cannot be bound in a PRAGMA statement; the table-valued form takes it as
    // an argument instead.
    SqliteQuery q = schema.isEmpty()
        ? query(QStringLiteral("select name, type from pragma_table_info(?1)"), {table})
        : query(QStringLiteral("select name, type from pragma_table_info(?1, ?2)"), {table, schema});
    std::vector<ColumnInfo> result;
    while (q.next())
        result.push_back(ColumnInfo::fromDeclaration(q.text(0), q.text(1)));
    if (result.empty())
        throw DatabaseError(SQLITE_ERROR, QStringLiteral("no such table: %1").arg(table));
    return result;
}

QStringList SqliteConnection::tableNames()
{
    SqliteQuery q = query(QStringLiteral(
        "select name from sqlite_master where type='table' and name not like 'sqlite_%' order by rowid"));
    QStringList names;
    while (q.next())
        names << q.text(0);
    return names;
}

// ---------------------------------------------------------------------------------------------

namespace {

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString insertStatement(const QString &table, const std::vector<ColumnInfo> &columns)
{
    QStringList names;
    QStringList marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        names << quoteIdentifier(columns[i].name);
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    return QStringLiteral("insert into main.%1 (%2) values (%3)")
        .arg(quoteIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// The appender's cut: at most `size` UTF-16 units, never half a character.
void cutToSize(QString &value, int size)
{
    if (size > 0 && value.size() > size) {
        int cut = size;
        if (value.at(cut - 1).isHighSurrogate())
            --cut;
        value.truncate(cut);
    }
}

// appended_value(x, size): x as the appender would store it, before the column's affinity
// applies: NULL for NULL and for an empty text, a text cut to size, anything else unchanged.
void appendedValue(sqlite3_context *context, int, sqlite3_value **args)
{
    sqlite3_value *value = args[0];
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_value(context, value);
        return;
    }
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    if (type == SQLITE_NULL || bytes == 0) {
        sqlite3_result_null(context);
        return;
    }
    const int size = sqlite3_value_int(args[1]);
    if (size > 0 && bytes > size) {
        QString cut = QString::fromUtf8(text, bytes);
        cutToSize(cut, size);
        const QByteArray utf8 = cut.toUtf8();
        sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    sqlite3_result_text(context, text, bytes, SQLITE_TRANSIENT);
}

// needs_appending_rules(x1, x2, ...): true when any x may be stored differently by the
// appender: an empty text, a text of more bytes than its column's size, a blob. The sizes come
// with the function, one per argument.
void needsAppendingRules(sqlite3_context *context, int count, sqlite3_value **args)
{
    const auto &sizes = *static_cast<const std::vector<int> *>(sqlite3_user_data(context));
    for (int i = 0; i < count; ++i) {
        const int type = sqlite3_value_type(args[i]);
        if (type == SQLITE_NULL || type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            continue;
        const int bytes = sqlite3_value_bytes(args[i]);
        const int size = sizes[size_t(i)];
        if (type == SQLITE_BLOB || bytes == 0 || (size > 0 && bytes > size)) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    sqlite3_result_int(context, 0);
}

// appended_rank_<size>, the collation of the copy's own comparisons: it ranks a text as empty
// (0), as fitting its column (1: no more bytes than the size, or no size) or as possibly too long
// (2). A cut counts UTF-16 units, which never outnumber the UTF-8 bytes.
int appendedRank(int size, int bytes)
{
    if (bytes == 0)
        return 0;
    return size == 0 || bytes <= size ? 1 : 2;
}

int compareAppendedRanks(void *size, int bytes1, const void *, int bytes2, const void *)
{
    const int n = int(reinterpret_cast<quintptr>(size));
    return appendedRank(n, bytes1) - appendedRank(n, bytes2);
}

// SQLite's affinity rules give such a column TEXT affinity, so that it holds nothing but NULL,
// texts and blobs.
bool hasTextAffinity(const ColumnInfo &column)
{
    if (column.kind != ColumnInfo::Kind::Text)
        return false;
    const QString type = column.declaredType.toUpper();
    return type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
        || type.contains(QLatin1String("TEXT"));
}

// One column's value as the appender stores it, in SQL that calls no function for the common
// values. A text column's value is compared under appended_rank with a text that fits: equal
// keeps it, below (empty) gives NULL, above (possibly too long, or a blob, which sorts above
// every text) goes to appended_value(). In other columns numbers and NULL stay as they are, and
// texts and blobs go to appended_value().
QString appendedExpression(const ColumnInfo &column)
{
    const QString name = quoteIdentifier(column.name);
    if (!hasTextAffinity(column))
        return QStringLiteral("CASE WHEN %1 >= '' THEN appended_value(%1, 0) ELSE %1 END").arg(name);
    return QStringLiteral("CASE WHEN %1 = 'x' COLLATE appended_rank_%2 THEN %1"
                          " WHEN %1 > 'x' COLLATE appended_rank_%2 THEN appended_value(%1, %2) END")
        .arg(name)
        .arg(column.size);
}

bool sameAffinity(const ColumnInfo &a, const ColumnInfo &b)
{
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0
        && a.declaredType.compare(b.declaredType, Qt::CaseInsensitive) == 0;
}

} // namespace

TableAppender::TableAppender(SqliteConnection &connection, const QString &table)
    : m_connection(&connection)
    , m_table(table)
    , m_columns(connection.columns(table, QStringLiteral("main")))
    , m_insert(connection, insertStatement(table, m_columns))
{
}

int TableAppender::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void TableAppender::bindText(int column, QString value)
{
    cutToSize(value, m_columns[size_t(column)].size);
    m_insert.bind(column + 1, value);
}

void TableAppender::append(const QStringList &values)
{
    m_insert.reset();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QString value = int(i) < values.size() ? values.at(int(i)) : QString();
        if (value.isEmpty())
            m_insert.bind(int(i) + 1, QVariant());
        else
            bindText(int(i), value);
    }
    m_insert.exec();
}

void TableAppender::appendUtf8(const std::vector<QByteArrayView> &values)
{
    m_insert.reset();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QByteArrayView value = i < values.size() ? values[i] : QByteArrayView();
        const int size = m_columns[i].size;
        if (value.isEmpty())
            m_insert.bind(int(i) + 1, QVariant());
        else if (size > 0 && value.size() > size)
            bindText(int(i), QString::fromUtf8(value)); // may be too long: cut it as text
        else
            m_insert.bindUtf8(int(i) + 1, value); // no more characters than bytes: fits
    }
    m_insert.exec();
}

void TableAppender::append(const QList<QPair<QString, QString>> &values)
{
    QStringList row;
    for (size_t i = 0; i < m_columns.size(); ++i)
        row << QString();
    for (const auto &pair : values) {
        const int i = columnIndex(pair.first);
        if (i >= 0)
            row[i] = pair.second;
    }
    append(row);
}

void TableAppender::appendRowsOf(const QString &schema)
{
    const std::vector<ColumnInfo> source = m_connection->columns(m_table, schema);
    bool sameColumns = source.size() == m_columns.size();
    for (size_t i = 0; sameColumns && i < source.size(); ++i)
        sameColumns = sameAffinity(source[i], m_columns[i]);
    if (sameColumns)
        appendRecords(schema);
    else
        appendRowByRow(schema);
}

void TableAppender::appendRecords(const QString &schema)
{
    const QString table = quoteIdentifier(m_table);
    const QString source = quoteIdentifier(schema) + QLatin1Char('.') + table;
    auto *sizes = new std::vector<int>;
    QStringList names;
    QStringList values;
    QStringList assignments;
    for (const ColumnInfo &column : m_columns) {
        const QString name = quoteIdentifier(column.name);
        sizes->push_back(column.size);
        names << name;
        values << appendedExpression(column);
        assignments << name + QStringLiteral(" = ") + values.last();
    }
    sqlite3 *db = m_connection->handle();
    int rc = sqlite3_create_function_v2(db, "appended_value", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                        nullptr, appendedValue, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_create_function_v2(db, "needs_appending_rules", int(sizes->size()),
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC, sizes, needsAppendingRules,
                                        nullptr, nullptr,
                                        [](void *p) { delete static_cast<std::vector<int> *>(p); });
    } else {
        delete sizes;
    }
    for (const ColumnInfo &column : m_columns) {
        if (rc == SQLITE_OK && hasTextAffinity(column)) {
            const QByteArray collation = "appended_rank_" + QByteArray::number(column.size);
            rc = sqlite3_create_collation_v2(db, collation.constData(), SQLITE_UTF8,
                                             reinterpret_cast<void *>(quintptr(column.size)),
                                             compareAppendedRanks, nullptr);
        }
    }
    if (rc != SQLITE_OK)
        m_connection->raise(rc);
    const QString nameList = names.join(QStringLiteral(", "));

    if (mostRowsNeedRules(source, nameList)) {
        // A record rebuilt from its values costs a few times what a record moved whole does,
        // but less than one moved and then rewritten.
        m_connection->exec(QStringLiteral("insert into main.%1 select %2 from %3")
                               .arg(table, values.join(QStringLiteral(", ")), source));
        return;
    }
    // With the same columns on both sides SQLite moves the stored records as they are, far
    // faster than rebuilding every value. The few rows the rules would store differently (empty
    // texts, texts too long for their column) are then put right in place.
    qint64 lastRow = 0;
    {
        SqliteQuery q = m_connection->query(QStringLiteral("select max(rowid) from main.") + table);
        if (q.next())
            lastRow = q.integer(0);
    }
    m_connection->exec(QStringLiteral("insert into main.%1 select * from %2").arg(table, source));
    m_connection->exec(QStringLiteral("update main.%1 set %2 where rowid > ?1 and needs_appending_rules(%3)")
                           .arg(table, assignments.join(QStringLiteral(", ")), nameList),
                       {lastRow});
}

// Whether more than half of the source rows hold values that the rules change, judged from a
// few short stretches spread over the table.
bool TableAppender::mostRowsNeedRules(const QString &source, const QString &columns)
{
    qint64 first = 0;
    qint64 last = 0;
    {
        // Each in a query of its own, so that SQLite looks up the end of the table, not scans it.
        SqliteQuery range = m_connection->query(
            QStringLiteral("select (select min(rowid) from %1), (select max(rowid) from %1)").arg(source));
        if (!range.next() || range.isNull(0))
            return false;
        first = range.integer(0);
        last = range.integer(1);
    }
    constexpr int stretches = 8;
    SqliteQuery sample = m_connection->query(
        QStringLiteral("select needs_appending_rules(%1) from %2 where rowid >= ?1 limit 32").arg(columns, source));
    int rows = 0;
    int needing = 0;
    for (int i = 0; i < stretches; ++i) {
        sample.reset();
        sample.bind(1, first / stretches * (stretches - i) + last / stretches * i);
        while (sample.next()) {
            ++rows;
            needing += int(sample.integer(0));
        }
    }
    return needing * 2 > rows;
}

void TableAppender::appendRowByRow(const QString &schema)
{
    SqliteQuery rows = m_connection->query(QStringLiteral("select * from %1.%2")
                                               .arg(quoteIdentifier(schema), quoteIdentifier(m_table)));
    const int count = rows.columnCount();
    std::vector<int> target; // by source column; filled at the first row
    std::vector<QByteArrayView> values(m_columns.size());
    std::vector<std::array<char, 32>> numbers(static_cast<size_t>(count)); // text of numeric values
    while (rows.next()) {
        if (target.empty()) {
            for (int c = 0; c < count; ++c) {
                const int t = columnIndex(rows.columnName(c));
                if (t < 0)
                    throw AppError(QStringLiteral("Field not found : \"%1\"").arg(rows.columnName(c)));
                target.push_back(t);
            }
        }
        // Reals go over in their shortest exact form, so the copy holds the very same number.
        for (int c = 0; c < count; ++c) {
            QByteArrayView &value = values[size_t(target[size_t(c)])];
            char *buf = numbers[size_t(c)].data();
            switch (rows.storageClass(c)) {
            case SQLITE_NULL:
                value = QByteArrayView();
                break;
            case SQLITE_INTEGER:
                value = QByteArrayView(buf, std::to_chars(buf, buf + 32, rows.integer(c)).ptr - buf);
                break;
            case SQLITE_FLOAT:
                value = QByteArrayView(buf, std::to_chars(buf, buf + 32, rows.real(c)).ptr - buf);
                break;
            default:
                value = rows.utf8(c);
                break;
            }
        }
        appendUtf8(values);
    }
}

// ---------------------------------------------------------------------------------------------

SqliteTransaction::SqliteTransaction(SqliteConnection &connection, Mode mode)
    : m_connection(connection)
{
    m_connection.exec(mode == Mode::Immediate ? QStringLiteral("begin immediate")
                                              : QStringLiteral("begin"));
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_open)
        sqlite3_exec(m_connection.handle(), "rollback", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit()
{
    m_connection.exec(QStringLiteral("commit"));
    m_open = false;
}

