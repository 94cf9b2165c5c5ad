/*
 * Exercises the backup reminder TbackupFrm through its Button1, Button2 and btnclose buttons,
 * checking what it shows, writes and leaves behind. The backup tests first make a TestProgramDir
 * and start the data module. They then queue on a ScriptedDialogs instance the file name the save
 * dialog is to return, and afterwards read back the kind, caption and text of each dialog the form
 * opened. A good copy is compared with its source through dumpAccount, while the refusals compare
 * raw bytes and whole directory listings so that a replaced or stray file would show.
 */
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "components/dataset/sqlite.h"
#include "components/webpages.h"
#include "store/paths.h"
#include "store/u_backup.h"
#include "store/u_dm.h"
#include "support/accountfixture.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "support/testmain.h"

// Qt Test runs each private slot as a test function; a slot ending in _data supplies rows for the
// slot of the same name without it.
class TestBackupReminder : public QObject
{
    Q_OBJECT

private slots:
    void backupWritesACopyAndClosesTheReminder()
    {
        TestProgramDir dir;
        dir.startDataModule();
        fillAccount(accountPath("Test"));
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("Copy.db");

        ScriptedDialogs dialogs;
        // The save dialog returns this queued name, so the copy lands outside the program
        // directory.
        dialogs.fileNames.push_back(target);
        TbackupFrm reminder;
        reminder.show();
        reminder.Button1Click();

        // The proposed name, shown as the dialog's text, joins the program directory,
        // QuorvinDB_bk, today's date in yyyy-MM-dd form and .db; the caption stays empty.
        QCOMPARE(dialogs.shown[0].kind, "file-save");
        QCOMPARE(dialogs.shown[0].caption, QString());
        QCOMPARE(dialogs.shown[0].text,
                 dir.path() + "/QuorvinDB_bk" + QDate::currentDate().toString("yyyy-MM-dd") + ".db");
        QCOMPARE(dialogs.texts(), QStringList{"Backup finished successfully!"});
        // The copy is compared with the source account as a dump, not byte for byte.
        QCOMPARE(dumpAccount(target), dumpAccount(accountPath("Test")));
        // Success hides the reminder with Accepted but, unlike btnclose, does not quit the
        // program.
        QVERIFY(!reminder.isVisible());
        QCOMPARE(reminder.result(), int(QDialog::Accepted));
        QVERIFY(!dialogs.quitCalled());
    }

    void cancelledBackupKeepsTheReminderOpen()
    {
        TestProgramDir dir;
        dir.startDataModule();
        ScriptedDialogs dialogs;
        TbackupFrm reminder;
        reminder.show();
        reminder.Button1Click();
        // No name is queued, so the save dialog is cancelled: it counts once, no message follows
        // and the reminder stays open.
        QCOMPARE(dialogs.count("file-save"), 1);
        QCOMPARE(dialogs.count("message"), 0);
        QVERIFY(reminder.isVisible());
    }

    // An existing account file is never replaced: the backup fails there, says why and leaves the
    // file alone.
    void backupOntoAnExistingAccountFails()
    {
        TestProgramDir dir;
        dir.startDataModule();
        fillAccount(accountPath("Test"));
        // A second account in the program directory is the target; its bytes are kept to prove
        // afterwards that nothing was written to it.
        const QString other = dir.createAccount("Other");
        const QByteArray before = fileBytes(other);

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(other);
        TbackupFrm reminder;
        reminder.show();
        // A real click on the child named Button1 also checks that the button reaches its handler.
        QTest::mouseClick(reminder.findChild<QPushButton *>("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{"Backup finished fail!\n\nThe file \"" + other
                                              + "\" already exists and was left as it was."});
        // The refusal arrives as a plain message; the error list stays empty.
        QVERIFY(dialogs.errors().isEmpty());
        QCOMPARE(fileBytes(other), before);
        QVERIFY(reminder.isVisible());
    }

    // Whatever the existing file holds, the reminder never replaces it.
    void backupOntoAnExistingFileOfAnyKindFails_data()
    {
        // Neither row is an SQLite database: one file is empty, the other holds a line of text.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("notes\n");
    }
    void backupOntoAnExistingFileOfAnyKindFails()
    {
        QFETCH(QByteArray, content);
        TestProgramDir dir;
        dir.startDataModule();
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("Notes.db");
        writeFile(target, content);

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(target);
        TbackupFrm reminder;
        reminder.show();
        reminder.Button1Click();
        QCOMPARE(dialogs.texts(), QStringList{"Backup finished fail!\n\nThe file \"" + target
                                              + "\" already exists and was left as it was."});
        QCOMPARE(fileBytes(target), content);
        // Hidden files are listed too, so a temporary file left beside the target would show; only
        // Notes.db may remain.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Notes.db"});
    }

    // A copy that fails half-way leaves no file, temporary or not.
    void failedBackupLeavesNoFile()
    {
        TestProgramDir dir;
        dir.startDataModule();
        fillAccount(accountPath("Test"));
        {
            // The test expects the added column to make the backup fail part-way with a reason
            // naming Extra; the braces end the connection before the form runs.
            SqliteConnection db(accountPath("Test"));
            db.exec("alter table T200 add column Extra INTEGER");
        }
        QTemporaryDir elsewhere;
        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(elsewhere.filePath("Copy.db"));
        TbackupFrm reminder;
        reminder.show();
        reminder.Button1Click();
        // The failure's own reason follows.
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY2(dialogs.texts().front().startsWith("Backup finished fail!\n\n")
                     && dialogs.texts().front().contains("Extra"),
                 qPrintable(dialogs.texts().front()));
        QVERIFY(dialogs.errors().isEmpty());
        // An empty listing: neither Copy.db nor any temporary file outlived the failure.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(reminder.isVisible());
    }

    void orderCheckPaperOpensThePage()
    {
        // No program directory is needed; the opened page is recorded under the kind url as the
        // address WebPages::orderChecks gives.
        ScriptedDialogs dialogs;
        TbackupFrm reminder;
        QTest::mouseClick(reminder.findChild<QPushButton *>("Button2"), Qt::LeftButton);
        QCOMPARE(dialogs.texts("url"), QStringList{WebPages::orderChecks().toString()});
    }

    void closeEndsTheProgramAndClosesTheReminder()
    {
        ScriptedDialogs dialogs;
        TbackupFrm reminder;
        reminder.show();
        // btnclose quits the program and also closes the reminder with Accepted, the same result a
        // successful backup gives.
        QTest::mouseClick(reminder.findChild<QPushButton *>("btnclose"), Qt::LeftButton);
        QVERIFY(dialogs.quitCalled());
        QVERIFY(!reminder.isVisible());
        QCOMPARE(reminder.result(), int(QDialog::Accepted));
    }
};

QUORVIN_TEST_MAIN(TestBackupReminder)
#include "tst_backupreminder.moc"
