/*
 * Wraps the SQLite C API for the account files. A SqliteConnection opens one file and turns every
 * failed call into a DatabaseError whose text joins the code's name, SQLite's message and, where
 * it helps, the file and the system's reason. SqliteQuery prepares, binds, steps and reads one
 * statement, raising through a pointer to its connection. TableAppender and appendRowsOf build
 * insert statements from a table's declared columns. SqliteTransaction begins on construction and,
 * in its destructor, rolls back while m_open is set, which commit clears.
 */
#include "components/dataset/sqlite.h"

#include <algorithm>
#include <cerrno>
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

// Why the system could not open, read or write a file ("File name too long", "No space left on
// device"); SQLite's message alone does not say. lastError is the system's error as SQLite's
// call returned. Empty for other failures, whose system error may be left over from an earlier
// call.
QString systemReason(sqlite3 *db, int code, int lastError = 0)
{
    // Stays 0 for every code but the three below, giving an empty reason.
    int error = 0;
    // Only the low byte is examined, so an extended code such as SQLITE_IOERR_WRITE lands in its
    // primary case.
    switch (code & 0xff) {
    case SQLITE_FULL:
        // SQLite keeps no system error for a full disk, the one cause of this code here.
        error = ENOSPC;
        break;
    case SQLITE_CANTOPEN:
        error = db ? sqlite3_system_errno(db) : 0;
        break;
    case SQLITE_IOERR:
        // A write that fails as a commit writes its pages leaves SQLite no system error of its
        // own; the system's is the one the failed call left. A short read fails no call.
        error = db ? sqlite3_system_errno(db) : 0;
        if (error == 0 && db && sqlite3_extended_errcode(db) != SQLITE_IOERR_SHORT_READ)
            error = lastError;
        break;
    default:
        break;
    }
    // strerror's text is in the local 8-bit encoding, hence fromLocal8Bit; ENOSPC, for example,
    // gives "No space left on device".
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

// A write the file refuses: read-only, a full disk, a failing device. Like a failure of the
// file itself, it names the file, so that the user knows which account it is.
bool refusedWrite(int code)
{
    // These codes are not in concernsFile, but raise still adds the path for them, as it checks
    // both lists.
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
        return true;
    default:
        return false;
    }
}

QString databaseErrorText(int code, const QString &message, const QString &file, const QString &reason)
{
    // SQLITE_CANTOPEN, "unable to open database file", file a.db and reason "No such file or
    // directory" give: SQLITE_CANTOPEN - unable to open database file: "a.db" (No such file or
    // directory).
    QString text = DatabaseError::codeName(code) + QStringLiteral(" - ") + message;
    if (!file.isEmpty())
        text += QStringLiteral(": \"%1\"").arg(file);
    if (!reason.isEmpty())
        text += QStringLiteral(" (%1)").arg(reason);
    return text;
}

} // namespace

// The AppError text is built once from all four parts; m_code and m_message keep the raw code and
// SQLite's message apart from it.
DatabaseError::DatabaseError(int code, const QString &message, const QString &file, const QString &reason)
    : AppError(databaseErrorText(code, message, file, reason))
    , m_code(code)
    , m_message(message)
{
}

bool DatabaseError::concernsFile(int code)
{
    // Codes where the file itself is at fault: it could not be opened, is not a database, or is
    // damaged.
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
    // Reached only when the low byte is outside the list above; the full code is printed, so 200
    // becomes "SQLITE_200".
    return QStringLiteral("SQLITE_%1").arg(code);
}

