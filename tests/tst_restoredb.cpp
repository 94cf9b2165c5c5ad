/*
 * Tests the restore-backup form, TRestoreDatabaseFrm, end to end. Each case builds a throwaway
 * program folder with TestProgramDir and scripts the dialogs through ScriptedDialogs: the paths
 * pushed into dialogs.fileNames are what the open dialog returns, and with none pushed it acts as
 * cancelled. The case then drives the form through Button1Click or a real button click and checks
 * the recorded dialog texts and the folder afterwards. Refused and failed restores are checked by
 * comparing the folder's file list, hidden files included, before and after, so they must leave no
 * stray file behind.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include "components/application.h"
#include "components/dataset/sqlite.h"
#include "components/webpages.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "store/u_restoredb.h"
#include "support/accountfixture.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "support/testmain.h"

namespace {

// Builds the exact refusal text for a file inside the program folder or a name already taken
// there, word for word, because QCOMPARE matches the whole string.
QString refusal(const QString &name)
{
    return "File " + name + " exists in application folder, Please Change the backup  file name and try agin.";
}

} // namespace

class TestRestoreDb : public QObject
{
    Q_OBJECT

private slots:
    // The lookup matches the exact, case-sensitive name including ".db", so "home.db" misses
    // "Home.db". A directory named "Folder.db" counts as found, while an existing "notes.txt" does
    // not.
    void fileExsitsLooksForDbEntriesByExactName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("account file") << "Home.db" << true;
        QTest::newRow("other case") << "home.db" << false;
        QTest::newRow("without extension") << "Home" << false;
        QTest::newRow("folder named like an account") << "Folder.db" << true;
        QTest::newRow("file not matching *.db") << "notes.txt" << false;
        QTest::newRow("missing") << "Old.db" << false;
    }
    void fileExsitsLooksForDbEntriesByExactName()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        TestProgramDir dir;
        dir.createAccount("Home");
        QDir(dir.path()).mkdir("Folder.db");
        writeFile(dir.file("notes.txt"), QByteArray());
        // Only the bare name is passed, and the hits come from the entries made in dir just above.
        QCOMPARE(FileExsits(name), found);
    }

    void restoreMakesANewAccountWithExactlyTheBackupsRows()
    {
        TestProgramDir dir;
        dir.startDataModule();
        QTemporaryDir usb;
        const QString backup = usb.filePath("Old.db");
        dir.createAccount("Source");
        fillAccount(accountPath("Source"));
        // The backup sits in a temporary folder outside the program folder and has a fresh name,
        // so none of the refusals apply.
        QVERIFY(QFile::copy(accountPath("Source"), backup));
        {
            // Without default rows, so that nothing but the backup's rows can appear.
            SqliteConnection db(backup);
            db.exec("delete from T200 where ID > 2");
        }

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(backup);
        TRestoreDatabaseFrm frm;
        QVERIFY(guarded([&] { frm.Button1Click(); }));
        QCOMPARE(dialogs.shown[0].kind, "file-open");
        QCOMPARE(dialogs.shown[0].caption, "select file");
        // The open dialog starts in the program folder.
        QCOMPARE(dialogs.shown[0].text, dir.path());
        QCOMPARE(dialogs.texts(), QStringList{"The database Old.db has been successfully restored."});
        // The restored account takes the backup's file name, and its rows match the backup
        // exactly, so restoring adds no default rows of its own.
        QCOMPARE(dumpAccount(dir.file("Old.db")), dumpAccount(backup));
        // The restored account does not become the current one.
        QCOMPARE(DataModule1->CurrentAccount, "Test");
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("inProgramFolder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("file in the program folder") << true << "backup.sqlite" << refusal("backup.sqlite");
        // Here the backup lies outside the program folder, but its name collides with the existing
        // Home account.
        QTest::newRow("name taken in the program folder") << false << "Home.db" << refusal("Home.db");
        // Accounts that no list would show, and that New Account would not make.
        const QString noName = "The file %1 cannot be restored: an account needs a name before \".db\". Please "
                               "change the backup file name and try again.";
        // Names with nothing, or only blanks, before ".db" get the no-name message. "..db" leaves
        // "." as the name, which has its own message.
        QTest::newRow("no name") << false << ".db" << noName.arg(".db");
        QTest::newRow("blanks only") << false << "  .db" << noName.arg("  .db");
        QTest::newRow("a dot") << false << "..db"
                               << "The file ..db cannot be restored: \".\" cannot be an account name. Please "
                                  "change the backup file name and try again.";
    }
    void refusals()
    {
        QFETCH(bool, inProgramFolder);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestProgramDir dir;
        dir.startDataModule();
        const QString home = dir.createAccount("Home");
        const QByteArray homeBefore = fileBytes(home);
        QTemporaryDir usb;
        // The chosen file is either inside the program folder or in the temporary folder,
        // depending on the row.
        const QString chosen = (inProgramFolder ? dir.path() : usb.path()) + "/" + name;
        dir.createAccount("Source");
        QVERIFY(QFile::copy(accountPath("Source"), chosen));
        // The snapshot is taken after Source and any in-folder copy exist, so the check below
        // catches only files the restore itself adds.
        const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(chosen);
        TRestoreDatabaseFrm frm;
        QVERIFY(guarded([&] { frm.Button1Click(); }));
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), entries);
        // Home's bytes must be unchanged, so a name clash never overwrites the existing account.
        QCOMPARE(fileBytes(home), homeBefore);
    }

    void cancelDoesNothing()
    {
        TestProgramDir dir;
        dir.startDataModule();
        ScriptedDialogs dialogs;
        TRestoreDatabaseFrm frm;
        frm.Button1Click();
        // One open dialog and no message, so a cancelled choice ends the click with nothing
        // restored.
        QCOMPARE(dialogs.count("file-open"), 1);
        QCOMPARE(dialogs.count("message"), 0);
    }

    // A backup that cannot be copied to the end leaves no account at all, nor any other file, and
    // the error reaches the error dialog.
    void failedRestoreLeavesNothing()
    {
        TestProgramDir dir;
        dir.startDataModule();
        QTemporaryDir usb;
        const QString backup = usb.filePath("Broken.db");
        dir.createAccount("Source");
        // The snapshot already includes Source, so only files left by the failed restore would
        // differ.
        const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        fillAccount(accountPath("Source"));
        QVERIFY(QFile::copy(accountPath("Source"), backup));
        {
            SqliteConnection db(backup);
            // Adding a column the account schema lacks makes copying the backup's rows fail, with
            // "Field not found" naming the column.
            db.exec("alter table T200 add column Extra INTEGER");
        }

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(backup);
        TRestoreDatabaseFrm frm;
        // Clicking the real button makes the error travel the same path a user's click takes, up
        // to the error dialog.
        QTest::mouseClick(frm.findChild<QPushButton *>("Button1"), Qt::LeftButton);
        QCOMPARE(dialogs.errors(),
                 QStringList{"The restore of Broken.db failed; no account was made.\n\nField not found : \"Extra\""});
        QCOMPARE(dialogs.count("message"), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), entries);
    }

    // A file that is no account database is named in the error.
    void restoringAFileThatIsNoDatabaseNamesIt()
    {
        TestProgramDir dir;
        dir.startDataModule();
        QTemporaryDir usb;
        const QString backup = usb.filePath("Junk.db");
        // 4096 bytes of 'j' carry no SQLite header, so opening the file fails with SQLITE_NOTADB,
        // and the message quotes the full backup path.
        writeFile(backup, QByteArray(4096, 'j'));
        const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

        ScriptedDialogs dialogs;
        dialogs.fileNames.push_back(backup);
        TRestoreDatabaseFrm frm;
        // Unlike the other restores, guarded is expected to report false here, yet the error
        // dialog still shows.
        QVERIFY(!guarded([&] { frm.Button1Click(); }));
        QCOMPARE(dialogs.errors(), QStringList{"The restore of Junk.db failed; no account was made.\n\n"
                                               "SQLITE_NOTADB - file is not a database: \"" + backup + "\""});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), entries);
    }

    void opensCentredOnTheDesktop()
    {
        // Placed when it is made; the frame the window system adds at showing is not known yet.
        TRestoreDatabaseFrm frm;
        QCOMPARE(frm.frameGeometry().center(), frm.screen()->availableGeometry().center());
    }

    void buttons()
    {
        ScriptedDialogs dialogs;
        TRestoreDatabaseFrm frm;
        frm.show();
        QTest::mouseClick(frm.findChild<QPushButton *>("btnHelp"), Qt::LeftButton);
        // Help sends the backup FAQ address through the scripted "url" channel, and the form stays
        // open afterwards.
        QCOMPARE(dialogs.texts("url"), QStringList{WebPages::backupFaq().toString()});
        QVERIFY(frm.isVisible());
        QTest::mouseClick(frm.findChild<QPushButton *>("btnClose"), Qt::LeftButton);
        QVERIFY(!frm.isVisible());
        // Close hides the form and ends it as Rejected.
        QCOMPARE(frm.result(), int(QDialog::Rejected));
    }
};

QUORVIN_TEST_MAIN(TestRestoreDb)
#include "tst_restoredb.moc"
