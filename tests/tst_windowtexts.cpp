/*
 * Tests that windows and dialogs show their labels, button captions, check boxes, group titles and
 * column titles without cutting them off. cutTexts does the detection: it returns one description
 * per cut text, and the first test checks that it finds each kind and finds none once there is
 * room. The other tests build dialogs from the makers table, the entry window with long data, each
 * step of the import window, and the main window with each column sorted, then show them and
 * expect an empty list. Tests that start a MainWindowFixture also expect its dialog recorder to
 * have collected no errors.
 */
#include <functional>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "components/calendaronly.h"
#include "components/report/report.h"
#include "components/report/reportpreview.h"
#include "layout/u_chksetup.h"
#include "layout/u_layoutsetup.h"
#include "layout/u_stubsetup.h"
#include "mainwindowfixture.h"
#include "register/u_category.h"
#include "register/u_categoryInput.h"
#include "register/u_checkreport.h"
#include "register/u_export.h"
#include "register/u_help.h"
#include "register/u_importChecks.h"
#include "register/u_newMisc.h"
#include "register/u_printbulkcheck.h"
#include "store/u_backup.h"
#include "store/u_newaccount.h"
#include "store/u_restoredb.h"
#include "store/u_selectaccount.h"
#include "support/cuttexts.h"
#include "support/accountfixture.h"
#include "support/findchild.h"
#include "support/importboxes.h"
#include "support/testmain.h"

// Every window of the program shows its labels, captions, buttons and column titles whole in
// the fonts the program installs.
class TestWindowTexts : public QObject
{
    Q_OBJECT

private:
    // The window must be exposed before measuring, since sizes and layouts are not final until it
    // is shown.
    static void verifyWhole(QWidget *window)
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Sets DialogMode before the dialog is shown, giving one table row for each mode.
    static QDialog *selectAccount(qint32 mode)
    {
        auto *dialog = new TselectAccountFrm;
        dialog->DialogMode = mode;
        return dialog;
    }

    // Every dialog of the program, made as its opener makes it.
    TfrReport m_report;

