/*
 * Holds an account's database side: the tables and default rows a new account file gets, the
 * settings lines that name the open account, the check number counter, and text helpers for dates
 * and the MICR line. DataModuleCreate reads the last account from the settings, creates and fills
 * its file when missing, then points dsMain, the check list over T104, at it. writeAccountCopy
 * builds a new file with the same tables and copies every row in one transaction. Check numbers go
 * through CheckNumberRun, whose immediate transaction holds the write lock from reading the
 * counter to updating it.
 */
#include "store/u_dm.h"

#include <limits>

#include <sqlite3.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "components/apperror.h"
#include "components/convert.h"
#include "components/dataset/sqlite.h"
#include "components/formats.h"
#include "components/wholefilewrite.h"
#include "store/accountfiles.h"
#include "store/paths.h"

// The one data module the rest of the program reaches; null until one is assigned.
TDataModule1 *DataModule1 = nullptr;

namespace {

// One table of an account file, which createTableStatement turns into its CREATE TABLE text.
struct TableDef
{
    const char *name;
    // Column name and declared type, in table order.
    std::vector<std::pair<const char *, const char *>> columns;
};

// The six tables of an account file, built once on first use; createTables makes them in this
// order.
const std::vector<TableDef> &tableDefs()
{
    static const std::vector<TableDef> defs = {
        {"T100",
         {{"ID", "INTEGER"},          {"BankName", "VARCHAR(255)"},     {"BankInfo1", "VARCHAR(255)"},
          {"BankInfo2", "VARCHAR(255)"}, {"BankInfo3", "VARCHAR(255)"}, {"TransitCode", "VARCHAR(255)"},
          {"BankRouteNo", "VARCHAR(255)"}, {"BankAccountNo", "VARCHAR(255)"}, {"StartCheckNo", "INTEGER"},
          {"CurrentCheckNo", "INTEGER"}, {"CheckWidth", "FLOAT"},       {"CheckHeight", "FLOAT"},
          {"OffsetLeft", "FLOAT"},      {"OffsetRight", "FLOAT"},       {"OffsetUp", "FLOAT"},
          {"OffsetDown", "FLOAT"},      {"Logo", "VARCHAR(255)"},       {"Signature", "VARCHAR(255)"},
          {"Company1", "VARCHAR(255)"}, {"Company2", "VARCHAR(255)"},   {"Company3", "VARCHAR(255)"},
          {"Company4", "VARCHAR(255)"}, {"BlankBankStock", "VARCHAR(255)"}, {"ExField1", "VARCHAR(255)"},
          {"ExField2", "VARCHAR(255)"}, {"ExField3", "VARCHAR(255)"},   {"prefix", "VARCHAR(255)"},
          {"suffix", "VARCHAR(255)"},   {"nodisplaymicr", "VARCHAR(255)"}}},
        {"T104",
         {{"CheckID", "INTEGER"},        {"CheckNo", "INTEGER"},           {"Payee", "VARCHAR(100)"},
          {"CheckDate", "VARCHAR(20)"},  {"Amount", "FLOAT"},              {"Memo", "VARCHAR(200)"},
          {"Note1", "VARCHAR(100)"},     {"Note2", "VARCHAR(100)"},        {"AddDate", "VARCHAR(20)"},
          {"PayeeAddress1", "VARCHAR(200)"}, {"PayeeAddress2", "VARCHAR(200)"},
          {"PayeeAddress3", "VARCHAR(200)"}, {"PayeeAddress4", "VARCHAR(200)"},
          {"ExField1", "VARCHAR(50)"},   {"ExField2", "VARCHAR(50)"},      {"ExField3", "VARCHAR(50)"},
          {"ExField4", "VARCHAR(50)"},   {"checked", "VARCHAR(2)"},        {"StubId", "INTEGER"}}},
        {"T111",
         {{"ID", "INTEGER"}, {"Field1", "VARCHAR(255)"}, {"Field2", "INTEGER"}, {"Field3", "VARCHAR(20)"},
          {"Field4", "INTEGER"}, {"Field5", "VARCHAR(200)"}}},
        {"T112",
         {{"ID", "INTEGER"}, {"Field1", "VARCHAR(255)"}, {"Field2", "INTEGER"}, {"Field3", "VARCHAR(20)"},
          {"Field4", "INTEGER"}, {"Field5", "VARCHAR(200)"}}},
        {"T200",
         {{"ID", "INTEGER"},          {"FldName", "VARCHAR(255)"}, {"FldText", "TEXT"},
          {"FldFontName", "VARCHAR(20)"}, {"FldFontSize", "INTEGER"}, {"FldFontType", "INTEGER"},
          {"FldType", "VARCHAR(255)"}, {"LnThick", "INTEGER"},      {"XPos", "FLOAT"},
          {"YPos", "FLOAT"},          {"XEndPos", "FLOAT"},        {"YEndPos", "FLOAT"},
          {"Display", "INTEGER"},     {"NotForPreprint", "INTEGER"}}},
        {"Stub",
         {{"Id", "INTEGER"}, {"StubContent", "VARCHAR(255)"}, {"ERText1", "VARCHAR(255)"},
          {"ERText2", "VARCHAR(255)"}, {"ERText3", "VARCHAR(255)"}, {"ERNumber1", "INTEGER"},
          {"ERNumber2", "INTEGER"}}},
    };
    return defs;
}

// The default layout rows, every value as the text handed to its column; "" is stored as NULL.
// Columns: ID, FldName, FldText, FldFontName, FldFontSize, FldFontType, FldType, LnThick, XPos,
// YPos, XEndPos, YEndPos, Display, NotForPreprint.
const char *const kDefaultLayout[38][14] = {
    {"1", "Amount", "", "Times New Roman", "10", "0", "Regular", "0", "6.94", "1.34", "0", "0", "1", "0"},
    {"2", "Amount Line", "", "", "0", "", "Line", "1", "0.3", "1.78", "6.66", "1.78", "1", "1"},
    {"3", "Bank Information", "", "Times New Roman", "10", "0", "Regular", "0", "5.13", "0.38", "0", "0", "1", "1"},
    {"4", "Bank Transit Code", "", "Times New Roman", "6", "0", "Regular", "0", "7.41", "0.57", "0", "0", "1", "1"},
    {"5", "Check Number", "", "Times New Roman", "10", "0", "Regular", "0", "7.27", "0.3", "0", "0", "1", "1"},
    {"6", "Check Number Text", "No.", "Times New Roman", "10", "0", "Text", "0", "7.04", "0.3", "0", "0", "1", "1"},
    {"7", "Company Name", "", "Times New Roman", "10", "0", "Regular", "0", "1.5", "0.38", "0", "0", "1", "1"},
    {"8", "Date", "", "Times New Roman", "10", "0", "Regular", "0", "6.99", "0.81", "0", "0", "1", "0"},
    {"9", "Date Text", "Date", "Times New Roman", "10", "0", "Text", "0", "6.59", "0.81", "0", "0", "1", "1"},
    {"10", "Dollar", "$", "Times New Roman", "10", "0", "Text", "0", "6.75", "1.34", "0", "0", "1", "1"},
    {"11", "Logo", "", "", "0", "", "Graph", "0", "3.25", "0.3", "4.25", "1", "1", "1"},
    {"12", "Memo", "", "Times New Roman", "10", "0", "Regular", "0", "0.88", "2.66", "0", "0", "1", "0"},
    {"13", "Memo Line", "", "", "0", "", "Line", "1", "0.82", "2.85", "3.32", "2.85", "1", "1"},
    {"14", "Memo Text", "Memo:", "Times New Roman", "10", "0", "Text", "0", "0.34", "2.66", "0", "0", "1", "1"},
    {"15", "Order Of", "Order Of", "Times New Roman", "10", "0", "Text", "0", "0.34", "1.38", "0", "0", "1", "1"},
    {"16", "Pay To Line", "", "", "0", "", "Line", "1", "1", "1.5", "6.66", "1.5", "1", "1"},
    {"17", "Pay To The Text", "Pay To The", "Times New Roman", "10", "0", "Text", "0", "0.34", "1.23", "0", "0", "1", "1"},
    {"18", "Payee Address", "", "Times New Roman", "10", "0", "Regular", "0", "0.99", "1.9", "0", "0", "1", "0"},
    {"19", "Payee Name", "", "Times New Roman", "10", "0", "Regular", "0", "1.13", "1.31", "0", "0", "1", "0"},
    {"20", "Signature", "", "", "0", "", "Graph", "0", "5.45", "2.25", "7.64", "2.95", "1", "0"},
    {"21", "Signature Line", "", "", "0", "", "Line", "1", "5.44", "2.79", "7.93", "2.79", "1", "1"},
    {"22", "Text Amount", "", "Times New Roman", "10", "0", "Regular", "0", "0.29", "1.63", "0", "0", "1", "0"},
    {"23", "Custom Text 0", "CHANGE TO YOUR TEXT", "Times New Roman", "10", "0", "Text", "0", "0.4", "3.25", "0", "0", "0", "1"},
    {"24", "Custom Text 1", "CHANGE TO YOUR TEXT", "Times New Roman", "10", "0", "Text", "0", "2.4", "3.25", "0", "0", "0", "1"},
    {"25", "Custom Text 2", "CHANGE TO YOUR TEXT", "Times New Roman", "10", "0", "Text", "0", "4.4", "3.25", "0", "0", "0", "1"},
    {"26", "Custom Line 0", "", "", "0", "", "Line", "2", "0.4", "3.44", "1.4", "3.44", "0", "1"},
    {"27", "Custom Line 1", "", "", "0", "", "Line", "2", "2.4", "3.44", "3.4", "3.44", "0", "1"},
    {"28", "Custom Line 2", "", "", "0", "", "Line", "2", "4.4", "3.44", "5.4", "3.44", "0", "1"},
    {"29", "Text Dollars", "Dollars", "Times New Roman", "10", "0", "Text", "", "6.78", "1.66", "0", "0", "1", "1"},
    {"30", "Stub Check Date", "Check Date", "Times New Roman", "10", "1", "Regular", "", "6.67", "0.34", "0", "0", "1", "1"},
    {"31", "Stub Check No", "Check Number", "Times New Roman", "10", "1", "Regular", "", "0.63", "0.34", "0", "0", "1", "1"},
    {"32", "Stub Check Amount", "Check Amount", "Times New Roman", "10", "1", "Regular", "", "3.54", "0.34", "0", "0", "1", "1"},
    {"33", "Stub Check Note1", "Note1", "Times New Roman", "10", "1", "Regular", "", "0.65", "0.92", "0", "0", "1", "1"},
    {"34", "Stub Check Note2", "Note2", "Times New Roman", "10", "1", "Regular", "", "0.65", "0.19", "0", "0", "1", "1"},
    {"35", "Custom Stub Text", "Custom Stub Text", "Times New Roman", "10", "1", "Text", "", "0.65", "1.59", "0", "0", "1", "1"},
    {"36", "Pay To", "Pay To", "Times New Roman", "10", "1", "Regular", "", "0.65", "0.62", "0", "0", "1", "1"},
    {"37", "Micr", "", "MICRCHECK", "11", "0", "Regular", "", "1.25", "3.09", "0", "0", "1", "1"},
    {"38", "Company Addr", "", "Times New Roman", "10", "0", "Regular", "", "1.5", "0.55", "0", "0", "1", "1"},
};

// The column of each entry in a kDefaultLayout row, matched by index in InitFldData.
const char *const kLayoutColumns[14] = {"ID", "FldName", "FldText", "FldFontName", "FldFontSize",
                                        "FldFontType", "FldType", "LnThick", "XPos", "YPos",
                                        "XEndPos", "YEndPos", "Display", "NotForPreprint"};

// The one bank row a new account starts with; the appender gets no value for columns left out,
// such as ExField2 or prefix.
const std::vector<std::pair<const char *, const char *>> &defaultBankRow()
{
    static const std::vector<std::pair<const char *, const char *>> row = {
        {"ID", "1"},
        {"BankName", "my bank"},
        {"BankInfo1", "123 Bank Road"},
        {"BankInfo2", ""},
        {"BankInfo3", ""},
        {"TransitCode", "67-76890"},
        {"BankRouteNo", "123456789"},
        {"BankAccountNo", "0123456789C"},
        {"StartCheckNo", "1000"},
        {"CurrentCheckNo", "1001"},
        {"CheckWidth", "8.5"},
        {"CheckHeight", "3.5"},
        {"OffsetLeft", "0.0"},
        {"OffsetRight", "0.0"},
        {"OffsetUp", "0.0"},
        {"OffsetDown", "0.0"},
        {"Logo", "ZRT.gif"},
        {"Signature", "signature.gif"},
        {"Company1", "Sample Company"},
        {"Company2", "100 Somewhere Rd."},
        {"Company3", "Nowhere, CA 90000"},
        {"Company4", "(111) 111-1111"},
        {"BlankBankStock", "1"},
        {"ExField1", "Top"},
        {"nodisplaymicr", "Y"},
    };
    return row;
}

// The settings file as lines; a line ends at CR, LF or CR LF.
QStringList readSettingsLines()
{
    const QString path = settingsPath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Unable to open file \"%1\": %2").arg(path, file.errorString()));
    const QString text = QString::fromUtf8(file.readAll());
    // readAll raises no error itself, so the device's error after it tells a failed read from an
    // empty file.
    if (file.error() != QFileDevice::NoError)
        throw AppError(QStringLiteral("Unable to read file \"%1\": %2").arg(path, file.errorString()));
    QStringList lines;
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            // CR then LF is one line end: "a\r\nb" gives the lines a and b, with no empty line
            // between.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            line += c;
        }
    }
    // A last line without an end is kept; text that ends with a line end adds no empty line after
    // it.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// A part of a typed date as a whole number, the way TransDate reads it.
