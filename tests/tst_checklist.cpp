/*
 * Each test builds a MainWindowFixture: checks added with addCheck between prepare and start are
 * in T104 before the window loads its list, while rows added later appear only after GetCheckList
 * or another reload. The selection lives in the CheckIDs string, check numbers joined by commas in
 * the order they were ticked, and the label read by selectionLine mirrors it; tests set and read
 * CheckIDs directly. Reloads clear CheckIDs, and ticks are held by the list, not in the file.
 * Dates are built relative to today with daysAgo, so the default filter, one month back, treats
 * them alike on any day.
 */
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "mainwindowfixture.h"
#include "register/u_newMisc.h"
#include "support/testmain.h"

namespace {

// Gives a date in the yyyyMMdd form the tests store in checkDate; daysAgo(0) is today.
QString daysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

// The check list: its columns, the selection by ticks, Select All, Clear, Refresh, the sort by
// title, deletion, the refusals of Edit and Duplicate, and the date filter.
class TestCheckList : public QObject
{
    Q_OBJECT

private slots:
    void columns()
    {
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkNo = 1234;
        c.checkDate = daysAgo(0);
        c.amount = 1234.5;
        c.address = {"Name line", "Street", "Town", "Fourth"};
        // The second argument becomes the CheckID, which the Serial Number column shows as 17.
        f.addCheck(c, 17);
        f.start();

        const QStringList titles = {"Select", "Check Num", "Payee", "Serial Number", "Check Amount", "Memo", "Note1",
                                    "Note2", "Check Date", "Payee Name", "PayeeAddress", "PayeeAddress", "Title"};
        // A column keeps its width unless its title needs more; the last, without a field, is
        // not shown.
        const QList<int> widths = {50, 64, 60, 90, 80, 90, 70, 70, 90, 80, 90, 90};
        QHeaderView *header = f.grid()->horizontalHeader();
        QCOMPARE(f.window->checkListModel()->columnCount(), titles.size());
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(f.window->checkListModel()->headerData(i, Qt::Horizontal).toString(), titles.at(i));
        for (int i = 0; i < widths.size(); ++i) {
            const int title = header->fontMetrics().horizontalAdvance(titles.at(i));
            // Each shown column is at least its preset width and at least as wide as its title
            // text; when widened it stays under the title width plus 60, so a 100-pixel title in a
            // 90-pixel column may reach 100 to 159 pixels.
            QVERIFY2(header->sectionSize(i) >= qMax(widths.at(i), title), qPrintable(titles.at(i)));
            if (header->sectionSize(i) > widths.at(i))
                QVERIFY2(header->sectionSize(i) < title + 60, qPrintable(titles.at(i)));
        }
        QVERIFY(header->isSectionHidden(12));
        QCOMPARE(f.column(1), QStringList{"1234"});
        QCOMPARE(f.column(3), QStringList{"17"});
        // 1234.5 shows with two decimals, as 1234.50.
        QCOMPARE(f.column(4), QStringList{"1234.50"});
        // The stored yyyyMMdd date is shown as MM/dd/yyyy.
        QCOMPARE(f.column(8), QStringList{QDate::currentDate().toString("MM/dd/yyyy")});
        // Payee Name shows the first address line and column 11 the third; the fourth line has no
        // column.
        QCOMPARE(f.column(9), QStringList{"Name line"});
        QCOMPARE(f.column(11), QStringList{"Town"});
        QCOMPARE(f.column(12), QStringList{""});
        QVERIFY(!f.ticked(0));
        auto alignment = [&](int column) {
            return Qt::Alignment(f.window->checkListModel()->index(0, column).data(Qt::TextAlignmentRole).toInt());
        };
        // Check Num is centred, Check Amount right-aligned and Payee left-aligned.
        QCOMPARE(alignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(alignment(4) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(alignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // No cell can be edited in place.
        QCOMPARE(f.grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void aStoredDateThatIsNoDateShowsAsStored()
    {
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkDate = "Z-not a date";
        f.addCheck(c);
        f.start();
        f.dialogs.shown.clear();
        // A date that cannot be parsed is shown as stored rather than reformatted.
        QCOMPARE(f.column(8), QStringList{"Z-not a date"});
    }

    void selectionByTicks_data()
    {
        QTest::addColumn<QList<qint64>>("listed");
        QTest::addColumn<QStringList>("clicks"); // a number, or number#n for its n-th listed row
        QTest::addColumn<QString>("selection");
        const QList<qint64> three = {1005, 1006, 1007};
        QTest::newRow("tick order") << three << QStringList{"1005", "1007", "1006"} << "1005,1007,1006";
        // Clicking 1007 a second time unticks it and drops it from the selection.
        QTest::newRow("untick") << three << QStringList{"1005", "1007", "1006", "1007"} << "1005,1006";
        // Unticking 100 must not touch the 100 inside 1001: numbers are removed only as whole
        // entries.
        QTest::newRow("whole numbers only") << QList<qint64>{1001, 100} << QStringList{"1001", "100", "100"}
                                            << "1001";
        // 1005 is ticked, unticked and ticked again, so it moves behind 1006.
        QTest::newRow("re-tick goes last") << three << QStringList{"1005", "1006", "1005", "1005"} << "1006,1005";
        // Two listed checks share 1010; ticking both puts 1010 in the selection twice.
        QTest::newRow("shared number twice") << QList<qint64>{1010, 1010, 1011}
                                             << QStringList{"1010#0", "1011", "1010#1"} << "1010,1011,1010";
        // Unticking one of the two 1010 rows removes every 1010 from the selection, leaving 1011.
        QTest::newRow("untick removes both") << QList<qint64>{1010, 1010, 1011}
                                             << QStringList{"1010#0", "1011", "1010#1", "1010#0"} << "1011";
    }
    void selectionByTicks()
    {
        QFETCH(QList<qint64>, listed);
        QFETCH(QStringList, clicks);
        QFETCH(QString, selection);
        MainWindowFixture f;
        f.prepare();
        for (qint64 no : listed) {
            TestCheck c;
            c.checkNo = no;
            f.addCheck(c);
        }
        f.start();
        QCOMPARE(f.rows(), listed.size());
        for (const QString &click : clicks) {
            // For 1010#1, rowOf finds the first 1010 row and one more search from the row after it
            // finds the second.
            const QStringList parts = click.split('#');
            int row = f.rowOf(parts.at(0).toLongLong());
            for (int n = parts.value(1).toInt(); n > 0; --n)
                row = f.rowOf(parts.at(0).toLongLong(), row + 1);
            QVERIFY(row >= 0);
            f.clickCell(row, 0);
        }
        QCOMPARE(CheckIDs, selection);
        QCOMPARE(f.selectionLine(), "Current Selected Check:" + selection);
        QVERIFY(f.dialogs.errors().isEmpty());
        // Ticks live in the list only.
        QCOMPARE(f.count("select count(*) from T104 where checked<>'0'"), 0);
    }

    void aClickShowsTheCheckAndKeepsTheSelection()
    {
        MainWindowFixture f;
        f.prepare();
        for (int i = 0; i < 3; ++i) {
            TestCheck c;
            c.checkNo = 2000 + i;
            c.payee = QStringLiteral("Payee %1").arg(i);
            f.addCheck(c);
        }
        f.start();
        // Listed by CheckID descending: the newest check is shown first.
        QCOMPARE(f.caption("lblPayeeName"), "Payee 2");
        f.clickCell(f.rowOf(2000), 0);
        // A click outside the tick column shows that check on the face but neither ticks it nor
        // changes the selection.
        f.clickCell(f.rowOf(2001), 2);
        QCOMPARE(f.caption("lblPayeeName"), "Payee 1");
        QCOMPARE(f.caption("lblCheckNO"), "2001");
        QCOMPARE(f.caption("LblMICR"), "C000002001C A123456789A0123456789C");
        QCOMPARE(CheckIDs, "2000");
        QVERIFY(!f.ticked(f.rowOf(2001)));
    }

    void aFailingCheckFaceLeavesTheSelectionAlone()
    {
        MainWindowFixture f;
        f.prepare();
        TestCheck good;
        good.checkNo = 1;
        f.addCheck(good);
        TestCheck bad;
        bad.checkNo = 2;
        // A negative amount lies outside the accepted range, so showing this check's face fails.
        bad.amount = -3.0;
        f.addCheck(bad);
        f.start();
        f.dialogs.shown.clear();
        f.clickCell(f.rowOf(1), 0);
        f.clickCell(f.rowOf(2), 0);
        // Ticking check 2 shows the range error; the row is ticked, but its number is not added to
        // CheckIDs.
        QCOMPARE(f.dialogs.errors(), QStringList{"Out of range, must between 0.01 - 99999999.99"});
        QCOMPARE(CheckIDs, "1");
        QVERIFY(f.ticked(f.rowOf(2)));
    }

    void selectAllClearAndRefresh()
    {
        MainWindowFixture f;
        f.start();
        f.window->btnSelectAllClick();
        // On an empty list Select All selects nothing.
        QCOMPARE(CheckIDs, "");
        QCOMPARE(f.selectionLine(), "Current Selected Check:");

        for (qint64 no : {301, 302, 303}) {
            TestCheck c;
            c.checkNo = no;
            f.addCheck(c);
        }
        f.window->btnRefreashClick();
        QCOMPARE(f.rows(), 0); // Refresh reads nothing from the file
        f.window->GetCheckList();
        QCOMPARE(f.rows(), 3);

        f.window->btnSelectAllClick();
        // Select All ticks every row and lists the numbers in list order, CheckID descending,
        // leaving the last row current.
        QCOMPARE(CheckIDs, "303,302,301");
        QCOMPARE(f.selectionLine(), "Current Selected Check:303,302,301");
        QCOMPARE(f.window->currentRow(), 2);
        for (int r = 0; r < 3; ++r)
            QVERIFY(f.ticked(r));

        // Refresh clears CheckIDs yet keeps the ticks, so list and selection disagree until rows
        // are clicked.
        f.window->btnRefreashClick();
        QCOMPARE(CheckIDs, "");
        for (int r = 0; r < 3; ++r)
            QVERIFY(f.ticked(r));
        f.clickCell(0, 0); // unticks: nothing to remove
        QCOMPARE(CheckIDs, "");
        f.clickCell(0, 0); // ticks again: only this number
        QCOMPARE(CheckIDs, "303");

        f.window->btnClearClick();
        // Clear empties the selection and the ticks alike.
        QCOMPARE(CheckIDs, "");
        QCOMPARE(f.selectionLine(), "Current Selected Check:");
        for (int r = 0; r < 3; ++r)
            QVERIFY(!f.ticked(r));

        // A reload shows the stored ticks again.
        f.window->btnSelectAllClick();
        f.window->GetCheckList();
        QVERIFY(!f.ticked(0));
        QCOMPARE(CheckIDs, "");
    }

    void sortByTitles()
    {
        MainWindowFixture f;
        f.prepare();
        const QStringList payees = {"Carol", "alice", "Bob"};
        for (int i = 0; i < payees.size(); ++i) {
            TestCheck c;
            c.checkNo = 500 + i;
            c.payee = payees.at(i);
            f.addCheck(c);
        }
        f.start();
        CheckListModel *model = f.window->checkListModel();
        // The start order is CheckID descending and no title carries a sort image.
        QCOMPARE(f.column(3), (QStringList{"3", "2", "1"}));
        for (int i = 0; i < model->columnCount(); ++i)
            QCOMPARE(model->titleImage(i), -1);

        f.clickTitle(3); // "Serial Number", the start sort column
        QCOMPARE(f.window->sortField(), "CheckID");
        QCOMPARE(f.window->sortDir(), "asc");
        QCOMPARE(f.column(3), (QStringList{"1", "2", "3"}));
        // Image 0 marks an ascending sort and 1 a descending one; the header then has a
        // decoration.
        QCOMPARE(model->titleImage(3), 0);
        QVERIFY(!model->headerData(3, Qt::Horizontal, Qt::DecorationRole).isNull());

        f.clickCell(0, 0);
        f.clickTitle(2); // "Payee"
        QCOMPARE(CheckIDs, ""); // the reload empties the selection
        QCOMPARE(f.window->sortField(), "Payee");
        QCOMPARE(f.window->sortDir(), "asc");
        // SQLite compares texts by bytes by default, so the capitalised names come before alice.
        QCOMPARE(f.column(2), (QStringList{"Bob", "Carol", "alice"}));
        QCOMPARE(model->titleImage(2), 0);
        // Only the sorted column keeps an image; the previous one goes back to -1.
        QCOMPARE(model->titleImage(3), -1);

        // A second click on the same title turns the direction.
        f.clickTitle(2);
        QCOMPARE(f.window->sortDir(), "desc");
        QCOMPARE(f.column(2), (QStringList{"alice", "Carol", "Bob"}));
        QCOMPARE(model->titleImage(2), 1);

        // The one-pixel last column leaves the sort as it was.
        f.window->DBGrid1TitleClick(12);
        QCOMPARE(f.window->sortField(), "Payee");
        QCOMPARE(f.window->sortDir(), "desc");
        QCOMPARE(model->titleImage(2), 1);
        QCOMPARE(f.column(2), (QStringList{"alice", "Carol", "Bob"}));
        QVERIFY(f.dialogs.errors().isEmpty());

        // The sort survives a full reload.
        f.window->ShowEveryone();
        QCOMPARE(f.window->sortField(), "Payee");
        QCOMPARE(f.column(2), (QStringList{"alice", "Carol", "Bob"}));
    }

    void deleteTheSelection()
    {
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkNo = 1001;
        f.addCheck(c);
        c.checkNo = 1002;
        f.addCheck(c);
        c.checkNo = 1001; // an older check with the same number, not listed
        c.checkDate = "20010101";
        f.addCheck(c);
        // c is reused, so check 9 keeps the old date set above and is not listed either; only 1001
        // and 1002 are shown.
        c.checkNo = 9;
        c.payee = "x'); delete from T104; --";
        f.addCheck(c);
        f.start();
        QCOMPARE(f.rows(), 2);

        // With nothing ticked, Delete only shows an information message.
        f.window->btnDeleteClick();
        QCOMPARE(f.dialogs.texts(), QStringList{"Please Selected the Checks to DELETE."});
        QCOMPARE(f.dialogs.shown.back().icon, QMessageBox::Information);

        f.clickCell(f.rowOf(1001), 0);
        f.dialogs.shown.clear();
        f.window->btnDeleteClick(); // the scripted answer is No
        QCOMPARE(f.dialogs.shown.back().caption, "Delete check");
        QCOMPARE(f.dialogs.texts(), QStringList{"Are you sure to delete the selected check?"});
        // All four rows remain after the No.
        QCOMPARE(f.count("select count(*) from T104"), 4);
        QCOMPARE(CheckIDs, "1001");

        f.dialogs.buttons.push_back(QMessageBox::Yes);
        f.window->btnDeleteClick();
        // Deletion goes by check number, so the unlisted older 1001 goes too: four rows become
        // two, 1002 and check 9, and the list shows one.
        QCOMPARE(f.count("select count(*) from T104 where CheckNo=1001"), 0);
        QCOMPARE(f.count("select count(*) from T104"), 2);
        QCOMPARE(f.rows(), 1);
        QCOMPARE(CheckIDs, "");
        QCOMPARE(f.selectionLine(), "Current Selected Check:");
    }

    void deleteRefusesASelectionThatIsNotCheckNumbers_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("entry");
        // Each selection holds one entry that is not a whole number, and entry is that entry as
        // the error quotes it: an empty one between two commas, the whole text where no comma
        // splits it, or 1002 with the blank after the comma kept.
        QTest::newRow("empty entry") << "1001,,1002" << "";
        QTest::newRow("SQL") << "1001) or (1=1" << "1001) or (1=1";
        QTest::newRow("blank") << "1001, 1002" << " 1002";
        QTest::newRow("words") << "1001,all" << "all";
    }
    void deleteRefusesASelectionThatIsNotCheckNumbers()
    {
        QFETCH(QString, selection);
        QFETCH(QString, entry);
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkNo = 1001;
        f.addCheck(c);
        c.checkNo = 1002;
        f.addCheck(c);
        f.start();
        f.dialogs.shown.clear();
        // CheckIDs is set directly, and Yes is queued so that only the check on the entries can
        // stop the deletion.
        CheckIDs = selection;
        f.dialogs.buttons.push_back(QMessageBox::Yes);
        QVERIFY(!guarded([&] { f.window->btnDeleteClick(); }));
        QCOMPARE(f.dialogs.errors(),
                 QStringList{QStringLiteral("The check selection holds \"%1\", which is not a check number.").arg(entry)});
        // The error comes instead of the confirmation question, and nothing is deleted.
        QCOMPARE(f.dialogs.texts(), QStringList());
        QCOMPARE(f.count("select count(*) from T104"), 2);
        QCOMPARE(f.rows(), 2);
    }

    void selectAllThenDeleteOnManyChecks()
    {
        MainWindowFixture f;
        f.prepare();
        const int n = 40000; // more numbers than SQLite takes as separate parameters
        {
            SqliteConnection db(f.accountFile());
            // One transaction holds all inserts and is committed at the end.
            SqliteTransaction tx(db);
            SqliteQuery q = db.query("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, checked) "
                                     "values (?1, ?2, 'P', ?3, 1.5, '0')");
            const QString today = daysAgo(0);
            for (int i = 1; i <= n; ++i) {
                // The statement is reset before each new set of bindings.
                q.reset();
                q.bindAll({i, 100000 + i, today});
                q.exec();
            }
            tx.commit();
        }
        f.start();
        QCOMPARE(f.rows(), n);
        f.window->btnSelectAllClick();
        // 40000 numbers give 39999 commas; the first is 140000, the highest check number, as the
        // list runs CheckID descending.
        QCOMPARE(CheckIDs.count(','), n - 1);
        QVERIFY(CheckIDs.startsWith(QStringLiteral("%1,").arg(100000 + n)));
        f.dialogs.buttons.push_back(QMessageBox::Yes);
        f.window->btnDeleteClick();
        QVERIFY(f.dialogs.errors().isEmpty());
        QCOMPARE(f.count("select count(*) from T104"), 0);
        QCOMPARE(f.rows(), 0);
        // With no check left the payee label shows testUser.
        QCOMPARE(f.caption("lblPayeeName"), "testUser");
    }

    void aLongListShowsEveryCheckAsStored()
    {
        // Enough checks, and long enough texts, that the list's rows fill more than one block of
        // its memory; blank fields are NULL or empty texts, some texts longer than their column.
        MainWindowFixture f;
        f.prepare();
        const int n = 4000;
        auto blankOr = [](int i, const QString &text) {
            // blankOr cycles with i % 3 through NULL, an empty text and the text: blankOr(4, "N1")
            // gives an empty text, blankOr(5, "N1") gives N1.
            return i % 3 == 0 ? QVariant() : i % 3 == 1 ? QVariant(QString("")) : QVariant(text);
        };
        auto payee = [&](int i) {
            switch (i % 5) {
            case 0: return QVariant();
            case 1: return QVariant(QString(""));
            // At least 261 characters: 260 copies of one letter followed by i.
            case 2: return QVariant(QString(260, QChar(u'a' + i % 26)) + QString::number(i));
            case 3: return QVariant(QStringLiteral("Zoë Åström %1").arg(i % 7));
            default: return QVariant(QStringLiteral("Payee %1").arg(i % 11));
            }
        };
        // The blank pattern follows i / 5, so five neighbouring checks share it; every 13th memo,
        // where not blank, is 1000 characters long.
        auto memo = [&](int i) { return blankOr(i / 5, i % 13 == 0 ? QString(1000, QChar(u'm')) : QStringLiteral("Memo %1").arg(i)); };
        // Every fourth amount is NULL.
        auto amount = [](int i) { return i % 4 == 0 ? QVariant() : QVariant(i * 1.25); };
        {
            SqliteConnection db(f.accountFile());
            SqliteTransaction tx(db);
            SqliteQuery q = db.query("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, Note2, "
                                     "PayeeAddress1, PayeeAddress2, PayeeAddress3, checked) "
                                     "values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, '0')");
            for (int i = 0; i < n; ++i) {
                q.reset();
                q.bindAll({i + 1, 50000 + i, payee(i), daysAgo(i % 20), amount(i), memo(i), blankOr(i, "N1"),
                           blankOr(i + 1, "N2"), blankOr(i + 2, QString(300, QChar(u'x'))), blankOr(i / 2, "Street"),
                           blankOr(i / 3, "Town")});
                q.exec();
            }
            tx.commit();
        }
        f.start();
        QCOMPARE(f.rows(), n);
        QVERIFY(f.dialogs.errors().isEmpty());
        for (int r = 0; r < n; ++r) {
            const int i = n - 1 - r; // CheckID descending
            const QVariant a = amount(i);
            // Columns 1 to 12 in order; NULL and empty texts both show as empty, a NULL amount
            // shows as empty rather than 0.00, and Title is empty.
            const QStringList want = {QString::number(50000 + i), payee(i).toString(), QString::number(i + 1),
                                      a.isNull() ? QString() : QString::number(a.toDouble(), 'f', 2),
                                      memo(i).toString(), blankOr(i, "N1").toString(), blankOr(i + 1, "N2").toString(),
                                      QDate::currentDate().addDays(-(i % 20)).toString("MM/dd/yyyy"),
                                      blankOr(i + 2, QString(300, QChar(u'x'))).toString(),
                                      blankOr(i / 2, "Street").toString(), blankOr(i / 3, "Town").toString(), QString()};
            for (int c = 1; c < want.size() + 1; ++c) {
                // Mismatches are reported with both texts cut to 40 characters.
                if (f.cell(r, c) != want.at(c - 1))
                    QFAIL(qPrintable(QStringLiteral("row %1, column %2: \"%3\" instead of \"%4\"")
                                         .arg(r).arg(c).arg(f.cell(r, c).left(40), want.at(c - 1).left(40))));
            }
            QVERIFY(!f.ticked(r));
        }

        // Each sort gives SQLite's order; equal values keep the order the checks are stored in.
        const struct
        {
            int title;
            const char *order;
        } sorts[] = {{2, "Payee asc"}, {2, "Payee desc"}, {4, "Amount asc"}, {5, "Memo asc"}, {5, "Memo desc"}};
        for (const auto &sort : sorts) {
            f.clickTitle(sort.title);
            QStringList want;
            SqliteConnection db(f.accountFile());
            SqliteQuery q = db.query(QStringLiteral("select CheckID from T104 order by %1, CheckID").arg(sort.order));
            while (q.next())
                want << q.text(0);
            QCOMPARE(f.column(3), want);
        }

        f.window->btnSelectAllClick();
        // After the last sort, Select All lists the numbers in the shown order.
        QCOMPARE(CheckIDs, f.column(1).join(','));
        // Every 499th row is sampled.
        for (int r = 0; r < n; r += 499)
            QVERIFY(f.ticked(r));
        const QString last = f.cell(n - 1, 1);
        f.clickCell(n - 1, 0); // unticks the last row
        QVERIFY(!f.ticked(n - 1));
        QVERIFY(!CheckIDs.endsWith(last));
        // One number fewer: n - 1 numbers joined by n - 2 commas.
        QCOMPARE(CheckIDs.count(','), n - 2);
        QVERIFY(f.dialogs.errors().isEmpty());
    }

    void editAndDuplicateRefusals_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("refused");
        // Exactly one number is required; none or two are refused.
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("two") << "1005,1006" << true;
        QTest::newRow("one") << "1005" << false;
    }
    void editAndDuplicateRefusals()
    {
        QFETCH(QString, selection);
        QFETCH(bool, refused);
        MainWindowFixture f;
        f.prepare();
        for (qint64 no : {1005, 1006}) {
            TestCheck c;
            c.checkNo = no;
            f.addCheck(c);
        }
        f.start();
        // Edit opens the entry form in mode 1 and Duplicate in mode 2; each runs once per data
        // row.
        const std::pair<void (TmainFrm::*)(), int> commands[] = {{&TmainFrm::btnEditClick, 1},
                                                                   {&TmainFrm::btnDuplicateClick, 2}};
        for (const auto &[handler, mode] : commands) {
            // Select All first ticks every row, so a refusal can be seen to leave ticks and
            // selection alone.
            f.window->btnSelectAllClick();
            CheckIDs = selection;
            f.dialogs.shown.clear();
            int openedMode = -1;
            QString openedNo;
            // The callback records the mode and number the form opened with, then rejects it.
            f.dialogs.windows.push_back([&](QDialog *dlg) {
                auto *entry = qobject_cast<TNewMiscFrm *>(dlg);
                openedMode = entry->EntryMode;
                openedNo = entry->EditCheckNo;
                return int(QDialog::Rejected);
            });
            (f.window.get()->*handler)();
            // Cleared so that a callback left unused by a refusal does not answer the next
            // command.
            f.dialogs.windows.clear();
            if (refused) {
                QCOMPARE(f.dialogs.texts(), QStringList{"Please Selected just ONE Check to edit."});
                QCOMPARE(f.dialogs.shown.back().icon, QMessageBox::Information);
                QCOMPARE(openedMode, -1);
                QCOMPARE(CheckIDs, selection);
                QVERIFY(f.ticked(0));
            } else {
                QCOMPARE(f.dialogs.texts("exec"), QStringList{"TNewMiscFrm"});
                QCOMPARE(openedMode, mode);
                // The form gets the selection string itself as EditCheckNo.
                QCOMPARE(openedNo, selection);
                QCOMPARE(CheckIDs, "");
                QCOMPARE(f.selectionLine(), "Current Selected Check:");
                QVERIFY(!f.ticked(0)); // the list was reloaded
            }
        }
    }

    void aNewCheckIsListedAfterTheEntry()
    {
        MainWindowFixture f;
        f.start();
        int openedMode = -1;
        // The callback adds check 88 while the entry form is open and accepts it; New opens the
        // form in mode 0, and the list is reloaded afterwards.
        f.dialogs.windows.push_back([&](QDialog *dlg) {
            openedMode = qobject_cast<TNewMiscFrm *>(dlg)->EntryMode;
            TestCheck c;
            c.checkNo = 88;
            f.addCheck(c);
            return int(QDialog::Accepted);
        });
        f.child<QPushButton>("btnNew")->click();
        QCOMPARE(openedMode, 0);
        QCOMPARE(f.column(1), QStringList{"88"});
    }

    void dateFilter()
    {
        MainWindowFixture f;
        f.prepare();
        TestCheck c;
        c.checkNo = 1;
        c.checkDate = "20240110";
        f.addCheck(c);
        c.checkNo = 2;
        c.checkDate = "20240115";
        f.addCheck(c);
        c.checkNo = 3;
        c.checkDate = daysAgo(40);
        f.addCheck(c);
        c.checkNo = 4;
        c.checkDate = daysAgo(2);
        c.payee = "Recent";
        f.addCheck(c);
        f.start();
        QCOMPARE(f.column(1), QStringList{"4"}); // one month back

        QDateEdit *date = f.child<QDateEdit>("DateEdit1");
        date->setDate(QDate(2024, 1, 15));
        // Setting the date reloads at once and lists checks on or after it, so the check dated the
        // day before is left out.
        QCOMPARE(f.column(1), (QStringList{"4", "3", "2"}));

        bool accept = true;
        // With accept left true the date is taken and the list reloads: all four checks are
        // listed.
        f.window->DateEdit1AcceptDate(QDate(2024, 1, 10), accept);
        QVERIFY(accept);
        QCOMPARE(date->date(), QDate(2024, 1, 10));
        QCOMPARE(f.rows(), 4);

        date->setDate(QDate::currentDate().addDays(1));
        // With tomorrow's date nothing is listed and the payee label shows testUser.
        QCOMPARE(f.rows(), 0);
        QCOMPARE(f.caption("lblPayeeName"), "testUser");

        // A reload after a tick drops it, even for the date already shown.
        date->setDate(QDate(2024, 1, 1));
        f.clickCell(0, 0);
        QCOMPARE(CheckIDs, "4");
        // Calling the change handler directly reloads even though the date did not change.
        f.window->DateEdit1Change();
        QCOMPARE(CheckIDs, "");
    }

    void theDateBoxTakesNoTyping()
    {
        MainWindowFixture f;
        f.start();
        QDateEdit *date = f.child<QDateEdit>("DateEdit1");
        const QDate before = date->date();
        date->setFocus();
        // Neither an arrow key nor typed digits change the date; the box offers a calendar popup
        // instead.
        QTest::keyClick(date, Qt::Key_Up);
        QTest::keyClicks(date, "01012000");
        QCOMPARE(date->date(), before);
        QVERIFY(date->calendarPopup());

        // Nor does its context menu step it. Should a menu open, "Step down" is chosen in it as
        // a user would, which also closes it.
        bool menuShown = false;
        // A context menu opened by sendEvent would run its own event loop, where this zero-delay
        // timer fires and finds the popup; if none opens, the processEvents call below runs the
        // timer with no popup to find.
        QTimer::singleShot(0, date, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            menuShown = true;
            for (QAction *action : menu->actions()) {
                if (action->text() == QLatin1String("Step &down")) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
            menu->close();
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), date->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(date, &menuEvent);
        QCoreApplication::processEvents();
        QVERIFY(!menuShown);
        QCOMPARE(date->date(), before);
    }

    // A date taken on the calendar's OK filters the list; Cancel leaves list and ticks alone.
    void calendarFiltersTheListOnOk()
    {
        MainWindowFixture f;
        f.prepare();
        TestCheck old;
        old.checkDate = "20200105";
        f.addCheck(old);
        f.start();
        QDateEdit *date = f.child<QDateEdit>("DateEdit1");
        QCOMPARE(f.rows(), 0);
        // pick queues a callback that selects a date on the calendar dialog and presses the named
        // button, then opens that dialog by clicking the date box.
        auto pick = [&](const char *button) {
            f.dialogs.windows.push_back([button](QDialog *calendar) {
                calendar->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2020, 1, 1));
                calendar->findChild<QPushButton *>(QLatin1String(button))->click();
                return calendar->result();
            });
            QTest::mouseClick(date, Qt::LeftButton);
        };
        pick("btnCancel");
        // Cancel leaves the start date, one month back, and the list as they were.
        QCOMPARE(date->date(), QDate::currentDate().addMonths(-1));
        QCOMPARE(f.rows(), 0);
        pick("btnOK");
        QCOMPARE(date->date(), QDate(2020, 1, 1));
        // OK takes the chosen date, which reaches back far enough to list the old check.
        QCOMPARE(f.rows(), 1);
        f.clickCell(0, 0);
        // 1001 is the check number a TestCheck gets when none is set.
        QCOMPARE(CheckIDs, "1001");
        pick("btnCancel");
        QCOMPARE(CheckIDs, "1001");
        QVERIFY(f.dialogs.errors().isEmpty());
    }

    void aListThatCannotLoadIsEmpty()
    {
        MainWindowFixture f;
        TestCheck c;
        f.prepare();
        f.addCheck(c);
        f.start();
        f.clickCell(0, 0);
        QCOMPARE(CheckIDs, "1001");
        // With T104 gone the next reload fails: the error names the account file and SQLite's
        // message, the list empties and the selection is cleared.
        f.exec("drop table T104");
        f.dialogs.shown.clear();
        f.child<QDateEdit>("DateEdit1")->setDate(QDate(2020, 1, 1));
        QCOMPARE(f.dialogs.errors(), QStringList{"The account file \"" + f.accountFile()
                                                 + "\" cannot be opened: SQLITE_ERROR - no such table: T104"});
        QCOMPARE(f.rows(), 0);
        QCOMPARE(CheckIDs, "");
    }
};

QUORVIN_TEST_MAIN(TestCheckList)
#include "tst_checklist.moc"
