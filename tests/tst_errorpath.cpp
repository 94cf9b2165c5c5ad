#include <QPushButton>

#include "components/dataset/sqlite.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

// An error that no handler catches ends in the standard error dialog, and the handler stops.
class TestErrorPath : public QObject
{
    Q_OBJECT

private slots:
    void guardedShowsTheTextAndStopsTheHandler()
    {
        ScriptedDialogs dialogs;
        QStringList steps;
        const bool ok = guarded([&] {
            steps << "first";
            throw AppError("Out of range, must between 0.01 - 99999999.99");
            steps << "second";
        });
        QVERIFY(!ok);
        QCOMPARE(steps, QStringList{"first"});
        QCOMPARE(dialogs.errors(), QStringList{"Out of range, must between 0.01 - 99999999.99"});
    }

    void databaseErrorReachesTheDialogWithItsCode()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        guarded([&] {
            SqliteConnection db(dir.filePath("x.db"));
            db.exec("select * from T100");
        });
        QCOMPARE(dialogs.errors(), QStringList{"SQLITE_ERROR - no such table: T100"});
    }

    void errorEscapingAnEventHandlerIsShown()
    {
        ScriptedDialogs dialogs;
        QPushButton button;
        int after = 0;
        QObject::connect(&button, &QPushButton::clicked, [] { throw AppError("boom"); });
        QObject::connect(&button, &QPushButton::clicked, [&] { ++after; });
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(dialogs.errors(), QStringList{"boom"});
        QCOMPARE(after, 0);
    }

    void scriptedAnswers()
    {
        ScriptedDialogs dialogs;
        dialogs.buttons.push_back(QMessageBox::Yes);
        QVERIFY(dialogs.question("Delete check", "Are you sure to delete the selected check?"));
        QVERIFY(!dialogs.question("Delete check", "again"));
        dialogs.message("Done");
        QCOMPARE(dialogs.texts(), (QStringList{"Are you sure to delete the selected check?", "again", "Done"}));
        QCOMPARE(dialogs.shown.front().caption, "Delete check");
        QCOMPARE(&::dialogs(), static_cast<DialogService *>(&dialogs));
    }
};

QUORVIN_TEST_MAIN(TestErrorPath)
#include "tst_errorpath.moc"