int datePart(const QString &text, const QString &whole)
{
    // The message from textToInt gets the whole date appended, so a bad part is shown with the
    // date it came from.
    try {
        return textToInt(text);
    } catch (const AppError &e) {
        throw AppError(e.text() + QStringLiteral(" (in the date \"%1\")").arg(whole));
    }
}

} // namespace

TDataModule1::TDataModule1(QObject *parent)
    : QObject(parent)
{
    // Only the fields and query are set here; the file comes later, from ChangAccounts.
    setupMainDataset();
}

void TDataModule1::setupMainDataset()
{
    using K = FieldDef::Kind;
    // Builds one field: size is the text column's declared length, 0 for numbers, and width its
    // display width.
    auto f = [](const char *component, const char *column, K kind, int size, int width) {
        FieldDef d;
        d.component = QString::fromLatin1(component);
        d.column = QString::fromLatin1(column);
        d.kind = kind;
        d.size = size;
        d.displayWidth = width;
        return d;
    };
    QList<FieldDef> fields = {
        f("dsMainCheckID", "CheckID", K::Integer, 0, 10),
        f("dsMainCheckNo", "CheckNo", K::Integer, 0, 10),
        f("dsMainPayee", "Payee", K::Text, 100, 100),
        f("dsMainCheckDate", "CheckDate", K::Text, 20, 20),
        f("dsMainAmount", "Amount", K::Float, 0, 10),
        f("dsMainMemo", "Memo", K::Text, 200, 200),
        f("dsMainNote1", "Note1", K::Text, 100, 100),
        f("dsMainNote2", "Note2", K::Text, 100, 100),
        f("dsMainAddDate", "AddDate", K::Text, 20, 20),
        f("dsMainPayeeAddress1", "PayeeAddress1", K::Text, 200, 200),
        f("dsMainPayeeAddress2", "PayeeAddress2", K::Text, 200, 200),
        f("dsMainPayeeAddress3", "PayeeAddress3", K::Text, 200, 200),
        f("dsMainPayeeAddress4", "PayeeAddress4", K::Text, 200, 200),
        f("dsMainExField1", "ExField1", K::Text, 50, 50),
        f("dsMainExField2", "ExField2", K::Text, 50, 50),
        f("dsMainExField3", "ExField3", K::Text, 50, 50),
        f("dsMainExField4", "ExField4", K::Text, 50, 50),
        f("dsMainchecked", "checked", K::Text, 2, 2),
        f("dsMainStubId", "StubId", K::Integer, 0, 10),
    };
    // Index 3 is CheckDate, shown through dsMainCheckDateGetText; the index must follow the list
    // above if it is reordered.
    fields[3].getText = &TDataModule1::dsMainCheckDateGetText;
    dsMain.setFields(fields);
    dsMain.setSql(QStringLiteral("select * from T104"));
}

