#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>

#include "components/webpages.h"
#include "store/paths.h"
#include "store/u_backup.h"
#include "store/u_dm.h"
#include "support/accountfixture.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "support/testmain.h"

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
        dialogs.fileNames.push_back(target);
        TbackupFrm reminder;
        reminder.show();
        reminder.Button1Click();

        QCOMPARE(dialogs.shown[0].kind, "file-save");
        QCOMPARE(dialogs.shown[0].caption, QString());
        QCOMPARE(dialogs.shown[0].text,
                 dir.path() + "/QuorvinDB_bk" + QDate::currentDate().toString("yyyy-MM-dd") + ".db");
        QCOMPARE(dialogs.texts(), QStringList{"Backup finished successfully!"});
        QCOMPARE(dumpAccount(target), dumpAccount(accountPath("Test")));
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
        QCOMPARE(dialogs.count("file-save"), 1);
        QCOMPARE(dialogs.count("message"), 0);
        QVERIFY(reminder.isVisible());
    }

    // An existing account file already holds the tables, so the backup fails there and leaves
    // the file alone.
    void backupOntoAnExistingAccountFails()
    {
        TestProgramDir dir;
        dir.startDataModule();
        fillAccount(accountPath("Test"));
        const QString other = dir.createAccount("Other");
        const QByteArray before = fileBytes(other);

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(other);
        TbackupFrm reminder;
        reminder.show();
        QTest::mouseClick(reminder.findChild<QPushButton *>("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{"Backup finished fail!"});
        QVERIFY(dialogs.errors().isEmpty());
        QCOMPARE(fileBytes(other), before);
        QVERIFY(reminder.isVisible());
    }

    void orderCheckPaperOpensThePage()
    {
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
        QTest::mouseClick(reminder.findChild<QPushButton *>("btnclose"), Qt::LeftButton);
        QVERIFY(dialogs.quitCalled());
        QVERIFY(!reminder.isVisible());
        QCOMPARE(reminder.result(), int(QDialog::Accepted));
    }
};

QUORVIN_TEST_MAIN(TestBackupReminder)
#include "tst_backupreminder.moc"
