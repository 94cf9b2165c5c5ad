/*
 * Sets up a test's program folder with its account, the data module, scripted dialogs and the main
 * window. It also gives helpers that write checks into the account with SQL and read the window's
 * list back. Call prepare() first to fill the account, then start() to show the window, which is
 * then read through the list model and clicked with QTest.
 */
#pragma once

#include <memory>

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include "components/dataset/sqlite.h"
#include "register/checklistmodel.h"
#include "register/statictext.h"
#include "register/u_main.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "support/accountfixture.h"
#include "support/findchild.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"

// One check as the tests write it into T104.
struct TestCheck
{
    qint64 checkNo = 1001;
    QString payee = QStringLiteral("Payee");
    QString checkDate = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // A QVariant, so that a test can bind a value of another type than a number.
    QVariant amount = 10.0;
    QString memo;
    QString note1;
    QString note2;
    // Four lines bound as PayeeAddress1 to PayeeAddress4; value(i) gives an empty text when the
    // list is shorter.
    QStringList address = {QString(), QString(), QString(), QString()};
    QString checked = QStringLiteral("0");
};

// A program folder with an account, the data module, scripted dialogs and the main window,
// shown on the offscreen platform. The window goes before the data module.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(const QString &account = QStringLiteral("Test"), const QString &parent = QString())
        : dir(account, parent)
    {
    }
    ~MainWindowFixture()
    {
        // The window goes first, while the data module it uses still exists. CheckIDs is a global
        // outside the fixture and is cleared so that a later test starts without this test's
        // selection.
        window.reset();
        CheckIDs.clear();
    }

    // Creates the data module (and the account when missing), then shows the window.
    void start()
    {
        // After prepare() the data module already exists and is reused rather than made again.
        if (!DataModule1)
            dir.startDataModule();
        window = std::make_unique<TmainFrm>();
        mainFrm = window.get();
        window->show();
    }
    // The account file without the window, to fill it before start().
    QString prepare()
    {
        dir.startDataModule();
        return accountPath(DataModule1->CurrentAccount);
    }

    QString accountFile() const { return accountPath(DataModule1->CurrentAccount); }

    void exec(const QString &sql, const QVariantList &params = {}) const
    {
        // Each call opens a connection of its own on the account file.
        SqliteConnection db(accountFile());
        db.exec(sql, params);
    }
    qint64 count(const QString &sql, const QVariantList &params = {}) const
    {
        return scalar(accountFile(), sql, params);
    }

    void addCheck(const TestCheck &c, qint64 checkId = -1)
    {
        // One past the highest CheckID, or 1 when T104 is empty.
        if (checkId < 0)
            checkId = count(QStringLiteral("select coalesce(max(CheckID), 0) + 1 from T104"));
        exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, Note2, "
                            "AddDate, PayeeAddress1, PayeeAddress2, PayeeAddress3, PayeeAddress4, ExField2, "
                            "checked) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, '2024-01-01 10:00:00', ?9, ?10, "
                            "?11, ?12, '0', ?13)"),
             {checkId, c.checkNo, c.payee, c.checkDate, c.amount, c.memo, c.note1, c.note2, c.address.value(0),
              c.address.value(1), c.address.value(2), c.address.value(3), c.checked});
    }

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return ::child<T>(window.get(), name);
    }
    QString caption(const char *label) const { return child<QLabel>(label)->text(); }
    QTableView *grid() const { return child<QTableView>("DBGrid1"); }
    QString selectionLine() const { return child<TStaticText>("STEdtIds")->text(); }

    int rows() const { return window->checkListModel()->rowCount(); }
    QString cell(int row, int column) const
    {
        return window->checkListModel()->index(row, column).data().toString();
    }
    bool ticked(int row) const
    {
        return window->checkListModel()->index(row, CheckListModel::SelectColumn).data(Qt::CheckStateRole).toInt()
            == Qt::Checked;
    }
    // The first listed row with this check number, -1 when none.
    int rowOf(qint64 checkNo, int from = 0) const
    {
        // Column 1 holds the check number; from lets a test find a second row with the same
        // number.
        for (int r = from; r < rows(); ++r) {
            if (cell(r, 1) == QString::number(checkNo))
                return r;
        }
        return -1;
    }
    QStringList column(int column) const
    {
        QStringList list;
        for (int r = 0; r < rows(); ++r)
            list << cell(r, column);
        return list;
    }

    // A mouse click on a cell of the list, as the user makes it.
    void clickCell(int row, int column) const
    {
        QTableView *view = grid();
        const QModelIndex index = window->checkListModel()->index(row, column);
        // Scrolled first, so that visualRect lies inside the viewport and the click lands on the
        // cell.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    void clickTitle(int column) const
    {
        QHeaderView *titles = grid()->horizontalHeader();
        // The middle of the section in viewport coordinates; for example, a section at 100 that is
        // 80 wide is clicked at x 140.
        const int x = titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2;
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
    }

    // Declared first, so the folder is made before the other members and destroyed after them.
    TestProgramDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TmainFrm> window;
};