QString TDataModule1::currentAccountPath() const
{
    // Raises an AppError for a blank name or one with a path separator, as accountPath does.
    return accountPath(CurrentAccount);
}

void TDataModule1::DataModuleCreate()
{
    // The value on the settings line that holds lastAccounts.
    CurrentAccount = ReadXmlDate(QStringLiteral("lastAccounts"));
    // Without a name the account file would be a hidden ".db" of no account: a new, empty one
    // in place of the user's checks.
    if (CurrentAccount.trimmed().isEmpty())
        throw AppError(QStringLiteral("The settings file \"%1\" names no account.").arg(settingsPath()));
    const QString path = currentAccountPath();
    // A missing file gets its tables, the default layout and the default bank row, in that order,
    // each step on its own connection.
    if (!QFileInfo::exists(path)) {
        CreateDatabase(path);
        InitFldData(path);
        InitBankData(path);
    }
    // The data set moves to the file whether or not it was just made.
    ChangAccounts(path);
}

QStringList TDataModule1::tableNames()
{
    QStringList names;
    for (const TableDef &t : tableDefs())
        names << QString::fromLatin1(t.name);
    return names;
}

// An unknown table name gives an empty string. For a table X of ID INTEGER and Field1 VARCHAR(255)
// the text is "CREATE TABLE X (ID INTEGER , Field1 VARCHAR(255));".
QString TDataModule1::createTableStatement(const QString &table)
{
    for (const TableDef &t : tableDefs()) {
        if (table != QLatin1String(t.name))
            continue;
        QStringList columns;
        for (const auto &c : t.columns)
            columns << QString::fromLatin1(c.first) + QLatin1Char(' ') + QString::fromLatin1(c.second);
        return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (")
            + columns.join(QStringLiteral(" , ")) + QStringLiteral(");");
    }
    return QString();
}

void TDataModule1::createTables(SqliteConnection &db)
{
    for (const TableDef &t : tableDefs())
        db.exec(createTableStatement(QString::fromLatin1(t.name)));
}

bool TDataModule1::CreateDatabase(const QString &path)
{
    // OrCreate makes the file when it is missing; every path that returns gives true.
    SqliteConnection db(path, SqliteConnection::Open::OrCreate);
    createTables(db);
    return true;
}

void TDataModule1::InitFldData(const QString &path)
{
    SqliteConnection db(path);
    SqliteTransaction tx(db);
    // Emptied first, so a second run does not leave each row twice.
    db.exec(QStringLiteral("delete from T200"));
    TableAppender appender(db, QStringLiteral("T200"));
    for (const auto &row : kDefaultLayout) {
        QList<QPair<QString, QString>> values;
        // All 14 columns go in as text, paired with their names by index.
        for (int c = 0; c < 14; ++c)
            values.append({QString::fromLatin1(kLayoutColumns[c]), QString::fromLatin1(row[c])});
        appender.append(values);
    }
    // No row is kept unless all 38 were appended.
    tx.commit();
}

QString TDataModule1::DefaultFldName(qint32 ID)
{
    for (const auto &row : kDefaultLayout) {
        // IDs are compared as numbers: ID 5 gives "Check Number", and an ID with no row gives an
        // empty string.
        if (QByteArray(row[0]).toInt() == ID)
            return QString::fromLatin1(row[1]);
    }
    return QString();
}

void TDataModule1::InitBankData(const QString &path)
{
    SqliteConnection db(path);
    SqliteTransaction tx(db);
    // Emptied first, so the table keeps a single bank row.
    db.exec(QStringLiteral("delete from T100"));
    TableAppender appender(db, QStringLiteral("T100"));
    QList<QPair<QString, QString>> values;
    for (const auto &v : defaultBankRow())
        values.append({QString::fromLatin1(v.first), QString::fromLatin1(v.second)});
    appender.append(values);
    tx.commit();
}

void TDataModule1::copyRows(SqliteConnection &target, const QString &SourceFile)
{
    // Every table of tableDefs, so a copy carries all of an account's rows.
    static const char *const tables[] = {"Stub", "T100", "T104", "T111", "T112", "T200"};

    {
        // Opened on its own first, so that a source that is no database is named as such.
        SqliteConnection source(SourceFile);
        // Listing tables reads the file's header, which fails on a file that is no database.
        source.tableNames();
    }
    // Attached, the source is read through the target's own connection, so the rows pass in one
    // transaction.
    target.exec(QStringLiteral("attach database ?1 as source"), {SourceFile});
    try {
        // One write for the whole copy: a failure part-way leaves no half-copied account.
        SqliteTransaction writing(target, SqliteTransaction::Mode::Immediate);
        for (const char *table : tables)
            appendRowsOf(target, QString::fromLatin1(table), QStringLiteral("source"));
        writing.commit();
    } catch (const DatabaseError &e) {
        // Damage found on the way lies in the file being read.
        if (!e.concernsFile())
            throw;
        // Raised again with SourceFile named, so the message points at the file being read rather
        // than the target.
        throw DatabaseError(e.code(), e.message(), SourceFile);
    }
    target.exec(QStringLiteral("detach database source"));
}

void TDataModule1::CopyCurrentData(const QString &SourceFile, const QString &DestFile)
{
    // Rows go straight into DestFile, with no tables made first and no whole-file step.
    SqliteConnection target(DestFile);
    copyRows(target, SourceFile);
}

void TDataModule1::writeAccountCopy(const QString &SourceFile, const QString &DestFile, WholeFile::Replace replace)
{
    // The connection works on file.path(), not DestFile; commit later puts the finished file in
    // DestFile's place.
    WholeFile file(DestFile);
    {
        // The inner block closes the connection before commit, so the file is complete and not
        // held open when it moves.
        SqliteConnection db(file.path());
        // Nobody opens the file before it is whole and a failure removes it, so SQLite need
        // neither journal nor sync it on the way; it is synced once, when it is complete.
        db.exec(QStringLiteral("pragma journal_mode=off"));
        db.exec(QStringLiteral("pragma synchronous=off"));
        // The disk writes the first pages while the later ones are made.
        sqlite3_progress_handler(
            db.handle(), 1000000,
            [](void *file) {
                // SQLite calls this about once every million virtual machine instructions, with
                // the WholeFile passed below.
                static_cast<WholeFile *>(file)->startWriteback();
                // Zero lets the statement go on; a nonzero value would interrupt it.
                return 0;
            },
            &file);
        // Tables come from tableDefs before any row is copied into them.
        createTables(db);
        copyRows(db, SourceFile);
    }
    // A journal the replaced file left behind would be played into the copy at its next open.
    file.commit(replace, sqliteSideSuffixes());
}

// Finds the first line that contains key anywhere and returns its value. The last four characters
// are cut first, and the value starts after value=", or at the seventh character when there is
// none. Example: <add key="lastAccounts" value="Main" /> loses " />" with its quote, leaving
// ...value="Main, and gives Main. No matching line gives an empty string, which DataModuleCreate
// refuses.
QString TDataModule1::ReadXmlDate(const QString &key)
{
    const QStringList lines = readSettingsLines();
    for (const QString &line : lines) {
        if (!line.contains(key))
            continue;
        const QString shortened = line.left(qMax(0, line.size() - 4));
        const QString marker = QStringLiteral("value=\"");
        const int at = shortened.indexOf(marker);
        if (at < 0)
            return shortened.mid(6);
        return shortened.mid(at + marker.size());
    }
    return QString();
}

// Rewrites the settings with every value="oldValue" on any line made value="newValue"; line ends
// are written as LF whatever they were. The result is always empty.
QString TDataModule1::WriteXmlDate(const QString &oldValue, const QString &newValue)
{
    const QStringList lines = readSettingsLines();
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    // The closing quote keeps old value Main from matching inside value="Mainline".
    text.replace(QStringLiteral("value=\"") + oldValue + QLatin1Char('"'),
                 QStringLiteral("value=\"") + newValue + QLatin1Char('"'));

    // A failure part-way leaves the old settings in place.
    writeWholeFile(settingsPath(), [&text](QIODevice &file) { file.write(text.toUtf8()); });
    return QString();
}

void TDataModule1::ChangAccounts(const QString &path)
{
    // Closed before the file changes, so the data set does not stay open on the old account.
    if (dsMain.isOpen())
        dsMain.close();
    dsMain.setFileName(path);
}

namespace {

// The largest counter Check Setup takes. The counter holds the number the next check takes, so
// a counter at the top has no number left to give: handing it out would leave one past it.
constexpr qint64 kTopCheckNo = std::numeric_limits<qint32>::max();

// Added to both counter-limit messages, telling where the counter is set.
const QString kSetsTheCounter = QStringLiteral("Current Check No in Check Setup sets the counter.");

} // namespace

// Takes one number in its own transaction: the counter is read, stepped and written back, and the
// number returned only after the commit.
qint32 TDataModule1::FetchMaxCheckNo()
{
    CheckNumberRun run(*this);
    const qint32 n = run.next();
    run.commit();
    return n;
}

// Each preview opens its own connection to the open account's file.
CheckNumberPreview::CheckNumberPreview(const TDataModule1 &dm)
    : m_db(std::make_unique<SqliteConnection>(dm.currentAccountPath()))
{
}

CheckNumberPreview::~CheckNumberPreview() = default;

void CheckNumberPreview::readCounter()
{
    // The counter is read once; later calls work on m_next in memory.
    if (m_read)
        return;
    SqliteQuery q = m_db->query(QStringLiteral("select CurrentCheckNo from T100 where ID=1"));
    // No row with ID 1 leaves m_hasCounter false and m_next 0; m_read is set only after the query,
    // so a failed query is tried again.
    m_hasCounter = q.next();
    m_next = m_hasCounter ? q.integer(0) : 0;
    m_read = true;
}

void CheckNumberPreview::require(qint64 count)
{
    // Raises before anything is taken, so a refused request leaves the counter as read.
    readCounter();
    if (!m_hasCounter)
        throw AppError(QStringLiteral("This account has no bank row with ID 1 to count its check numbers; no check "
                                      "number can be taken."));
    if (m_next >= kTopCheckNo)
        throw AppError(QStringLiteral("The check counter has reached its largest number, %1; no check number can be "
                                      "taken. ")
                           .arg(kTopCheckNo)
                       + kSetsTheCounter);
    // Example: a counter at 2147483640 with 10 numbers needed leaves 2147483647 - 2147483640 = 7 <
    // 10, so none are taken.
    if (kTopCheckNo - m_next < count)
        throw AppError(QStringLiteral("The check counter would pass its largest number, %1: it stands at %2 and %3 "
                                      "check numbers are needed; none was taken. ")
                           .arg(kTopCheckNo)
                           .arg(m_next)
                           .arg(count)
                       + kSetsTheCounter);
    // A check number is 32 bits: a counter below them must not become some other number.
    if (m_next < std::numeric_limits<qint32>::min())
        throw AppError(QStringLiteral("\"%1\" is an invalid integer").arg(m_next));
}

qint32 CheckNumberPreview::next()
{
    require(1);
    // The number is the counter before the step: a counter at 1001 gives 1001 and then holds 1002.
    const qint32 n = qint32(m_next++);
    m_tookAny = true;
    m_last = n;
    return n;
}

// The transaction begins at construction, before the counter is first read, so no other writer can
// change the counter until commit.
CheckNumberRun::CheckNumberRun(TDataModule1 &dm)
    : CheckNumberPreview(dm)
    , m_dm(dm)
    , m_tx(std::make_unique<SqliteTransaction>(connection(), SqliteTransaction::Mode::Immediate))
{
}

// The transaction goes before the connection it lies on.
CheckNumberRun::~CheckNumberRun() = default;

void CheckNumberRun::commit()
{
    // The row is written only when a number was taken; a run that took none commits without
    // changing it.
    if (tookAny())
        connection().exec(QStringLiteral("update T100 set CurrentCheckNo=?1 where ID=1"), {counter()});
    // Committed even when no number was taken, which ends the transaction.
    m_tx->commit();
    // Set only after the commit succeeded, to one past the last number taken, matching the stored
    // counter.
    if (tookAny())
        m_dm.CurrentCheckNoText = QString::number(qint64(lastNumber()) + 1);
}

// Doubles each single quote for an SQL string literal: O'Hara becomes O''Hara.
QString TDataModule1::ProcessStr(const QString &s)
{
    QString result = s;
    result.replace(QLatin1Char('\''), QLatin1String("''"));
    return result;
}

// Turns a typed m/d/y date into yyyymmdd. Text without a slash, or without a month, day and year,
// or with any of them 0, comes back unchanged. "3/7/24" gives "20240307". With a time after a
// blank and flag false the result is yyyy-mm-dd, a blank, then the time: "3/7/2024 10:30" gives
// "2024-03-07 10:30".
QString TDataModule1::TransDate(const QString &s, bool flag)
{
    if (!s.contains(QLatin1Char('/')))
        return s;
    const QString t = s.trimmed();
    QString datePartText = t;
    QString timePart;
    const int blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        datePartText = t.left(blank);
        timePart = t.mid(blank + 1);
    }

    // Whole numbers as read: a part beyond 16 bits must not wrap round into some other day.
    int month = 0;
    int day = 0;
    int year = 0;
    const int slash = datePartText.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        month = datePart(datePartText.left(slash), s);
        const QString rest = datePartText.mid(slash + 1);
        const int slash2 = rest.indexOf(QLatin1Char('/'));
        if (slash2 >= 0) {
            day = datePart(rest.left(slash2), s);
            const QString yearText = rest.mid(slash2 + 1);
            year = datePart(yearText, s);
            // Judged by the text's length: "24" becomes 2024, while "0024" stays year 24.
            if (yearText.size() <= 2)
                year += 2000;
        }
    }
    // A zero part or a missing second slash means no whole date, so the text stays as typed.
    if (year == 0 || month == 0 || day == 0)
        return s;

    // The stored form has four digits for the year.
    if (year < 1 || year > 9999 || !QDate(year, month, day).isValid())
        throw AppError(QStringLiteral("Invalid date: \"%1\"").arg(s));
    // Zero-padded: day 7 of month 3 in 2024 gives 20240307.
    const QString ymd = QString::asprintf("%04d%02d%02d", int(year), int(month), int(day));
    if (!timePart.isEmpty() && !flag)
        return QString::asprintf("%04d-%02d-%02d ", int(year), int(month), int(day)) + timePart;
    return ymd;
}

