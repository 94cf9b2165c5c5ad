/*
 * Tests the account dialogs: New Account (MenuItem15), Select Account (MenuItem16) and Delete
 * Account (MenuItem17), plus what happens when a switch, a creation or an action meets a refused
 * name, a broken file or a missing file. Each test gets a fresh MainWindowFixture from init() with
 * the account Test already open, and cleanup() destroys it. Dialogs the window execs are answered
 * by handlers queued in f().dialogs.windows, taken in queue order. The messages, errors and names
 * of exec'd dialogs are then read back from f().dialogs. The helpers find widgets by object name
 * and drive them with QTest as a user would, so the dialogs' own slots and checks run.
 */
#include <memory>

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "components/application.h"
#include "components/dataset/sqlite.h"
#include "layout/u_chksetup.h"
#include "mainwindowfixture.h"
#include "support/accountfixture.h"
#include "store/u_newaccount.h"
#include "store/u_selectaccount.h"
#include "support/testmain.h"

namespace {

// Lists every entry, including hidden and system ones, sorted by name, so a before/after
// comparison catches any file or side file that an action creates or removes.
QStringList folder(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Counts rows by appending the table name to the SQL text; callers pass only fixed table names
// such as T100 and T200.
qint64 rows(const QString &account, const QString &table)
{
    return scalar(account, QStringLiteral("select count(*) from ") + table);
}

// Returns the ListBox1 entries in display order, so comparisons also check how the dialog sorts
// them.
QStringList listed(const QWidget *dlg)
{
    auto *list = child<QListWidget>(dlg, "ListBox1");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Shows a dialog that the scripted dialog service would otherwise only record.
void show(QWidget *dlg)
{
    dlg->show();
    // Mouse clicks land only once the window is mapped; a failed wait only warns, and the clicks
    // that follow then show whether the dialog reacted.
    if (!QTest::qWaitForWindowExposed(dlg))
        qWarning("dialog not exposed");
}

// Clicks the centre of the item's rectangle in the viewport rather than setting the selection, so
// the list's own selection handling runs; a missing name ends the whole test run through qFatal.
void choose(QWidget *dlg, const QString &name)
{
    auto *list = child<QListWidget>(dlg, "ListBox1");
    const auto items = list->findItems(name, Qt::MatchExactly);
    if (items.isEmpty())
        qFatal("%s is not listed", qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

// The new-account dialog's answer to a typed name, as a person gives it.
int addAccount(QDialog *dlg, const QString &typed)
{
    // Focus goes to EdtName before typing so the key clicks reach it. If the dialog refuses the
    // name and stays open, result() keeps the value QDialog starts with, 0 (Rejected).
    show(dlg);
    auto *name = child<QLineEdit>(dlg, "EdtName");
    name->setFocus();
    QTest::keyClicks(name, typed);
    QTest::mouseClick(child<QPushButton>(dlg, "btnAdd"), Qt::LeftButton);
    return dlg->result();
}

// %1 takes the account name and the application file path follows; after a switch through Select
// Account the title is expected in a different form.
const QString kCaption = QStringLiteral("Quorvin, Current account:%1, Database Directory:");

} // namespace

class TestAccountDialogs : public QObject
{
    Q_OBJECT

private:
    // Owned per test: init() builds it and cleanup() resets it, so no account, file or queued
    // answer carries over between tests.
    std::unique_ptr<MainWindowFixture> m_f;

    MainWindowFixture &f() { return *m_f; }
    // The raw settings file as text; tests compare the exact XML line that records the last
    // account.
    QString settings() const { return QString::fromUtf8(m_f->dir.readSettings()); }

private slots:
    void init()
    {
        m_f = std::make_unique<MainWindowFixture>();
        // Starts the fixture's window with the Test account open, which every test takes as its
        // starting point.
        m_f->start();
    }
    void cleanup() { m_f.reset(); }

    void newAccountIsMadeOpenedRememberedAndSetUp()
    {
        // Blanks around the name are typed on purpose: the account is expected as "Home", so the
        // name is trimmed before use.
        f().dialogs.windows.push_back([](QDialog *dlg) { return addAccount(dlg, "  Home "); });
        // A non-null sentinel that is never dereferenced; if the setup handler never ran, the
        // nullptr check below fails instead of passing by default.
        QWidget *setupParent = reinterpret_cast<QWidget *>(1);
        f().dialogs.windows.push_back([&](QDialog *dlg) {
            setupParent = dlg->parentWidget();
            // The setup edits the new account, which is open by now.
            [&] { QCOMPARE(child<QLabel>(dlg, "Label1")->text(), "Check Setup(Home)"); }();
            child<QLineEdit>(dlg, "EdtBankName")->setText("Home Bank");
            // Calls the update handler directly to save the bank name; the label text is then
            // expected to start with "Home Bank".
            static_cast<TchkSetupFrm *>(dlg)->BtnUpdateClick();
            return dlg->result();
        });
        f().child<QAction>("MenuItem15")->trigger();

        // Exactly two dialogs are exec'd, in this order: the new-account dialog first, then the
        // setup for the account it made.
        QCOMPARE(f().dialogs.texts("exec"), (QStringList{"TnewAccountFrm", "TchkSetupFrm"}));
        QCOMPARE(f().dialogs.errors(), QStringList());
        QVERIFY(setupParent == nullptr);
        QCOMPARE(DataModule1->CurrentAccount, "Home");
        QCOMPARE(DataModule1->dsMain.fileName(), f().dir.file("Home.db"));
        QCOMPARE(settings(), "<lastAccounts value=\"Home\" />\n");
        QCOMPARE(f().window->windowTitle(), kCaption.arg("Home") + QCoreApplication::applicationFilePath());
        QVERIFY(f().caption("lblBankInfo").startsWith("Home Bank"));
        // The new file's expected row counts after setup: 1 in T100 and 38 in T200.
        QCOMPARE(rows(f().dir.file("Home.db"), "T100"), 1);
        QCOMPARE(rows(f().dir.file("Home.db"), "T200"), 38);
        // Making a new account switches to it but leaves the previous account's file in place.
        QVERIFY(QFile::exists(f().dir.file("Test.db")));
    }

    void cancellingTheSetupStillLeavesTheNewAccountOpenAndShown()
    {
        f().dialogs.windows.push_back([](QDialog *dlg) { return addAccount(dlg, "Home"); });
        f().dialogs.windows.push_back([](QDialog *dlg) {
            child<QLineEdit>(dlg, "EdtBankName")->setText("Not saved");
            // Rejects without calling BtnUpdateClick, so "Not saved" must not reach the file or
            // the bank label.
            dlg->reject();
            return dlg->result();
        });
        f().child<QAction>("MenuItem15")->trigger();
        QCOMPARE(f().dialogs.count("exec"), 2);
        QCOMPARE(DataModule1->CurrentAccount, "Home");
        QCOMPARE(settings(), "<lastAccounts value=\"Home\" />\n");
        QCOMPARE(f().window->windowTitle(), kCaption.arg("Home") + QCoreApplication::applicationFilePath());
        // The bank label does not show the rejected text "Not saved", so the cancelled edit was
        // not applied.
        QVERIFY(f().caption("lblBankInfo").startsWith("my bank"));
    }

    void refusedNamesCreateNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The text the name box must still hold afterwards: refused names made of blanks or path
        // characters stay as typed, while a name that already exists leaves the box empty.
        QTest::addColumn<QString>("leftInTheBox");
        QTest::newRow("nothing") << "" << "Account is not blank." << "";
        QTest::newRow("blanks only") << "   " << "Account is not blank." << "   ";
        QTest::newRow("the open account") << "Test" << "The database for Test.db exists, Please open it for editing."
                                          << "";
        // " Other  " is trimmed to "Other" before the check, so it clashes with Other.db created
        // in the test body.
        QTest::newRow("another account, blanks around")
            << " Other  " << "The database for Other.db exists, Please open it for editing." << "";
        // Old.db is a folder, not a file, yet it still counts as an existing account of that name.
        QTest::newRow("a folder of the name") << "Old" << "The database for Old.db exists, Please open it for editing."
                                              << "";
        const QString outside = QStringLiteral("The account name \"%1\" cannot be used: it is not a file name in "
                                               "the program's folder.");
        QTest::newRow("slash") << "../Escape" << outside.arg("../Escape") << "../Escape";
        QTest::newRow("backslash") << "a\\b" << outside.arg("a\\b") << "a\\b";
        QTest::newRow("dot") << "." << outside.arg(".") << ".";
        // The message names the trimmed "..", while the box keeps " .. " as it was typed.
        QTest::newRow("two dots") << " .. " << outside.arg("..") << " .. ";
    }
    void refusedNamesCreateNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, leftInTheBox);
        // Sets up the clashes the rows rely on: an account file Other.db and a folder Old.db.
        f().dir.createAccount("Other");
        QVERIFY(QDir(f().dir.path()).mkdir("Old.db"));
        const QStringList before = folder(f().dir.path());
        const QString settingsBefore = settings();

        // Built and shown directly instead of through the menu, so nothing is exec'd; the exec
        // count of 0 below shows that no refusal went on to the setup dialog.
        TnewAccountFrm dlg(f().window.get());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        addAccount(&dlg, typed);

        QCOMPARE(f().dialogs.texts(), QStringList{message});
        // Only the blank-name message carries the Information icon; every other refusal is shown
        // with NoIcon.
        QCOMPARE(f().dialogs.shown.front().icon,
                 message == "Account is not blank." ? QMessageBox::Information : QMessageBox::NoIcon);
        QVERIFY(dlg.isVisible());
        QCOMPARE(child<QLineEdit>(&dlg, "EdtName")->text(), leftInTheBox);
        // After a refusal the dialog stays open with the focus back in the name field, so the user
        // can correct the name.
        QCOMPARE(dlg.focusWidget(), child<QWidget>(&dlg, "EdtName"));
        QCOMPARE(folder(f().dir.path()), before);
        QCOMPARE(settings(), settingsBefore);
        QCOMPARE(DataModule1->CurrentAccount, "Test");
        QCOMPARE(f().dialogs.count("exec"), 0);
    }

    // A creation that fails part-way leaves no file that the account list would show.
    void failedCreationLeavesTheOpenAccountAndNoFile_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("file that cannot be written") << "journal";
        QTest::newRow("settings that cannot be read") << "settings";
    }
    void failedCreationLeavesTheOpenAccountAndNoFile()
    {
        QFETCH(QString, obstacle);
        const QString journal = f().dir.file("Home.db-journal");
        // A folder at the journal's path stops SQLite from creating its journal, so the creation
        // fails part-way; the other row removes the settings file instead.
        if (obstacle == QLatin1String("journal"))
            QVERIFY(QDir().mkdir(journal));
        else
            QVERIFY(QFile::remove(settingsPath()));
        const QString settingsBefore = settings();
        // Holds the path of the open account's file, Test.db, which must still back dsMain after
        // the failure.
        const QString listBefore = f().dir.file("Test.db");

        f().dialogs.windows.push_back([](QDialog *dlg) { return addAccount(dlg, "Home"); });
        f().child<QAction>("MenuItem15")->trigger();

        // Exactly one error is reported, and no setup dialog follows the failed creation.
        QCOMPARE(f().dialogs.errors().size(), 1);
        QCOMPARE(f().dialogs.texts("exec"), QStringList{"TnewAccountFrm"});
        QVERIFY(!QFileInfo::exists(f().dir.file("Home.db")));
        QCOMPARE(DataModule1->CurrentAccount, "Test");
        QCOMPARE(DataModule1->dsMain.fileName(), listBefore);
        QCOMPARE(settings(), settingsBefore);
        QCOMPARE(f().window->windowTitle(), kCaption.arg("Test") + QCoreApplication::applicationFilePath());
        if (obstacle == QLatin1String("journal"))
            QVERIFY(QDir().rmdir(journal));
        QStringList names;
        // GetFileNames leaves out the open account, so an empty result means no Home entry is left
        // for the list to show.
        GetFileNames(f().dir.path(), "*.db", names);
        QCOMPARE(names, QStringList());
    }

