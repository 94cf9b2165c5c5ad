#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QFont>
#include <QRect>
#include <QMainWindow>
#include <QString>

#include "register/checkface.h"

class QCloseEvent;
class QLabel;
class QShowEvent;
class CheckListModel;
class Sqlite3Dataset;
class TVexlRuler;
class TfrReport;
namespace Ui {
class TmainFrm;
}

// What becomes of the main window after its close handler.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The main window: the ruled on-screen check, the check actions with the date filter, the
// selection line and the check list, and the main menu that opens every other window.
class TmainFrm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TmainFrm(QWidget *parent = nullptr);
    ~TmainFrm() override;

    // Reloads everything the window shows from the open account.
    void ShowEveryone();
    // Places, sizes and shows the check face's items from the account's layout.
    void FetchXandYPos();
    // Fills the check face's texts from the list's current check, or with the sample check.
    void LoadCheckData();
    // Reloads the check list; the selection is emptied.
    void GetCheckList();

    // The pixels per inch of the top ruler, which every inch conversion of the program reads.
    int pixelsPerInch() const;
    TVexlRuler *VexlRuler1() const;
    // Layout inches to pixels of the on-screen check.
    int MMToXPoint(double inches) const;
    int MMToYPoint(double inches) const;

    // Makes the named account the open one, remembers it for the next start and reloads.
    void switchToAccount(const QString &name);

    void FormCreate();
    void FormShow();
    void FormClose(TCloseAction &action);

    void MenuExitClick();
    void McheckSetupClick();
    void MLayoutSetupClick();
    void MStuSetupClick();
    void MenuItem15Click();
    void MenuItem16Click();
    void MenuItem17Click();
    void MenuItem18Click();
    void MenuItem19Click();
    void MenuItem20Click();
    void MenuItem13Click();
    void MenuItem14Click();
    void MenuReportClick();
    void MenuItem7Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void MenuItem10Click();
    void MenuItem11Click();
    void MenuItem12Click();
    void MenuItem5Click();
    void MenuItem6Click();
    void MenuItem1Click();
    void MenuItem3Click();

    // A click on a cell of the list; column -1 when the click hit no column.
    void DBGrid1CellClick(int column);
    void DBGrid1TitleClick(int column);
    void btnSelectAllClick();
    void btnClearClick();
    void btnRefreashClick();
    void btnDeleteClick();
    void btnNewClick();
    void btnEditClick();
    void btnDuplicateClick();
    void btnPrintClick();
    void btnPrintNoStClick();
    // Prints the selected checks into the preview; NoStub leaves the stub copies out.
    void PrintData(bool NoStub);
    void DateEdit1AcceptDate(const QDate &date, bool &accept);
    void DateEdit1Change();

    const QString &sortField() const { return SortField; }
    const QString &sortDir() const { return SortDir; }
    // The list's current row, -1 when the list is empty.
    int currentRow() const;
    CheckListModel *checkListModel() const { return m_model; }
    // The pictures of the on-screen check, which printing uses as they are.
    QLabel *ImgLogo() const;
    QLabel *imgSignature() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What the window shows of the bank row.
    struct BankView
    {
        QString bankInfo;
        QString transitCode;
        QString company;
        QString companyAddress;
        QString signature;
        QString logo;
        QString checkNo;
        QString routeNo;
        QString accountNo;
        bool showMicr = false;
    };
    // Where one item of the check face goes, and how it looks.
    struct FacePlacement
    {
        QWidget *control = nullptr;
        bool label = false;
        QRect bounds; // a label takes only the top-left corner
        QSize textBox; // the box a label keeps its text in; empty for a label without one
        QString fontName;
        int fontSize = 0;
        QString fontType;
        bool hasCaption = false;
        QString caption;
        bool display = false;
        CheckPrintItem row; // its ID, Display and places, in inches
    };
    // Reading raises the errors and shows nothing; the bank row is written first when the
    // account has none. Showing what was read cannot fail.
    static BankView readBankView(const QString &path);
    void showBank(const BankView &bank);
    std::vector<FacePlacement> readFaceLayout(const QString &path) const;
    void showFaceLayout(const std::vector<FacePlacement> &face);
    // Keeps each text of the face inside its item's box, as printing does.
    void keepFaceTextsInBoxes();
    // The checks dated from the day on, in the list's sort order.
    void loadCheckList(Sqlite3Dataset &ds, const QString &path, const QDate &from) const;
    // After the list was loaded: the first check current, nothing selected, its face shown.
    void showListed();
    void setListDate(const QDate &date);

    void connectHandlers();
    void onGridClicked(int row, int column);
    void setCurrentRow(int row);
    void showSelection();
    void loadPicture(QLabel *picture, const QString &fileName);
    QWidget *faceControl(int id) const;
    // Opens the backup reminder; see FormClose.
    void showBackupReminder();

    Ui::TmainFrm *ui;
    // The report that check printing fills and previews.
    std::unique_ptr<TfrReport> frReport1;
    CheckListModel *m_model;
    // The file name the backup and duplicate save dialog last held.
    QString m_saveDialogFileName;
    QString SortField;
    QString SortDir;
    // The date the list was last loaded for.
    QDate m_listedDate;
    // The text labels of the face as the layout placed them: the box each keeps its text in and
    // the font the layout gives it.
    struct FaceText
    {
        QLabel *label;
        QSize box;
        QFont font;
        bool oneLine;
    };
    std::vector<FaceText> m_faceTexts;
};

// The main window, created by the main program after the data module.
extern TmainFrm *mainFrm;
// The check list's selection: the check numbers of the ticked checks, comma-separated, in the
// order they were ticked.
extern QString CheckIDs;