// True only for an existing regular file whose text after the last dot is .gif, .jpg or .png in
// any case; a dot in a folder name, as in "a.b/logo", is not an extension.
bool TDataModule1::IsPicFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int sep = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (dot < 0 || dot < sep)
        return false;
    const QString ext = path.mid(dot).toLower();
    return ext == QLatin1String(".gif") || ext == QLatin1String(".jpg") || ext == QLatin1String(".png");
}

// The hyphen passes here, though MicrText writes it as D.
bool TDataModule1::IsMicrCharacter(char32_t c)
{
    return (c >= U'0' && c <= U'9') || c == U' ' || (c >= U'A' && c <= U'D') || c == U'-';
}

QString TDataModule1::MicrText(const QString &text)
{
    QString micr;
    micr.reserve(text.size());
    // One blank for each character, even one outside the 16-bit range.
    for (const char32_t c : text.toUcs4()) {
        // A hyphen becomes D and any other character outside the set a blank: "12-3x" gives "12D3
        // ".
        if (c == U'-')
            micr += QLatin1Char('D');
        else if (IsMicrCharacter(c))
            micr += QChar(c);
        else
            micr += QLatin1Char(' ');
    }
    return micr;
}

QString TDataModule1::MakeMicrValue(const QString &checkNo, const QString &, const QString &)
{
    // Only the check number is used, zero-padded on the left to nine characters between C marks,
    // with a blank after: 1001 gives "C000001001C ". A number longer than nine characters is kept
    // whole.
    return QLatin1Char('C') + MicrText(checkNo).rightJustified(9, QLatin1Char('0')) + QLatin1String("C ");
}