    void theListHoldsEveryDbEntryButTheOpenAccount()
    {
        f().dir.createAccount("Zed");
        f().dir.createAccount("Home");
        QVERIFY(QDir(f().dir.path()).mkdir("Old.db"));
        // A leading dot still gives an account name, ".hidden", which is listed.
        writeFile(f().dir.file(".hidden.db"), "x");
        // Files that give no account name New Account would make.
        writeFile(f().dir.file(".db"), "x");
        // Blanks only, or a name of ".", yields no name New Account would accept, so none of these
        // three is listed.
        writeFile(f().dir.file("  .db"), "x");
        writeFile(f().dir.file("..db"), "x");
        writeFile(f().dir.file("notes.txt"), "x");
        // The match on ".db" is case-sensitive, so CAPS.DB is left out, as are notes.txt and the
        // journal file.
        writeFile(f().dir.file("CAPS.DB"), "x");
        writeFile(f().dir.file("Test.db-journal"), "x");
        QStringList names;
        GetFileNames(f().dir.path(), "*.db", names);
        // Sorted by name, the folder Old.db included, and Test left out because it is the open
        // account.
        QCOMPARE(names, (QStringList{".hidden", "Home", "Old", "Zed"}));

        // Mode 1 is selection, with Button1 shown; mode 2 is deletion, with Button3 shown. Both
        // buttons share one geometry, so exactly one occupies that place in either mode.
        for (int mode : {1, 2}) {
            TselectAccountFrm dlg(f().window.get());
            dlg.DialogMode = mode;
            dlg.show();
            QCOMPARE(listed(&dlg), names);
            // The first entry is chosen as soon as the dialog opens.
            QCOMPARE(dlg.chosenAccount(), std::optional<QString>(".hidden"));
            QCOMPARE(child<QPushButton>(&dlg, "Button1")->isVisible(), mode == 1);
            QCOMPARE(child<QPushButton>(&dlg, "Button3")->isVisible(), mode != 1);
            QCOMPARE(child<QPushButton>(&dlg, "Button1")->geometry(), child<QPushButton>(&dlg, "Button3")->geometry());
        }
    }