    // Builds a fresh map on each call; dialogs_data uses its keys as row names and dialogs calls
    // the factory for its row, so a new dialog needs only a new entry here.
    QMap<QString, std::function<QDialog *()>> makers()
    {
        return {
            {"TNewMiscFrm", [] { return new TNewMiscFrm; }},
            {"TCategoryFrm", [] { return new TCategoryFrm; }},
            {"TCategoryInputFrm", [] { return new TCategoryInputFrm; }},
            {"TLayoutSetupFrm", [] { return new TLayoutSetupFrm; }},
            {"TchkSetupFrm", [] { return new TchkSetupFrm; }},
            {"TStubSetupFrm", [] { return new TStubSetupFrm; }},
            {"TcheckReportFrm", [] { return new TcheckReportFrm; }},
            {"TprintbulkForm", [] { return new TprintbulkForm; }},
            {"TExportFrm", [] { return new TExportFrm; }},
            {"TImportCheckFrm", [] { return new TImportCheckFrm; }},
            {"TbackupFrm", [] { return new TbackupFrm; }},
            {"TRestoreDatabaseFrm", [] { return new TRestoreDatabaseFrm; }},
            {"TnewAccountFrm", [] { return new TnewAccountFrm; }},
            {"TselectAccountFrm select", [] { return selectAccount(1); }},
            {"TselectAccountFrm delete", [] { return selectAccount(2); }},
            {"ThelpFrm", [] { return new ThelpFrm; }},
            {"ReportPreview", [this] { return new ReportPreview(m_report); }},
            {"CalendarDialog", [] { return new CalendarDialog(QDate(2024, 9, 30)); }},
        };
    }

private slots:
    // The check itself finds each kind of cut text, and nothing once there is room.
    void cutTextsFindsEveryKind()
    {
        // Every widget is first squeezed into a 40 by 40 box so its text cannot fit.
        QDialog window;
        window.resize(400, 300);
        auto *label = new QLabel(QStringLiteral("A label wider than its room"), &window);
        auto *button = new QPushButton(QStringLiteral("A button wider than its room"), &window);
        auto *box = new QCheckBox(QStringLiteral("A check box wider than its room"), &window);
        auto *group = new QGroupBox(QStringLiteral("A group title wider than its room"), &window);
        auto *table = new QTableWidget(1, 1, &window);
        table->setHorizontalHeaderLabels({QStringLiteral("A column title wider than its room")});
        // This label is sized to fit its own text but placed inside the 40 by 40 group, so only
        // its overflow out of the group is cut.
        auto *inside = new QLabel(QStringLiteral("Fits, but sticks out of its group"), group);
        const QList<QWidget *> widgets = {label, button, box, group, table};
        for (int i = 0; i < widgets.size(); ++i)
            widgets.at(i)->setGeometry(0, i * 50, 40, 40);
        table->horizontalHeader()->resizeSection(0, 30);
        inside->adjustSize();
        inside->move(0, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList cut = cutTexts(&window);
        // Six cut texts: the five squeezed widgets plus the label sticking out of its group.
        QCOMPARE(cut.size(), 6);
        // The first entry is the label, and each entry starts with its parent path and class.
        QVERIFY2(cut.at(0).startsWith(QLatin1String("QDialog/QLabel \"A label")), qPrintable(cut.join('\n')));

        // Widening each widget 40 pixels beyond its size hint gives room; the group and table are
        // then set by hand because they hold the inner label and the header section.
        for (QWidget *w : widgets)
            w->resize(w->sizeHint().width() + 40, w->height());
        group->resize(inside->width() + 20, 45);
        table->resize(340, 45);
        table->horizontalHeader()->resizeSection(0, 300);
        QVERIFY2(cutTexts(&window).isEmpty(), qPrintable(cutTexts(&window).join('\n')));
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : makers().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    void dialogs()
    {
        QFETCH(QString, window);
        MainWindowFixture f;
        // The fixture is started before the dialog is built, so the dialog sees a running program
        // and account.
        f.start();
        std::unique_ptr<QDialog> dialog(makers().value(window)());
        QVERIFY(dialog);
        verifyWhole(dialog.get());
        QVERIFY(f.dialogs.errors().isEmpty());
    }

    // The entry window with long bank and company lines and the longest amount in words.
    void entryWindowWithLongTexts()
    {
        MainWindowFixture f;
        f.prepare();
        // The long bank, company and transit lines are stored before start, so the window opens
        // with them.
        f.exec("update T100 set BankName='First National Bank of Springfield',"
               " Company1='Springfield Plumbing Supply Inc.', TransitCode='12-3456/7890 1234'");
        f.start();
        TNewMiscFrm dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        auto *amount = dlg.findChild<QLineEdit *>(QStringLiteral("EdtAmount"));
        amount->setFocus();
        // 77777777.77 gives a long amount in words; focus then moves to the memo box, and the
        // words label is checked before the cut texts.
        amount->setText(QStringLiteral("77777777.77"));
        dlg.findChild<QLineEdit *>(QStringLiteral("EdtMemo"))->setFocus();
        QVERIFY(dlg.findChild<QLabel *>(QStringLiteral("lblUpperAmount"))->text().startsWith("Seventy-Seven million"));
        verifyWhole(&dlg);
        QVERIFY(f.dialogs.errors().isEmpty());
    }

    // The import window at each of its steps, with a file whose column names are long and every
    // box mapped.
    void importWindowThroughItsSteps()
    {
        MainWindowFixture f;
        f.start();
        const QString csv = f.dir.file("in.csv");
        // Eleven long column names match the eleven mapping boxes set below, and one data row
        // follows.
        writeFile(csv, "Payee Name of the Check,Amount in Dollars,Check Number,Check Date,Memo,Note 1,Note 2,"
                       "Address Line 1,Address Line 2,Address Line 3,Address Line 4\n"
                       "\"Smith, John\",$12.50,2001,03/15/2024,Rent,n1,n2,12 Main St.,Suite B,Springfield,IL 62701\n");
        TImportCheckFrm dlg;
        verifyWhole(&dlg);
        // The queued file name answers the file dialog that Button4 opens.
        f.dialogs.fileNames.push_back(csv);
        child<QPushButton>(&dlg, "Button4")->click();
        for (int i = 0; i < 11; ++i)
            child<QComboBox>(&dlg, kImportBoxes[i])->setCurrentIndex(i);
        verifyWhole(&dlg);
        child<QPushButton>(&dlg, "Button5")->click();
        verifyWhole(&dlg);
        child<QPushButton>(&dlg, "Button6")->click();
        verifyWhole(&dlg);
        QCOMPARE(f.dialogs.errors(), QStringList());
        // The single data row ends as exactly one stored check.
        QCOMPARE(f.count("select count(*) from T104"), 1);
    }

    // Every column title, also with the sort triangle beside it.
    void mainWindow()
    {
        MainWindowFixture f;
        f.prepare();
        // One check is added so the grid has a row to show.
        f.addCheck(TestCheck());
        f.start();
        verifyWhole(f.window.get());
        QHeaderView *titles = f.grid()->horizontalHeader();
        for (int column = 0; column < titles->count(); ++column) {
            if (titles->isSectionHidden(column))
                continue;
            // Clicking the title sorts by that column, and the titles are checked again each time;
            // hidden columns are skipped.
            f.window->DBGrid1TitleClick(column);
            const QStringList cut = cutTexts(f.window.get());
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        }
    }
};

QUORVIN_TEST_MAIN(TestWindowTexts)
#include "tst_windowtexts.moc"