ColumnInfo ColumnInfo::fromDeclaration(const QString &name, const QString &declaredType)
{
    ColumnInfo info;
    info.name = name;
    info.declaredType = declaredType;
    // Uppercased once, so every contains test below ignores case: "varchar(40)" matches "VARCHAR".
    const QString type = declaredType.toUpper();
    // SQLite's affinity rules, in its own order: INT first, then text, then real.
    if (type.contains(QLatin1String("INT"))) {
        info.kind = Kind::Integer;
    } else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
               || type.contains(QLatin1String("TEXT"))) {
        info.kind = Kind::Text;
        // Static, so the pattern is compiled once and shared by all calls.
        static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        const auto m = sizeRe.match(type);
        // Only VARCHAR declarations take a size: "VARCHAR(40)" gives 40, while "CHAR(10)" or
        // "TEXT" leave size unset; cutToSize cuts only when the size is positive.
        if (m.hasMatch() && type.contains(QLatin1String("VARCHAR")))
            info.size = m.captured(1).toInt();
    } else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
               || type.contains(QLatin1String("DOUB"))) {
        info.kind = Kind::Float;
    } else {
        // A declaration matching none of the tests, such as an empty one, "BLOB", "NUMERIC" or
        // "DATE", is treated as text.
        info.kind = Kind::Text;
    }
    return info;
}

BoundKind boundKind(const QVariant &value)
{
    // Tested before the type, so a null variant binds as NULL whatever type it holds.
    if (value.isNull())
        return BoundKind::Null;
    switch (value.typeId()) {
    // Bool binds as an integer, true as 1 and false as 0.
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
    // Every other type, dates included, binds as text through QVariant::toString.
    default:
        return BoundKind::Text;
    }
}