    void selectingAnAccountOpensAndRemembersIt()
    {
        f().dir.createAccount("Home");
        {
            // The connection lives in its own scope so the file is closed again before the switch
            // opens it.
            SqliteConnection db(f().dir.file("Home.db"));
            db.exec("update T100 set Company1='Home Company'");
        }
        f().dialogs.windows.push_back([](QDialog *dlg) {
            show(dlg);
            choose(dlg, "Home");
            QTest::mouseClick(child<QPushButton>(dlg, "Button1"), Qt::LeftButton);
            return dlg->result();
        });
        f().child<QAction>("MenuItem16")->trigger();
        QCOMPARE(f().dialogs.texts("exec"), QStringList{"TselectAccountFrm"});
        QCOMPARE(DataModule1->CurrentAccount, "Home");
        QCOMPARE(DataModule1->dsMain.fileName(), f().dir.file("Home.db"));
        QCOMPARE(settings(), "<lastAccounts value=\"Home\" />\n");
        // After a switch through Select Account the title reads "current account:" in lower case,
        // unlike kCaption.
        QCOMPARE(f().window->windowTitle(), "Quorvin,current account:Home, Database Directory:"
                                                + QCoreApplication::applicationFilePath());
        // The company label is filled from T100 of the account just opened.
        QCOMPARE(f().caption("lblCompInfo"), "Home Company");
    }

