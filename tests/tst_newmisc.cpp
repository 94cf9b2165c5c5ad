/*
 * Drives the check entry dialog TNewMiscFrm through Qt Test against a throwaway account database,
 * checking what it shows, what Save writes to T104 and to the CurrentCheckNo counter in T100, and
 * which messages it raises. Each test first builds an Account fixture, which opens the account and
 * seeds the main window's text copies on DataModule1. It then creates the dialog, sets EntryMode
 * and EditCheckNo before show() where needed, works on child widgets found by object name, and
 * reads results back with direct SQL and the fixture's recorded dialogs. EntryMode 0 is a new
 * check, 1 edits the check named by EditCheckNo and 2 duplicates it. The fixture must exist before
 * the dialog, since the dialog reads the account as it is built and shown.
 */
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "components/dataset/sqlite.h"
#include "register/u_category.h"
#include "register/u_newMisc.h"
#include "store/u_dm.h"
#include "support/accountfixture.h"
#include "support/countertexts.h"
#include "support/findchild.h"
#include "support/testaccount.h"
#include "support/testmain.h"

namespace {

// An open account "Test" with the default rows and the text copies the main window's reload
// would have set.
struct Account : TestAccount
{
    // Sets the three text copies on DataModule1; the route and account texts reappear inside every
    // expected MICR line below, so changing them changes those expectations.
    Account()
    {
        // 1001 agrees with the default account's counter, which tests that leave T100 alone read
        // back as 1001, so the label and this copy agree unless a test moves one of them.
        DataModule1->CurrentCheckNoText = "1001";
        DataModule1->BankRouteNoText = "123456789";
        DataModule1->BankAccountNoText = "0123456789C";
    }

    // The first row's values of the given columns.
    QVariantList row(const QString &columns, const QString &where = "1", const QVariantList &params = {}) const
    {
        // Opens its own connection on the account file, so it sees only what the dialog has
        // committed. The column list and where text are spliced into the SQL as given; values
        // belong in params, bound to ?1, ?2 in order.
        SqliteConnection db(path);
        SqliteQuery q = db.query("select " + columns + " from T104 where " + where, params);
        QVariantList values;
        // Only the first row is read, and with no order by, which row comes first is up to SQLite.
        // With no match the list stays empty, which tests compare against an empty QVariantList to
        // show nothing was written.
        if (q.next()) {
            for (int i = 0; i < q.columnCount(); ++i)
                values << q.value(i);
        }
        return values;
    }

    // Reads the counter from the bank row with ID 1 only, so a test that moves that row's ID sees
    // no value here and must query T100 without the filter.
    qint64 counter() const { return scalar(path, "select CurrentCheckNo from T100 where ID=1"); }
    // Counts every row of T104, whatever its number or ID.
    qint64 checks() const { return scalar(path, "select count(*) from T104"); }

    // Builds an insert naming only the given columns, with numbered placeholders kept in step with
    // params; three pairs give values(?1,?2,?3). Columns left out take their default or null.
    void addCheck(const QList<QPair<QString, QVariant>> &values) const
    {
        QStringList names;
        QStringList marks;
        QVariantList params;
        for (const auto &v : values) {
            names << v.first;
            // params.size() is read before the value is appended, so the first mark is ?1, the
            // second ?2, and so on.
            marks << "?" + QString::number(params.size() + 1);
            params << v.second;
        }
        exec("insert into T104 (" + names.join(',') + ") values(" + marks.join(',') + ")", params);
    }

    // Inserts categories with IDs counting from 1 in list order. Duplicate names get separate
    // rows, which categoryPosition relies on to tell two equal names apart by position.
    void addCategories(const QStringList &names) const
    {
        int id = 1;
        for (const QString &name : names)
            exec("insert into T111 (ID, Field1) values(?1, ?2)", {id++, name});
    }
};

// Returns the visible text of a named label, line edit or combo box. Any other widget, or no
// widget with that name, ends the whole run through qFatal, so a misspelled control name stops the
// run at once.
QString text(QWidget *dlg, const char *name)
{
    QWidget *w = dlg->findChild<QWidget *>(QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    qFatal("no text control %s", name);
}

// Lists every item text in order, including a leading empty entry, so tests can compare a combo
// box's whole contents in one step.
QStringList items(QComboBox *box)
{
    QStringList result;
    for (int i = 0; i < box->count(); ++i)
        result << box->itemText(i);
    return result;
}

// The seven free-text boxes, paired by position with kTextColumns: EdtPayeeName is stored in
// PayeeAddress1, EdtPayAddr1 in PayeeAddress2, EdtPayAddr2 in PayeeAddress3, EdtPayAddr3 in
// PayeeAddress4, then Memo, Note1 and Note2 under their own names.
const char *const kTextControls[] = {"EdtPayeeName", "EdtPayAddr1", "EdtPayAddr2", "EdtPayAddr3",
                                     "EdtMemo",      "EdtNote1",    "EdtNote2"};
// Must keep the same order and length as kTextControls, since loops index both arrays with one
// counter.
const char *const kTextColumns[] = {"PayeeAddress1", "PayeeAddress2", "PayeeAddress3", "PayeeAddress4",
                                    "Memo",          "Note1",         "Note2"};

// A check as the fixtures store it, CheckNo 1005.
QList<QPair<QString, QVariant>> sampleCheck()
{
    // The pairs are in a fixed order so that tests can patch one field by index: 3 is CheckDate, 4
    // Amount, 13 ExField2. ExField2 holds a category position as text; "2" is Office once Rent and
    // Office are added as categories. CheckID 5 is what later rows are expected to follow, e.g. a
    // duplicate takes 6.
    return {{"CheckID", 5},          {"CheckNo", 1005},          {"Payee", "Acme"},
            {"CheckDate", "20230215"}, {"Amount", 12.5},           {"Memo", "rent for March"},
            {"Note1", "first note"}, {"Note2", "second note"},   {"AddDate", "2000-01-01 00:00:00"},
            {"PayeeAddress1", "Acme Ltd"}, {"PayeeAddress2", "1 Main St"}, {"PayeeAddress3", "Springfield"},
            {"PayeeAddress4", "USA"}, {"ExField2", "2"},         {"checked", "1"}};
}

// The information text a successful Save shows; tests compare dialogs.texts() against it.
const QString kSaved = "The database is saved!";

} // namespace

// Each private slot is one Qt Test case. A slot ending in _data builds the rows that the slot of
// the same name without the suffix reads through QFETCH and QTEST, running once per row with a
// fresh fixture and dialog.
class TestNewMisc : public QObject
{
    Q_OBJECT

private slots:
    // Expects a new check to show the counter from T100, the default account's bank and company
    // text, today's date, a zero amount and only the Unspecified category, without raising any
    // message or window.
    void newCheckShowsTheAccount()
    {
        Account a;
        // The dialog reads the number from the account, not from the main window's copy.
        a.exec("update T100 set CurrentCheckNo=1042");
        TNewMiscFrm dlg;
        dlg.show();
        QCOMPARE(dlg.windowTitle(), "Add New Check");
        QCOMPARE(dlg.size(), QSize(705, 479));
        // 1042 here and in the MICR line, against 1001 in DataModule1, shows that the label takes
        // its number from T100.
        QCOMPARE(text(&dlg, "lblNoText"), "1042");
        QCOMPARE(text(&dlg, "lblNo"), "No.");
        // The bank text is four lines joined by line breaks, the last two empty for the default
        // bank.
        QCOMPARE(text(&dlg, "lblBankInfo"), "my bank\n123 Bank Road\n\n");
        QCOMPARE(text(&dlg, "lblCompInfo"), "Sample Company\n100 Somewhere Rd.\nNowhere, CA 90000\n(111) 111-1111");
        QCOMPARE(text(&dlg, "lblTransitCode"), "67-76890");
        QCOMPARE(text(&dlg, "EdtMICR"), "C000001042C A123456789A0123456789C");
        QCOMPARE(child<QLabel>(&dlg, "EdtMICR")->font().family(), "MICRCHECK");
        QCOMPARE(child<QDateEdit>(&dlg, "DateEdit1")->date(), QDate::currentDate());
        QCOMPARE(text(&dlg, "EdtAmount"), "0.00");
        // The words for zero carry no dollar words and no "and", only a leading blank and 00/100.
        QCOMPARE(text(&dlg, "lblUpperAmount"), " 00/100");
        QCOMPARE(items(child<QComboBox>(&dlg, "cmbGategory")), QStringList{"Unspecified"});
        QCOMPARE(text(&dlg, "cmbGategory"), "Unspecified");
        // With no checks in T104 the payee list holds a single empty entry.
        QCOMPARE(items(child<QComboBox>(&dlg, "CmbPay")), QStringList{""});
        QCOMPARE(text(&dlg, "CmbPay"), "");
        for (const char *name : kTextControls)
            QCOMPARE(text(&dlg, name), "");
        QVERIFY(child<QLabel>(&dlg, "imgSignare")->pixmap().isNull()); // signature.gif is missing
        // shown records every message box and window the fixture intercepted; a plain open must
        // raise none.
        QCOMPARE(a.dialogs.shown.size(), size_t(0));
    }