QString realToText(double value)
{
    // Fifteen significant digits, so 0.1 prints as "0.1" rather than its binary expansion, and
    // 1e20 prints as "1e+20".
    QString text = QString::number(value, 'g', 15);
    // -0.0 prints as "-0"; it is shown as "0". Other negatives keep their sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// ---------------------------------------------------------------------------------------------

SqliteQuery::SqliteQuery(SqliteConnection &connection, const QString &sql)
    : m_connection(&connection)
{
    const QByteArray utf8 = sql.toUtf8();
    // Passing the byte length spares SQLite a scan for the terminator; with a null tail pointer,
    // any text after the first statement is ignored.
    const int rc = sqlite3_prepare_v2(connection.handle(), utf8.constData(), int(utf8.size()), &m_stmt,
                                      nullptr);
    // raise reads the code and message from the connection, which the failed prepare has just set.
    if (rc != SQLITE_OK)
        connection.raise(rc);
}

SqliteQuery::SqliteQuery(SqliteQuery &&other) noexcept
    : m_connection(other.m_connection)
    , m_stmt(other.m_stmt)
    , m_names(std::move(other.m_names))
{
    // The moved-from query holds no statement, so only one destructor finalizes it;
    // sqlite3_finalize does nothing on null.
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

// Placeholders are numbered from 1, as SQLite counts them.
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
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because bytes is
        // destroyed at the end of this case.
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
    // Parameter i+1 takes values[i], so "?1" gets the first value; placeholders beyond the list
    // keep their earlier binding, or NULL on a fresh statement.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

SqliteQuery &SqliteQuery::bindUtf8(int index, QByteArrayView utf8)
{
    // utf8 is only a view; SQLITE_TRANSIENT copies it, so the caller's buffer need not outlive the
    // bind.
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
    // Any other result, an error or SQLITE_BUSY after the connection's timeout has run out,
    // becomes a DatabaseError.
    m_connection->raise(rc);
}

void SqliteQuery::exec()
{
    // Steps to the end and drops any rows; used for statements whose rows are not read.
    while (next()) {
    }
}

void SqliteQuery::reset()
{
    // Rewinds the statement for another run; its bindings stay until rebound.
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
    // The names are read once, on the first lookup, and kept for the query's life.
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
    // The storage class of the current row's value; it is meaningful only after next has returned
    // true.
    return sqlite3_column_type(m_stmt, column);
}

QString SqliteQuery::text(int column) const
{
    switch (storageClass(column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        // Read by storage class rather than through sqlite3_column_text, so reals get realToText's
        // form: 2.5 gives "2.5".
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
        // Written as a negated range so that NaN, which fails every comparison, raises as well:
        // both 1e19 and NaN give the "invalid integer" error.
        if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0))
            throw AppError(QStringLiteral("\"%1\" is an invalid integer").arg(text(column)));
        // Truncates toward zero: 3.9 gives 3, and -3.9 gives -3.
        return qint64(v);
    }
    default: {
        const QString t = text(column);
        // Empty text reads as 0, like NULL; blanks around the number are trimmed, so " 42 " gives
        // 42, but "42abc" raises.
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
        // SQLite converts an integer value, so 7 reads as 7.0.
        return sqlite3_column_double(m_stmt, column);
    default: {
        const QString t = text(column);
        if (t.isEmpty())
            return 0;
        bool ok = false;
        // "1.5" gives 1.5, while "1,5" raises "invalid float" with the untrimmed text.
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
        // The blob pointer is fetched before the byte count, the order SQLite asks for so that the
        // count matches the pointer.
        return QVariant(QByteArray(static_cast<const char *>(b), sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant(text(column));
    }
}

QByteArrayView SqliteQuery::utf8(int column) const
{
    const unsigned char *t = sqlite3_column_text(m_stmt, column);
    // The view points into SQLite's own buffer and is valid only until the next step, reset or
    // finalize of this statement.
    return QByteArrayView(reinterpret_cast<const char *>(t), sqlite3_column_bytes(m_stmt, column));
}

// ---------------------------------------------------------------------------------------------

SqliteConnection::SqliteConnection(const QString &path, Open open)
    : m_path(path)
{
    // A connection serves one operation on one thread, so SQLite need not lock it on every call.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (open == Open::OrCreate ? SQLITE_OPEN_CREATE : 0);
    // Open::OrCreate adds SQLITE_OPEN_CREATE; without it a missing file fails with
    // SQLITE_CANTOPEN.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails; its message is more precise than
        // the generic text for the code, and the handle must still be closed.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QString::fromUtf8(sqlite3_errstr(rc));
        // The reason is taken before sqlite3_close, which discards the handle and its system
        // error.
        const QString reason = systemReason(m_db, rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(rc, message, path, reason);
    }
    // Extended codes are turned off, so sqlite3_errcode gives primary codes; the 0xff masks
    // elsewhere still handle an extended rc passed in directly.
    sqlite3_extended_result_codes(m_db, 0);
    // Another copy of the program may hold the file for a moment.
    sqlite3_busy_timeout(m_db, 5000);
}

SqliteConnection::~SqliteConnection()
{
    // close_v2 postpones the close until the last statement is finalized rather than failing while
    // one is still open.
    sqlite3_close_v2(m_db);
}

void SqliteConnection::raise(int rc) const
{
    // Saved before any SQLite or Qt call below can change errno; systemReason falls back to it for
    // an I/O error.
    const int lastError = errno;
    // The handle's own code is preferred to rc; rc stands in only when there is no handle or the
    // handle reports SQLITE_OK.
    int code = m_db ? sqlite3_errcode(m_db) : rc;
    if (code == SQLITE_OK)
        code = rc;
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                 : QString::fromUtf8(sqlite3_errstr(rc));
    const QString reason = systemReason(m_db, code, lastError);
    // Only failures of the file and refused writes carry the path: a syntax error gives
    // "SQLITE_ERROR - near ...", a full disk gives "...: \"file\" (No space left on device)".
    if (!DatabaseError::concernsFile(code) && !refusedWrite(code))
        throw DatabaseError(code, message, QString(), reason);
    throw DatabaseError(code, message, m_path, reason);
}

void SqliteConnection::exec(const QString &sql, const QVariantList &params)
{
    // A statement is prepared and finalized on every call, which suits one-off statements.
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
    // Names starting with sqlite_ are SQLite's internal tables; ordering by rowid lists the tables
    // in their order in the schema table.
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
    // Embedded quotes are doubled, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString insertStatement(const QString &table, const std::vector<ColumnInfo> &columns)
{
    QStringList names;
    QStringList marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        names << quoteIdentifier(columns[i].name);
        // Numbered placeholders in column order, so bind index i+1 matches columns[i].
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    // For table T with columns a and b this gives: insert into main."T" ("a","b") values (?1,?2).
    return QStringLiteral("insert into main.%1 (%2) values (%3)")
        .arg(quoteIdentifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// The appender's cut: at most `size` UTF-16 units, never half a character.
void cutToSize(QString &value, int size)
{
    if (size > 0 && value.size() > size) {
        int cut = size;
        // When the last kept unit is the first half of a surrogate pair, it goes too: size 3 on
        // "ab" plus an emoji (four units) keeps "ab".
        if (value.at(cut - 1).isHighSurrogate())
            --cut;
        value.truncate(cut);
    }
}

} // namespace

// m_insert is built from m_columns, so m_columns must be declared before m_insert for it to be
// filled first.
TableAppender::TableAppender(SqliteConnection &connection, const QString &table)
    : m_columns(connection.columns(table, QStringLiteral("main")))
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
    // Only positive declared sizes cut; columns with no VARCHAR size keep the whole value.
    cutToSize(value, m_columns[size_t(column)].size);
    m_insert.bind(column + 1, value);
}

void TableAppender::append(const QStringList &values)
{
    // A statement run to its end must be reset before it runs again; every column is rebound
    // below, so no value of the previous row remains.
    m_insert.reset();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const QString value = int(i) < values.size() ? values.at(int(i)) : QString();
        // An empty or missing value stores NULL, not an empty string; values beyond the column
        // count are ignored.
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
    // One empty slot per table column; names not in the table are skipped, and a name given twice
    // keeps its last value.
    for (size_t i = 0; i < m_columns.size(); ++i)
        row << QString();
    for (const auto &pair : values) {
        const int i = columnIndex(pair.first);
        if (i >= 0)
            row[i] = pair.second;
    }
    append(row);
}

void appendRowsOf(SqliteConnection &connection, const QString &table, const QString &schema)
{
    const std::vector<ColumnInfo> target = connection.columns(table, QStringLiteral("main"));
    const std::vector<ColumnInfo> source = connection.columns(table, schema);
    // The target is always main; the source is the table of the same name in the given schema.
    const QString into = QStringLiteral("main.") + quoteIdentifier(table);
    const QString from = quoteIdentifier(schema) + QLatin1Char('.') + quoteIdentifier(table);

    // Same count and the same names in the same order, ignoring case; declared types are not
    // compared.
    bool sameColumns = source.size() == target.size();
    for (size_t i = 0; sameColumns && i < source.size(); ++i)
        sameColumns = source[i].name.compare(target[i].name, Qt::CaseInsensitive) == 0;
    if (sameColumns) {
        // Without a column list SQLite moves the stored records as they are, far faster than
        // it rebuilds them value by value.
        connection.exec(QStringLiteral("insert into %1 select * from %2").arg(into, from));
        return;
    }
    QStringList names;
    for (const ColumnInfo &column : source) {
        const bool found = std::any_of(target.begin(), target.end(), [&column](const ColumnInfo &t) {
            return t.name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (!found) {
            // A column missing from the target matters only if the source has rows: an empty
            // source table is skipped silently, otherwise "Field not found" names the first
            // missing column.
            SqliteQuery rows = connection.query(QStringLiteral("select 1 from %1 limit 1").arg(from));
            if (!rows.next())
                return;
            throw AppError(QStringLiteral("Field not found : \"%1\"").arg(column.name));
        }
        names << quoteIdentifier(column.name);
    }
    const QString list = names.join(QLatin1Char(','));
    // %2 appears twice, so one column list names both the target columns and the selected ones;
    // target columns absent from the source take their defaults.
    connection.exec(QStringLiteral("insert into %1 (%2) select %2 from %3").arg(into, list, from));
}

// ---------------------------------------------------------------------------------------------

SqliteTransaction::SqliteTransaction(SqliteConnection &connection, Mode mode)
    : m_connection(connection)
{
    // "begin immediate" takes the write lock at once, so a conflict shows as SQLITE_BUSY here
    // rather than at the first write; plain begin defers it.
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
    // Cleared only after commit succeeds: if commit throws, m_open keeps its value and the
    // destructor still rolls back when it is set.
    m_open = false;
}