    // Choosing an entry that cannot be opened changes nothing: the open account stays open in
    // every respect, and the error names the file and why.
    void aFailedSwitchChangesNothing_data()
    {
        // Names how the Old entry is broken: "folder" and "text" are handled directly, and the
        // rest are "no " followed by a table name.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder named like an account") << "folder" << "(Is a directory)";
        QTest::newRow("no bank table") << "no T100" << "no such table: T100";
        QTest::newRow("no layout table") << "no T200" << "no such table: T200";
        QTest::newRow("no check table") << "no T104" << "no such table: T104";
        QTest::newRow("not a database") << "text" << "file is not a database";
    }
    void aFailedSwitchChangesNothing()
    {
        QFETCH(QString, entry);
        QFETCH(QString, why);
        const QString file = f().dir.file("Old.db");
        if (entry == "folder") {
            QVERIFY(QDir(f().dir.path()).mkdir("Old.db"));
        } else if (entry == "text") {
            writeFile(file, QByteArray("not an account, not at all. ").repeated(100));
        } else {
            f().dir.createAccount("Old");
            SqliteConnection db(file);
            // entry.mid(3) drops the "no " prefix; for example, "no T104".mid(3) gives "T104", so
            // that table is dropped from an otherwise valid account.
            db.exec("drop table " + entry.mid(3));
        }
        // Home is created after Old so that the list holds both a broken and a good account.
        f().dir.createAccount("Home");

        // The open account as the user left it: a check ticked, another date, a face item moved.
        TestCheck c;
        c.checkNo = 7;
        c.payee = "Kept";
        f().addCheck(c);
        f().exec("update T100 set Company1='Test Company'");
        f().exec("update T200 set XPos='2.5' where ID=7");
        f().window->ShowEveryone();
        f().child<QDateEdit>("DateEdit1")->setDate(QDate::currentDate().addDays(-3));
        f().clickCell(0, 0);
        // Captures everything a failed switch might disturb: account, file, selection, date, grid,
        // labels, the company label's position and the list of accounts. It opens a select dialog
        // on each call to read that list.
        auto state = [&] {
            QStringList s;
            s << DataModule1->CurrentAccount << DataModule1->dsMain.fileName() << DataModule1->CurrentCheckNoText
              << f().window->windowTitle() << settings() << CheckIDs << f().selectionLine()
              << f().child<QDateEdit>("DateEdit1")->date().toString() << QString::number(f().rows())
              << f().cell(0, 2) << QString::number(f().ticked(0));
            for (const char *label : {"lblBankInfo", "lblCompInfo", "lblCheckNO", "lblPayeeName", "LblMICR"})
                s << f().caption(label);
            const QLabel *company = f().child<QLabel>("lblCompInfo");
            s << QString("%1,%2").arg(company->x()).arg(company->y());
            TselectAccountFrm dlg(f().window.get());
            dlg.DialogMode = 1;
            dlg.show();
            s << listed(&dlg).join(',');
            return s;
        };
        const QStringList before = state();
        // Both names must be listed; the check accepts either order.
        QVERIFY(before.contains("Old,Home") || before.contains("Home,Old"));

        f().dialogs.windows.push_back([](QDialog *dlg) {
            show(dlg);
            choose(dlg, "Old");
            QTest::mouseClick(child<QPushButton>(dlg, "Button1"), Qt::LeftButton);
            return dlg->result();
        });
        f().child<QAction>("MenuItem16")->trigger();
        QCOMPARE(f().dialogs.errors().size(), 1);
        const QString error = f().dialogs.errors().front();
        // The error quotes the full path of Old.db and carries the cause given by the row.
        QVERIFY2(error.contains("\"" + file + "\"") && error.contains(why), qPrintable(error));
        // A failed switch must leave every captured value exactly as it was before the attempt.
        QCOMPARE(state(), before);

        // Check Setup works on the account still open.
        f().dialogs.windows.push_back([](QDialog *dlg) {
            [&] { QCOMPARE(child<QLabel>(dlg, "Label1")->text(), "Check Setup(Test)"); }();
            [&] { QCOMPARE(child<QLineEdit>(dlg, "EdtCompInfo1")->text(), "Test Company"); }();
            // Returns Rejected without showing the dialog; only the labels and fields filled from
            // the still-open account are checked.
            return int(QDialog::Rejected);
        });
        f().child<QAction>("McheckSetup")->trigger();
        // Still one error: the setup dialog raised nothing new.
        QCOMPARE(f().dialogs.errors().size(), 1);
        QCOMPARE(f().dialogs.texts("exec").last(), "TchkSetupFrm");

        // And a good account is still opened.
        f().window->switchToAccount("Home");
        QCOMPARE(DataModule1->CurrentAccount, "Home");
        QCOMPARE(settings(), "<lastAccounts value=\"Home\" />\n");
    }

