#pragma once

#include <memory>

#include <QDate>
#include <QObject>
#include <QString>

#include "components/dataset/dataset.h"
#include "store/wholefile.h"

class SqliteConnection;
class SqliteTransaction;

// The data module every window shares: the open account, its check dataset, the text copies of
// its bank data, and the account helpers.
class TDataModule1 : public QObject
{
    Q_OBJECT

public:
    explicit TDataModule1(QObject *parent = nullptr);

    // The name of the open account: the base name of its database file.
    QString CurrentAccount;
    // The open account's database file, built from CurrentAccount at every call and never kept,
    // so that a switch of account reaches every later operation.
    QString currentAccountPath() const;
    // The check dataset over T104 that the check list shows.
    Sqlite3Dataset dsMain;
    QString CurrentCheckNoText;
    QString BankRouteNoText;
    QString BankAccountNoText;

    // Opens the account named in the settings file, creating its file when it is missing.
    void DataModuleCreate();

    // The six tables of an account file; raises the database error when one cannot be created.
    bool CreateDatabase(const QString &path);
    // Replaces every row of T200 by the 38 default layout rows.
    void InitFldData(const QString &path);
    // The FldName of the default layout row with the ID; empty for an ID it does not have.
    static QString DefaultFldName(qint32 ID);
    // Replaces every row of T100 by the default bank row.
    void InitBankData(const QString &path);
    // Appends every row of the six tables of SourceFile to DestFile, which must already hold
    // the tables with every column of the source, every value exactly as it is stored. All or
    // nothing: on an error the target keeps only what it held before, and the error is raised.
    void CopyCurrentData(const QString &SourceFile, const QString &DestFile);
    // A complete copy of the account SourceFile as DestFile, made like CreateDatabase followed
    // by CopyCurrentData but written under a temporary name and moved onto DestFile only when
    // whole. Until then DestFile's name shows what it showed before; a failure leaves it so and
    // removes the temporary file. With Replace::No an existing DestFile is never replaced.
    void writeAccountCopy(const QString &SourceFile, const QString &DestFile, WholeFile::Replace replace);

    QString ReadXmlDate(const QString &key);
    QString WriteXmlDate(const QString &oldValue, const QString &newValue);

    // Points dsMain at another account file, closed.
    void ChangAccounts(const QString &path);
    // Takes the next check number of the open account: returns the stored number and leaves
    // the one after it in the account. Refused with an error, taking nothing, as
    // CheckNumberPreview::require says.
    qint32 FetchMaxCheckNo();

    static QString ProcessStr(const QString &s);
    // A date typed as month/day/year turned into "yyyyMMdd"; other texts come back unchanged.
    // Raises an error for a part that is not a whole number or a date that does not exist.
    static QString TransDate(const QString &s, bool flag);
    static bool IsPicFile(const QString &path);
    // The two halves of the MICR line: "C", the check number padded with "0" to nine, "C "; and
    // "A", the routing number, "A", the account number. Each is in MICR characters (MicrText).
    static QString MakeMicrValue(const QString &checkNo, const QString &routeNo, const QString &accountNo);
    static QString MakeMicrValue2(const QString &checkNo, const QString &routeNo, const QString &accountNo);
    // The whole MICR line: the first half followed directly by the second.
    static QString MakeMicrLine(const QString &checkNo, const QString &routeNo, const QString &accountNo);

    // Whether the MICR line prints the character: a digit, a blank, A, B, C or D (the transit,
    // amount, on-us and dash symbols), or "-" (the dash symbol).
    static bool IsMicrCharacter(char32_t c);
    // The text as the MICR line prints it: "-" becomes D, the dash symbol, and every character
    // the line cannot print a blank, so that nothing of it is drawn in another font.
    static QString MicrText(const QString &text);

    // The day of a stored check date: "yyyyMMdd", the same with hyphens, or a date typed as
    // month/day/year (through TransDate). Raises "\"<stored>\" is not a valid check date" for
    // any other text.
    static QDate storedCheckDate(const QString &stored);
    // The check date as the list shows it: "MM/dd/yyyy" for a date storedCheckDate reads; any
    // other stored text is shown as it stands.
    static QString dsMainCheckDateGetText(const QString &stored);

    // The statement that creates a table, as SQLite keeps it in the file.
    static QString createTableStatement(const QString &table);
    static QStringList tableNames();

private:
    void setupMainDataset();
    static void createTables(SqliteConnection &db);
    static void copyRows(SqliteConnection &target, const QString &SourceFile);
};

// The numbers the open account's check counter gives, without taking any: the counter is read
// once, at the first need, and counted on from there. The counter lies in the bank row with ID 1
// and holds the number the next check takes, at most 2147483647; that top it never passes, so
// the last number it gives is 2147483646.
class CheckNumberPreview
{
public:
    explicit CheckNumberPreview(const TDataModule1 &dm);
    CheckNumberPreview(const CheckNumberPreview &) = delete;
    CheckNumberPreview &operator=(const CheckNumberPreview &) = delete;
    ~CheckNumberPreview();

    // Raises the error that tells the user why when the counter cannot give `count` more numbers:
    // the account has no bank row with ID 1, the counter has reached its top or would pass it,
    // or it lies below the 32 bits of a check number.
    void require(qint64 count);
    // The next number; what require(1) refuses raises its error.
    qint32 next();

protected:
    SqliteConnection &connection() { return *m_db; }
    // Whether next() gave a number, the last one it gave, and the counter after it.
    bool tookAny() const { return m_tookAny; }
    qint32 lastNumber() const { return m_last; }
    qint64 counter() const { return m_next; }

private:
    void readCounter();

    std::unique_ptr<SqliteConnection> m_db;
    bool m_read = false;
    bool m_hasCounter = false;
    qint64 m_next = 0;
    bool m_tookAny = false;
    qint32 m_last = 0;
};

// Check numbers for a run of checks, counted as the preview counts them, in one immediate
// transaction on the open account, so that another copy of the program waits and never gets one
// of them. commit() writes the counter after the last number taken and commits, together with
// whatever the caller wrote on connection(); then it updates CurrentCheckNoText. Without it none
// of the numbers is taken, nothing written on connection() stays, and the text stays as it was.
class CheckNumberRun : public CheckNumberPreview
{
public:
    explicit CheckNumberRun(TDataModule1 &dm);
    ~CheckNumberRun();

    // The run's connection, inside its transaction.
    using CheckNumberPreview::connection;
    void commit();

private:
    TDataModule1 &m_dm;
    std::unique_ptr<SqliteTransaction> m_tx;
};

// The single data module, created by the main program before the main window.
extern TDataModule1 *DataModule1;
