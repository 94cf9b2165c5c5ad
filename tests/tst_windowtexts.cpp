#include <memory>

#include <QDialog>
#include <QHeaderView>
#include <QTableView>

#include "components/calendaronly.h"
#include "components/report/report.h"
#include "components/report/reportpreview.h"
#include "layout/u_layoutsetup.h"
#include "mainwindowfixture.h"
#include "register/u_category.h"
#include "register/u_categoryInput.h"
#include "register/u_help.h"
#include "register/u_newMisc.h"
#include "store/u_backup.h"
#include "store/u_restoredb.h"
#include "support/cuttexts.h"
#include "support/testmain.h"

// Every window of the program shows its labels, captions, buttons and column titles whole in
// the fonts the program installs.
class TestWindowTexts : public QObject
{
    Q_OBJECT

private:
    static void verifyWhole(QWidget *window)
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

private slots:
    void dialogs_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *name : {"TNewMiscFrm", "TCategoryFrm", "TCategoryInputFrm", "TLayoutSetupFrm",
                                 "TbackupFrm", "TRestoreDatabaseFrm", "ThelpFrm", "ReportPreview",
                                 "CalendarDialog"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void dialogs()
    {
        QFETCH(QString, window);
        MainWindowFixture f;
        f.start();
        TfrReport report;
        std::unique_ptr<QDialog> dialog;
        if (window == QLatin1String("TNewMiscFrm"))
            dialog = std::make_unique<TNewMiscFrm>();
        else if (window == QLatin1String("TCategoryFrm"))
            dialog = std::make_unique<TCategoryFrm>();
        else if (window == QLatin1String("TCategoryInputFrm"))
            dialog = std::make_unique<TCategoryInputFrm>();
        else if (window == QLatin1String("TLayoutSetupFrm"))
            dialog = std::make_unique<TLayoutSetupFrm>();
        else if (window == QLatin1String("TbackupFrm"))
            dialog = std::make_unique<TbackupFrm>();
        else if (window == QLatin1String("TRestoreDatabaseFrm"))
            dialog = std::make_unique<TRestoreDatabaseFrm>();
        else if (window == QLatin1String("ThelpFrm"))
            dialog = std::make_unique<ThelpFrm>();
        else if (window == QLatin1String("ReportPreview"))
            dialog = std::make_unique<ReportPreview>(report);
        else if (window == QLatin1String("CalendarDialog"))
            dialog = std::make_unique<CalendarDialog>(QDate(2024, 9, 30));
        QVERIFY(dialog);
        verifyWhole(dialog.get());
        QVERIFY(f.dialogs.errors().isEmpty());
    }

    // Every column title, also with the sort triangle beside it.
    void mainWindow()
    {
        MainWindowFixture f;
        f.prepare();
        f.addCheck(TestCheck());
        f.start();
        verifyWhole(f.window.get());
        QHeaderView *titles = f.grid()->horizontalHeader();
        for (int column = 0; column < titles->count(); ++column) {
            if (titles->isSectionHidden(column))
                continue;
            f.window->DBGrid1TitleClick(column);
            const QStringList cut = cutTexts(f.window.get());
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        }
    }
};

QUORVIN_TEST_MAIN(TestWindowTexts)
#include "tst_windowtexts.moc"