    // Every action on an account whose file went meanwhile (deleted by another copy of the
    // program, say) fails with an error naming the file, and makes no new, empty file of it.
    void actionsOnADeletedAccountMakeNoFile_data()
    {
        QTest::addColumn<QString>("control");
        // A button the window the action opens is pressed with, for windows that read the
        // account only then.
        QTest::addColumn<QString>("press");
        for (const char *control : {"btnNew", "btnEdit", "btnDuplicate", "btnDelete", "btnPrint", "btnPrintNoSt",
                                    "DateEdit1", "McheckSetup", "MLayoutSetup", "MStuSetup", "MenuItem14",
                                    "MenuReport", "MenuItem5", "MenuItem18", "MenuItem19"})
            QTest::newRow(control) << control << QString();
        QTest::newRow("MenuItem13, Print") << "MenuItem13" << "Button2";
        QTest::newRow("MenuItem6, Export") << "MenuItem6" << "Button1";
    }
    void actionsOnADeletedAccountMakeNoFile()
    {
        QFETCH(QString, control);
        QFETCH(QString, press);
        f().addCheck(TestCheck());
        f().window->ShowEveryone();
        f().clickCell(0, 0);
        // Clicking the first cell selects the check just added, so actions that need a selected
        // check have one.
        QCOMPARE(CheckIDs, "1001");
        const QString file = f().accountFile();
        // Deletes the open account's file while the window still has it open; the folder snapshot
        // is taken after that, so any recreated file shows up.
        QVERIFY(QFile::remove(file));
        const QStringList before = folder(f().dir.path());
        // Export target outside the program's folder, checked at the end to stay empty as well.
        QTemporaryDir elsewhere;

        // Whatever the action asks is answered as a user goes on: a file to write, Yes, a printer,
        // and each window shown, then closed.
        f().dialogs.fileNames.push_back(elsewhere.filePath("Copy.db"));
        f().dialogs.buttons.push_back(QMessageBox::Yes);
        f().dialogs.printerAnswers.push_back(true);
        // Three identical handlers cover actions that open up to three windows in turn; each
        // window is shown, optionally pressed, then rejected.
        for (int i = 0; i < 3; ++i) {
            f().dialogs.windows.push_back([press](QDialog *dlg) {
                show(dlg);
                if (!press.isEmpty())
                    QTest::mouseClick(child<QPushButton>(dlg, press.toLatin1().constData()), Qt::LeftButton);
                dlg->reject();
                return dlg->result();
            });
        }
        const QByteArray name = control.toLatin1();
        // The control is looked up first as a button, then as a date edit, whose change by one day
        // is the action, and only then as a menu action.
        if (auto *button = f().window->findChild<QPushButton *>(control))
            QTest::mouseClick(button, Qt::LeftButton);
        else if (auto *date = f().window->findChild<QDateEdit *>(control))
            date->setDate(date->date().addDays(-1));
        else
            f().child<QAction>(name.constData())->trigger();

        const QStringList errors = f().dialogs.errors();
        QVERIFY(!errors.isEmpty());
        // Every error raised must name the missing file, not only the first.
        for (const QString &error : errors)
            QVERIFY2(error.contains("\"" + file + "\""), qPrintable(error));
        // The folder is unchanged, so no action recreated the deleted file as a new, empty
        // database.
        QCOMPARE(folder(f().dir.path()), before);
        QCOMPARE(folder(elsewhere.path()), QStringList());
    }