QString TDataModule1::MakeMicrValue2(const QString &, const QString &routeNo, const QString &accountNo)
{
    // The route number between two A marks, then the account number: route 123456789 and account
    // 987 give "A123456789A987".
    return QLatin1Char('A') + MicrText(routeNo) + QLatin1Char('A') + MicrText(accountNo);
}

QString TDataModule1::MakeMicrLine(const QString &checkNo, const QString &routeNo, const QString &accountNo)
{
    // The check part with its trailing blank, then the route and account part.
    return MakeMicrValue(checkNo, routeNo, accountNo) + MakeMicrValue2(checkNo, routeNo, accountNo);
}

// Reads a stored date as yyyymmdd or yyyy-mm-dd once hyphens are removed, or as a typed m/d/y date
// through TransDate; every failure becomes one message naming the stored text.
QDate TDataModule1::storedCheckDate(const QString &stored)
{
    auto invalid = [&stored] {
        return AppError(QStringLiteral("\"%1\" is not a valid check date").arg(stored));
    };
    QString digits = stored;
    digits.remove(QLatin1Char('-'));
    try {
        // flag true drops any time part: "3/7/2024 10:30" gives 20240307.
        digits = TransDate(digits, true);
    } catch (const AppError &) {
        throw invalid();
    }
    // Eight digits exactly: a shorter or padded text would otherwise read as some other day.
    if (digits.size() != 8)
        throw invalid();
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw invalid();
    }
    // The date's own validity check catches a day such as 20240230.
    const QDate date(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.right(2).toInt());
    if (!date.isValid())
        throw invalid();
    return date;
}

QString TDataModule1::dsMainCheckDateGetText(const QString &stored)
{
    // An empty date shows as empty rather than as an error.
    if (stored.isEmpty())
        return QString();
    try {
        // Shown in the short date form of Formats.
        return Formats::shortDate(storedCheckDate(stored));
    } catch (const AppError &) {
        // The list must show every row, whatever its date holds.
        return stored;
    }
}
