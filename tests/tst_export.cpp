/*
 * Tests the CSV export of the T104 check table. The first tests cover the helpers that quote
 * values and rewrite stored dates. The rest run TExportFrm's Button1Click against a fresh account,
 * with file names and button answers queued in its ScriptedDialogs. Account adds checks the way
 * the entry dialog stores them and runs a whole export, giving back the bytes written. Expected
 * files are compared byte for byte, kHeader first, so any change in column order, quoting or line
 * ends shows up. The other cases cover replacing a file, cancelling, write failures, bad stored
 * dates and the two date boxes.
 */
#include <QApplication>
#include <QDateEdit>
#include <QFileInfo>

#include "components/application.h"
#include "register/csvexport.h"
#include "register/u_export.h"
#include "store/paths.h"
#include "support/accountfixture.h"
#include "support/calendardriver.h"
#include "support/findchild.h"
#include "support/testaccount.h"
#include "support/testmain.h"

namespace {

// The column order of every export file, ending in LF. PayeeAddress4 is part of it, though
// addCheck fills only the first three address columns.
const QByteArray kHeader = "CheckNo,CheckDate,Payee,Amount,Memo,Note1,Note2,AddDate,PayeeAddress1,"
                           "PayeeAddress2,PayeeAddress3,PayeeAddress4\n";

struct Account : TestAccount
{
    // A check as the entry dialog writes it; the texts not given stay NULL.
    void addCheck(int checkNo, const QString &date, const QVariant &amount, const QVariantList &texts = {})
    {
        // CheckID and CheckNo take the same number, so each test check has one number to look for
        // in the file.
        QVariantList params = {checkNo, checkNo, date, amount};
        // The eight texts go in the order Payee, Memo, Note1, Note2, AddDate, PayeeAddress1 to 3.
        // Missing ones are padded with null QVariants, so the statement always binds all 12
        // parameters.
        for (int i = 0; i < 8; ++i)
            params << (i < texts.size() ? texts.at(i) : QVariant());
        exec("insert into T104 (CheckID, CheckNo, CheckDate, Amount, Payee, Memo, Note1, Note2, AddDate,"
             " PayeeAddress1, PayeeAddress2, PayeeAddress3) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
             params);
    }