    // The Signature column names a file in the account folder. A PNG under a .png name is shown at
    // its own size, 40 by 20; the same bytes copied to a .txt name give no picture, so the name
    // and not the content decides whether it is shown.
    void signatureIsLoadedFromTheProgramFolder()
    {
        Account a;
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(a.dir.file("mysign.png")));
        a.exec("update T100 set Signature='mysign.png'");
        // The dialog is never shown here, so the picture must already be loaded when it is
        // constructed.
        TNewMiscFrm dlg;
        QCOMPARE(child<QLabel>(&dlg, "imgSignare")->pixmap().size(), QSize(40, 20));

        a.exec("update T100 set Signature='mysign.txt'");
        QVERIFY(QFile::copy(a.dir.file("mysign.png"), a.dir.file("mysign.txt")));
        TNewMiscFrm other;
        QVERIFY(child<QLabel>(&other, "imgSignare")->pixmap().isNull());
    }

    // Expects a Save of a new check to write one row with the typed values and CheckID 1, to take
    // 1001 from the counter and advance it in both T100 and DataModule1, to show the saved text
    // and to disable Save.
    void newCheckIsSaved()
    {
        Account a;
        a.addCategories({"Rent", "Office"});
        TNewMiscFrm dlg;
        dlg.show();
        child<QComboBox>(&dlg, "CmbPay")->setEditText("Acme Corp");
        child<QLineEdit>(&dlg, "EdtAmount")->setText("1234.5");
        child<QDateEdit>(&dlg, "DateEdit1")->setDate(QDate(2024, 3, 9));
        for (size_t i = 0; i < std::size(kTextControls); ++i)
            child<QLineEdit>(&dlg, kTextControls[i])->setText(QString("value %1").arg(i));
        // Index 2 is Office: index 0 is Unspecified, followed by the categories in ID order.
        child<QComboBox>(&dlg, "cmbGategory")->setCurrentIndex(2);

        QPushButton *save = child<QPushButton>(&dlg, "BtnSave");
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(a.dialogs.texts(), QStringList{kSaved});
        QVERIFY(!save->isEnabled());
        // The check took 1001 and the counter moved on to 1002; the main window's text copy is
        // updated to match.
        QCOMPARE(a.counter(), 1002);
        QCOMPARE(DataModule1->CurrentCheckNoText, "1002");

        // typeof() reports SQLite storage classes: CheckNo is an integer, the date text in
        // yyyyMMdd form, Amount a real, ExField2 and checked text. ExField1, ExField3, ExField4
        // and StubId are expected to stay null.
        const QVariantList r = a.row("CheckID, typeof(CheckID), CheckNo, typeof(CheckNo), Payee, CheckDate, "
                                     "typeof(CheckDate), Amount, typeof(Amount), ExField2, typeof(ExField2), "
                                     "checked, typeof(checked), ExField1, ExField3, ExField4, StubId");
        // checked is written as text "0" on a new save, and CheckID is 1 because the table was
        // empty.
        QCOMPARE(r, (QVariantList{1, "integer", 1001, "integer", "Acme Corp", "20240309", "text", 1234.5, "real",
                                  "2", "text", "0", "text", QVariant(), QVariant(), QVariant(), QVariant()}));
        for (size_t i = 0; i < std::size(kTextColumns); ++i)
            QCOMPARE(a.row(kTextColumns[i]).value(0).toString(), QString("value %1").arg(i));

        // AddDate is a local time stamp in yyyy-MM-dd hh:mm:ss form, checked against the pattern
        // and then against the clock to within a minute.
        const QString stamp = a.row("AddDate").value(0).toString();
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(stamp).hasMatch(),
                 qPrintable(stamp));
        QVERIFY(qAbs(QDateTime::fromString(stamp, "yyyy-MM-dd hh:mm:ss").secsTo(QDateTime::currentDateTime())) < 60);

