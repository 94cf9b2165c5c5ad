/*
 * Tests the category editor TCategoryFrm and its name dialog TCategoryInputFrm on a fresh account.
 * The local Account fixture reads and writes table T111 directly, and answerName queues a callback
 * that fills in and accepts the next name dialog; with nothing queued that dialog is cancelled.
 * After each Add or Edit the tests compare the stored rows, the list box texts and current row,
 * and the category combo of a newly built TNewMiscFrm, so a change has to reach the file, this
 * form and other forms. List items are matched through itemText, which puts 201 blanks between
 * name and id.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "components/dataset/sqlite.h"
#include "register/u_category.h"
#include "register/u_categoryInput.h"
#include "register/u_newMisc.h"
#include "store/u_dm.h"
#include "support/testaccount.h"
#include "support/testmain.h"

namespace {

// Adds to TestAccount direct reads of T111 and scripted answers for the name dialog.
struct Account : TestAccount
{
    // Every T111 row as "ID|typeof(ID)|Field1", in table order.
    QStringList categories() const
    {
        // typeof(ID) shows how the id was stored, so a new category reads like 1|integer|Rent and
        // an id stored as text would not match.
        SqliteConnection db(path);
        SqliteQuery q = db.query("select ID, typeof(ID), Field1 from T111");
        QStringList rows;
        while (q.next())
            rows << q.text(0) + "|" + q.text(1) + "|" + q.text(2);
        return rows;
    }

    void addCategory(int id, const QString &name) const
    {
        // The name is bound as a parameter, so quotes in it need no escaping.
        exec("insert into T111 (ID, Field1) values(?1, ?2)", {id, name});
    }

    // The name dialog's next opening: checks what it shows, types a name and presses Save.
    void answerName(const QString &name, QString *shown = nullptr)
    {
        // The callback gets the opened dialog and its return value becomes the dialog's result; it
        // expects a QLineEdit named Edit1. name is captured by value and shown by pointer, so the
        // caller's string must still exist when the dialog opens.
        dialogs.windows.push_back([name, shown](QDialog *d) {
            QLineEdit *edit = d->findChild<QLineEdit *>("Edit1");
            // Read before setText, so shown holds the text the dialog opened with.
            if (shown)
                *shown = edit->text();
            edit->setText(name);
            return int(QDialog::Accepted);
        });
    }
};

// For example itemText("Rent", 1) is Rent, then 201 blanks, then 1; the tests expect the form's
// items in exactly this form.
QString itemText(const QString &name, int id)
{
    return name + QString(201, ' ') + QString::number(id);
}

QStringList listTexts(TCategoryFrm &w)
{
    QListWidget *list = w.findChild<QListWidget *>("ListBox1");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QListWidget *list(TCategoryFrm &w)
{
    return w.findChild<QListWidget *>("ListBox1");
}

QStringList entryCategories()
{
    TNewMiscFrm entry;
    // A fresh entry form loads its categories here; the tests expect Unspecified first, then the
    // T111 names in stored order.
    entry.GetGategoryData();
    QComboBox *box = entry.findChild<QComboBox *>("cmbGategory");
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    return names;
}

} // namespace

class TestCategory : public QObject
{
    Q_OBJECT

private slots:
    void firstCategoryOfAnAccount()
    {
        Account a;
        TCategoryFrm w;
        QCOMPARE(w.windowTitle(), "Edit Category");
        QCOMPARE(w.size(), QSize(387, 280));
        QCOMPARE(list(w)->count(), 0);
        a.answerName("Rent");
        QTest::mouseClick(w.findChild<QPushButton *>("btnAdd"), Qt::LeftButton);
        // The name dialog ran once, recorded by its class name.
        QCOMPARE(a.dialogs.texts("exec"), QStringList{"TCategoryInputFrm"});
        // The first id is 1, stored as an integer; the only item becomes both current and
        // selected.
        QCOMPARE(a.categories(), QStringList{"1|integer|Rent"});
        QCOMPARE(listTexts(w), QStringList{itemText("Rent", 1)});
        QCOMPARE(list(w)->currentRow(), 0);
        QVERIFY(list(w)->item(0)->isSelected());
        QCOMPARE(entryCategories(), (QStringList{"Unspecified", "Rent"}));
        QCOMPARE(a.dialogs.errors(), QStringList());
    }

    void newCategoryTakesLargestIdPlusOneAndGoesLast()
    {
        Account a;
        // Ids 5 then 2: the new id is the largest plus one, 6, not the count plus one, 3, and the
        // list keeps table order rather than sorting by id or name.
        a.addCategory(5, "Bills");
        a.addCategory(2, "Auto");
        TCategoryFrm w;
        QCOMPARE(listTexts(w), (QStringList{itemText("Bills", 5), itemText("Auto", 2)}));
        QVERIFY(list(w)->selectedItems().isEmpty());
        a.answerName("Travel");
        w.btnAddClick();
        QCOMPARE(a.categories(), (QStringList{"5|integer|Bills", "2|integer|Auto", "6|integer|Travel"}));
        QCOMPARE(listTexts(w).last(), itemText("Travel", 6));
        // After Add the current row is the first one, not the new item.
        QCOMPARE(list(w)->currentRow(), 0);
        QCOMPARE(entryCategories(), (QStringList{"Unspecified", "Bills", "Auto", "Travel"}));
    }

    void cancelledDialogsWriteNothing()
    {
        Account a;
        a.addCategory(1, "Rent");
        TCategoryFrm w;
        w.btnAddClick(); // no script: the name dialog is cancelled
        list(w)->setCurrentRow(0);
        w.btnEditClick();
        // Add and Edit each ran the dialog once; both were cancelled, so row and item are
        // unchanged.
        QCOMPARE(a.dialogs.texts("exec"), (QStringList{"TCategoryInputFrm", "TCategoryInputFrm"}));
        QCOMPARE(a.categories(), QStringList{"1|integer|Rent"});
        QCOMPARE(listTexts(w), QStringList{itemText("Rent", 1)});
    }

    void editNeedsASelectedItem_data()
    {
        QTest::addColumn<QStringList>("names");
        // One case has items but no selection, the other no items at all.
        QTest::newRow("nothing selected yet") << QStringList{"Rent", "Auto"};
        QTest::newRow("empty list") << QStringList{};
    }
    void editNeedsASelectedItem()
    {
        QFETCH(QStringList, names);
        Account a;
        for (int i = 0; i < names.size(); ++i)
            a.addCategory(i + 1, names.at(i));
        TCategoryFrm w;
        w.show();
        // The window is made active so the focus given next takes effect; Edit must still refuse,
        // since a current item alone is not a selected one.
        QApplication::setActiveWindow(&w);
        list(w)->setFocus(); // focus may make an item current without selecting it
        QTest::mouseClick(w.findChild<QPushButton *>("btnEdit"), Qt::LeftButton);
        QCOMPARE(a.dialogs.texts(), QStringList{"Select a category to edit."});
        // The refusal comes before any dialog opens.
        QCOMPARE(a.dialogs.count("exec"), 0);
    }

    void renameKeepsThePlace()
    {
        Account a;
        a.addCategory(1, "Rent");
        a.addCategory(2, "Office Supplies");
        a.addCategory(3, "Travel");
        // The check stores '2' in ExField2, the same value as the id of the category being
        // renamed.
        a.exec("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, ExField2, AddDate) "
               "values(1, 1005, 'Acme', '20240105', 10, '2', '2024-01-05 10:00:00')");
        TCategoryFrm w;
        // Row 1 holds Office Supplies, id 2.
        list(w)->setCurrentRow(1);
        QString shown;
        a.answerName("Office Costs", &shown);
        w.btnEditClick();
        QCOMPARE(shown, "Office Supplies");
        QCOMPARE(a.categories(), (QStringList{"1|integer|Rent", "2|integer|Office Costs", "3|integer|Travel"}));
        QCOMPARE(listTexts(w).at(1), itemText("Office Costs", 2));
        // Editing, like adding, leaves the current row at the first item.
        QCOMPARE(list(w)->currentRow(), 0);

        SqliteConnection db(a.path);
        // The rename leaves the check's own row untouched: ExField2 and AddDate read as inserted.
        SqliteQuery q = db.query("select ExField2, AddDate from T104");
        QVERIFY(q.next());
        QCOMPARE(q.text(0) + " " + q.text(1), "2 2024-01-05 10:00:00");

        // The check filed under the category now shows its new name.
        TNewMiscFrm entry;
        // EntryMode 1 with EditCheckNo makes FormShow load check 1005; it is the mode in which the
        // main window's Edit opens this form.
        entry.EntryMode = 1;
        entry.EditCheckNo = "1005";
        entry.FormShow();
        QCOMPARE(entry.findChild<QComboBox *>("cmbGategory")->currentText(), "Office Costs");
    }

    void renameAfterAFailedUpdateStillFindsTheRow()
    {
        Account a;
        a.addCategory(7, "Rent");
        TCategoryFrm w;
        list(w)->setCurrentRow(0);
        // The trigger aborts every update of T111, so the rename fails with SQLITE_CONSTRAINT and
        // the trigger's message.
        a.exec("create trigger refuse before update on T111 begin select raise(abort, 'locked'); end");
        a.answerName("Lease");
        w.findChild<QPushButton *>("btnEdit")->click();
        QCOMPARE(a.dialogs.errors(), QStringList{"SQLITE_CONSTRAINT - locked"});
        QCOMPARE(listTexts(w), QStringList{"Lease"}); // kept until the list is refilled

        a.exec("drop trigger refuse");
        QString shown;
        a.answerName("Lease", &shown);
        w.btnEditClick();
        // The dialog opens with Rent, the stored name, although the item reads just Lease, and the
        // update then reaches row 7.
        QCOMPARE(shown, "Rent");
        QCOMPARE(a.categories(), QStringList{"7|integer|Lease"});
    }

    void namesAreStoredAsTyped_data()
    {
        // The rows cover quoting, text shaped like SQL, great length, characters beyond ASCII,
        // blanks around the name and the empty name.
        QTest::addColumn<QString>("name");
        QTest::newRow("two words") << "Office Supplies";
        QTest::newRow("quotes") << "Bob's \"best\" ''";
        QTest::newRow("sql") << "x'); drop table T111; --";
        QTest::newRow("10,000 characters") << QString(10000, 'k');
        QTest::newRow("outside ASCII") << QString::fromUtf8("Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x99\x82");
        QTest::newRow("blanks around") << "  padded  ";
        QTest::newRow("tab and blanks around") << "\t two words ";
        QTest::newRow("empty") << "";
    }
    void namesAreStoredAsTyped()
    {
        QFETCH(QString, name);
        Account a;
        TCategoryFrm w;
        a.answerName(name);
        w.btnAddClick();
        // The name is stored exactly as typed, blanks included, under id 1.
        QCOMPARE(a.categories(), QStringList{"1|integer|" + name});
        QCOMPARE(listTexts(w), QStringList{itemText(name, 1)});
        QCOMPARE(entryCategories(), (QStringList{"Unspecified", name}));

        // Edit shows the name without the blanks around it; the name typed there is stored as
        // typed.
        QString shown;
        a.answerName(name, &shown);
        w.btnEditClick();
        // For the name with blanks around padded, the dialog shows just padded.
        QCOMPARE(shown, name.trimmed());
        // Answering with the untrimmed name writes it back unchanged.
        QCOMPARE(a.categories(), QStringList{"1|integer|" + name});
        a.answerName(name.trimmed());
        w.btnEditClick();
        // Answering with the trimmed name stores the trimmed one, so only the dialog's display is
        // trimmed.
        QCOMPARE(a.categories(), QStringList{"1|integer|" + name.trimmed()});
        QCOMPARE(a.dialogs.errors(), QStringList());
    }

    void databaseErrorKeepsTheAppendedItem()
    {
        Account a;
        TCategoryFrm w;
        // T111 is dropped after the form has loaded, so only the insert meets the error.
        a.exec("drop table T111");
        a.answerName("New");
        QTest::mouseClick(w.findChild<QPushButton *>("btnAdd"), Qt::LeftButton);
        QCOMPARE(a.dialogs.errors(), QStringList{"SQLITE_ERROR - no such table: T111"});
        // The appended item stays as the bare typed name, with neither blanks nor id.
        QCOMPARE(listTexts(w), QStringList{"New"});
    }

    void closeEndsWithCancel()
    {
        Account a;
        TCategoryFrm w;
        w.show();
        // Presetting Accepted makes the Rejected read afterwards come from Close.
        w.setResult(QDialog::Accepted);
        QTest::mouseClick(w.findChild<QPushButton *>("btnClose"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }

    void nameDialogButtons()
    {
        TCategoryInputFrm input;
        QCOMPARE(input.windowTitle(), "Category Input");
        QCOMPARE(input.size(), QSize(329, 94));
        QPushButton *save = input.findChild<QPushButton *>("btnSave");
        QPushButton *cancel = input.findChild<QPushButton *>("btnCancle");
        QCOMPARE(save->text(), "Save");
        // Button texts are compared as they stand.
        QCOMPARE(cancel->text(), "Cancle");
        input.show();
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(input.result(), int(QDialog::Accepted));
        // Shown again, since the Save click closed the dialog.
        input.show();
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(input.result(), int(QDialog::Rejected));
        QVERIFY(!input.isVisible());
    }
};

QUORVIN_TEST_MAIN(TestCategory)
#include "tst_category.moc"
