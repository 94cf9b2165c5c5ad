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
    // Replaces every row of T100 by the default bank row.
    void InitBankData(const QString &path);
    // Appends every row of the six tables of SourceFile to DestFile, which must already hold
    // the tables with every column of the source. All or nothing: on an error the target keeps
    // only what it held before, and the error is raised.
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
    // the one after it in the account. A counter beyond 32 bits is refused with an error.
    qint32 FetchMaxCheckNo();

    static QString ProcessStr(const QString &s);
    // A date typed as month/day/year turned into "yyyyMMdd"; other texts come back unchanged.
    // Raises an error for a part that is not a whole number or a date that does not exist.
    static QString TransDate(const QString &s, bool flag);
    static bool IsPicFile(const QString &path);
    static QString MakeMicrValue(const QString &checkNo, const QString &routeNo, const QString &accountNo);
    static QString MakeMicrValue2(const QString &checkNo, const QString &routeNo, const QString &accountNo);
    // The whole MICR line: the first half followed directly by the second.
    static QString MakeMicrLine(const QString &checkNo, const QString &routeNo, const QString &accountNo);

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

// Check numbers for a run of checks: each next() takes one number as FetchMaxCheckNo does, all in
// one immediate transaction on the open account, so that another copy of the program waits and
// never gets one of them, and the run writes to disk once. commit() keeps the numbers taken and
// updates CurrentCheckNoText; without it none is taken and the text stays as it was.
class CheckNumberRun
{
public:
    explicit CheckNumberRun(TDataModule1 &dm);
    // On the caller's connection to the open account, inside the transaction the caller holds
    // with the rows that take the numbers: commit() then only updates CurrentCheckNoText, and
    // belongs after the caller's own commit.
    CheckNumberRun(TDataModule1 &dm, SqliteConnection &db);
    CheckNumberRun(const CheckNumberRun &) = delete;
    CheckNumberRun &operator=(const CheckNumberRun &) = delete;
    ~CheckNumberRun();

    // Whether the account has the bank row with ID 1, which holds the counter. Without it next()
    // gives 0 each time.
    bool hasCounter();
    qint32 next();
    void commit();

private:
    TDataModule1 &m_dm;
    std::unique_ptr<SqliteConnection> m_ownDb;
    SqliteConnection *m_db;
    std::unique_ptr<SqliteTransaction> m_tx;
    QString m_currentText; // the counter after the last number taken
};

// The numbers a CheckNumberRun would take from the open account's counter, without taking any:
// the counter is read at the first number and counted on from there, and a number beyond 32
// bits is refused as the run refuses it.
class CheckNumberPreview
{
public:
    explicit CheckNumberPreview(const TDataModule1 &dm);

    qint32 next();

private:
    const TDataModule1 &m_dm;
    bool m_read = false;
    qint64 m_next = 0;
};

// The single data module, created by the main program before the main window.
extern TDataModule1 *DataModule1;
