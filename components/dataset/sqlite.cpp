#include "components/dataset/sqlite.h"

#include <sqlite3.h>

#include <QRegularExpression>

namespace {

QString fromUtf8(const unsigned char *text, int bytes)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text), bytes);
}

} // namespace

DatabaseError::DatabaseError(int code, const QString &message)
    : AppError(codeName(code) + QStringLiteral(" - ") + message)
    , m_code(code)
{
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
    if (value.isNull()) {
        check(sqlite3_bind_null(m_stmt, index));
        return *this;
    }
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
        check(sqlite3_bind_int64(m_stmt, index, value.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        check(sqlite3_bind_double(m_stmt, index, value.toDouble()));
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        check(sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                  SQLITE_TRANSIENT));
        break;
    }
    default: {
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
    case SQLITE_FLOAT:
        return qint64(sqlite3_column_double(m_stmt, column));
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

// ---------------------------------------------------------------------------------------------

SqliteConnection::SqliteConnection(const QString &path)
    : m_path(path)
{
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(rc, message);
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
    const int code = m_db ? sqlite3_errcode(m_db) : rc;
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                 : QString::fromUtf8(sqlite3_errstr(rc));
    throw DatabaseError(code == SQLITE_OK ? rc : code, message);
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

std::vector<ColumnInfo> SqliteConnection::columns(const QString &table)
{
    // The table name cannot be bound in a PRAGMA statement; the table-valued form takes it as
    // an argument instead.
    SqliteQuery q = query(QStringLiteral("select name, type from pragma_table_info(?1)"), {table});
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
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(quoteIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

} // namespace

TableAppender::TableAppender(SqliteConnection &connection, const QString &table)
    : m_columns(connection.columns(table))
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

void TableAppender::append(const QStringList &values)
{
    m_insert.reset();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const ColumnInfo &column = m_columns[i];
        QString value = int(i) < values.size() ? values.at(int(i)) : QString();
        if (value.isEmpty()) {
            m_insert.bind(int(i) + 1, QVariant());
            continue;
        }
        if (column.size > 0 && value.size() > column.size) {
            int cut = column.size;
            if (value.at(cut - 1).isHighSurrogate())
                --cut; // never leave half of a character behind
            value.truncate(cut);
        }
        m_insert.bind(int(i) + 1, value);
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

void SqliteTransaction::rollback()
{
    m_open = false;
    m_connection.exec(QStringLiteral("rollback"));
}