        // The button is disabled: a second press writes nothing.
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(a.checks(), 1);
        QCOMPARE(a.dialogs.texts(), QStringList{kSaved});
    }

    // Each row gives the CheckIDs present before opening, a counter value set after the dialog
    // opened, and the CheckID and CheckNo the new check must get. CheckID is the largest existing
    // ID plus one, not the row count: IDs 3, 7 and 2 give 8.
    void newCheckTakesIdAndCounterAtSaving_data()
    {
        QTest::addColumn<QList<int>>("existingIds");
        QTest::addColumn<int>("counterAtSave");
        QTest::addColumn<int>("checkId");
        QTest::addColumn<int>("checkNo");
        QTest::newRow("empty table") << QList<int>{} << 1001 << 1 << 1001;
        QTest::newRow("largest id plus one") << QList<int>{3, 7, 2} << 1001 << 8 << 1001;
        // The label has already shown 1001 when the counter is set to 2000; the save takes 2000,
        // so the number is read again at Save time rather than kept from opening.
        QTest::newRow("counter moved after opening") << QList<int>{1} << 2000 << 2 << 2000;
    }
    void newCheckTakesIdAndCounterAtSaving()
    {
        QFETCH(QList<int>, existingIds);
        QFETCH(int, counterAtSave);
        Account a;
        for (int id : existingIds)
            a.addCheck({{"CheckID", id}, {"CheckNo", 500 + id}, {"Payee", "old"}});
        TNewMiscFrm dlg;
        dlg.show();
        // The label shows the counter as it was at opening, before the update below.
        QCOMPARE(text(&dlg, "lblNoText"), "1001");
        // Moves the counter from outside the dialog between opening and Save.
        a.exec("update T100 set CurrentCheckNo=?1", {counterAtSave});
        child<QComboBox>(&dlg, "CmbPay")->setEditText("New payee");
        // Calls the slot directly, without the button press and the focus change a mouse click
        // would cause.
        dlg.BtnSaveClick();
        QTEST(int(a.row("CheckID", "Payee='New payee'").value(0).toInt()), "checkId");
        QTEST(int(a.row("CheckNo", "Payee='New payee'").value(0).toInt()), "checkNo");
        // The counter ends one past the number the check took, e.g. 2001 for the 2000 row.
        QCOMPARE(a.counter(), counterAtSave + 1);
    }

    // New and Duplicate take the counter's numbers up to its top; at the top, or without the
    // bank row with ID 1 that holds the counter, Save stores nothing and says why.
    void saveTakesOnlyANumberTheCounterGives_data()
    {
        // mode is EntryMode; bankRow is SQL run before the dialog opens; error is the message Save
        // must raise, empty when the save must succeed; counterAfter is T100's counter afterwards,
        // as text.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("bankRow");
        QTest::addColumn<QString>("error"); // empty: saved
        QTest::addColumn<QString>("counterAfter");
        // 2147483646 is one below the largest 32-bit int: the check takes it and the counter
        // reaches 2147483647. Starting at 2147483647 leaves no next number, so Save must refuse
        // with kCounterTopText and leave the counter where it was.
        const QString nearTop = "update T100 set CurrentCheckNo=2147483646";
        const QString top = "update T100 set CurrentCheckNo=2147483647";
        // Moving the only bank row to ID 2, or nulling its ID, leaves no row with ID 1 to take a
        // number from; Save must refuse with kNoBankRowText and the counter stays at 1001.
        const QString otherId = "update T100 set ID=2";
        QTest::newRow("new, the last number") << 0 << nearTop << QString() << "2147483647";
        QTest::newRow("duplicate, the last number") << 2 << nearTop << QString() << "2147483647";
        QTest::newRow("new at the top") << 0 << top << kCounterTopText << "2147483647";
        QTest::newRow("duplicate at the top") << 2 << top << kCounterTopText << "2147483647";
        QTest::newRow("new, bank row of another ID") << 0 << otherId << kNoBankRowText << "1001";
        QTest::newRow("duplicate, bank row without an ID")
            << 2 << "update T100 set ID=NULL" << kNoBankRowText << "1001";
    }
    void saveTakesOnlyANumberTheCounterGives()
    {
        QFETCH(int, mode);
        QFETCH(QString, bankRow);
        QFETCH(QString, error);
        QFETCH(QString, counterAfter);
        Account a;
        a.addCheck(sampleCheck());
        a.exec(bankRow);
        TNewMiscFrm dlg;
        dlg.EntryMode = mode;
        // Duplicate mode copies an existing check, so it is pointed at 1005, the sample check; new
        // mode gets an empty number.
        dlg.EditCheckNo = mode == 2 ? "1005" : "";
        dlg.show();
        child<QComboBox>(&dlg, "CmbPay")->setEditText("New payee");
        QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
        QCOMPARE(a.dialogs.errors(), error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(a.dialogs.texts(), error.isEmpty() ? QStringList{kSaved} : QStringList());
        const QVariantList saved = a.row("CheckNo", "Payee='New payee'");
        // A successful save in either mode took 2147483646, since the sample check's 1005 is never
        // reused.
        QCOMPARE(saved, error.isEmpty() ? QVariantList{2147483646} : QVariantList());
        // Two rows after a success, the sample and the new one; one after a refusal.
        QCOMPARE(a.checks(), error.isEmpty() ? 2 : 1);
        // Reads the counter without the ID=1 filter used by counter(), so it still finds the bank
        // row after its ID was changed or nulled.
        QCOMPARE(QString::number(scalar(a.path, "select CurrentCheckNo from T100")), counterAfter);
    }

    // Empty text, blanks only and a tab with a blank all count as a blank payee.
    void blankPayeeIsRefused_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("tab") << "\t ";
    }
    void blankPayeeIsRefused()
    {
        QFETCH(QString, payee);
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        child<QComboBox>(&dlg, "CmbPay")->setEditText(payee);
        QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
        // The refusal comes as information text, not as an error.
        QCOMPARE(a.dialogs.texts(), QStringList{"Pay is blank!"});
        // Save stays enabled after the refusal so the user can correct the payee and press it
        // again; no row is written and no number taken.
        QVERIFY(child<QPushButton>(&dlg, "BtnSave")->isEnabled());
        QCOMPARE(a.checks(), 0);
        QCOMPARE(a.counter(), 1001);
    }

    // Expects edit mode to load check 1005 into every box and, on Save, to rewrite that row in
    // place, keeping its ID, number and date, without touching the counter or the other check.
    void editLoadsAndRewritesTheCheck()
    {
        Account a;
        a.addCategories({"Rent", "Office"});
        a.addCheck(sampleCheck());
        a.addCheck({{"CheckID", 6}, {"CheckNo", 1006}, {"Payee", "Zed"}, {"CheckDate", "20230301"}});
        TNewMiscFrm dlg;
        dlg.EntryMode = 1;
        dlg.EditCheckNo = "1005";
        dlg.show();
        QCOMPARE(text(&dlg, "lblNoText"), "1005");
        QCOMPARE(child<QDateEdit>(&dlg, "DateEdit1")->date(), QDate(2023, 2, 15));
        QCOMPARE(text(&dlg, "CmbPay"), "Acme");
        // Each payee in T104 appears once, sorted, after an empty entry.
        QCOMPARE(items(child<QComboBox>(&dlg, "CmbPay")), (QStringList{"", "Acme", "Zed"}));
        QCOMPARE(text(&dlg, "EdtAmount"), "12.50");
        // The words for 12.50; the double blank before "and" is part of the expected text.
        QCOMPARE(text(&dlg, "lblUpperAmount"), "Twelve  and 50 /100");
        QCOMPARE(text(&dlg, "EdtMemo"), "rent for March");
        QCOMPARE(text(&dlg, "EdtNote1"), "first note");
        QCOMPARE(text(&dlg, "EdtNote2"), "second note");
        QCOMPARE(text(&dlg, "EdtPayeeName"), "Acme Ltd");
        QCOMPARE(text(&dlg, "EdtPayAddr1"), "1 Main St");
        QCOMPARE(text(&dlg, "EdtPayAddr2"), "Springfield");
        QCOMPARE(text(&dlg, "EdtPayAddr3"), "USA");
        // ExField2 "2" selects the box's third entry, Office.
        QCOMPARE(child<QComboBox>(&dlg, "cmbGategory")->currentIndex(), 2);
        QCOMPARE(text(&dlg, "cmbGategory"), "Office");
        // The MICR line carries the edited check's number, 1005, not the counter's 1001.
        QCOMPARE(text(&dlg, "EdtMICR"), "C000001005C A123456789A0123456789C");

        child<QComboBox>(&dlg, "CmbPay")->setEditText("Acme Holdings");
        child<QLineEdit>(&dlg, "EdtAmount")->setText("99.00");
        dlg.BtnSaveClick();
        QCOMPARE(a.dialogs.texts(), QStringList{kSaved});
        const QVariantList r = a.row("CheckID, CheckNo, Payee, CheckDate, Amount, ExField2, checked, "
                                     "typeof(checked), AddDate", "CheckID=5");
        // The row keeps ID 5, number 1005 and its stored date, takes the new payee and amount, and
        // gets checked back as text "0".
        QCOMPARE(r.mid(0, 8), (QVariantList{5, 1005, "Acme Holdings", "20230215", 99.0, "2", "0", "text"}));
        // AddDate is rewritten by the edit, so it starts with today's date.
        QVERIFY(r.at(8).toString().startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
        QCOMPARE(a.checks(), 2);
        // Editing takes no number from the counter.
        QCOMPARE(a.counter(), 1001);
        QCOMPARE(a.row("Payee", "CheckID=6").value(0).toString(), "Zed");
    }

    // Expects the rewrite to reach only the row the dialog loaded, so CheckNo alone cannot be what
    // picks the row: both checks have 1010, and only the ID 1 row changes.
    void editRewritesOnlyTheLoadedCheck()
    {
        // Two checks that share a number: the one the dialog showed is the one it saves.
        Account a;
        a.addCheck({{"CheckID", 1}, {"CheckNo", 1010}, {"Payee", "First"}, {"Amount", 1}, {"CheckDate", "20240101"}});
        a.addCheck({{"CheckID", 2}, {"CheckNo", 1010}, {"Payee", "Second"}, {"Amount", 2}, {"CheckDate", "20240202"}});
        TNewMiscFrm dlg;
        dlg.EntryMode = 1;
        dlg.EditCheckNo = "1010";
        dlg.show();
        // "First" shows the dialog loaded the ID 1 row of the two that share 1010.
        QCOMPARE(text(&dlg, "CmbPay"), "First");
        child<QLineEdit>(&dlg, "EdtMemo")->setText("changed");
        dlg.BtnSaveClick();
        QCOMPARE(a.row("Payee, Memo, Amount", "CheckID=1"), (QVariantList{"First", "changed", 1.0}));
        // The second check keeps its null memo, its amount and its date.
        QCOMPARE(a.row("Payee, Memo, Amount, CheckDate", "CheckID=2"),
                 (QVariantList{"Second", QVariant(), 2.0, "20240202"}));
    }

    // Another copy of the program changes the account between the edit's load and its Save.
    void editSavesOnlyTheCheckItLoaded_data()
    {
        // elsewhere holds one or more statements, split on ";", run through a second connection
        // after the dialog has loaded check 1003; saved tells whether Save must still write.
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("saved");
        // SQLite gives the new check the row number the deleted one had.
        QTest::newRow("deleted, a new check in its row")
            << "delete from T104 where CheckNo=1003;"
               "insert into T104 (CheckID,CheckNo,Payee,Amount,CheckDate) values(3,1004,'New check',77,'20240505')"
            << false;
        // Deleting, renumbering or giving the loaded check another ID all make Save refuse.
        QTest::newRow("deleted") << "delete from T104 where CheckNo=1003" << false;
        QTest::newRow("renumbered") << "update T104 set CheckNo=2003 where CheckNo=1003" << false;
        QTest::newRow("given another ID") << "update T104 set CheckID=9 where CheckNo=1003" << false;
        // A change to a field the edit writes anyway, here Payee, does not stop the save.
        QTest::newRow("its payee changed") << "update T104 set Payee='Other' where CheckNo=1003" << true;
    }
    void editSavesOnlyTheCheckItLoaded()
    {
        QFETCH(QString, elsewhere);
        QFETCH(bool, saved);
        Account a;
        a.addCheck({{"CheckID", 1}, {"CheckNo", 1001}, {"Payee", "Kept"}, {"Amount", 5}, {"CheckDate", "20240101"}});
        a.addCheck({{"CheckID", 3}, {"CheckNo", 1003}, {"Payee", "Loaded"}, {"Amount", 43}, {"CheckDate", "20240202"}});
        // A second connection on the same file makes the outside changes while the dialog is open.
        SqliteConnection other(a.path);
        // The loaded check's rowid, taken before any change, lets the test confirm that the insert
        // reused it and find the rewritten row afterwards.
        const qint64 loadedRow = scalar(a.path, "select rowid from T104 where CheckNo=1003");

        TNewMiscFrm dlg;
        dlg.EntryMode = 1;
        dlg.EditCheckNo = "1003";
        dlg.show();
        QCOMPARE(text(&dlg, "CmbPay"), "Loaded");
        for (const QString &statement : elsewhere.split(';'))
            other.exec(statement);
        // In the insert case the new check must sit in the same rowid, so the refusal shows the
        // dialog checks more than the rowid.
        if (elsewhere.contains("insert"))
            QCOMPARE(scalar(a.path, "select rowid from T104 where CheckNo=1004"), loadedRow);
        // A snapshot of the whole table, compared after a refused save to show nothing changed.
        const QStringList before = dumpTable(a.path, "T104");

        child<QLineEdit>(&dlg, "EdtMemo")->setText("from the edit");
        QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
        if (saved) {
            QCOMPARE(a.dialogs.texts(), QStringList{kSaved});
            // Payee is back to "Loaded" because the edit writes its own payee over the outside
            // change.
            QCOMPARE(a.row("Payee, Memo", "rowid=?1", {loadedRow}), (QVariantList{"Loaded", "from the edit"}));
        } else {
            QCOMPARE(a.dialogs.errors(),
                     QStringList{"Check No. 1003 was changed or deleted elsewhere; nothing was saved."});
            QCOMPARE(a.dialogs.texts(), QStringList());
            QCOMPARE(dumpTable(a.path, "T104"), before);
        }
        // The other check keeps its payee and null memo in every case.
        QCOMPARE(a.row("Payee, Memo", "CheckID=1"), (QVariantList{"Kept", QVariant()}));
    }

    // A value the edit cannot read would come back as a blank or today's date with Save.
    void checkThatCannotBeReadIsNotEdited_data()
    {
        // column is an index into sampleCheck: 3 is CheckDate, 4 Amount, 13 ExField2. stored
        // replaces that field, and error is the exact message, which names the text, the check
        // number and the column.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("error");
        const int category = 13, amount = 4, date = 3;
        QTest::newRow("category abc") << 1 << category << QVariant("abc")
                                      << "\"abc\" is an invalid integer (check 1005, ExField2)";
        QTest::newRow("amount abc") << 1 << amount << QVariant("abc")
                                    << "\"abc\" is an invalid float (check 1005, Amount)";
        // For a date with letters the message quotes only the first four characters, "abcd".
        QTest::newRow("date with letters") << 1 << date << QVariant("abcd0215")
                                           << "\"abcd\" is an invalid integer (check 1005, CheckDate)";
        // 20230230 is all digits but names no day, so it gets its own message.
        QTest::newRow("no such day") << 1 << date << QVariant("20230230")
                                     << "\"20230230\" is not a valid check date (check 1005, CheckDate)";
        QTest::newRow("empty date") << 1 << date << QVariant("")
                                    << "\"\" is an invalid integer (check 1005, CheckDate)";
        QTest::newRow("duplicate, category abc") << 2 << category << QVariant("abc")
                                                 << "\"abc\" is an invalid integer (check 1005, ExField2)";
    }
    void checkThatCannotBeReadIsNotEdited()
    {
        QFETCH(int, mode);
        QFETCH(int, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, error);
        Account a;
        a.addCategories({"Rent", "Office"});
        auto check = sampleCheck();
        check[column].second = stored;
        a.addCheck(check);
        // Every column of the row before opening, so the refused dialog can be shown to have
        // written nothing.
        const QVariantList before = a.row("*");

        TNewMiscFrm dlg;
        dlg.EntryMode = mode;
        dlg.EditCheckNo = "1005";
        dlg.show();
        // The error is raised during show(); Save is disabled and the dialog then closes itself,
        // which QTRY_VERIFY waits for, with a Rejected result.
        QCOMPARE(a.dialogs.errors(), QStringList{error});
        QVERIFY(!child<QPushButton>(&dlg, "BtnSave")->isEnabled());
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // Even a direct call to the slot after that writes nothing, takes no number and shows no
        // text.
        dlg.BtnSaveClick();
        QCOMPARE(a.row("*"), before);
        QCOMPARE(a.checks(), 1);
        QCOMPARE(a.counter(), 1001);
        QCOMPARE(a.dialogs.texts(), QStringList());
    }

    // Expects an EditCheckNo that matches no row to behave differently per mode: edit mode shows a
    // blank check with the counter's number but refuses to save it, while duplicate mode saves it
    // as a new check.
    void checkNumberThatNamesNoCheck()
    {
        Account a;
        a.addCheck(sampleCheck());
        {
            TNewMiscFrm dlg;
            dlg.EntryMode = 1;
            dlg.EditCheckNo = "4242";
            dlg.show();
            // With nothing loaded the label falls back to the counter's 1001 and the boxes stay at
            // their new-check values.
            QCOMPARE(text(&dlg, "lblNoText"), "1001");
            QCOMPARE(text(&dlg, "EdtAmount"), "0.00");
            QCOMPARE(text(&dlg, "CmbPay"), "");
            child<QComboBox>(&dlg, "CmbPay")->setEditText("Typed");
            QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
            // Nothing was written, and the dialog says so.
            QCOMPARE(a.dialogs.errors(), QStringList{"Check No. 4242 was not found; nothing was saved."});
            QCOMPARE(a.dialogs.texts(), QStringList());
            QCOMPARE(a.checks(), 1);
            QCOMPARE(a.row("Payee").value(0).toString(), "Acme");
        }
        {
            TNewMiscFrm dlg;
            dlg.EntryMode = 2;
            dlg.EditCheckNo = "4242";
            dlg.show();
            child<QComboBox>(&dlg, "CmbPay")->setEditText("Typed");
            dlg.BtnSaveClick();
            QCOMPARE(a.checks(), 2);
            // The new row takes ID 6, one past the sample's 5, and the counter's 1001.
            QCOMPARE(a.row("CheckID, CheckNo", "Payee='Typed'"), (QVariantList{6, 1001}));
        }
    }

    // Expects Duplicate to copy every field of check 1005 into a new row except CheckID, AddDate,
    // the number, which comes from the counter, the date, which becomes today, and checked, which
    // becomes "0"; the source row stays as it was.
    void duplicateCopiesAllButDateAndNumber()
    {
        Account a;
        a.addCategories({"Rent", "Office"});
        a.addCheck(sampleCheck());
        const QString all = "CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, Note2, AddDate, PayeeAddress1, "
                            "PayeeAddress2, PayeeAddress3, PayeeAddress4, ExField2, checked";
        const QVariantList source = a.row(all);
        DataModule1->CurrentCheckNoText = "1001";
        TNewMiscFrm dlg;
        dlg.EntryMode = 2;
        dlg.EditCheckNo = "1005";
        dlg.show();
        QCOMPARE(text(&dlg, "lblNoText"), "1001");
        // The MICR line shows the number the copy will take, not the source's 1005.
        QCOMPARE(text(&dlg, "EdtMICR"), "C000001001C A123456789A0123456789C");
        QCOMPARE(child<QDateEdit>(&dlg, "DateEdit1")->date(), QDate::currentDate());
        QCOMPARE(text(&dlg, "CmbPay"), "Acme");
        QCOMPARE(text(&dlg, "EdtAmount"), "12.50");
        QCOMPARE(text(&dlg, "cmbGategory"), "Office");

        dlg.BtnSaveClick();
        QCOMPARE(a.row(all, "CheckID=5"), source);
        const QVariantList copy = a.row(all, "CheckID=6");
        QCOMPARE(copy.at(1), QVariant(1001));
        QCOMPARE(copy.at(3), QVariant(QDate::currentDate().toString("yyyyMMdd")));
        // Indexes into all: 2 Payee, 4 Amount, 5 to 7 Memo and the notes, 9 to 12 the four address
        // lines, 13 ExField2.
        for (int i : {2, 4, 5, 6, 7, 9, 10, 11, 12, 13})
            QCOMPARE(copy.at(i), source.at(i));
        QCOMPARE(copy.at(14), QVariant("0"));
        // The copy took 1001, so the counter moved to 1002.
        QCOMPARE(a.counter(), 1002);
    }

    // Both yyyyMMdd digits and yyyy-MM-dd with dashes must load as the same date without an error.
    void storedCheckDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("date");
        QTest::newRow("digits") << "20230215" << QDate(2023, 2, 15);
        QTest::newRow("with dashes") << "2023-02-15" << QDate(2023, 2, 15);
    }
    void storedCheckDate()
    {
        QFETCH(QString, stored);
        Account a;
        auto check = sampleCheck();
        // Index 3 is CheckDate in sampleCheck.
        check[3].second = stored;
        a.addCheck(check);
        TNewMiscFrm dlg;
        dlg.EntryMode = 1;
        dlg.EditCheckNo = "1005";
        dlg.show();
        QTEST(child<QDateEdit>(&dlg, "DateEdit1")->date(), "date");
        QCOMPARE(a.dialogs.errors(), QStringList());
        QCOMPARE(text(&dlg, "CmbPay"), "Acme");
    }

    // Expects an amount past 99999999.99 to raise the range error while loading, yet the load goes
    // on: the box shows the amount with two decimals and the date is still filled in.
    void storedAmountOutOfRange()
    {
        Account a;
        auto check = sampleCheck();
        // Index 4 is Amount in sampleCheck.
        check[4].second = 123456789;
        a.addCheck(check);
        TNewMiscFrm dlg;
        dlg.EntryMode = 1;
        dlg.EditCheckNo = "1005";
        dlg.show();
        QCOMPARE(a.dialogs.errors(), QStringList{"Out of range, must between 0.01 - 99999999.99"});
        QCOMPARE(text(&dlg, "EdtAmount"), "123456789.00");
        QCOMPARE(child<QDateEdit>(&dlg, "DateEdit1")->date(), QDate(2023, 2, 15));
    }

    // ExField2 holds a position in the category box as text. With categories Rent, Travel and Rent
    // the box is Unspecified, Rent, Travel, Rent, so positions run 0 to 3. Null or empty shows
    // Unspecified and saves "0"; typed text matching an item exactly, case and all, saves that
    // item's position; any other text saves "-1".
    void categoryPosition_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("null") << QVariant() << 0 << "" << "0";
        QTest::newRow("empty") << QVariant("") << 0 << "" << "0";
        QTest::newRow("first category") << QVariant("1") << 1 << "" << "1";
        QTest::newRow("typed text that is no item") << QVariant("1") << 1 << "Groceries" << "-1";
        QTest::newRow("typed name of a category") << QVariant("0") << 0 << "Travel" << "2";
        QTest::newRow("typed Unspecified") << QVariant("2") << 2 << "Unspecified" << "0";
        // "travel" differs only in case from Travel and still saves "-1".
        QTest::newRow("typed name in another case") << QVariant("0") << 0 << "travel" << "-1";
        // A trailing blank makes "Rent " no item, so it saves "-1".
        QTest::newRow("typed part of a name") << QVariant("0") << 0 << "Rent " << "-1";
        // The second Rent keeps position 3, so equal names are told apart by position.
        QTest::newRow("chosen second of one name") << QVariant("3") << 3 << "" << "3";
    }
    void categoryPosition()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        Account a;
        a.addCategories({"Rent", "Travel", "Rent"});
        auto check = sampleCheck();
        // Index 13 is ExField2 in sampleCheck.
        check[13].second = stored;
        a.addCheck(check);
        TNewMiscFrm dlg;
        dlg.EntryMode = 1;
        dlg.EditCheckNo = "1005";
        dlg.show();
        QComboBox *box = child<QComboBox>(&dlg, "cmbGategory");
        QTEST(box->currentIndex(), "shown");
        // An empty typed string leaves the stored choice, because setEditText is skipped.
        if (!typed.isEmpty())
            box->setEditText(typed);
        dlg.BtnSaveClick();
        QTEST(a.row("ExField2").value(0).toString(), "saved");
    }

    // start is put in with setText, which skips the key filter; keys are then clicked one at a
    // time. Letters, minus, comma, blank and a second point are dropped; Backspace and Return
    // pass. A key may push the whole part to eight digits, 9999999 to 99999999. When the start is
    // 99999999 or 10000000, the next key clears the box first: a digit or point then stands alone,
    // and a dropped key leaves 0.00.
    void amountKeys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::newRow("digits and point") << "1" << "2.5" << "12.5";
        QTest::newRow("letters, minus, comma, blank dropped") << "1" << "a-,x 2" << "12";
        QTest::newRow("second point dropped") << "1.5" << ".2." << "1.52";
        QTest::newRow("backspace and enter reach the box") << "123" << "\b\r4" << "124";
        QTest::newRow("last key may pass the limit") << "9999999" << "9" << "99999999";
        QTest::newRow("at the limit") << "9999999.99" << "1" << "9999999.991";
        QTest::newRow("next key starts again") << "9999999" << "95" << "5";
        QTest::newRow("dropped key still resets") << "99999999" << "x" << "0.00";
        QTest::newRow("point after the reset") << "10000000" << "." << "." ;
        QTest::newRow("backspace to past the limit") << "1234567.89" << "\b\b\b" << "1234567";
        // An emptied box, or one with only the point, is an amount still being typed.
        QTest::newRow("0.00 erased, then an amount") << "0.00" << "\b\b\b\b5" << "5";
        QTest::newRow("empty box") << "" << "7" << "7";
        QTest::newRow("lone point") << "." << "5" << ".5";
        // A dropped key on an empty box leaves it empty; it does not become 0.00.
        QTest::newRow("dropped key on an empty box") << "" << "x" << "";
    }
    void amountKeys()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        QLineEdit *amount = child<QLineEdit>(&dlg, "EdtAmount");
        amount->setText(start);
        // keyClick on a char turns "\b" into Backspace and "\r" into Return, so the rows can hold
        // editing keys.
        for (const QChar c : keys)
            QTest::keyClick(amount, c.toLatin1());
        QTEST(amount->text(), "result");
        // No key, not even one past the limit, raises an error box while typing.
        QCOMPARE(a.dialogs.errors(), QStringList());
    }

    // Text that arrives other than by a typed key (pasted, composed by an input method) never
    // brings letters, "-" or "," into the box either.
    void amountTakesNoOtherText_data()
    {
        // Each row starts from "12" with the caret at the end, where setText leaves it. Accepted
        // text goes in whole; text with any refused character, a second point, or that would make
        // the whole part eight digits or more, leaves "12". "34567.99" makes 1234567.99 and is
        // accepted, while "345678" would make 12345678 and is refused, though a typed key may
        // reach eight digits.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("pasted letters") << "paste" << "abc" << "12";
        QTest::newRow("pasted with a comma") << "paste" << "3,456" << "12";
        QTest::newRow("pasted minus") << "paste" << "-3" << "12";
        QTest::newRow("pasted second point") << "paste" << "3.4.5" << "12";
        QTest::newRow("pasted digits") << "paste" << "3.45" << "123.45";
        QTest::newRow("pasted up to the limit") << "paste" << "34567.99" << "1234567.99";
        QTest::newRow("pasted past the limit") << "paste" << "345678" << "12";
        QTest::newRow("pasted 123456789012") << "paste" << "3456789012" << "12";
        QTest::newRow("composed past the limit") << "compose" << "345678" << "12";
        QTest::newRow("composed letter") << "compose" << QString::fromUtf8("\xc3\xa9") << "12";
        QTest::newRow("composed digit") << "compose" << "7" << "127";
    }
    void amountTakesNoOtherText()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        QLineEdit *amount = child<QLineEdit>(&dlg, "EdtAmount");
        amount->setText("12");
        if (how == "paste") {
            QGuiApplication::clipboard()->setText(text);
            amount->paste();
        } else {
            // An input method's commit string reaches the box without any key event, so this path
            // tests the filter on inserted text.
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(amount, &event);
        }
        QTEST(amount->text(), "result");
    }

    // A paste goes in whole or not at all, without an error box; what the box then shows is
    // what Save stores, and an amount typed after a refused paste is stored as typed.
    void pastedAmountIsShownAndStored_data()
    {
        // pasted goes over the selected 0.00; shown is the box's text after the paste; typed keys
        // follow; stored is the Amount Save must write.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        // A 1 followed by 399 zeros, far past any amount.
        const QString digits400 = "1" + QString(399, '0');
        QTest::newRow("400 digits") << digits400 << "0.00" << "" << 0.0;
        QTest::newRow("400 digits, then typed") << digits400 << "0.00" << "25" << 25.0;
        QTest::newRow("letters, then typed") << "abc" << "0.00" << "25" << 25.0;
        QTest::newRow("grouped, then typed") << "1,234.56" << "0.00" << "25" << 25.0;
        QTest::newRow("blanks around, then typed") << " 12.5 " << "0.00" << "25" << 25.0;
        // 10000000 has eight whole digits and is refused as a paste.
        QTest::newRow("past the limit") << "10000000" << "0.00" << "" << 0.0;
        QTest::newRow("an amount") << "12.5" << "12.5" << "" << 12.5;
        // The paste went in, so typing 7 goes on from its end: 12.5 becomes 12.57.
        QTest::newRow("an amount, then typed") << "12.5" << "12.5" << "7" << 12.57;
        QTest::newRow("up to the limit") << "9999999.99" << "9999999.99" << "" << 9999999.99;
    }
    void pastedAmountIsShownAndStored()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        // Makes the dialog the active window so focus moves, including the one from the Save
        // click, happen as they would for a user.
        QApplication::setActiveWindow(&dlg);
        child<QComboBox>(&dlg, "CmbPay")->setEditText("Payee");
        QLineEdit *amount = child<QLineEdit>(&dlg, "EdtAmount");
        amount->setFocus();
        amount->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        amount->paste();
        QTEST(amount->text(), "shown");
        // displayText equal to text rules out the box showing something other than what it holds.
        QCOMPARE(amount->displayText(), amount->text());
        QCOMPARE(a.dialogs.errors(), QStringList());

        // A refused paste leaves the box's text selected, so typing replaces it; after a paste
        // that went in, typing goes on from its end.
        QTest::keyClicks(amount, typed);
        QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
        QCOMPARE(a.dialogs.errors(), QStringList());
        QCOMPARE(a.dialogs.texts(), QStringList{kSaved});
        // After Save the box shows the stored value with two decimals, e.g. 25.00 after the
        // refused paste and typed 25.
        QCOMPARE(amount->text(), QString::asprintf("%.2f", stored));
        QCOMPARE(a.row("Amount, typeof(Amount)"), (QVariantList{stored, "real"}));
    }

    // The check's one-line boxes take a pasted line break as a blank, so that Save stores one
    // line; the caret stays after what was pasted.
    void oneLineBoxesTakeAPastedLineBreakAsABlank_data()
    {
        // Each row pastes between a typed "[" and "]", so the brackets show where the paste
        // landed. CR LF together becomes one blank, while each other break character, LF, CR,
        // U+2029, U+2028 or vertical tab, becomes a blank of its own: two LFs give two blanks.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("payee, CR LF") << "CmbPay" << "Acme\r\nSupplies" << "[Acme Supplies]";
        QTest::newRow("payee, two breaks") << "CmbPay" << "Acme\n\nSupplies\n" << "[Acme  Supplies ]";
        QTest::newRow("payee name, CR") << "EdtPayeeName" << "John\rSmith" << "[John Smith]";
        QTest::newRow("address, paragraph") << "EdtPayAddr1" << QString("1 Main St") + QChar(0x2029) + "Apt 3"
                                            << "[1 Main St Apt 3]";
        QTest::newRow("address 2, line separator") << "EdtPayAddr2" << QString("A") + QChar(0x2028) + "B" << "[A B]";
        QTest::newRow("address 3, vertical tab") << "EdtPayAddr3" << "Town\vKY" << "[Town KY]";
        QTest::newRow("memo") << "EdtMemo" << "rent\r\nfor March" << "[rent for March]";
        QTest::newRow("note 1") << "EdtNote1" << "first\nnote" << "[first note]";
        QTest::newRow("note 2") << "EdtNote2" << "\r\nsecond" << "[ second]";
        QTest::newRow("one line as it is") << "EdtMemo" << "rent for March" << "[rent for March]";
    }
    void oneLineBoxesTakeAPastedLineBreakAsABlank()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        QLineEdit *edit = box == "CmbPay" ? child<QComboBox>(&dlg, "CmbPay")->lineEdit()
                                          : child<QLineEdit>(&dlg, qPrintable(box));
        // Types the brackets and steps back one, leaving the caret between them.
        QTest::keyClicks(edit, "[]");
        QTest::keyClick(edit, Qt::Key_Left);
        QGuiApplication::clipboard()->setText(pasted);
        edit->paste();
        QCOMPARE(edit->text(), shown);
        // The caret sits just before "]", that is right after the pasted text.
        QCOMPARE(edit->cursorPosition(), shown.size() - 1);

        // Save refuses a blank payee, so one is filled in unless the payee box is the one under
        // test.
        if (box != "CmbPay")
            child<QComboBox>(&dlg, "CmbPay")->setEditText("Acme");
        QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
        QCOMPARE(a.dialogs.texts(), QStringList{kSaved});
        // The same box-to-column pairing as kTextControls and kTextColumns, with the payee box
        // added.
        const QMap<QString, QString> columns{{"CmbPay", "Payee"},          {"EdtPayeeName", "PayeeAddress1"},
                                             {"EdtPayAddr1", "PayeeAddress2"}, {"EdtPayAddr2", "PayeeAddress3"},
                                             {"EdtPayAddr3", "PayeeAddress4"}, {"EdtMemo", "Memo"},
                                             {"EdtNote1", "Note1"},           {"EdtNote2", "Note2"}};
        QCOMPARE(a.row(columns.value(box)).value(0).toString(), shown);
    }

    // Left, Delete and Home must reach the amount box: from "123" Left steps before the 3, Delete
    // removes it to give "12", and Home puts the 4 in front, "412".
    void amountMovingKeysPassThrough()
    {
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        QLineEdit *amount = child<QLineEdit>(&dlg, "EdtAmount");
        amount->setText("123");
        QTest::keyClick(amount, Qt::Key_Left);
        QTest::keyClick(amount, Qt::Key_Delete);
        QTest::keyClick(amount, Qt::Key_Home);
        QTest::keyClick(amount, '4');
        QCOMPARE(amount->text(), "412");
        QCOMPARE(a.dialogs.shown.size(), size_t(0));
    }

    void amountExit_data()
    {
        // typed is set in the box; leaving it must turn it into amount and write words into
        // lblUpperAmount, raising error if given. 2.999 rounds to 3.00; ".5" shows 0.50 with only
        // "50 /100" for words; 123456789 keeps its digits but gets no words and raises the range
        // error.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("error");
        QTest::newRow("1234.5") << "1234.5" << "1234.50" << "One Thousand Two Hundred  Thirty-Four  and 50 /100" << "";
        QTest::newRow("whole") << "7" << "7.00" << "Seven  and 00/100" << "";
        QTest::newRow("zero") << "0" << "0.00" << " 00/100" << "";
        QTest::newRow("cents only") << ".5" << "0.50" << "50 /100" << "";
        QTest::newRow("rounded") << "2.999" << "3.00" << "Three  and 00/100" << "";
        QTest::newRow("largest") << "99999999" << "99999999.00"
                                 << "Ninety-Nine million Nine Hundred Ninety-Nine Thousand Nine Hundred  Ninety-Nine  and 00/100"
                                 << "";
        QTest::newRow("beyond the words") << "123456789" << "123456789.00" << " 00/100"
                                          << "Out of range, must between 0.01 - 99999999.99";
        // Not an amount yet: Save refuses it.
        QTest::newRow("empty") << "" << "" << " 00/100" << "";
        QTest::newRow("lone point") << "." << "." << " 00/100" << "";
    }
    void amountExit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QLineEdit *amount = child<QLineEdit>(&dlg, "EdtAmount");
        amount->setFocus();
        amount->setText(typed);
        child<QLineEdit>(&dlg, "EdtMemo")->setFocus(); // leaving the box runs the exit handler
        QTEST(amount->text(), "amount");
        QTEST(text(&dlg, "lblUpperAmount"), "words");
        QCOMPARE(a.dialogs.errors(), error.isEmpty() ? QStringList() : QStringList{error});
    }

    // Pressing Save leaves the amount box first: a typed amount is formatted and saved, an
    // emptied box meets only Save's refusal.
    void savePressLeavesTheAmountBox_data()
    {
        // "45.6" is formatted to 45.60 and saved. "\b" erases the selected 0.00, leaving an empty
        // box that meets only Save's "Amount is blank!" refusal, shown as information rather than
        // as an error.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("checks");
        QTest::newRow("45.6") << "45.6" << "45.60" << kSaved << 1;
        QTest::newRow("emptied") << "\b" << "" << "Amount is blank!" << 0;
    }
    void savePressLeavesTheAmountBox()
    {
        QFETCH(QString, keys);
        QFETCH(QString, message);
        QFETCH(int, checks);
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        child<QComboBox>(&dlg, "CmbPay")->setEditText("Payee");
        QLineEdit *amount = child<QLineEdit>(&dlg, "EdtAmount");
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, keys);
        QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
        QTEST(amount->text(), "shown");
        QCOMPARE(a.dialogs.errors(), QStringList());
        QCOMPARE(a.dialogs.texts(), QStringList{message});
        QCOMPARE(a.checks(), checks);
        QCOMPARE(a.counter(), 1001 + checks);
        // Save is disabled only after a successful save; after the refusal it stays enabled.
        QCOMPARE(child<QPushButton>(&dlg, "BtnSave")->isEnabled(), checks == 0);
        if (checks) {
            QCOMPARE(text(&dlg, "lblUpperAmount"), "Forty-Five  and 60 /100");
            QCOMPARE(a.row("Amount, typeof(Amount)"), (QVariantList{45.6, "real"}));
        }
    }

    void amountIsStoredAsTyped_data()
    {
        // Amount is stored as a real even when typed without a point: "12" becomes 12.0.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("storageClass");
        QTest::newRow("decimal") << "12.34" << QVariant(12.34) << "real";
        QTest::newRow("whole") << "12" << QVariant(12.0) << "real";
    }
    void amountIsStoredAsTyped()
    {
        QFETCH(QString, typed);
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        child<QComboBox>(&dlg, "CmbPay")->setEditText("Payee");
        child<QLineEdit>(&dlg, "EdtAmount")->setText(typed);
        dlg.BtnSaveClick();
        const QVariantList r = a.row("Amount, typeof(Amount)");
        QTEST(r.at(0), "stored");
        QTEST(r.at(1).toString(), "storageClass");
    }

    // Save writes no amount that the list, the check face or printing could not show.
    void saveRefusesAnAmountWithoutWords_data()
    {
        // Every refused amount comes as information text, with the row, the counter and the Save
        // button left as they were. More than eight whole digits is out of range, and so is
        // 99999999.995, which rounds past 99999999.99.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString range = "Out of range, must between 0.01 - 99999999.99";
        QTest::newRow("empty") << 0 << "" << "Amount is blank!";
        // A lone point is refused as an invalid float, not as blank.
        QTest::newRow("lone point") << 0 << "." << "\".\" is an invalid float";
        QTest::newRow("123456789012") << 0 << "123456789012" << range;
        QTest::newRow("100000000") << 0 << "100000000" << range;
        QTest::newRow("rounds past the words") << 0 << "99999999.995" << range;
        QTest::newRow("edit, empty") << 1 << "" << "Amount is blank!";
        QTest::newRow("duplicate, too large") << 2 << "123456789012" << range;
    }
    void saveRefusesAnAmountWithoutWords()
    {
        QFETCH(int, mode);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        Account a;
        a.addCheck(sampleCheck());
        const QVariantList before = a.row("*");
        TNewMiscFrm dlg;
        dlg.EntryMode = mode;
        dlg.EditCheckNo = "1005";
        dlg.show();
        child<QComboBox>(&dlg, "CmbPay")->setEditText("Payee");
        child<QLineEdit>(&dlg, "EdtAmount")->setText(amount);
        QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
        QCOMPARE(a.dialogs.texts(), QStringList{message});
        QCOMPARE(a.checks(), 1);
        QCOMPARE(a.row("*"), before);
        QCOMPARE(a.counter(), 1001);
        QVERIFY(child<QPushButton>(&dlg, "BtnSave")->isEnabled());
        QCOMPARE(a.dialogs.errors(), QStringList());

        // Mended, the same dialog saves.
        child<QLineEdit>(&dlg, "EdtAmount")->setText("12.50");
        dlg.BtnSaveClick();
        QCOMPARE(a.dialogs.texts().last(), "The database is saved!");
        // Edit rewrites the one existing row; new and duplicate add a second.
        QCOMPARE(a.checks(), mode == 1 ? 1 : 2);
    }

    // Expects the payee list to hold each payee from T104 once, sorted without regard to case,
    // Acme, bob, Zed, after an empty entry that is selected at first; choosing a payee fills in
    // only the payee.
    void payeeList()
    {
        Account a;
        int id = 1;
        for (const char *payee : {"Zed", "Acme", "Zed", "bob"})
            a.addCheck({{"CheckID", id++}, {"CheckNo", 900 + id}, {"Payee", payee}});
        TNewMiscFrm dlg;
        dlg.show();
        QComboBox *pay = child<QComboBox>(&dlg, "CmbPay");
        QCOMPARE(items(pay), (QStringList{"", "Acme", "bob", "Zed"}));
        QCOMPARE(pay->currentIndex(), 0);
        QCOMPARE(pay->currentText(), "");
        pay->setCurrentIndex(1);
        QCOMPARE(pay->currentText(), "Acme");
        QCOMPARE(text(&dlg, "EdtPayeeName"), ""); // only the payee is recalled
    }

    void badText_data()
    {
        // Each value must go through Save and through Edit unchanged in every text column: quotes,
        // SQL text, 10,000 characters and text outside ASCII.
        QTest::addColumn<QString>("value");
        QTest::newRow("quotes") << "O'Brien's \"Shop\" ''";
        QTest::newRow("sql") << "x'); drop table T104; --";
        QString longText;
        // Repeats "ab'c; " until at least 10,000 characters, then cuts to exactly 10,000.
        while (longText.size() < 10000)
            longText += "ab'c; ";
        longText.truncate(10000);
        QTest::newRow("10,000 characters") << longText;
        QTest::newRow("outside ASCII") << QString::fromUtf8("Zo\xc3\xab Stra\xc3\x9f" "e \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x99\x82");
    }
    void badText()
    {
        QFETCH(QString, value);
        Account a;
        {
            TNewMiscFrm dlg;
            dlg.show();
            child<QComboBox>(&dlg, "CmbPay")->setEditText(value);
            for (const char *name : kTextControls)
                child<QLineEdit>(&dlg, name)->setText(value);
            dlg.BtnSaveClick();
            QCOMPARE(a.dialogs.texts(), QStringList{kSaved});
            QCOMPARE(a.checks(), 1);
            QCOMPARE(a.row("Payee").value(0).toString(), value);
            for (size_t i = 0; i < std::size(kTextColumns); ++i) {
                // Typing stops at 50 characters in the memo box.
                const QString expected = QByteArray(kTextColumns[i]) == "Memo" ? value.left(50) : value;
                QCOMPARE(a.row(kTextColumns[i]).value(0).toString(), expected);
            }
        }
        // A stored check, whatever its length, is shown back whole and saved unchanged.
        a.exec("update T104 set Memo=?1", {value});
        const QString columns = "Payee, Memo, Note1, Note2, PayeeAddress1, PayeeAddress2, PayeeAddress3, PayeeAddress4";
        const QVariantList before = a.row(columns);
        TNewMiscFrm dlg;
        dlg.EntryMode = 1;
        // 1001 is the number the first save took from the counter.
        dlg.EditCheckNo = "1001";
        dlg.show();
        QCOMPARE(text(&dlg, "CmbPay"), value);
        QVERIFY(items(child<QComboBox>(&dlg, "CmbPay")).contains(value));
        for (const char *name : kTextControls)
            QCOMPARE(text(&dlg, name), value);
        dlg.BtnSaveClick();
        // Saving without changes leaves every text column as stored, so the 50-character limit on
        // typing does not cut a memo loaded from the database.
        QCOMPARE(a.row(columns), before);
    }

    // Expects database errors from Save and from loading to reach the error dialog as code, " - ",
    // then SQLite's message.
    void saveErrorsReachTheErrorDialog()
    {
        Account a;
        {
            TNewMiscFrm dlg;
            dlg.show();
            child<QComboBox>(&dlg, "CmbPay")->setEditText("Payee");
            // The row is refused after the number was taken.
            a.exec("create trigger refuse before insert on T104 begin select raise(abort, 'disk says no'); end");
            QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
            QCOMPARE(a.dialogs.errors(), QStringList{"SQLITE_CONSTRAINT - disk says no"});
            QCOMPARE(a.dialogs.texts(), QStringList());
            // Save is disabled although nothing was written, and the number 1001 is not given
            // back.
            QVERIFY(!child<QPushButton>(&dlg, "BtnSave")->isEnabled());
            QCOMPARE(a.counter(), 1002);
        }
        // Without T104 both loading the dialog and saving fail.
        a.exec("drop table T104");
        TNewMiscFrm dlg;
        dlg.show();
        // errors() still holds the trigger error at index 0, so mid(1) is what opening raised
        // without the table.
        QCOMPARE(a.dialogs.errors().mid(1), QStringList{"SQLITE_ERROR - no such table: T104"});
        child<QComboBox>(&dlg, "CmbPay")->setEditText("Payee");
        QTest::mouseClick(child<QPushButton>(&dlg, "BtnSave"), Qt::LeftButton);
        // mid(2) skips the two earlier errors and holds only what this Save raised.
        QCOMPARE(a.dialogs.errors().mid(2), QStringList{"SQLITE_ERROR - no such table: T104"});
        // The counter stays at 1002 through this failed save.
        QCOMPARE(a.counter(), 1002);
    }

    // Expects a click on the Image1 picture to explain, as information text, where the check
    // number is reset.
    void checkNumberPictureExplains()
    {
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        QTest::mouseClick(child<QLabel>(&dlg, "Image1"), Qt::LeftButton);
        QCOMPARE(a.dialogs.texts(),
                 QStringList{"If you want to reset check number, please go to top menu'settings -> check setup -> current check No'."});
    }

    // Typed digits, Up, PageDown and Backspace leave the date as it was; it is only changed
    // through the calendar popup, and is shown as MM/dd/yyyy.
    void dateIsPickedNotTyped()
    {
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        QDateEdit *date = child<QDateEdit>(&dlg, "DateEdit1");
        QVERIFY(date->calendarPopup());
        date->setDate(QDate(2024, 1, 2));
        QTest::keyClicks(date, "05");
        QTest::keyClick(date, Qt::Key_Up);
        QTest::keyClick(date, Qt::Key_PageDown);
        QTest::keyClick(date, Qt::Key_Backspace);
        QCOMPARE(date->date(), QDate(2024, 1, 2));
        QCOMPARE(date->text(), "01/02/2024");
    }

    // The calendar opens from the box, by mouse or F4; only its OK changes the date.
    void calendarTakesTheDateOnOk_data()
    {
        // answer is the object name of the calendar button to click, or empty to close the
        // calendar without an answer; byKey opens it with F4 instead of a mouse click.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QDate>("date");
        QTest::newRow("OK") << "btnOK" << false << QDate(2024, 3, 5);
        QTest::newRow("Cancel") << "btnCancel" << false << QDate(2024, 1, 2);
        QTest::newRow("OK, opened by F4") << "btnOK" << true << QDate(2024, 3, 5);
        QTest::newRow("closed without an answer") << "" << false << QDate(2024, 1, 2);
    }
    void calendarTakesTheDateOnOk()
    {
        QFETCH(QString, answer);
        QFETCH(bool, byKey);
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        QDateEdit *date = child<QDateEdit>(&dlg, "DateEdit1");
        date->setDate(QDate(2024, 1, 2));
        QStringList shownDates;
        QStringList buttons;
        // The fixture hands the executed calendar window to this handler. It records the selected
        // date and the box's date, picks 5 March, lists the buttons' texts, then answers; its
        // return is used as the window's result.
        a.dialogs.windows.push_back([&](QDialog *calendar) {
            auto *days = calendar->findChild<QCalendarWidget *>();
            shownDates << days->selectedDate().toString("yyyy-MM-dd");
            days->setSelectedDate(QDate(2024, 3, 5));
            for (QPushButton *b : calendar->findChildren<QPushButton *>())
                buttons << b->text();
            // The box still shows its date while the calendar is open.
            shownDates << date->date().toString("yyyy-MM-dd");
            if (answer.isEmpty())
                calendar->close();
            else
                child<QPushButton>(calendar, answer.toLatin1().constData())->click();
            // After OK the result is Accepted; after Cancel or a plain close it is not, and the
            // date stays 2 January.
            return calendar->result();
        });
        if (byKey) {
            date->setFocus();
            QTest::keyClick(date, Qt::Key_F4);
        } else {
            QTest::mouseClick(date, Qt::LeftButton);
        }
        // texts("exec") lists the class names of windows executed modally: exactly one calendar.
        QCOMPARE(a.dialogs.texts("exec"), QStringList{"CalendarDialog"});
        // The calendar opens on the box's date, and the box keeps that date until the answer.
        QCOMPARE(shownDates, (QStringList{"2024-01-02", "2024-01-02"}));
        QCOMPARE(buttons, (QStringList{"OK", "Cancel"}));
        QTEST(date->date(), "date");
        QCOMPARE(a.dialogs.errors(), QStringList());
    }

    // Expects the category button to open TCategoryFrm, whose Add opens TCategoryInputFrm; once
    // the category window closes, the box is refilled with the new category and reset to
    // Unspecified, though Rent had been chosen.
    void categoryWindowRefillsTheBox()
    {
        Account a;
        a.addCategories({"Rent"});
        TNewMiscFrm dlg;
        dlg.show();
        QComboBox *box = child<QComboBox>(&dlg, "cmbGategory");
        box->setCurrentIndex(1);
        // First handler: presses Add in the category window, then closes it as Rejected.
        a.dialogs.windows.push_back([](QDialog *window) {
            child<QPushButton>(window, "btnAdd")->click();
            return int(QDialog::Rejected);
        });
        // Second handler: the input window opened by Add, answered with "Travel" and accepted.
        a.dialogs.windows.push_back([](QDialog *input) {
            child<QLineEdit>(input, "Edit1")->setText("Travel");
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(child<QPushButton>(&dlg, "btnEdit"), Qt::LeftButton);
        QCOMPARE(a.dialogs.texts("exec"), (QStringList{"TCategoryFrm", "TCategoryInputFrm"}));
        QCOMPARE(items(box), (QStringList{"Unspecified", "Rent", "Travel"}));
        QCOMPARE(box->currentIndex(), 0);
    }

    // Expects btnClose to hide the dialog as Rejected even when its result was first set to
    // Accepted, and to write no check.
    void closeEndsWithCancel()
    {
        Account a;
        TNewMiscFrm dlg;
        dlg.show();
        dlg.setResult(QDialog::Accepted);
        QTest::mouseClick(child<QPushButton>(&dlg, "btnClose"), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(a.checks(), 0);
    }
};

// TestNewMisc is declared with Q_OBJECT inside this .cpp, so its generated moc file must be
// included after it.
QUORVIN_TEST_MAIN(TestNewMisc)
#include "tst_newmisc.moc"