    // An account whose file goes while the list shows it is not made anew by choosing it.
    void choosingAnAccountDeletedMeanwhileMakesNoFile()
    {
        const QString file = f().dir.createAccount("Old");
        f().dialogs.windows.push_back([&](QDialog *dlg) {
            show(dlg);
            choose(dlg, "Old");
            // Removes the file after it was chosen but before OK, so the switch meets a file that
            // vanished while the list still showed it.
            QFile::remove(file);
            QTest::mouseClick(child<QPushButton>(dlg, "Button1"), Qt::LeftButton);
            return dlg->result();
        });
        f().child<QAction>("MenuItem16")->trigger();
        QCOMPARE(f().dialogs.errors().size(), 1);
        const QString error = f().dialogs.errors().front();
        QVERIFY2(error.contains("\"" + file + "\"") && error.contains("No such file or directory"), qPrintable(error));
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(DataModule1->CurrentAccount, "Test");
        // The last account in the settings is still Test.
        QCOMPARE(settings(), "<lastAccounts value=\"Test\" />\n");
    }

    // A switch refuses a name that gives no account, though a file ".db" holds one.
    void aSwitchRefusesAnEmptyName()
    {
        // The copy gives ".db" a valid account's content, so only the empty name can cause the
        // refusal.
        writeFile(f().dir.file(".db"), fileBytes(f().accountFile()));
        // guarded() is expected to return false for the empty-name switch, which reports its
        // refusal as an error.
        QVERIFY(!guarded([&] { f().window->switchToAccount(""); }));
        QCOMPARE(f().dialogs.errors(), QStringList{"The account name \"\" is blank."});
        QCOMPARE(DataModule1->CurrentAccount, "Test");
        QCOMPARE(settings(), "<lastAccounts value=\"Test\" />\n");
    }

