/*
 * Checks the path that errors take to the user, with ScriptedDialogs recording every error text
 * shown. An AppError thrown inside guarded, inside a slot, or out of an event handler is expected
 * to land in the same error list. guarded returns false when it stopped on an error, and the rest
 * of its lambda does not run. A database error keeps its SQLite result code in front of the text.
 */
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
            // Never reached; steps holding only "first" proves it.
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
            // OrCreate makes an empty database, so T100 does not exist and the select fails.
            SqliteConnection db(dir.filePath("x.db"), SqliteConnection::Open::OrCreate);
            db.exec("select * from T100");
        });
        QCOMPARE(dialogs.errors(), QStringList{"SQLITE_ERROR - no such table: T100"});
    }

    void guardedSlotStopsAndShows()
    {
        ScriptedDialogs dialogs;
        QPushButton button;
        QStringList steps;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            guarded([&] {
                steps << "start";
                throw AppError("boom");
            });
        });
        // A second click shows that a slot which failed leaves the button working, and that each
        // failure shows its own dialog.
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(steps, (QStringList{"start", "start"}));
        QCOMPARE(dialogs.errors(), (QStringList{"boom", "boom"}));
    }

    void errorEscapingAnEventIsShown()
    {
        // The application object is the last stop for an event handler's error.
        struct Thrower : QWidget
        {
            bool event(QEvent *e) override
            {
                if (e->type() == QEvent::User)
                    throw AppError("from an event");
                return QWidget::event(e);
            }
        };
        ScriptedDialogs dialogs;
        Thrower w;
        QEvent e(QEvent::User);
        // sendEvent is expected to return false, the event counting as unhandled, while the text
        // still reaches the dialog.
        QVERIFY(!QCoreApplication::sendEvent(&w, &e));
        QCOMPARE(dialogs.errors(), QStringList{"from an event"});
    }

    void scriptedAnswers()
    {
        ScriptedDialogs dialogs;
        // Only one answer is queued: the first question takes Yes, and the second finds none and
        // reads as No.
        dialogs.buttons.push_back(QMessageBox::Yes);
        QVERIFY(dialogs.question("Delete check", "Are you sure to delete the selected check?"));
        QVERIFY(!dialogs.question("Delete check", "again"));
        dialogs.message("Done");
        QCOMPARE(dialogs.texts(), (QStringList{"Are you sure to delete the selected check?", "again", "Done"}));
        QCOMPARE(dialogs.shown.front().caption, "Delete check");
        // The global dialogs() must return this very object while it lives.
        QCOMPARE(&::dialogs(), static_cast<DialogService *>(&dialogs));
    }
};

QUORVIN_TEST_MAIN(TestErrorPath)
#include "tst_errorpath.moc"
