/*
 * Drives the main window through Qt Test. Each test builds a MainWindowFixture, which owns a
 * directory for the account files and the window. It seeds or damages the account's tables between
 * prepare() and start(), then starts the window and reads back widgets found by object name, the
 * account tables and the dialogs the fixture records. Edits made after start() are followed by a
 * reload, such as ShowEveryone(), a setup action or a date change, before they are checked. Dialog
 * answers are queued beforehand in f.dialogs.buttons and f.dialogs.windows, and each _data slot
 * supplies the rows its matching test runs once per row. The tests also read the globals
 * DataModule1 and CheckIDs for the open account and the ticked checks.
 */
#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QPushButton>

#include "components/VexlRuler.h"
#include "components/application.h"
#include "components/convert.h"
#include "components/micrfont.h"
#include "components/pixelsperinch.h"
#include "components/webpages.h"
#include "mainwindowfixture.h"
#include "register/u_help.h"
#include "support/pageviews.h"
#include "support/previewbuttons.h"
#include "support/testmain.h"
#include "support/writefaults.h"

// Start-up, the reload of the whole window, the on-screen check and the menu.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void startUpCreatesTheMissingAccountAndShowsIt()
    {
        // No prepare() here: the account named Fresh does not exist yet, so start() itself must
        // create Fresh.db with its default rows.
        MainWindowFixture f(QStringLiteral("Fresh"));
        QVERIFY(!QFile::exists(f.dir.file("Fresh.db")));
        // start() with no prepared file must create the database without any error dialog; the
        // layout table T200 then holds the 38 default rows counted below.
        f.start();
        QVERIFY(f.dialogs.errors().isEmpty());
        QVERIFY(QFile::exists(f.dir.file("Fresh.db")));
        QCOMPARE(f.count("select count(*) from T200"), 38);

        // These captions come from the default bank and company rows. Multi-line values keep their
        // CRLF breaks, and the bank text ends in two empty lines.
        QCOMPARE(f.caption("lblBankInfo"), "my bank\r\n123 Bank Road\r\n\r\n");
        QCOMPARE(f.caption("lblCompInfo"), "Sample Company");
        QCOMPARE(f.caption("lblCompAddr"), "100 Somewhere Rd.\r\nNowhere, CA 90000\r\n(111) 111-1111");
        QCOMPARE(f.caption("lblTransitCode"), "67-76890");
        // The face and DataModule1 must agree on the account's CurrentCheckNo, which is 1001 in a
        // new account.
        QCOMPARE(f.caption("lblCheckNO"), "1001");
        QCOMPARE(DataModule1->CurrentCheckNoText, "1001");

        QLabel *micr = f.child<QLabel>("LblMICR");
        // The check number 1001 appears zero-padded to nine digits, 000001001, inside the MICR
        // line; the rest follows the account's routing and account numbers.
        QCOMPARE(micr->text(), "C000001001C A123456789A0123456789C");
        QCOMPARE(micr->font().family(), "MICRCHECK");
        // registerMicrFont() must succeed first; otherwise QFontInfo would resolve some other
        // installed family and the next comparison would fail.
        QVERIFY(registerMicrFont());
        QCOMPARE(QFontInfo(micr->font()).family(), "MICRCHECK"); // drawn in that font, not a stand-in
        QCOMPARE(micr->font().pointSize(), 11);
        QVERIFY(micr->isVisible());

        // The title names the account and the application's file path, matched character for
        // character, punctuation included.
        QCOMPARE(f.window->windowTitle(),
                 "Quorvin, Current account:Fresh, Database Directory:" + QCoreApplication::applicationFilePath());
        // The list's start date defaults to one month before today, and the list starts sorted on
        // CheckID, newest first.
        QCOMPARE(f.child<QDateEdit>("DateEdit1")->date(), QDate::currentDate().addMonths(-1));
        QCOMPARE(f.selectionLine(), "Current Selected Check:");
        QCOMPARE(f.window->sortField(), "CheckID");
        QCOMPARE(f.window->sortDir(), "desc");
    }

    void anEmptyBankTableGetsTheDefaultRow()
    {
        // Removing every bank row before start-up must not fail: start() puts back exactly one
        // default row, so the face shows the sample bank and company as in a new account.
        MainWindowFixture f;
        f.prepare();
        f.exec("delete from T100");
        f.start();
        QCOMPARE(f.count("select count(*) from T100"), 1);
        QCOMPARE(f.caption("lblCompInfo"), "Sample Company");
        QVERIFY(f.caption("lblBankInfo").startsWith("my bank"));
    }

    // Start-up on an account that cannot be read or shown names its file and why; the window
    // still opens.
    void startUpNamesTheAccountThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("error"); // %1: the account file
        // Errors from reading the tables carry this prefix with the file path. The NOTADB row
        // instead expects SQLite's own text, with the path quoted at its end.
        const QString named = "The account file \"%1\" cannot be opened: ";
        QTest::newRow("no bank table") << "drop table T100" << named + "SQLITE_ERROR - no such table: T100";
        QTest::newRow("no check table") << "drop table T104" << named + "SQLITE_ERROR - no such table: T104";
        QTest::newRow("no layout table") << "drop table T200" << named + "SQLITE_ERROR - no such table: T200";
        // A layout value that is not a number reports the text, the layout row's ID and the
        // column, here row 1 and XPos.
        QTest::newRow("a layout value no number")
            << "update T200 set XPos='garbage text' where ID=1"
            << named + "\"garbage text\" is an invalid float (layout item 1, XPos)";
        QTest::newRow("not a database") << "" << "SQLITE_NOTADB - file is not a database: \"%1\"";
    }
    void startUpNamesTheAccountThatCannotBeOpened()
    {
        QFETCH(QString, damage);
        QFETCH(QString, error);
        MainWindowFixture f;
        const QString path = f.prepare();
        // An empty damage overwrites the prepared file with 4600 bytes of plain text (23
        // characters repeated 200 times), so SQLite cannot read it as a database.
        if (damage.isEmpty())
            writeFile(path, QByteArray("not an account at all. ").repeated(200));
        else
            f.exec(damage);
        f.start();
        // Exactly one error dialog must appear, with %1 replaced by the account path, and the
        // window must still be visible afterwards.
        QCOMPARE(f.dialogs.errors(), QStringList{error.arg(path)});
        QVERIFY(f.window->isVisible());
    }

    // A write the account's file refuses names the file and why: a disk that is full, or
    // read-only, for real. The check stays.
    void aRefusedWriteNamesTheAccountFile_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("error"); // %1: the account file
        QTest::newRow("full disk") << true
                                   << "SQLITE_FULL - database or disk is full: \"%1\" (No space left on device)";
        QTest::newRow("read-only disk") << false << "SQLITE_READONLY - attempt to write a readonly database: \"%1\"";
    }
    void aRefusedWriteNamesTheAccountFile()
    {
        QFETCH(bool, full);
        QFETCH(QString, error);
        // A 1 MiB disk is mounted for the account so it can really be filled or made read-only.
        // Where mounting is not possible, the test is skipped with the reason.
        SmallDisk disk(1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.why()));
        MainWindowFixture f("Test", disk.path());
        const QString path = f.prepare();
        // One check is added and ticked by clicking cell 0,0. CheckIDs then holds its number 1001,
        // the check the Delete below acts on.
        f.addCheck(TestCheck{});
        f.start();
        f.clickCell(0, 0);
        QCOMPARE(CheckIDs, "1001");
        // The disk is damaged only after start-up, so opening succeeds and only the later write is
        // refused.
        if (full)
            disk.fill();
        else
            QVERIFY2(disk.makeReadOnly(), qPrintable(disk.why()));

        // Queues Yes as the answer to the delete confirmation. guarded() must report that the
        // click failed, and the row must remain in T104.
        f.dialogs.buttons.push_back(QMessageBox::Yes);
        QVERIFY(!guarded([&] { f.window->btnDeleteClick(); }));
        QCOMPARE(f.dialogs.errors(), QStringList{error.arg(path)});
        QCOMPARE(f.count("select count(*) from T104"), 1);
    }

    void rulersAndConversions()
    {
        MainWindowFixture f;
        f.start();
        // The top ruler measures in inches at 96 pixels per inch, and the side ruler runs
        // leftwards; PixelsPerInch reports the same 96.
        QCOMPARE(f.window->VexlRuler1()->GetPixelsPerInch(), 96);
        QCOMPARE(f.window->VexlRuler1()->Units(), TVexlBaseRuler::ruInch);
        QCOMPARE(f.child<TVexlRuler>("VexlRuler2")->Direction(), TVexlBaseRuler::rdLeft);
        QCOMPARE(PixelsPerInch::value(), 96);
        // The conversion multiplies by pixels per inch and drops the fraction: 6.94 × 96 = 666.24
        // gives 666, 1.34 × 96 = 128.64 gives 128, and -0.5 × 96 gives -48.
        QCOMPARE(f.window->MMToXPoint(6.94), 666);
        QCOMPARE(f.window->MMToYPoint(1.34), 128);
        QCOMPARE(f.window->MMToXPoint(-0.5), -48);

        // Every conversion reads the ruler again.
        f.window->VexlRuler1()->SetCustomPixelsPerInch(100);
        // After the ruler is set to 100, 1.25 × 100 = 125, and PixelsPerInch reports 100 too.
        QCOMPARE(f.window->MMToXPoint(1.25), 125);
        QCOMPARE(PixelsPerInch::value(), 100);
    }

    void defaultLayoutPositions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("expected"); // width or height -1: not compared
        // These places are the default layout's inch positions at 96 pixels per inch; for instance
        // lblAmount at 6.94, 1.34 inches lands at 666, 128.
        QTest::newRow("amount") << "lblAmount" << QRect(666, 128, -1, -1);
        // The amount line starts at x 28 and is 611 wide, so it ends at 639, which is int(6.66 ×
        // 96), the line end used by the face tests below.
        QTest::newRow("amount line") << "ShpAmount" << QRect(28, 170, 611, 1);
        QTest::newRow("logo") << "ImgLogo" << QRect(312, 28, 96, 68);
        QTest::newRow("signature") << "imgSignature" << QRect(523, 216, 210, 67);
        QTest::newRow("micr") << "LblMICR" << QRect(120, 296, -1, -1);
        QTest::newRow("custom line 0") << "ShpCustom1" << QRect(38, 330, 96, 2);
    }
    void defaultLayoutPositions()
    {
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        MainWindowFixture f;
        f.start();
        // Every layout item must be a child of Panel4. Rows with -1 compare only the position,
        // since text labels take the size of their captions.
        QWidget *w = f.child(control.toLatin1().constData());
        QCOMPARE(w->parentWidget()->objectName(), "Panel4");
        QCOMPARE(w->pos(), expected.topLeft());
        if (expected.width() >= 0)
            QCOMPARE(w->size(), expected.size());
    }

    void layoutFontsCaptionsAndVisibility_data()
    {
        QTest::addColumn<QString>("fontType");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("visible");
        // FldFontType 1 gives bold and 2 gives italic; 3 and NULL give a plain font. Display must
        // be the text 1 for the item to show: 0 and any other text, such as yes, hide it.
        QTest::newRow("bold") << "1" << "1" << true << false << true;
        QTest::newRow("italic") << "2" << "1" << false << true << true;
        QTest::newRow("3 is plain") << "3" << "1" << false << false << true;
        QTest::newRow("empty is plain") << "" << "1" << false << false << true;
        QTest::newRow("hidden") << "0" << "0" << false << false << false;
        QTest::newRow("other display text hides") << "0" << "yes" << false << false << false;
    }
    void layoutFontsCaptionsAndVisibility()
    {
        QFETCH(QString, fontType);
        QFETCH(QString, display);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, visible);
        MainWindowFixture f;
        f.prepare();
        // Row 17 is the layout row of LblPayToText. An empty fontType is bound as a null QVariant,
        // so the column is stored as NULL.
        f.exec("update T200 set FldFontType=?1, Display=?2, FldFontName='Caladea', FldFontSize=14, "
               "FldText='Pay this' where ID=17",
               {fontType.isEmpty() ? QVariant() : QVariant(fontType), display});
        f.start();
        QLabel *label = f.child<QLabel>("LblPayToText");
        QCOMPARE(label->text(), "Pay this");
        QCOMPARE(label->font().family(), "Caladea");
        QCOMPARE(label->font().pointSize(), 14);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().italic(), italic);
        // isHidden() reflects the label's own hidden flag, whatever the state of its parents.
        QCOMPARE(!label->isHidden(), visible);
    }

    void stubRowsNeverChangeTheFace()
    {
        MainWindowFixture f;
        f.prepare();
        // Rows 30 to 36 are moved, hidden and retitled, and a row 99 with non-numeric positions is
        // added. Start-up must report nothing and leave lblAmount and lblMemo where and as they
        // were, so none of these rows reaches the face.
        f.exec("update T200 set XPos=0.1, YPos=0.1, Display=0, FldText='stub' where ID between 30 and 36");
        f.exec("insert into T200 (ID, XPos, YPos, Display) values (99, 'x', 'y', 1)");
        f.start();
        QVERIFY(f.dialogs.errors().isEmpty());
        QCOMPARE(f.child("lblAmount")->pos(), QPoint(666, 128));
        QVERIFY(!f.child("lblMemo")->isHidden());
    }

    void aBadLayoutValueStopsAtThatRow()
    {
        MainWindowFixture f;
        f.prepare();
        // Rows are applied in table order; row 1 fails, so row 2 keeps the form's place.
        f.exec("update T200 set XPos='abc' where ID=1");
        f.exec("update T200 set XPos=0.5 where ID=2");
        f.addCheck(TestCheck{});
        f.start();
        QCOMPARE(f.dialogs.errors(), QStringList{"The account file \"" + f.accountFile()
                                                 + "\" cannot be opened: \"abc\" is an invalid float (layout item 1, "
                                                   "XPos)"});
        // Row 2 at 0.5 inch would put the amount line at 48 pixels; any other x shows that row 2
        // was never applied.
        QVERIFY(f.child("ShpAmount")->x() != 48);
        // The layout comes last at start-up: the bank, the list and the check shown before it stay.
        QCOMPARE(f.caption("lblCompInfo"), QString("Sample Company"));
        QCOMPARE(f.rows(), 1);
        QCOMPARE(f.caption("lblPayeeName"), QString("Payee"));

        // With row 1 fixed and row 2 given a NULL line thickness, a second FetchXandYPos() must
        // throw an AppError naming row 2 and LnThick. Row 1 is applied before that, so lblAmount
        // moves back to 666.
        f.exec("update T200 set XPos=6.94 where ID=1");
        f.exec("update T200 set LnThick=NULL where ID=2");
        try {
            f.window->FetchXandYPos();
            QFAIL("an empty line thickness was taken");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), "\"\" is an invalid integer (layout item 2, LnThick)");
        }
        QCOMPARE(f.child("lblAmount")->x(), 666);
    }

    void absurdLayoutPositionsStayInRange()
    {
        MainWindowFixture f;
        f.prepare();
        // Positions of ±1e300 inches far exceed what a pixel int can hold. Start-up must still
        // report no error and place the items, leaving them far off to either side of the face.
        f.exec("update T200 set XPos=1e300 where ID=1");
        f.exec("update T200 set XPos=-1e300 where ID=2");
        f.exec("update T200 set XEndPos=-1e300, YEndPos=1e300 where ID=11");
        f.start();
        QVERIFY(f.dialogs.errors().isEmpty());
        QVERIFY(f.child("lblAmount")->x() > f.child("Panel4")->width()); // far right, off the face
        QVERIFY(f.child("ShpAmount")->width() > f.child("Panel4")->width()); // from far left to 6.66 inches
        // After row 11's end positions are set to ±1e300, the signature image must keep its
        // default geometry.
        QCOMPARE(f.child("imgSignature")->geometry(), QRect(523, 216, 210, 67));
    }

    void sampleCheckOnAnEmptyList()
    {
        MainWindowFixture f;
        f.prepare();
        // With no checks, the face shows a built-in sample check. Its number still comes from the
        // account's CurrentCheckNo, here 2500, which also appears in the MICR line as 000002500.
        f.exec("update T100 set CurrentCheckNo=2500");
        f.start();
        QCOMPARE(f.rows(), 0);
        QCOMPARE(f.caption("lblMemo"), "Test Pay Check....");
        QCOMPARE(f.caption("lblCheckNO"), "2500");
        QCOMPARE(f.caption("lblPayeeName"), "testUser");
        QCOMPARE(f.caption("lblAmount"), "**100.00");
        QCOMPARE(f.caption("lblAounmtText"), "One Hundrand and 00/100");
        QCOMPARE(f.caption("lblDate"), QDate::currentDate().toString("MM/dd/yyyy"));
        QCOMPARE(f.caption("lblPayeeAddr"), "John Smith \r\nApt 3100 \r\n1000 somewhere RD\r\nNoWhere,KY4200");
        QCOMPARE(f.caption("LblMICR"), "C000002500C A123456789A0123456789C");
    }

    void checkTextsOnTheFace_data()
    {
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("shownDate");
        QTest::addColumn<QString>("shownAmount");
        QTest::addColumn<QString>("words");
        // Dates stored as yyyyMMdd, yyyy-MM-dd or a typed M/d/yy all show as MM/dd/yyyy, so 2/9/24
        // becomes 02/09/2024. The words are compared exactly, double blanks included: 0.75 has no
        // dollars part and gives only 75 /100, and zero gives a blank before 00/100.
        QTest::newRow("plain") << "20240229" << QVariant(1234.5) << "02/29/2024" << "**1234.50"
                               << "One Thousand Two Hundred  Thirty-Four  and 50 /100";
        QTest::newRow("hyphenated") << "2024-02-29" << QVariant(7.0) << "02/29/2024" << "**7.00"
                                    << "Seven  and 00/100";
        QTest::newRow("typed") << "2/9/24" << QVariant(0.75) << "02/09/2024" << "**0.75" << "75 /100";
        QTest::newRow("zero") << "20231231" << QVariant(0) << "12/31/2023" << "**0.00" << " 00/100";
    }
    void checkTextsOnTheFace()
    {
        QFETCH(QString, storedDate);
        QFETCH(QVariant, amount);
        QFETCH(QString, shownDate);
        QFETCH(QString, shownAmount);
        QFETCH(QString, words);
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkNo = 777;
        c.payee = "Acme Ltd";
        c.checkDate = storedDate;
        c.amount = amount;
        c.memo = "Rent";
        c.address = {"Acme", "", "1 Main St", "Springfield"};
        f.addCheck(c);
        f.start();
        // Moving the list's start date back to 1990 lists checks dated more than a month ago;
        // rows() then confirms the one check is listed.
        f.child<QDateEdit>("DateEdit1")->setDate(QDate(1990, 1, 1));
        QCOMPARE(f.rows(), 1);
        QVERIFY(f.dialogs.errors().isEmpty());
        QCOMPARE(f.caption("lblDate"), shownDate);
        QCOMPARE(f.caption("lblPayeeName"), "Acme Ltd");
        // The four address values are joined with CRLF, so the empty second value leaves an empty
        // line between Acme and 1 Main St.
        QCOMPARE(f.caption("lblPayeeAddr"), "Acme\r\n\r\n1 Main St\r\nSpringfield");
        QCOMPARE(f.caption("lblMemo"), "Rent");
        QCOMPARE(f.caption("lblCheckNO"), "777");
        QCOMPARE(f.caption("lblAmount"), shownAmount);
        QCOMPARE(f.caption("lblAounmtText"), words);
        // Check number 777 shows zero-padded as 000000777 inside the MICR line.
        QCOMPARE(f.caption("LblMICR"), "C000000777C A123456789A0123456789C");
    }

    void badCheckValuesReachTheErrorDialog_data()
    {
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shownAmount"); // empty: not filled
        // An unreadable date or amount is reported with the value, the check number and the
        // column. The impossible dates 20240230 and 2/30/2024 are refused, and so is the too short
        // 2024015.
        QTest::newRow("not a date") << "lunch" << QVariant(5.0)
                                    << "\"lunch\" is not a valid check date (check 1001, CheckDate)" << "";
        QTest::newRow("impossible date") << "20240230" << QVariant(5.0)
                                         << "\"20240230\" is not a valid check date (check 1001, CheckDate)" << "";
        QTest::newRow("too short") << "2024015" << QVariant(5.0)
                                   << "\"2024015\" is not a valid check date (check 1001, CheckDate)" << "";
        QTest::newRow("typed date not a date") << "2/30/2024" << QVariant(5.0)
                                               << "\"2/30/2024\" is not a valid check date (check 1001, CheckDate)" << "";
        QTest::newRow("amount no number") << "20240105" << QVariant("abc")
                                          << "\"abc\" is an invalid float (check 1001, Amount)" << "";
        // Amounts that are numbers but lie outside 0.01 to 99999999.99 are still shown on the face
        // with the payee, and the range message is reported as well.
        QTest::newRow("negative amount") << "20240105" << QVariant(-5.0)
                                         << "Out of range, must between 0.01 - 99999999.99" << "**-5.00";
        QTest::newRow("amount too large") << "20240105" << QVariant(100000000.0)
                                          << "Out of range, must between 0.01 - 99999999.99" << "**100000000.00";
    }
    void badCheckValuesReachTheErrorDialog()
    {
        QFETCH(QString, storedDate);
        QFETCH(QVariant, amount);
        QFETCH(QString, error);
        QFETCH(QString, shownAmount);
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkDate = storedDate;
        c.amount = amount;
        c.payee = "Bad";
        f.addCheck(c);
        f.start();
        // Dialogs from start-up are dropped, so the comparison sees only those shown from the date
        // change on, which is what lists the bad check.
        f.dialogs.shown.clear();
        f.child<QDateEdit>("DateEdit1")->setDate(QDate(1990, 1, 1));
        QCOMPARE(f.rows(), 1);
        QCOMPARE(f.dialogs.errors(), QStringList{error});
        if (shownAmount.isEmpty()) {
            // Nothing of the bad check is shown: the face keeps the sample check whole.
            QCOMPARE(f.caption("lblPayeeName"), "testUser");
            QCOMPARE(f.caption("lblAmount"), "**100.00");
            QCOMPARE(f.caption("lblAounmtText"), "One Hundrand and 00/100");
        } else {
            QCOMPARE(f.caption("lblPayeeName"), "Bad");
            QCOMPARE(f.caption("lblAmount"), shownAmount);
        }
    }

    void aCheckTableWithoutAmountsReachesTheErrorDialog()
    {
        MainWindowFixture f;
        f.prepare();
        f.exec("drop table T104");
        // T104 is rebuilt without an Amount column. The check is still listed, but showing it
        // reports the missing field, and the face keeps the sample check's payee.
        f.exec("create table T104 (CheckID INTEGER, CheckNo INTEGER, Payee VARCHAR(100), CheckDate VARCHAR(20), "
               "checked VARCHAR(2))");
        f.exec("insert into T104 values (1, 5, 'No amount', ?1, '0')", {QDate::currentDate().toString("yyyyMMdd")});
        f.start();
        QCOMPARE(f.rows(), 1);
        QCOMPARE(f.dialogs.errors(), QStringList{"Field not found : \"Amount\""});
        QCOMPARE(f.caption("lblPayeeName"), "testUser");
    }

    void awkwardTextsAreShownExactly_data()
    {
        QTest::addColumn<QString>("text");
        // Each row puts the same text into the payee, memo, notes and all four address lines.
        // Quotes and SQL must be stored as data, markup must not be rendered, and 10000 characters
        // or non-ASCII text must come back unchanged.
        QTest::newRow("quotes") << "O'Brien \"Junior\" & Sons";
        QTest::newRow("sql") << "x'); drop table T104; --";
        QTest::newRow("markup") << "<b>bold</b> <img src=x>";
        QTest::newRow("long") << QString(10000, QLatin1Char('w'));
        QTest::newRow("non-ascii") << QString::fromUtf8("Zoë Ünlü 株式会社 😀");
    }
    void awkwardTextsAreShownExactly()
    {
        QFETCH(QString, text);
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.payee = text;
        c.memo = text;
        c.note1 = text;
        c.note2 = text;
        c.address = {text, text, text, text};
        f.addCheck(c);
        f.start();
        QVERIFY(f.dialogs.errors().isEmpty());
        // Still exactly one check row, so the SQL-like text was stored rather than run as a
        // statement.
        QCOMPARE(f.count("select count(*) from T104"), 1);
        QCOMPARE(f.caption("lblPayeeName"), text);
        QCOMPARE(f.caption("lblMemo"), text);
        QCOMPARE(f.caption("lblPayeeAddr"), QStringList({text, text, text, text}).join("\r\n"));
        // PlainText keeps QLabel from treating the markup row as rich text, which its default
        // automatic format detection could do.
        QCOMPARE(f.child<QLabel>("lblPayeeName")->textFormat(), Qt::PlainText);
        // These grid columns of row 0 show the check's text fields, and each must read back the
        // same text.
        for (int column : {2, 5, 6, 7, 9, 10, 11})
            QCOMPARE(f.cell(0, column), text);
    }

    void faceTextsStayInTheirBoxes_data()
    {
        QTest::addColumn<bool>("longTexts");
        QTest::newRow("an ordinary check") << false;
        QTest::newRow("texts longer than their boxes") << true;
    }

    // Each text of the check face stays inside its item's box, as on the printed check, and out
    // of the MICR band: a text that fits shows in its layout font as it always did; a longer one
    // is wrapped and set smaller, down to 6 points. The next check shows in the layout font again.
    void faceTextsStayInTheirBoxes()
    {
        QFETCH(bool, longTexts);
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkNo = 1002;
        c.payee = "Acme Ltd";
        c.memo = "Rent";
        c.address = {"Acme", "", "1 Main St", "Springfield"};
        if (longTexts) {
            // The company becomes 20 repeats of Company (160 characters), the payee three lines of
            // 48 characters, and the memo 400 characters; each is longer than its box at 10
            // points.
            f.exec("update T100 set Company1=?1", {QString("Company ").repeated(20)});
            c.payee = QStringList(3, QString("Payee ").repeated(8)).join("\r\n");
            c.memo = QString("Memo text ").repeated(40);
            // Two address values carry their own line breaks, one CRLF and one LF, making six
            // lines in all.
            c.address = {"Line 1\r\nLine 2", "Line 3\nLine 4", "Line 5", "Line 6"};
        }
        TestCheck ordinary;
        ordinary.checkNo = 1001;
        f.addCheck(ordinary);
        f.addCheck(c); // listed first
        f.start();
        // The payee is written on one line: its line breaks show as blanks.
        QCOMPARE(f.caption("lblPayeeName"), joinedLines(c.payee));

        struct Item
        {
            const char *label;
            double x, y, width, height; // inches: the default layout's place, the printed box
            int points;
            double lineEnd = 0; // where the line the text is written on ends
        };
        // lblMemo, lblPayeeName and lblAounmtText carry a line end, so their allowed width runs
        // from their x to that end instead of their box width.
        const Item items[] = {
            {"lblAmount", 6.94, 1.34, 1.0, 0.2, 10},      {"lblBankInfo", 5.13, 0.38, 5.0, 1.0, 10},
            {"lblTransitCode", 7.41, 0.57, 2.0, 0.4, 6},  {"lblCheckNO", 7.27, 0.3, 2.0, 0.4, 10},
            {"lblCompInfo", 1.5, 0.38, 6.5, 0.2, 10},     {"lblDate", 6.99, 0.81, 1.0, 0.2, 10},
            {"lblMemo", 0.88, 2.66, 6.5, 0.6, 10, 3.32},  {"lblPayeeAddr", 0.99, 1.9, 6.5, 1.0, 10},
            {"lblPayeeName", 1.13, 1.31, 6.5, 0.4, 10, 6.66}, {"lblAounmtText", 0.29, 1.63, 6.5, 0.4, 10, 6.66},
            {"lblCompAddr", 1.5, 0.55, 3.5, 1.0, 10},     {"lblMemoText", 0.34, 2.66, 6.5, 0.4, 10},
            {"LblPayToText", 0.34, 1.23, 6.5, 0.4, 10},   {"lblDollarText", 6.78, 1.66, 6.5, 0.4, 10},
        };
        // Converts inches to pixels at 96 per inch, truncating: px(6.66) = int(639.36) = 639.
        const auto px = [](double inches) { return int(96 * inches); };
        // The MICR band begins 5/8 inch above 3.5 inches: px(2.875) = 276 pixels, the lowest any
        // text may reach.
        const int band = px(3.5 - 5.0 / 8.0);
        // Six lines of address fit their box.
        const QStringList shrunk = longTexts ? QStringList{"lblCompInfo", "lblMemo", "lblPayeeName"} : QStringList();
        for (const Item &item : items) {
            QLabel *label = f.child<QLabel>(item.label);
            // For lblMemo, the width is px(3.32) - px(0.88) = 318 - 84 = 234 pixels rather than
            // its 6.5 inch box.
            const int width = item.lineEnd > 0 ? px(item.lineEnd) - px(item.x) : px(item.width);
            // Height is cut at the band: lblMemo at y px(2.66) = 255 may take only 276 - 255 = 21
            // pixels of its 57-pixel box.
            const QRect box(px(item.x), px(item.y), width, std::min(px(item.height), band - px(item.y)));
            const QRect at = label->geometry();
            QVERIFY2(box.contains(at), qPrintable(QString("%1 at %2,%3 %4x%5").arg(item.label).arg(at.x()).arg(at.y())
                                                      .arg(at.width()).arg(at.height())));
            // Only the texts made too long must be smaller than their layout size, at no less than
            // 6 points. Every other label keeps its size, unwrapped, and sized exactly to its
            // text.
            if (shrunk.contains(item.label)) {
                QVERIFY2(label->font().pointSize() < item.points && label->font().pointSize() >= 6, item.label);
            } else {
                QCOMPARE(label->font().pointSize(), item.points);
                QCOMPARE(label->size(), label->sizeHint());
                QVERIFY(!label->wordWrap());
            }
        }
        // Too long even at 6 points: cut after the whole lines that fit above the band.
        if (longTexts)
            QCOMPARE(f.child<QLabel>("lblMemo")->font().pointSize(), 6);

        // Showing the ordinary check afterwards must bring the payee label back to 10 points and
        // its natural size, so the shrinking does not carry over to the next check.
        f.clickCell(f.rowOf(1001), 1);
        QCOMPARE(f.caption("lblPayeeName"), "Payee");
        QLabel *payee = f.child<QLabel>("lblPayeeName");
        QCOMPARE(payee->font().pointSize(), 10);
        QCOMPARE(payee->size(), payee->sizeHint());
    }

    void faceWrittenTextsKeepToTheirLines_data()
    {
        QTest::addColumn<QString>("sql");
        // Where the Pay To, Amount and Memo Lines end, in inches.
        QTest::addColumn<QList<double>>("lineEnds");
        QTest::addColumn<bool>("kept"); // the texts keep to the lines, else to their boxes
        // Rows 16, 2 and 13 hold the Pay To, Amount and Memo lines, in the lineEnds order; the
        // shorter layout moves their ends to 4, 3 and 2 inches.
        const QString shorter = "update T200 set XEndPos = 4 where ID = 16; update T200 set XEndPos = 3 where ID = 2; "
                                "update T200 set XEndPos = 2 where ID = 13";
        const QList<double> shortEnds{4, 3, 2};
        QTest::newRow("the default layout") << "" << QList<double>{6.66, 6.66, 3.32} << true;
        QTest::newRow("shorter lines") << shorter << shortEnds << true;
        // Hiding those lines, or moving them half an inch lower, out of the texts' boxes, must
        // make the texts ignore the shorter ends and run past them.
        QTest::newRow("shorter lines hidden")
            << shorter + "; update T200 set Display = 0 where ID in (2, 13, 16)" << shortEnds << false;
        QTest::newRow("shorter lines below the boxes")
            << shorter + "; update T200 set YPos = YPos + 0.5 where ID in (2, 13, 16)" << shortEnds << false;
    }

    // On the check face, as on the printed check, a long payee, amount in words and memo keep
    // across to the end of the line each is written on where that line is shown and lies in the
    // text's box; else they keep to their boxes and run on past the line's end.
    void faceWrittenTextsKeepToTheirLines()
    {
        QFETCH(QString, sql);
        QFETCH(QList<double>, lineEnds);
        QFETCH(bool, kept);
        MainWindowFixture f;
        f.prepare();
        // The statements are split on a semicolon and blank; the default-layout row runs none.
        for (const QString &statement : sql.split("; ", Qt::SkipEmptyParts))
            f.exec(statement);
        TestCheck c;
        // 99 characters of payee cut to 96, together with the top amount 99999999.99 and its long
        // words, make all three texts wider than the shortened lines.
        c.payee = QString("Payee name ").repeated(9).left(96);
        c.amount = 99999999.99;
        c.memo = QString("Memo text ").repeated(40);
        f.addCheck(c);
        f.start();
        QCOMPARE(f.caption("lblPayeeName"), c.payee);

        const char *labels[] = {"lblPayeeName", "lblAounmtText", "lblMemo"};
        const auto px = [](double inches) { return int(96 * inches); };
        for (int i = 0; i < 3; ++i) {
            const QRect at = f.child<QLabel>(labels[i])->geometry();
            const QString shown = QString("%1 ends at %2").arg(labels[i]).arg(at.x() + at.width());
            if (kept) {
                // When kept, the right edge x + width must not pass px of the line end, for
                // example 639 for the default 6.66 inches.
                QVERIFY2(at.x() + at.width() <= px(lineEnds[i]), qPrintable(shown));
                // On one line, above the line it is written on, not wrapped below it.
                const QLabel *label = f.child<QLabel>(labels[i]);
                QVERIFY2(at.height() <= QFontMetrics(label->font()).lineSpacing(), labels[i]);
            } else {
                // When not kept, the right edge must pass the shortened end, showing the text
                // followed its box instead.
                QVERIFY2(at.x() + at.width() > px(lineEnds[i]), qPrintable(shown));
            }
        }
    }

    void pictures()
    {
        MainWindowFixture f;
        f.prepare();
        // The same small red PNG is written as a logo in the account directory and as a signature
        // in a subfolder. The logo is stored by bare name and the signature by full path, and both
        // must load, the name ending .gif.png included.
        writeFile(f.dir.file("ZRT.png"), pngOf(Qt::red, 8, 4));
        QDir(f.dir.path()).mkdir("pics");
        writeFile(f.dir.file("pics/sig.gif.png"), pngOf(Qt::red, 8, 4));
        f.exec("update T100 set Logo='ZRT.png', Signature=?1", {f.dir.file("pics/sig.gif.png")});
        f.start();
        QVERIFY(!f.window->ImgLogo()->pixmap().isNull());
        QVERIFY(!f.window->imgSignature()->pixmap().isNull());
        QVERIFY(f.window->ImgLogo()->hasScaledContents());

        // A missing file, a folder and a name the picture test refuses clear the pictures.
        QDir(f.dir.path()).mkdir("folder.png");
        // photo.jpeg holds valid PNG data, so its refusal rests on the name alone. After each
        // update, ShowEveryone() reloads, and both pictures must be cleared without any error
        // dialog.
        writeFile(f.dir.file("photo.jpeg"), pngOf(Qt::red, 8, 4));
        for (const char *name : {"missing.gif", "folder.png", "photo.jpeg"}) {
            f.exec("update T100 set Logo=?1, Signature=?1", {QString::fromLatin1(name)});
            f.window->ShowEveryone();
            QVERIFY2(f.window->ImgLogo()->pixmap().isNull(), name);
            QVERIFY2(f.window->imgSignature()->pixmap().isNull(), name);
        }
        QVERIFY(f.dialogs.errors().isEmpty());
    }

    void micrLineFollowsLayoutRow37()
    {
        MainWindowFixture f;
        f.prepare();
        // With nodisplaymicr set to N the line shows. Later it hides once row 37 has Display 0,
        // with nodisplaymicr set to Y as well.
        f.exec("update T100 set nodisplaymicr='N'");
        f.start();
        QVERIFY(!f.child("LblMICR")->isHidden());
        QCOMPARE(f.caption("LblMICR"), "C000001001C A123456789A0123456789C");

        f.exec("update T100 set nodisplaymicr='Y'");
        f.exec("update T200 set Display=0 where ID=37");
        f.window->ShowEveryone();
        QVERIFY(f.child("LblMICR")->isHidden());

        // Stored numbers the line cannot print show their other characters as blanks.
        f.exec("update T100 set BankRouteNo='12-345 678x', BankAccountNo=?1", {QString::fromUtf8("98#76.54 3\xc3\xb1" "C")});
        f.window->ShowEveryone();
        // The routing number 12-345 678x shows as 12D345 678 with a blank for the x. In the
        // account number, #, . and ñ become blanks, while digits, spaces and C remain.
        QCOMPARE(f.caption("LblMICR"), "C000001001C A12D345 678 A98 76 54 3 C");
    }

    void checkSetupReloadsAllButTheSort()
    {
        MainWindowFixture f;
        f.start();
        // Sorting on column 2 and moving the list's date set up state for the check setup reload.
        // The sort, Payee ascending, must stay, while the date returns to one month back and the
        // bank and CurrentCheckNo 42 are read again.
        f.window->DBGrid1TitleClick(2);
        f.child<QDateEdit>("DateEdit1")->setDate(QDate(2001, 5, 6));
        f.exec("update T100 set BankName='Other bank', CurrentCheckNo=42");
        f.child<QAction>("McheckSetup")->trigger();
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"TchkSetupFrm"});
        QCOMPARE(f.child<QDateEdit>("DateEdit1")->date(), QDate::currentDate().addMonths(-1));
        QCOMPARE(f.window->sortField(), "Payee");
        QCOMPARE(f.window->sortDir(), "asc");
        QVERIFY(f.caption("lblBankInfo").startsWith("Other bank"));
        QCOMPARE(f.caption("lblCheckNO"), "42");
    }

    void layoutSetupOnlyReappliesTheLayout()
    {
        MainWindowFixture f;
        TestCheck c;
        c.checkNo = 5;
        f.prepare();
        f.addCheck(c);
        f.start();
        f.clickCell(0, 0);
        QCOMPARE(CheckIDs, "5");
        // The layout row and the bank are both changed directly in the tables. Layout setup must
        // move lblAmount to 1 × 96 = 96 pixels, yet leave the bank caption, the selection CheckIDs
        // 5 and its tick as they were.
        f.exec("update T200 set XPos=1 where ID=1");
        f.exec("update T100 set BankName='Changed'");
        f.child<QAction>("MLayoutSetup")->trigger();
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"TLayoutSetupFrm"});
        QCOMPARE(f.child("lblAmount")->x(), 96);
        QCOMPARE(CheckIDs, "5");
        QVERIFY(f.ticked(0));
        QVERIFY(f.caption("lblBankInfo").startsWith("my bank"));
    }

    void stubSetupReloadsNothing()
    {
        MainWindowFixture f;
        TestCheck c;
        c.checkNo = 5;
        f.prepare();
        f.addCheck(c);
        f.start();
        f.clickCell(0, 0);
        f.exec("update T200 set XPos=1 where ID=1");
        QWidget *owner = nullptr;
        // The queued handler rejects the stub setup dialog and records its parent, which must be
        // the main window. Nothing is reloaded: lblAmount stays at 666 despite XPos 1, and the
        // selection stays.
        f.dialogs.windows.push_back([&](QDialog *dlg) {
            owner = dlg->parentWidget();
            return int(QDialog::Rejected);
        });
        f.child<QAction>("MStuSetup")->trigger();
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"TStubSetupFrm"});
        QCOMPARE(owner, f.window.get());
        QCOMPARE(f.child("lblAmount")->x(), 666);
        QCOMPARE(CheckIDs, "5");
        QVERIFY(f.ticked(0));
    }

    void switchingAccounts()
    {
        MainWindowFixture f;
        // Both settings entries hold Test, and after the switch both must read Home, not only
        // lastAccounts.
        f.dir.writeSettings("<lastAccounts value=\"Test\" />\n<other value=\"Test\" />\n");
        f.dir.createAccount("Home");
        f.start();
        {
            // The braces end this connection's scope before the switch opens Home.db.
            SqliteConnection db(f.dir.file("Home.db"));
            db.exec("update T100 set Company1='Home Company'");
        }
        f.window->switchToAccount("Home");
        QCOMPARE(DataModule1->CurrentAccount, "Home");
        QCOMPARE(f.caption("lblCompInfo"), "Home Company");
        QCOMPARE(f.window->windowTitle(),
                 "Quorvin,current account:Home, Database Directory:" + QCoreApplication::applicationFilePath());
        QCOMPARE(f.dir.readSettings(), QByteArray("<lastAccounts value=\"Home\" />\n<other value=\"Home\" />\n"));
    }

    // After a switch the face, the ticks and the list's date are the new account's: its first
    // check, or none when that cannot be shown, never the previous account's check.
    void aSwitchShowsTheNewAccountOnly_data()
    {
        QTest::addColumn<QString>("homeDate"); // empty: Home has no check
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("payee");
        // With today's date, Home's check falls inside the default one-month list. The lunch row
        // fails to show and must leave no payee on the face.
        const QString today = QDate::currentDate().toString("yyyyMMdd");
        QTest::newRow("a check") << today << "" << "Home Payee";
        QTest::newRow("a date that cannot be read")
            << "lunch" << "\"lunch\" is not a valid check date (check 55, CheckDate)" << "";
        QTest::newRow("no check") << "" << "" << "testUser";
    }
    void aSwitchShowsTheNewAccountOnly()
    {
        QFETCH(QString, homeDate);
        QFETCH(QString, error);
        QFETCH(QString, payee);
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkNo = 7;
        c.payee = "Previous Payee";
        c.memo = "Previous memo";
        c.amount = 4321.0;
        c.address = {"Previous Street", "", "", ""};
        c.checkDate = "20000105";
        f.addCheck(c);
        f.dir.createAccount("Home");
        if (!homeDate.isEmpty()) {
            SqliteConnection db(f.dir.file("Home.db"));
            db.exec("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, checked) "
                    "values (1, 55, 'Home Payee', ?1, 2.5, '0')",
                    {homeDate});
        }
        f.start();
        // The previous account's check is dated 2000-01-05, so the list date is moved back to 1999
        // to list it and tick it before the switch.
        f.child<QDateEdit>("DateEdit1")->setDate(QDate(1999, 1, 1));
        f.clickCell(0, 0);
        QCOMPARE(CheckIDs, "7");
        QCOMPARE(f.caption("lblPayeeName"), "Previous Payee");

        // guarded() reports whether the switch completed. It must fail only for the unreadable
        // date, yet the open account is Home either way.
        const bool switched = guarded([&] { f.window->switchToAccount("Home"); });
        QCOMPARE(switched, error.isEmpty());
        QCOMPARE(f.dialogs.errors(), error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(DataModule1->CurrentAccount, "Home");
        QCOMPARE(f.caption("lblPayeeName"), payee);
        // No label on the face may keep any trace of check 7: its payee, its amount in digits or
        // words, or its MICR number 000000007.
        for (const QLabel *label : f.child("Panel4")->findChildren<QLabel *>()) {
            for (const char *previous : {"Previous", "4321", "4,321", "Four Thousand", "000000007"})
                QVERIFY2(!label->text().contains(previous), qPrintable(label->objectName() + ": " + label->text()));
        }
        // The selection, the selection line and every tick are cleared, and the list's date
        // returns to one month before today.
        QCOMPARE(CheckIDs, QString());
        QCOMPARE(f.selectionLine(), "Current Selected Check:");
        for (int r = 0; r < f.rows(); ++r)
            QVERIFY(!f.ticked(r));
        QCOMPARE(f.rows(), homeDate.isEmpty() ? 0 : 1);
        QCOMPARE(f.child<QDateEdit>("DateEdit1")->date(), QDate::currentDate().addMonths(-1));
    }

    // After a switch that fails, Delete acts on the account still open, not on the one that
    // failed to load.
    void aSwitchThatFailsToLoadLeavesDeleteOnTheOpenAccount()
    {
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkNo = 7;
        f.addCheck(c);
        // Broken lacks T100 but holds a check numbered 7 like the open account's, so a delete run
        // on the wrong file would show in its count.
        f.dir.createAccount("Broken");
        {
            SqliteConnection db(f.dir.file("Broken.db"));
            db.exec("drop table T100");
            db.exec("insert into T104 (CheckID, CheckNo, CheckDate) values (1, 7, '20240101')");
        }
        f.start();
        f.clickCell(0, 0);

        QVERIFY(!guarded([&] { f.window->switchToAccount("Broken"); }));
        QCOMPARE(f.dialogs.errors(), QStringList{"The account file \"" + f.dir.file("Broken.db")
                                                 + "\" cannot be opened: SQLITE_ERROR - no such table: T100"});

        // Delete after the failed switch must remove the open account's check, emptying its T104,
        // while Broken.db keeps its row.
        f.dialogs.buttons.push_back(QMessageBox::Yes);
        f.window->btnDeleteClick();
        QCOMPARE(f.count("select count(*) from T104"), 0);
        QCOMPARE(scalar(f.dir.file("Broken.db"), "select count(*) from T104"), 1);
    }

    void closingShowsTheReminderAndKeepsTheWindowOpen()
    {
        MainWindowFixture f;
        f.start();
        // close() is refused: the backup reminder runs, the window stays visible, and no quit is
        // requested.
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"TbackupFrm"});
        QVERIFY(!f.dialogs.quitCalled());

        // Exit goes the same way; the reminder's Close ends the program.
        f.dialogs.windows.push_back([](QDialog *dlg) {
            dlg->findChild<QPushButton *>("btnclose")->click();
            return int(dlg->result());
        });
        // The queued handler presses the reminder's btnclose and returns the dialog's result. Quit
        // is then requested, while the window is still shown here.
        f.child<QAction>("MenuExit")->trigger();
        QCOMPARE(f.dialogs.texts("exec"), (QStringList{"TbackupFrm", "TbackupFrm"}));
        QVERIFY(f.dialogs.quitCalled());
        QVERIFY(f.window->isVisible());
    }

    void accountCopiesAndPrintingFromTheMenu()
    {
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkNo = 4321;
        f.addCheck(c);
        f.start();

        f.child<QAction>("MenuItem18")->trigger(); // cancelled in its save dialog
        // One save dialog and no message box: cancelling copies nothing and reports nothing.
        QCOMPARE(f.dialogs.texts("file-save").size(), 1);
        QCOMPARE(f.dialogs.texts("message"), QStringList{});

        f.child<QAction>("MenuItem20")->trigger();
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"TRestoreDatabaseFrm"});

        f.dialogs.shown.clear();
        // Printing with nothing ticked shows only a hint message, before any preview.
        f.child<QAction>("MenuItem14")->trigger();
        QCOMPARE(f.dialogs.texts("message"), QStringList{"Please select checks by click the checkboxes."});

        f.clickCell(0, 0);
        f.dialogs.shown.clear();
        QStringList buttons;
        // Three queued handlers each record the preview's buttons and reject. The two print
        // buttons and MenuItem14 must each open one preview with the same buttons, without any
        // error.
        for (int i = 0; i < 3; ++i) {
            f.dialogs.windows.push_back([&buttons](QDialog *preview) {
                buttons << previewButtons(preview);
                return int(QDialog::Rejected);
            });
        }
        f.child<QPushButton>("btnPrint")->click();
        f.child<QPushButton>("btnPrintNoSt")->click();
        f.child<QAction>("MenuItem14")->trigger();
        QVERIFY(f.dialogs.errors().isEmpty());
        QCOMPARE(f.dialogs.texts("exec"), (QStringList{"ReportPreview", "ReportPreview", "ReportPreview"}));
        QCOMPARE(buttons, QStringList(3, "zoom load save print find help close"));
        QCOMPARE(CheckIDs, "4321"); // printing keeps the selection
    }

    // Each web entry opens its page; where no browser can be started, the entry says so and
    // gives the page's address.
    void webPagesAndTheAboutBox()
    {
        MainWindowFixture f;
        f.start();
        const QList<QPair<const char *, QUrl>> entries = {
            {"MenuItem7", WebPages::orderChecks()}, {"MenuItem8", WebPages::specialOffers()},
            {"MenuItem9", WebPages::deposits()},    {"MenuItem10", WebPages::envelopes()},
            {"MenuItem11", WebPages::payroll()},    {"MenuItem12", WebPages::home()},
            {"MenuItem3", WebPages::faq()},
        };
        // Each entry must open exactly its page's URL and show no other dialog text.
        for (const auto &[entry, page] : entries) {
            f.dialogs.shown.clear();
            f.child<QAction>(entry)->trigger();
            QCOMPARE(f.dialogs.texts("url"), QStringList{page.toString()});
            QCOMPARE(f.dialogs.texts(), QStringList());
        }

        // With f.dialogs.browser false, MenuItem9 must show one message naming the deposits page
        // instead; browser is set back to true for the About box.
        f.dialogs.browser = false;
        f.dialogs.shown.clear();
        f.child<QAction>("MenuItem9")->trigger();
        QCOMPARE(f.dialogs.texts(), QStringList{"The web page " + WebPages::deposits().toString()
                                                + " could not be opened: no web browser could be started."});
        f.dialogs.browser = true;

        f.dialogs.shown.clear();
        QString title;
        // The About handler clicks Label6, which must open the home page, then Button2; the title
        // and the single URL are checked after the dialog returns.
        f.dialogs.windows.push_back([&](QDialog *dlg) {
            title = dlg->windowTitle();
            auto *label6 = dlg->findChild<QLabel *>("Label6");
            QTest::mouseClick(label6, Qt::LeftButton);
            dlg->findChild<QPushButton *>("Button2")->click();
            return int(dlg->result());
        });
        f.child<QAction>("MenuItem1")->trigger();
        QCOMPARE(title, "About Quorvin");
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"ThelpFrm"});
        QCOMPARE(f.dialogs.texts("url"), QStringList{WebPages::home().toString()});
    }

    void everyEntryAndButtonIsEnabled()
    {
        MainWindowFixture f;
        f.start();
        // Every listed menu entry and button must be enabled right after start-up on the default
        // account.
        for (const char *name : {"MenuExit", "McheckSetup", "MLayoutSetup", "MStuSetup", "MenuItem15", "MenuItem16",
                                 "MenuItem17", "MenuItem18", "MenuItem19", "MenuItem20", "MenuItem13", "MenuItem14",
                                 "MenuReport", "MenuItem7", "MenuItem8", "MenuItem9", "MenuItem10", "MenuItem11",
                                 "MenuItem12", "MenuItem5", "MenuItem6", "MenuItem1", "MenuItem3"})
            QVERIFY2(f.child<QAction>(name)->isEnabled(), name);
        for (const char *name : {"btnNew", "btnEdit", "btnDuplicate", "btnPrint", "btnPrintNoSt", "btnDelete",
                                 "btnSelectAll", "btnClear", "btnRefreash"})
            QVERIFY2(f.child<QPushButton>(name)->isEnabled(), name);
    }
};

QUORVIN_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