    void selectChangesNothingWithoutAChoice_data()
    {
        // Whether a second account exists, so the list is not empty.
        QTest::addColumn<bool>("otherAccount");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty list, OK") << false << true;
        QTest::newRow("Cancel") << true << false;
        // OK pressed after the preselected first entry has been cleared, leaving no choice.
        QTest::newRow("choice undone, OK") << true << true;
    }
    void selectChangesNothingWithoutAChoice()
    {
        QFETCH(bool, otherAccount);
        QFETCH(bool, ok);
        if (otherAccount)
            f().dir.createAccount("Home");
        const QString title = f().window->windowTitle();
        f().dialogs.windows.push_back([&](QDialog *dlg) {
            show(dlg);
            // Clears the first entry's preselection only in the "choice undone" row.
            if (otherAccount && ok)
                child<QListWidget>(dlg, "ListBox1")->clearSelection();
            // Button1 is OK and Button2 is Cancel; in every row the dialog is closed without a
            // chosen account.
            QTest::mouseClick(child<QPushButton>(dlg, ok ? "Button1" : "Button2"), Qt::LeftButton);
            return dlg->result();
        });
        f().child<QAction>("MenuItem16")->trigger();
        QCOMPARE(f().dialogs.count("exec"), 1);
        QCOMPARE(f().dialogs.errors(), QStringList());
        QCOMPARE(DataModule1->CurrentAccount, "Test");
        QCOMPARE(settings(), "<lastAccounts value=\"Test\" />\n");
        QCOMPARE(f().window->windowTitle(), title);
    }