    // Exports the range into the file and gives the file's bytes.
    QByteArray exportRange(const QDate &from, const QDate &to, const QString &file)
    {
        // The queued name answers the save dialog that Button1Click opens; with nothing queued,
        // that dialog finds no name.
        dialogs.fileNames.push_back(file);
        TExportFrm frm;
        frm.setRange(from, to);
        // guarded has already recorded the error in dialogs, so an empty result only tells the
        // caller that the file was not read.
        if (!guarded([&] { frm.Button1Click(); }))
            return QByteArray();
        return fileBytes(file);
    }
};

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreQuotedWhereNeeded_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("plain") << QByteArray("Acme Supply") << QByteArray("Acme Supply");
        // An empty value writes nothing between the commas.
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("comma") << QByteArray("Smith, John") << QByteArray("\"Smith, John\"");
        // A quote forces quotes around the value and is doubled: 5" pipe becomes "5"" pipe".
        QTest::newRow("one quote") << QByteArray("5\" pipe") << QByteArray("\"5\"\" pipe\"");
        QTest::newRow("two quotes") << QByteArray("\"Rush\" order") << QByteArray("\"\"\"Rush\"\" order\"");
        QTest::newRow("line break") << QByteArray("line 1\nline 2") << QByteArray("\"line 1\nline 2\"");
        QTest::newRow("carriage return") << QByteArray("a\rb") << QByteArray("\"a\rb\"");
        // Only a comma, a quote, CR or LF forces quoting; blanks and semicolons are written as
        // they are.
        QTest::newRow("blanks and semicolons stay bare") << QByteArray(" a; b ") << QByteArray(" a; b ");
    }
    void valuesAreQuotedWhereNeeded()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, written);
        // The line starts with "x," to show that appendCsvValue only appends and adds no separator
        // of its own.
        QByteArray line = "x,";
        appendCsvValue(line, value);
        QCOMPARE(line, "x," + written);
    }

    void storedDatesAreWrittenAsShortDates_data()
    {
        QTest::addColumn<QString>("checkDate");
        QTest::addColumn<QString>("checkDateText");
        QTest::addColumn<QString>("addDate");
        QTest::addColumn<QString>("addDateText");
        // A stored date in yyyyMMdd or yyyy-MM-dd form comes out as MM/dd/yyyy, and an AddDate
        // keeps its time: 2024-03-15 14:05:09 gives 03/15/2024 14:05:09.
        QTest::newRow("as stored") << "20240315" << "03/15/2024" << "2024-03-15 14:05:09" << "03/15/2024 14:05:09";
        QTest::newRow("with hyphens") << "2024-03-15" << "03/15/2024" << "20240315 08:00:00" << "03/15/2024 08:00:00";
        QTest::newRow("empty") << "" << "" << "" << "";
        QTest::newRow("stamp without time") << "19991231" << "12/31/1999" << "2024-03-15" << "03/15/2024";
        // Whatever follows the date in a stamp is copied as it stands, quote and comma included,
        // so the data line must put the value in quotes.
        QTest::newRow("stamp with a comma") << "20240206" << "02/06/2024" << "20240206 \",5" << "02/06/2024 \",5";
    }
    void storedDatesAreWrittenAsShortDates()
    {
        QFETCH(QString, checkDate);
        QFETCH(QString, checkDateText);
        QFETCH(QString, addDate);
        QFETCH(QString, addDateText);
        QCOMPARE(exportCheckDate(checkDate), checkDateText);
        QCOMPARE(exportAddDate(addDate), addDateText);
        // As a data line writes them, the quick way for the common forms included.
        for (const bool stamp : {false, true}) {
            QByteArray written;
            appendExportDate(written, (stamp ? addDate : checkDate).toUtf8(), stamp);
            QByteArray expected;
            appendCsvValue(expected, (stamp ? addDateText : checkDateText).toUtf8());
            QCOMPARE(written, expected);
        }
    }

    void aStoredTextThatIsNoDateIsAnError_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("letters") << "abc";
        // Has the right form, but names a day that does not exist.
        QTest::newRow("no such day") << "20240231";
        QTest::newRow("seven digits") << "2024315";
        // A trailing blank is refused, so stored dates are not trimmed before they are read.
        QTest::newRow("trailing blank") << "20240315 ";
    }
    void aStoredTextThatIsNoDateIsAnError()
    {
        QFETCH(QString, stored);
        QVERIFY_THROWS_EXCEPTION(AppError, exportCheckDate(stored));
    }

    void theFileHoldsTheRangeByteForByte()
    {
        Account a;
        // The dates sit around the range: 1001 on its first day (the leap day), 1003 on its last,
        // and 1004 and 1005 one day outside at either end.
        a.addCheck(1001, "20240229", 0.5, {"Smith, John", "He said \"pay\"", "n1", QVariant(), "2024-02-29 09:10:11",
                                           "12 Main St.", "Suite \"B\", 2nd floor"});
        a.addCheck(1002, "20240301", 100.0, {"Acme", "line 1\nline 2", QVariant(), "\"x\" and \"y\"",
                                             "2024-03-01 23:59:59"});
        a.addCheck(1003, "20240331", 12.5, {"Last day", "", "", "", "2024-03-31 00:00:00"});
        a.addCheck(1004, "20240401", 7.0, {"Day after"});
        a.addCheck(1005, "20240228", 7.0, {"Day before"});
        // This text must come back in the file as the same bytes the literal below holds.
        a.exec("update T104 set PayeeAddress4='Ünïcødé €' where CheckNo=1003");

        const QString file = a.dir.file("out.csv");
        const QByteArray written = a.exportRange(QDate(2024, 2, 29), QDate(2024, 3, 31), file);
        QCOMPARE(a.dialogs.errors(), QStringList());
        // Amounts lose trailing zeros (0.5, 100, 12.5), NULL and empty texts both write nothing,
        // and an LF inside a quoted field stays as it is. Only 1001 to 1003 appear.
        QCOMPARE(written,
                 kHeader
                     + "1001,02/29/2024,\"Smith, John\",0.5,\"He said \"\"pay\"\"\",n1,,02/29/2024 09:10:11,"
                       "12 Main St.,\"Suite \"\"B\"\", 2nd floor\",,\n"
                       "1002,03/01/2024,Acme,100,\"line 1\nline 2\",,\"\"\"x\"\" and \"\"y\"\"\",03/01/2024 23:59:59,,,,\n"
                       "1003,03/31/2024,Last day,12.5,,,,03/31/2024 00:00:00,,,,Ünïcødé €\n");
        // The success message puts the path straight after the colon, with no blank.
        QCOMPARE(a.dialogs.texts(), QStringList{"Successfully export data to:" + file});
    }

    void anEmptyRangeWritesTheHeaderAlone()
    {
        Account a;
        a.addCheck(1001, "20240115", 1.0);
        const QString file = a.dir.file("empty.csv");
        // Check 1001 falls before the range, so only the header is written.
        QCOMPARE(a.exportRange(QDate(2024, 2, 1), QDate(2024, 2, 29), file), kHeader);
    }

    void theSaveDialogOffersTodaysNameAndANameWithoutExtensionGetsCsv()
    {
        Account a;
        const QByteArray written = a.exportRange(QDate(2024, 1, 1), QDate(2024, 1, 2), a.dir.file("plain"));
        // The first dialog shown is the save dialog, offered a name with today's date under
        // programDir().
        QCOMPARE(a.dialogs.shown.front().kind, QString("file-save"));
        QCOMPARE(a.dialogs.shown.front().text,
                 programDir() + "/Quorvin" + QDate::currentDate().toString("yyyy-MM-dd") + ".csv");
        // A name without an extension gets .csv, and nothing is written under the bare name.
        QVERIFY(!QFileInfo::exists(a.dir.file("plain")));
        QCOMPARE(fileBytes(a.dir.file("plain.csv")), kHeader);
    }

    void exportAsksBeforeItReplacesAFile_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("written");
        // typed lists the names the save dialog returns, one per opening. After No, the old file
        // stays and, with no further name queued, nothing is written.
        QTest::newRow("No keeps the file") << QStringList{"old.csv"} << int(QMessageBox::No) << "";
        QTest::newRow("Yes replaces it") << QStringList{"old.csv"} << int(QMessageBox::Yes) << "old.csv";
        // "old" becomes old.csv before the existence check, so the replace question is still
        // asked.
        QTest::newRow("the extension added") << QStringList{"old"} << int(QMessageBox::No) << "";
        // After No the save dialog opens again, and the second name, new, is written as new.csv.
        QTest::newRow("No, then another name") << QStringList{"old", "new"} << int(QMessageBox::No) << "new.csv";
    }
    void exportAsksBeforeItReplacesAFile()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, answer);
        QFETCH(QString, written);
        Account a;
        a.addCheck(1001, "20240110", 1.0, {"Acme"});
        const QString old = a.dir.file("old.csv");
        writeFile(old, "older contents\n");
        for (const QString &name : typed)
            a.dialogs.fileNames.push_back(a.dir.file(name));
        a.dialogs.buttons.push_back(QMessageBox::StandardButton(answer));
        TExportFrm frm;
        frm.setRange(QDate(2024, 1, 1), QDate(2024, 1, 31));
        QVERIFY(guarded([&] { frm.Button1Click(); }));

        QStringList said{"The file " + old + " already exists. Do you want to replace it?"};
        if (!written.isEmpty())
            said << "Successfully export data to:" + a.dir.file(written);
        QCOMPARE(a.dialogs.texts(), said);
        // The old file keeps its contents in every row except the one that replaces it.
        QCOMPARE(fileBytes(old) == "older contents\n", written != "old.csv");
        if (!written.isEmpty())
            QVERIFY(fileBytes(a.dir.file(written)).endsWith(",Acme,1,,,,,,,,\n"));
        QStringList files{"old.csv"};
        if (!written.isEmpty() && written != "old.csv")
            files << written;
        files.sort();
        // entryList sorts by name, hence the files.sort() above.
        QCOMPARE(QDir(a.dir.path()).entryList({"*.csv"}), files);
    }

    void cancelWritesNothingAndSaysNothing()
    {
        Account a;
        a.addCheck(1001, "20240115", 1.0);
        TExportFrm frm;
        frm.setRange(QDate(2024, 1, 1), QDate(2024, 1, 31));
        // No file name is queued, so the save dialog ends without one; guarded still reports
        // success.
        QVERIFY(guarded([&] { frm.Button1Click(); }));
        QCOMPARE(a.dialogs.count("file-save"), 1);
        QCOMPARE(a.dialogs.texts(), QStringList());
        QCOMPARE(QDir(a.dir.path()).entryList({"*.csv"}), QStringList());
    }

    void aBadStoredDateStopsTheExportAndKeepsTheOlderFile()
    {
        Account a;
        a.addCheck(1001, "20240110", 1.0, {"Good"});
        // Month 13 in the AddDate of 1002 is the stored date that cannot be read.
        a.addCheck(1002, "20240111", 2.0, {"Bad stamp", "", "", "", "2024-13-01 10:00:00"});
        const QString file = a.dir.file("old.csv");
        writeFile(file, "older contents\n");
        // Yes answers the replace question, which the test expects to be shown before the date
        // error.
        a.dialogs.buttons.push_back(QMessageBox::Yes); // replace it
        a.exportRange(QDate(2024, 1, 1), QDate(2024, 1, 31), file);
        QCOMPARE(a.dialogs.errors().size(), 1);
        // The error names the check number and the column, so the bad row can be found.
        QVERIFY2(a.dialogs.errors().front().contains("check 1002, AddDate"), qPrintable(a.dialogs.errors().front()));
        // The question to replace it, and no success.
        QCOMPARE(a.dialogs.texts().size(), 1);
        // Despite Yes, the older file keeps its bytes, and no partial export is left in it.
        QCOMPARE(fileBytes(file), QByteArray("older contents\n"));
    }

    void aFileThatCannotBeWrittenIsNamedWithTheReason()
    {
        Account a;
        a.addCheck(1001, "20240110", 1.0);
        // The folder does not exist, so the file cannot be opened for writing.
        const QString file = a.dir.file("no such folder/x.csv");
        a.exportRange(QDate(2024, 1, 1), QDate(2024, 1, 31), file);
        QCOMPARE(a.dialogs.errors().size(), 1);
        // Only the start is compared, because the reason after the colon comes from the system.
        QVERIFY2(a.dialogs.errors().front().startsWith("Cannot write the file " + file + ": "),
                 qPrintable(a.dialogs.errors().front()));
        QVERIFY(!QFileInfo::exists(file));
    }

    void aDatabaseErrorComesBeforeTheSaveDialog()
    {
        Account a;
        // With T104 gone the query fails, and the test expects that to happen before any save
        // dialog is shown.
        a.exec("drop table T104");
        a.exportRange(QDate(2024, 1, 1), QDate(2024, 1, 31), a.dir.file("x.csv"));
        QCOMPARE(a.dialogs.errors(), QStringList{"SQLITE_ERROR - no such table: T104"});
        QCOMPARE(a.dialogs.count("file-save"), 0);
    }

    void theRangeStartsAtTheFirstOfTheMonth()
    {
        Account a;
        TExportFrm frm;
        // DateEdit1 starts at the first of the current month and DateEdit2 at today.
        QCOMPARE(child<QDateEdit>(frm, "DateEdit1")->date(), StartOfTheMonth(QDate::currentDate()));
        QCOMPARE(child<QDateEdit>(frm, "DateEdit2")->date(), QDate::currentDate());
        QCOMPARE(frm.windowTitle(), QString("Export"));
        QCOMPARE(StartOfTheMonth(QDate(2024, 3, 15)), QDate(2024, 3, 1));
        // suggestedExportFile gives the bare name, which the save dialog is offered under
        // programDir().
        QCOMPARE(suggestedExportFile(QDate(2024, 3, 15)), QString("Quorvin2024-03-15.csv"));
    }

    // Both ends of the range take a typed date; their calendar changes the date only on OK.
    void rangeTakesTypingAndTheCalendarOnOk_data() { calendarRows(); }
    void rangeTakesTypingAndTheCalendarOnOk()
    {
        Account a;
        TExportFrm frm;
        pickIntoDateBox(&frm, a.dialogs);
    }
    // A date typed whole, or one part typed after a click into it, is the date the box holds; a
    // date that does not exist is refused. Both boxes alike.
    void typedDates_data() { typedDateRows(); }
    void typedDates()
    {
        Account a;
        TExportFrm frm;
        typeIntoBothDateBoxes(&frm, a.dialogs);
    }

    // The range typed into the boxes, the month included, is the range written.
    void exportWritesTheTypedRange()
    {
        Account a;
        a.addCheck(1001, "20241105", 1.0);
        a.addCheck(1002, "20240305", 2.0);
        a.addCheck(1003, "20240306", 3.0);
        a.addCheck(1004, "20240307", 4.0);
        const QString file = a.dir.file("typed.csv");
        a.dialogs.fileNames.push_back(file);
        TExportFrm frm;
        // The form is shown and made active so that the typed keys reach the date boxes.
        frm.show();
        QApplication::setActiveWindow(&frm);
        // The range is first set to November, so only the typing can bring it to March.
        frm.setRange(QDate(2024, 11, 1), QDate(2024, 11, 30));
        typeDate(child<QDateEdit>(&frm, "DateEdit1"), "all", "03/05/2024");
        // Only the month and then the day of DateEdit2 are typed. Its year stays 2024 from
        // setRange, and 11/30/2024 becomes 03/30/2024 and then 03/06/2024.
        typeDate(child<QDateEdit>(&frm, "DateEdit2"), "month", "03");
        typeDate(child<QDateEdit>(&frm, "DateEdit2"), "day", "06");
        QVERIFY(guarded([&] { frm.Button1Click(); }));
        const QList<QByteArray> lines = fileBytes(file).split('\n');
        // The file holds the header, two data lines, and the empty piece after the last LF. 1004
        // on 03/07 and 1001 in November fall outside the range.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[1].startsWith("1002,03/05/2024,"));
        QVERIFY(lines[2].startsWith("1003,03/06/2024,"));
        QCOMPARE(a.dialogs.texts(), QStringList{"Successfully export data to:" + file});
        frm.close();
    }
};

QUORVIN_TEST_MAIN(TestExport)
#include "tst_export.moc"