    void deletingRemovesTheAccountWithItsSideFiles()
    {
        f().dir.createAccount("Home");
        f().dir.createAccount("Other");
        // All three SQLite side files of Home are expected to go with it, while the journal of
        // Other must stay.
        for (const char *side : {"Home.db-journal", "Home.db-wal", "Home.db-shm"})
            writeFile(f().dir.file(side), "x");
        writeFile(f().dir.file("Other.db-journal"), "x");

        f().dialogs.windows.push_back([&](QDialog *dlg) {
            show(dlg);
            choose(dlg, "Home");
            // Answers for the two delete questions, in order: the first click is answered No and
            // the second Yes.
            f().dialogs.buttons = {QMessageBox::No, QMessageBox::Yes};
            auto *del = child<QPushButton>(dlg, "Button3");
            QTest::mouseClick(del, Qt::LeftButton);
            // After No the list still holds both accounts.
            [&] { QCOMPARE(listed(dlg), (QStringList{"Home", "Other"})); }();
            QTest::mouseClick(del, Qt::LeftButton);
            [&] {
                QCOMPARE(listed(dlg), QStringList{"Other"});
                // After deleting, nothing is chosen and the dialog stays open, so the third click
                // has no choice and asks for one.
                QCOMPARE(static_cast<TselectAccountFrm *>(dlg)->chosenAccount(), std::nullopt);
                QVERIFY(dlg->isVisible());
            }();
            QTest::mouseClick(del, Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(dlg, "Button2"), Qt::LeftButton);
            return dlg->result();
        });
        f().child<QAction>("MenuItem17")->trigger();

        const QString question = QStringLiteral("Are you sure you want to delete \"Home\"?");
        // The question appears twice, once for each click; the third click with no choice gives
        // only the prompt.
        QCOMPARE(f().dialogs.texts(), (QStringList{question, question, "Delete complete!",
                                                   "Select the account to delete please!"}));
        // Home and its side files are gone; Other, its journal, the settings file and Test.db
        // remain.
        QCOMPARE(folder(f().dir.path()), (QStringList{"Other.db", "Other.db-journal", "Quorvin.xml", "Test.db"}));
        QCOMPARE(DataModule1->CurrentAccount, "Test");
        QCOMPARE(settings(), "<lastAccounts value=\"Test\" />\n");

        // A new account of the deleted name starts clean.
        f().dialogs.windows.push_back([](QDialog *dlg) { return addAccount(dlg, "Home"); });
        f().child<QAction>("MenuItem15")->trigger();
        QCOMPARE(f().dialogs.errors(), QStringList());
        // The new Home has the 38 T200 rows of a fresh account, with nothing left over from the
        // deleted one.
        QCOMPARE(rows(f().dir.file("Home.db"), "T200"), 38);
    }

    void deleteWithAnEmptyListAsksForAChoice()
    {
        TselectAccountFrm dlg(f().window.get());
        dlg.DialogMode = 2;
        dlg.show();
        QCOMPARE(listed(&dlg), QStringList());
        // Delete with nothing listed and nothing chosen asks for a choice instead of asking
        // whether to delete.
        QTest::mouseClick(child<QPushButton>(&dlg, "Button3"), Qt::LeftButton);
        QCOMPARE(f().dialogs.texts(), QStringList{"Select the account to delete please!"});
    }

    void aDeletionThatFailsIsReportedAndKeepsTheItem()
    {
        QVERIFY(QDir(f().dir.path()).mkdir("Old.db"));
        // A folder that is not empty cannot be removed, so the deletion fails after Yes.
        writeFile(f().dir.file("Old.db") + "/inside", "x");
        TselectAccountFrm dlg(f().window.get());
        dlg.DialogMode = 2;
        dlg.show();
        choose(&dlg, "Old");
        f().dialogs.buttons = {QMessageBox::Yes};
        QTest::mouseClick(child<QPushButton>(&dlg, "Button3"), Qt::LeftButton);

        const QStringList texts = f().dialogs.texts();
        // Two messages: the question, then the failure.
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.at(1).startsWith("The file " + f().dir.file("Old.db") + " could not be deleted: "),
                 qPrintable(texts.at(1)));
        // The text must go on past the prefix, so the reason after the colon is not empty.
        QVERIFY(texts.at(1).size() > QString("The file " + f().dir.file("Old.db") + " could not be deleted: ").size());
        QVERIFY(!texts.contains("Delete complete!"));
        // The failed entry stays in the list, and its content is left on disk.
        QCOMPARE(listed(&dlg), QStringList{"Old"});
        QVERIFY(QFileInfo::exists(f().dir.file("Old.db") + "/inside"));
    }
};

QUORVIN_TEST_MAIN(TestAccountDialogs)
#include "tst_accountdialogs.moc"
