/*
 * Runs the main window: a sortable list of the open account's checks dated from a chosen day, a
 * check face drawn from the account's layout and bank rows, and the menus and buttons that edit,
 * delete, print, import, export and switch accounts. DataModule1 holds the shared state: the check
 * list dataset dsMain that CheckListModel reads, the current account, and the bank numbers the
 * MICR line uses. CheckIDs is the comma-separated selection that ticks in the list build, and that
 * printing, editing and deleting read. ShowEveryone and switchToAccount read bank data, list and
 * face layout from the account file; GetCheckList reloads the list, and showListed resets the
 * current row, the selection and the face.
 */
#include "register/u_main.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleOptionHeader>

#include "components/application.h"
#include "components/calendaronly.h"
#include "components/convert.h"
#include "components/dataset/sqlite.h"
#include "components/desktop.h"
#include "components/labelfit.h"
#include "components/dialogs.h"
#include "components/formats.h"
#include "components/pixelsperinch.h"
#include "components/report/report.h"
#include "components/webpages.h"
#include "layout/faceitems.h"
#include "layout/layoutrecords.h"
#include "layout/u_chksetup.h"
#include "layout/u_layoutsetup.h"
#include "layout/u_stubsetup.h"
#include "register/checkface.h"
#include "register/checklistmodel.h"
#include "register/digittoen.h"
#include "register/printchecks.h"
#include "register/selection.h"
#include "register/u_checkreport.h"
#include "register/u_export.h"
#include "register/u_help.h"
#include "register/u_importChecks.h"
#include "register/u_newMisc.h"
#include "register/u_printbulkcheck.h"
#include "store/accountcopies.h"
#include "store/u_backup.h"
#include "store/u_newaccount.h"
#include "store/u_restoredb.h"
#include "store/u_selectaccount.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "ui_u_main.h"

// The destructor clears this pointer when it points at the window being destroyed.
TmainFrm *mainFrm = nullptr;
// The ticked checks' numbers, joined by commas without blanks, in the order they were ticked;
// empty when nothing is ticked.
QString CheckIDs;

namespace {

const QString kSelectionCaption = QStringLiteral("Current Selected Check:");

// The window whose top ruler every inch conversion reads.
TmainFrm *g_rulerSource = nullptr;

// A layout value as a number; the error names the item and the column.
double layoutNumber(const QString &text, qint64 id, const char *column)
{
    return convertStored([&] { return textToFloat(text); }, layoutValuePlace(id, column));
}

int layoutInteger(const QString &text, qint64 id, const char *column)
{
    return convertStored([&] { return textToInt(text); }, layoutValuePlace(id, column));
}

// How a face layout row is applied: as a text label, as a label that also takes its caption from
// the row, as a line drawn as a filled widget, or as a picture.
enum class FaceKind { Label, CaptionLabel, Line, Picture };

// Reads from an account file; what stops the reading names the file, so that the user knows
// which account it is and why.
template <typename Read>
auto readAccount(const QString &path, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const AppError &e) {
        QString why = e.text();
        // A message that already names the file keeps its text, so the file is not named twice.
        if (!why.contains(path))
            why = QStringLiteral("The account file \"%1\" cannot be opened: %2").arg(path, why);
        // Only AppError is reworded; any other exception passes through as thrown.
        throw AppError(why);
    }
}

// The width a column of the list needs to show its whole title with a sort triangle beside it.
int titleWidth(const QHeaderView *titles, int column)
{
    QStyleOptionHeader opt;
    opt.initFrom(titles);
    opt.section = column;
    opt.orientation = Qt::Horizontal;
    opt.text = titles->model()->headerData(column, Qt::Horizontal).toString();
    // An empty 16-pixel icon reserves the room the sort triangle takes, so the measured width
    // includes it.
    QPixmap triangle(16, 16);
    triangle.fill(Qt::transparent);
    opt.icon = QIcon(triangle);
    return titles->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), titles).width();
}

// The width or height between two edges; never negative.
int extent(int from, int to)
{
    // Computed in 64 bits and clamped. For example, from 50 to 30 gives 0, and a difference beyond
    // int's range gives its maximum.
    return int(qBound(qint64(0), qint64(to) - from, qint64(std::numeric_limits<int>::max())));
}

} // namespace

TmainFrm::TmainFrm(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::TmainFrm)
    , frReport1(std::make_unique<TfrReport>())
    , m_model(nullptr)
{
    ui->setupUi(this);
    growLabelsToText(this);
    // 642 pixels for the content, plus the menu bar's height.
    resize(844, 642 + ui->MainMenu1->sizeHint().height());
    centerOnDesktop(this);

    auto fill = [](QWidget *w, const QColor &colour) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, colour);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    };
    fill(ui->Panel1, QColor(240, 240, 240));
    fill(ui->Panel4, QColor(236, 246, 249));
    // The line items are plain widgets painted black, so their geometry alone draws the line.
    for (QWidget *line : {static_cast<QWidget *>(ui->ShpAmount), static_cast<QWidget *>(ui->ShpMemo),
                          static_cast<QWidget *>(ui->ShpPayLine), static_cast<QWidget *>(ui->ShpSignature),
                          static_cast<QWidget *>(ui->ShpCustom1), static_cast<QWidget *>(ui->ShpCustom2),
                          static_cast<QWidget *>(ui->ShpCustom3)})
        fill(line, Qt::black);

    {
        QPalette pal = ui->STEdtIds->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
        pal.setColor(QPalette::WindowText, Qt::black);
        ui->STEdtIds->setPalette(pal);
        QFont font(QStringLiteral("Cambria"));
        font.setPixelSize(13);
        ui->STEdtIds->setFont(font);
    }

    // The buttons are as wide as their captions need, so that the whole row fits the window.
    for (QPushButton *button : ui->GroupBox1->findChildren<QPushButton *>())
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 14);

    // The calendar hands the picked day to DateEdit1AcceptDate.
    makeCalendarOnly(ui->DateEdit1, [this](const QDate &date, bool &accept) { DateEdit1AcceptDate(date, accept); });

    // The model reaches the dataset through DataModule1 on each call, so it shows nothing while
    // there is no data module.
    m_model = new CheckListModel([] { return DataModule1 ? &DataModule1->dsMain : nullptr; }, this);
    ui->DBGrid1->setModel(m_model);
    QHeaderView *titles = ui->DBGrid1->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setMinimumSectionSize(1);
    const auto &columns = CheckListModel::columns();
    const int defaultWidth = 64;
    for (int i = 0; i < columns.size(); ++i) {
        const int width = columns.at(i).width > 0 ? columns.at(i).width : defaultWidth;
        // Each column is at least as wide as its title plus a sort triangle. For example, a
        // 30-pixel column whose title needs 52 gets 52; columns with no width start at 64.
        titles->resizeSection(i, qMax(width, titleWidth(titles, i)));
    }
    // The last column has no field: a one-pixel end piece whose title no one could read.
    titles->hideSection(int(columns.size()) - 1);
    QHeaderView *rows = ui->DBGrid1->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rows->minimumSectionSize() + 2);
    rows->hide();

    connectHandlers();

    // Set before FormCreate, so every inch-to-pixel conversion from here on reads this window's
    // ruler; the destructor undoes it.
    g_rulerSource = this;
    PixelsPerInch::setSource([] { return g_rulerSource->pixelsPerInch(); });

    FormCreate();
}

TmainFrm::~TmainFrm()
{
    // Only the window that is the ruler source resets it, so destroying any other window leaves
    // the source in place.
    if (g_rulerSource == this) {
        g_rulerSource = nullptr;
        PixelsPerInch::setSource(nullptr);
    }
    if (mainFrm == this)
        mainFrm = nullptr;
    delete ui;
}

void TmainFrm::connectHandlers()
{
    // The member pointer is captured by value, because the connected lambda outlives this helper's
    // call.
    auto onAction = [this](QAction *action, void (TmainFrm::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    onAction(ui->MenuExit, &TmainFrm::MenuExitClick);
    onAction(ui->McheckSetup, &TmainFrm::McheckSetupClick);
    onAction(ui->MLayoutSetup, &TmainFrm::MLayoutSetupClick);
    onAction(ui->MStuSetup, &TmainFrm::MStuSetupClick);
    onAction(ui->MenuItem15, &TmainFrm::MenuItem15Click);
    onAction(ui->MenuItem16, &TmainFrm::MenuItem16Click);
    onAction(ui->MenuItem17, &TmainFrm::MenuItem17Click);
    onAction(ui->MenuItem18, &TmainFrm::MenuItem18Click);
    onAction(ui->MenuItem19, &TmainFrm::MenuItem19Click);
    onAction(ui->MenuItem20, &TmainFrm::MenuItem20Click);
    onAction(ui->MenuItem13, &TmainFrm::MenuItem13Click);
    onAction(ui->MenuItem14, &TmainFrm::MenuItem14Click);
    onAction(ui->MenuReport, &TmainFrm::MenuReportClick);
    onAction(ui->MenuItem7, &TmainFrm::MenuItem7Click);
    onAction(ui->MenuItem8, &TmainFrm::MenuItem8Click);
    onAction(ui->MenuItem9, &TmainFrm::MenuItem9Click);
    onAction(ui->MenuItem10, &TmainFrm::MenuItem10Click);
    onAction(ui->MenuItem11, &TmainFrm::MenuItem11Click);
    onAction(ui->MenuItem12, &TmainFrm::MenuItem12Click);
    onAction(ui->MenuItem5, &TmainFrm::MenuItem5Click);
    onAction(ui->MenuItem6, &TmainFrm::MenuItem6Click);
    onAction(ui->MenuItem1, &TmainFrm::MenuItem1Click);
    onAction(ui->MenuItem3, &TmainFrm::MenuItem3Click);

    auto onButton = [this](QPushButton *button, void (TmainFrm::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    onButton(ui->btnNew, &TmainFrm::btnNewClick);
    onButton(ui->btnDelete, &TmainFrm::btnDeleteClick);
    onButton(ui->btnEdit, &TmainFrm::btnEditClick);
    onButton(ui->btnDuplicate, &TmainFrm::btnDuplicateClick);
    onButton(ui->btnSelectAll, &TmainFrm::btnSelectAllClick);
    onButton(ui->btnClear, &TmainFrm::btnClearClick);
    onButton(ui->btnRefreash, &TmainFrm::btnRefreashClick);
    onButton(ui->btnPrint, &TmainFrm::btnPrintClick);
    onButton(ui->btnPrintNoSt, &TmainFrm::btnPrintNoStClick);

    connect(ui->DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // A click outside any cell gives column -1, which DBGrid1CellClick ignores.
        guarded([&] { onGridClicked(index.row(), index.isValid() ? index.column() : -1); });
    });
    connect(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([&] { DBGrid1TitleClick(column); }); });
    connect(ui->DateEdit1, &QDateEdit::dateChanged, this, [this] { guarded([&] { DateEdit1Change(); }); });
}

int TmainFrm::pixelsPerInch() const
{
    return ui->VexlRuler1->GetPixelsPerInch();
}

int TmainFrm::MMToXPoint(double inches) const
{
    // The product is computed in long double before PixelsPerInch::truncated turns it into pixels;
    // both axes use the same ruler.
    return PixelsPerInch::truncated(static_cast<long double>(pixelsPerInch()) * inches);
}

int TmainFrm::MMToYPoint(double inches) const
{
    return PixelsPerInch::truncated(static_cast<long double>(pixelsPerInch()) * inches);
}

TVexlRuler *TmainFrm::VexlRuler1() const
{
    return ui->VexlRuler1;
}

QLabel *TmainFrm::ImgLogo() const
{
    return ui->ImgLogo;
}

QLabel *TmainFrm::imgSignature() const
{
    return ui->imgSignature;
}

void TmainFrm::FormCreate()
{
    // The list starts sorted on CheckID in descending order.
    SortField = QStringLiteral("CheckID");
    SortDir = QStringLiteral("desc");
    FaceItems::SetCaption(ui->lblDate, Formats::shortDate(QDate::currentDate()));
}

void TmainFrm::FormShow()
{
    ShowEveryone();
}

void TmainFrm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        guarded([&] { FormShow(); });
}

void TmainFrm::FormClose(TCloseAction &action)
{
    showBackupReminder();
    action = caNone;
}

void TmainFrm::showBackupReminder()
{
    TbackupFrm dlg(this);
    dialogs().exec(&dlg);
}

void TmainFrm::closeEvent(QCloseEvent *event)
{
    TCloseAction action = caHide;
    const bool ok = guarded([&] { FormClose(action); });
    // The window stays open when FormClose throws or leaves the action at caNone.
    if (!ok || action == caNone)
        event->ignore();
    else
        event->accept();
}

void TmainFrm::loadPicture(QLabel *picture, const QString &fileName)
{
    const QString file = pictureFilePath(fileName);
    QPixmap pixmap;
    // The path must pass IsPicFile and also load; otherwise the picture is cleared, so a missing
    // file shows no picture rather than the previous account's.
    if (TDataModule1::IsPicFile(file) && pixmap.load(file))
        picture->setPixmap(pixmap);
    else
        picture->clear();
}

TmainFrm::BankView TmainFrm::readBankView(const QString &path)
{
    SqliteConnection db(path);
    bool hasRow = false;
    {
        SqliteQuery q = db.query(QStringLiteral("select * from T100"));
        // The probe query ends with its block, before InitBankData is given the file.
        hasRow = q.next();
    }
    // An account without a bank row gets one from InitBankData, and that row is then read like any
    // other.
    if (!hasRow)
        DataModule1->InitBankData(path);
    SqliteQuery q = db.query(QStringLiteral("select * from T100"));
    q.next();
    // The multi-line captions join their parts with Formats::crLf; empty parts still leave their
    // line breaks.
    const QString crLf = Formats::crLf();
    BankView bank;
    bank.bankInfo = q.text(QStringLiteral("BankName")) + crLf + q.text(QStringLiteral("BankInfo1")) + crLf
        + q.text(QStringLiteral("BankInfo2")) + crLf + q.text(QStringLiteral("BankInfo3"));
    bank.transitCode = q.text(QStringLiteral("TransitCode"));
    bank.company = q.text(QStringLiteral("Company1"));
    bank.companyAddress = q.text(QStringLiteral("Company2")) + crLf + q.text(QStringLiteral("Company3")) + crLf
        + q.text(QStringLiteral("Company4"));
    bank.signature = q.text(QStringLiteral("Signature"));
    bank.logo = q.text(QStringLiteral("Logo"));
    bank.checkNo = q.text(QStringLiteral("CurrentCheckNo"));
    bank.routeNo = q.text(QStringLiteral("BankRouteNo"));
    bank.accountNo = q.text(QStringLiteral("BankAccountNo"));
    // The stored text must be exactly "Y" to show the MICR line; any other text, empty included,
    // hides it.
    bank.showMicr = q.text(QStringLiteral("nodisplaymicr")) == QLatin1String("Y");
    return bank;
}

void TmainFrm::showBank(const BankView &bank)
{
    FaceItems::SetCaption(ui->lblBankInfo, bank.bankInfo);
    FaceItems::SetCaption(ui->lblTransitCode, bank.transitCode);
    FaceItems::SetCaption(ui->lblCompInfo, bank.company);
    FaceItems::SetCaption(ui->lblCompAddr, bank.companyAddress);

    loadPicture(ui->imgSignature, bank.signature);
    loadPicture(ui->ImgLogo, bank.logo);

    // The numbers are also stored in DataModule1, where LoadCheckData reads them to build the MICR
    // line of each check shown.
    DataModule1->CurrentCheckNoText = bank.checkNo;
    DataModule1->BankRouteNoText = bank.routeNo;
    DataModule1->BankAccountNoText = bank.accountNo;
    FaceItems::SetCaption(ui->lblCheckNO, DataModule1->CurrentCheckNoText);

    if (bank.showMicr) {
        ui->LblMICR->setVisible(true);
        // Built from the check number just shown, the route number and the account number.
        FaceItems::SetCaption(ui->LblMICR,
                              TDataModule1::MakeMicrLine(ui->lblCheckNO->text(), bank.routeNo, bank.accountNo));
    } else {
        ui->LblMICR->setVisible(false);
        FaceItems::SetCaption(ui->LblMICR, QString());
    }
    // New captions may not fit any more, so every tracked text is fitted to its box again.
    keepFaceTextsInBoxes();
}

void TmainFrm::setListDate(const QDate &date)
{
    // The list is reloaded by the caller, once the bank data it shows with are in place.
    const QSignalBlocker blocker(ui->DateEdit1);
    // The blocker keeps this set from reaching DateEdit1Change.
    ui->DateEdit1->setDate(date);
}

void TmainFrm::ShowEveryone()
{
    // Step by step: a step that fails leaves what the steps before it showed.
    const QString path = DataModule1->currentAccountPath();
    // The bank row is read first, so an account that cannot be read changes nothing on screen.
    const BankView bank = readAccount(path, [&] { return readBankView(path); });
    setListDate(QDate::currentDate().addMonths(-1));
    showBank(bank);
    // GetCheckList reads the date just set and, through showListed, fills the face with the first
    // check once the bank numbers are in DataModule1.
    GetCheckList();
    setWindowTitle(QStringLiteral("Quorvin, Current account:") + DataModule1->CurrentAccount
                   + QStringLiteral(", Database Directory:") + programPath());
    showFaceLayout(readAccount(path, [&] { return readFaceLayout(path); }));
}

void TmainFrm::switchToAccount(const QString &name)
{
    // The account is read whole before any of it is shown: one that cannot be read (a folder
    // named like an account, a damaged file, a missing table) leaves the open account open in
    // every respect.
    const QString path = accountPath(name);
    const QDate from = QDate::currentDate().addMonths(-1);
    Sqlite3Dataset list;
    std::vector<FacePlacement> face;
    BankView bank;
    // All four reads go into locals; readAccount names the file if any of them fails, and nothing
    // is shown or stored until all succeed.
    readAccount(path, [&] {
        // The new list takes dsMain's fields, so the model's columns still match after the swap.
        list.setFields(DataModule1->dsMain.fields());
        loadCheckList(list, path, from);
        face = readFaceLayout(path);
        bank = readBankView(path);
    });
    // The account's name is stored through WriteXmlDate only after every read has succeeded.
    DataModule1->WriteXmlDate(DataModule1->ReadXmlDate(QStringLiteral("lastAccounts")), name);
    DataModule1->CurrentAccount = name;

    m_model->beginReload();
    // The list read takes the place of the list shown, its account file with it.
    DataModule1->dsMain.swap(list);
    // Recorded so that DateEdit1AcceptDate does not reload the list for this same date.
    m_listedDate = from;
    m_model->endReload();
    setListDate(from);
    showBank(bank);
    setWindowTitle(QStringLiteral("Quorvin,current account:") + name + QStringLiteral(", Database Directory:")
                   + programPath());
    showFaceLayout(face);
    // The previous account's check goes first: a first check that cannot be shown leaves the
    // face without a check rather than with that one.
    for (QLabel *label : {ui->lblPayeeName, ui->lblPayeeAddr, ui->lblMemo, ui->lblAmount, ui->lblAounmtText,
                          ui->lblDate})
        FaceItems::SetCaption(label, QString());
    // Last: a check whose values cannot be shown is reported as on any reload, with the new
    // account open and shown.
    showListed();
}

// Maps a layout row's ID to its widget on the face. IDs 30 to 36, and any ID not listed, have no
// widget, and readFaceLayout skips those rows.
QWidget *TmainFrm::faceControl(int id) const
{
    switch (id) {
    case 1: return ui->lblAmount;
    case 2: return ui->ShpAmount;
    case 3: return ui->lblBankInfo;
    case 4: return ui->lblTransitCode;
    case 5: return ui->lblCheckNO;
    case 6: return ui->lblCheckNOTxt;
    case 7: return ui->lblCompInfo;
    case 8: return ui->lblDate;
    case 9: return ui->lblDateText;
    case 10: return ui->LblDollar;
    case 11: return ui->ImgLogo;
    case 12: return ui->lblMemo;
    case 13: return ui->ShpMemo;
    case 14: return ui->lblMemoText;
    case 15: return ui->lblOrder;
    case 16: return ui->ShpPayLine;
    case 17: return ui->LblPayToText;
    case 18: return ui->lblPayeeAddr;
    case 19: return ui->lblPayeeName;
    case 20: return ui->imgSignature;
    case 21: return ui->ShpSignature;
    case 22: return ui->lblAounmtText;
    case 23: return ui->LblCustom1;
    case 24: return ui->LblCustom2;
    case 25: return ui->LblCustom3;
    case 26: return ui->ShpCustom1;
    case 27: return ui->ShpCustom2;
    case 28: return ui->ShpCustom3;
    case 29: return ui->lblDollarText;
    case 37: return ui->LblMICR;
    case 38: return ui->lblCompAddr;
    default: return nullptr;
    }
}

std::vector<TmainFrm::FacePlacement> TmainFrm::readFaceLayout(const QString &path) const
{
    std::vector<FacePlacement> face;
    SqliteConnection db(path);
    SqliteQuery q = db.query(LayoutRecords::checkFaceQuery());
    while (q.next()) {
        const qint64 id = q.integer(QStringLiteral("ID"));
        // IDs outside 1 to 38 are skipped before any column is converted, so their values cannot
        // make the read fail.
        if (id < 1 || id > 38)
            continue;
        FacePlacement p;
        p.control = faceControl(int(id));
        if (!p.control)
            continue;
        // The kind decides which columns are read. For example, ID 13 is a line, so its XEndPos
        // and LnThick are read and its font columns are not.
        FaceKind kind = FaceKind::Label;
        switch (id) {
        case 6: case 9: case 10: case 14: case 15: case 17: case 23: case 24: case 25: case 29:
            kind = FaceKind::CaptionLabel;
            break;
        case 2: case 13: case 16: case 21: case 26: case 27: case 28:
            kind = FaceKind::Line;
            break;
        case 11: case 20:
            kind = FaceKind::Picture;
            break;
        default:
            break;
        }

        p.row.ID = int(id);
        p.row.Display = q.text(QStringLiteral("Display"));
        p.row.XPos = layoutNumber(q.text(QStringLiteral("XPos")), id, "XPos");
        p.row.YPos = layoutNumber(q.text(QStringLiteral("YPos")), id, "YPos");
        const int left = MMToXPoint(p.row.XPos);
        const int top = MMToYPoint(p.row.YPos);
        // Only the text "1" shows the item; any other value hides it.
        p.display = p.row.Display == QLatin1String("1");

        if (kind == FaceKind::Label || kind == FaceKind::CaptionLabel) {
            p.label = true;
            p.fontName = q.text(QStringLiteral("FldFontName"));
            p.fontSize = layoutInteger(q.text(QStringLiteral("FldFontSize")), id, "FldFontSize");
            p.fontType = q.text(QStringLiteral("FldFontType"));
            p.hasCaption = kind == FaceKind::CaptionLabel;
            if (p.hasCaption)
                p.caption = q.text(QStringLiteral("FldText"));
            // The box the row's text prints in, ending where the MICR band begins unless it
            // starts there.
            const QSizeF box = faceTextBox(int(id));
            if (!box.isEmpty())
                p.textBox = QSize(MMToXPoint(box.width()),
                                  heightAboveBand(top, MMToYPoint(box.height()), MMToYPoint(kMicrBandTop)));
            // Only the position comes from the row; the label's size is left to the caption and
            // the text box.
            p.bounds = QRect(left, top, 0, 0);
        } else if (kind == FaceKind::Line) {
            p.row.XEndPos = layoutNumber(q.text(QStringLiteral("XEndPos")), id, "XEndPos");
            const int right = MMToXPoint(p.row.XEndPos);
            const int thickness = layoutInteger(q.text(QStringLiteral("LnThick")), id, "LnThick");
            // A line is a filled rectangle from XPos to XEndPos, LnThick pixels tall. For example,
            // left 100, right 340 and thickness 2 give a 240 by 2 rectangle, and a negative
            // thickness gives height 0.
            p.bounds = QRect(left, top, extent(left, right), qMax(0, thickness));
        } else {
            const int right = MMToXPoint(layoutNumber(q.text(QStringLiteral("XEndPos")), id, "XEndPos"));
            const int bottom = MMToYPoint(layoutNumber(q.text(QStringLiteral("YEndPos")), id, "YEndPos"));
            // A picture's box runs from its start to its end position; an end before the start
            // gives a zero extent.
            p.bounds = QRect(left, top, extent(left, right), extent(top, bottom));
        }
        face.push_back(p);
    }
    return face;
}

void TmainFrm::showFaceLayout(const std::vector<FacePlacement> &face)
{
    // The rows are collected first so that writingLine can search the whole layout for the line a
    // text sits on.
    std::vector<CheckPrintItem> rows;
    rows.reserve(face.size());
    for (const FacePlacement &p : face)
        rows.push_back(p.row);
    // The fitted texts are rebuilt from this layout, dropping the boxes of any earlier one.
    m_faceTexts.clear();
    for (const FacePlacement &p : face) {
        if (p.label) {
            auto *label = static_cast<QLabel *>(p.control);
            FaceItems::SetFont(label, p.fontName, p.fontSize, p.fontType);
            if (p.hasCaption)
                FaceItems::SetCaption(label, p.caption);
            label->move(p.bounds.topLeft());
            // Two rows of one ID: the one applied last wins.
            m_faceTexts.erase(std::remove_if(m_faceTexts.begin(), m_faceTexts.end(),
                                             [label](const FaceText &t) { return t.label == label; }),
                              m_faceTexts.end());
            QSize box = p.textBox;
            // A text written on a line keeps to the line's end and to one line, as on the printed
            // check.
            const CheckPrintItem *line = writingLine(p.row, rows);
            if (line)
                box.setWidth(std::clamp(MMToXPoint(line->XEndPos) - p.bounds.left(), 1, box.width()));
            if (!box.isEmpty())
                m_faceTexts.push_back({label, box, label->font(), line != nullptr});
        } else {
            p.control->setGeometry(p.bounds);
        }
        // Each item's visibility comes from its Display column, whatever its kind.
        p.control->setVisible(p.display);
    }
    keepFaceTextsInBoxes();
}

void TmainFrm::keepFaceTextsInBoxes()
{
    for (const FaceText &t : m_faceTexts)
        FaceItems::KeepInBox(t.label, t.font, t.box, t.oneLine);
}

void TmainFrm::FetchXandYPos()
{
    showFaceLayout(readFaceLayout(DataModule1->currentAccountPath()));
}

void TmainFrm::LoadCheckData()
{
    const Sqlite3Dataset &ds = DataModule1->dsMain;
    // currentRow gives 0 when no cell is current, so a list no one has clicked shows its first
    // row.
    const int row = currentRow();
    // With no rows, the face shows fixed sample values along with the account's current check
    // number.
    if (!ds.isOpen() || ds.rowCount() == 0 || row < 0) {
        FaceItems::SetCaption(ui->lblMemo, QStringLiteral("Test Pay Check...."));
        FaceItems::SetCaption(ui->lblCheckNO, DataModule1->CurrentCheckNoText);
        FaceItems::SetCaption(ui->lblPayeeName, QStringLiteral("testUser"));
        FaceItems::SetCaption(ui->lblAmount, QStringLiteral("**100.00"));
        FaceItems::SetCaption(ui->lblAounmtText, QStringLiteral("One Hundrand and 00/100"));
        FaceItems::SetCaption(ui->lblDate, Formats::shortDate(QDate::currentDate()));
        FaceItems::SetCaption(ui->lblPayeeAddr, QStringLiteral("John Smith ") + Formats::crLf()
                                                    + QStringLiteral("Apt 3100 ") + Formats::crLf()
                                                    + QStringLiteral("1000 somewhere RD") + Formats::crLf()
                                                    + QStringLiteral("NoWhere,KY4200"));
    } else {
        // Both converted before any text changes, so that the face never shows parts of two
        // checks; an error names the check and the column.
        const QString checkNo = ds.text(row, QStringLiteral("CheckNo"));
        const QDate date = convertStored(
            [&] { return TDataModule1::storedCheckDate(ds.text(row, QStringLiteral("CheckDate"))); },
            checkValuePlace(checkNo, "CheckDate"));
        const QVariant storedAmount = ds.value(row, ds.requireColumn(QStringLiteral("Amount")));
        // A number is used as stored; only a text amount is read.
        double amount = storedAmount.toDouble();
        // For example, a stored number 12.5 is used as it is, a text "12.50" is converted, and an
        // empty text counts as 0.
        if (storedAmount.typeId() == QMetaType::QString) {
            const QString text = storedAmount.toString();
            amount = text.isEmpty() ? 0 : convertStored([&] { return textToFloat(text); }, checkValuePlace(checkNo, "Amount"));
        }
        FaceItems::SetCaption(ui->lblDate, Formats::shortDate(date));

        FaceItems::SetCaption(ui->lblPayeeName, ds.text(row, QStringLiteral("Payee")));
        FaceItems::SetCaption(ui->lblPayeeAddr, ds.text(row, QStringLiteral("PayeeAddress1")) + Formats::crLf()
                                                    + ds.text(row, QStringLiteral("PayeeAddress2")) + Formats::crLf()
                                                    + ds.text(row, QStringLiteral("PayeeAddress3")) + Formats::crLf()
                                                    + ds.text(row, QStringLiteral("PayeeAddress4")));
        FaceItems::SetCaption(ui->lblMemo, ds.text(row, QStringLiteral("Memo")));
        FaceItems::SetCaption(ui->lblCheckNO, checkNo);

        // The same two-decimal text feeds the figure and the words. For example, 1234.5 becomes
        // "1234.50", shown as "**1234.50".
        const QString s = QString::asprintf("%.2f", amount);
        FaceItems::SetCaption(ui->lblAmount, QStringLiteral("**") + s);
        FaceItems::SetCaption(ui->lblAounmtText, DigitToEn(s, false));
    }

    // The MICR line follows whichever check number the face now shows, sample or listed.
    const QString no = ui->lblCheckNO->text();
    FaceItems::SetCaption(
        ui->LblMICR, TDataModule1::MakeMicrLine(no, DataModule1->BankRouteNoText, DataModule1->BankAccountNoText));
    keepFaceTextsInBoxes();
}

int TmainFrm::currentRow() const
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return -1;
    const QModelIndex current = ui->DBGrid1->currentIndex();
    // A current index past the last row falls back to the first row.
    return current.isValid() && current.row() < rows ? current.row() : 0;
}

void TmainFrm::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = ui->DBGrid1->currentIndex();
    // The current column is kept; with no current cell, column 1 is used.
    const int column = current.isValid() ? current.column() : 1;
    ui->DBGrid1->setCurrentIndex(m_model->index(row, column));
}

void TmainFrm::showSelection()
{
    ui->STEdtIds->setText(kSelectionCaption + CheckIDs);
}

void TmainFrm::loadCheckList(Sqlite3Dataset &ds, const QString &path, const QDate &from) const
{
    // Opening replaces the rows and drops every tick.
    ds.setFileName(path);
    // The rows come in the order of "order by SortField SortDir", sorted in memory: SQLite's
    // sorter would copy every whole row once more.
    ds.setSql(QStringLiteral("select * from T104 where CheckDate>=?1"));
    // The day is bound as eight-digit yyyyMMdd text for the >= comparison.
    ds.setParams({from.toString(QStringLiteral("yyyyMMdd"))});
    ds.open();
    // SortField is looked up by name. "desc" in any letter case sorts descending; any other
    // direction sorts ascending.
    ds.sortRows(ds.columnIndex(SortField), SortDir.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0);
}

void TmainFrm::GetCheckList()
{
    m_model->beginReload();
    // Recorded before loading, so it holds the date asked for even when the load fails.
    m_listedDate = ui->DateEdit1->date();
    try {
        const QString path = DataModule1->currentAccountPath();
        // Loads into dsMain itself; readAccount names the account file in any AppError.
        readAccount(path, [&] { loadCheckList(DataModule1->dsMain, path, m_listedDate); });
    } catch (...) {
        // A list that could not be loaded shows nothing, so nothing stays selected either.
        m_model->endReload();
        CheckIDs.clear();
        showSelection();
        throw;
    }
    m_model->endReload();
    showListed();
}

void TmainFrm::showListed()
{
    setCurrentRow(0);
    CheckIDs.clear();
    showSelection();
    LoadCheckData();
}

void TmainFrm::onGridClicked(int row, int column)
{
    Sqlite3Dataset &ds = DataModule1->dsMain;
    // Only a click on the select column of an existing row flips its tick: "1" becomes "0", and
    // anything else becomes "1".
    if (column == CheckListModel::SelectColumn && ds.isOpen() && row >= 0 && row < ds.rowCount()) {
        const int checked = ds.columnIndex(QStringLiteral("checked"));
        if (checked >= 0) {
            const bool ticked = ds.text(row, checked) == QLatin1String("1");
            ds.setValue(row, checked, ticked ? QStringLiteral("0") : QStringLiteral("1"));
            m_model->tickChanged(row);
        }
    }
    // Every click then goes on to DBGrid1CellClick, which refreshes the face and, for the select
    // column, updates CheckIDs.
    DBGrid1CellClick(column);
}

void TmainFrm::DBGrid1CellClick(int column)
{
    if (column < 0)
        return;
    LoadCheckData();
    // A click outside the select column only changes which check the face shows.
    if (column != CheckListModel::SelectColumn)
        return;
    const Sqlite3Dataset &ds = DataModule1->dsMain;
    const int row = currentRow();
    if (!ds.isOpen() || ds.rowCount() == 0 || row < 0)
        return;
    const QString no = ds.text(row, QStringLiteral("CheckNo"));
    if (ds.text(row, QStringLiteral("checked")) == QLatin1String("1")) {
        // Ticking appends the number: with "12,15" selected and check 20 ticked, CheckIDs becomes
        // "12,15,20".
        CheckIDs = CheckIDs.isEmpty() ? no : CheckIDs + QLatin1Char(',') + no;
    } else {
        // Unticking drops every entry equal to the number, so "12,20,15" without 20 becomes
        // "12,15".
        QStringList kept;
        for (const QString &entry : CheckIDs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (entry != no)
                kept << entry;
        }
        CheckIDs = kept.join(QLatin1Char(','));
    }
    showSelection();
}

void TmainFrm::DBGrid1TitleClick(int column)
{
    const auto &columns = CheckListModel::columns();
    if (column < 0 || column >= columns.size())
        return;
    const QString field = QString::fromLatin1(columns.at(column).field);
    // The one-pixel last column shows no field and cannot sort the list.
    if (field.isEmpty())
        return;
    m_model->clearTitleImages();
    if (field == SortField) {
        // Clicking the sorted column again flips its direction; a new column starts ascending.
        SortDir = SortDir.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0 ? QStringLiteral("asc")
                                                                                    : QStringLiteral("desc");
    } else {
        SortField = field;
        SortDir = QStringLiteral("asc");
    }
    // Title image 0 marks ascending and 1 marks descending.
    m_model->setTitleImage(column, SortDir.compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0 ? 0 : 1);
    // The list reloads in the new order, which also empties the selection through showListed.
    GetCheckList();
}

void TmainFrm::btnSelectAllClick()
{
    Sqlite3Dataset &ds = DataModule1->dsMain;
    CheckIDs.clear();
    if (!ds.isOpen() || ds.rowCount() == 0) {
        showSelection();
        return;
    }
    const int no = ds.columnIndex(QStringLiteral("CheckNo"));
    const int checked = ds.columnIndex(QStringLiteral("checked"));
    const QVariant one = QStringLiteral("1");
    for (int row = 0; row < ds.rowCount(); ++row) {
        // Every row is ticked and its number appended, so CheckIDs lists all rows in list order.
        if (checked >= 0)
            ds.setValue(row, checked, one);
        // Appended piece by piece: a list of a million checks makes no copy of each number.
        if (!CheckIDs.isEmpty())
            CheckIDs += QLatin1Char(',');
        if (no >= 0)
            CheckIDs += ds.text(row, no);
    }
    m_model->ticksChanged();
    setCurrentRow(ds.rowCount() - 1);
    showSelection();
}

void TmainFrm::btnClearClick()
{
    Sqlite3Dataset &ds = DataModule1->dsMain;
    CheckIDs.clear();
    if (ds.isOpen() && ds.rowCount() > 0) {
        const int checked = ds.columnIndex(QStringLiteral("checked"));
        const QString zero = QStringLiteral("0");
        // The checked >= 0 test ends the loop at once when the list has no checked column.
        for (int row = 0; row < ds.rowCount() && checked >= 0; ++row)
            ds.setValue(row, checked, zero);
        m_model->ticksChanged();
        setCurrentRow(ds.rowCount() - 1);
    }
    showSelection();
}

void TmainFrm::btnRefreashClick()
{
    // Repaints the list from the dataset and empties the selection; the list itself is not
    // reloaded.
    m_model->ticksChanged();
    ui->DBGrid1->viewport()->update();
    CheckIDs.clear();
    showSelection();
}

void TmainFrm::btnDeleteClick()
{
    if (CheckIDs.isEmpty()) {
        dialogs().information(QApplication::applicationName(), QStringLiteral("Please Selected the Checks to DELETE."));
        return;
    }
    // A selection that is not a list of check numbers deletes nothing.
    const QString selection = checkSelectionJson(CheckIDs);
    // The question comes after the selection has been checked, so a bad selection throws before
    // anything is asked.
    if (!dialogs().question(QStringLiteral("Delete check"), QStringLiteral("Are you sure to delete the selected check?")))
        return;
    {
        SqliteConnection db(DataModule1->currentAccountPath());
        // The whole selection is one JSON parameter that json_each expands into rows, so every
        // listed check number is deleted in one statement.
        db.exec(QStringLiteral("delete from T104 where CheckNo in (select value from json_each(?1))"),
                {selection});
    }
    GetCheckList();
}

void TmainFrm::btnNewClick()
{
    {
        TNewMiscFrm dlg(this);
        dlg.EntryMode = TNewMiscFrm::NewCheck;
        dialogs().exec(&dlg);
    }
    // The list is reloaded whether or not the entry dialog was accepted.
    GetCheckList();
}

void TmainFrm::btnEditClick()
{
    // Exactly one number is needed: an empty selection, or one with a comma, is refused.
    if (CheckIDs.isEmpty() || CheckIDs.contains(QLatin1Char(','))) {
        dialogs().information(QApplication::applicationName(), QStringLiteral("Please Selected just ONE Check to edit."));
        return;
    }
    {
        TNewMiscFrm dlg(this);
        // The selection, being a single check number, is the check the dialog opens.
        dlg.EditCheckNo = CheckIDs;
        dlg.EntryMode = TNewMiscFrm::EditCheck;
        dialogs().exec(&dlg);
    }
    GetCheckList();
    CheckIDs.clear();
    showSelection();
}

void TmainFrm::btnDuplicateClick()
{
    if (CheckIDs.isEmpty() || CheckIDs.contains(QLatin1Char(','))) {
        dialogs().information(QApplication::applicationName(), QStringLiteral("Please Selected just ONE Check to edit."));
        return;
    }
    {
        TNewMiscFrm dlg(this);
        dlg.EditCheckNo = CheckIDs;
        dlg.EntryMode = TNewMiscFrm::DuplicateCheck;
        dialogs().exec(&dlg);
    }
    GetCheckList();
    CheckIDs.clear();
    showSelection();
}

void TmainFrm::btnPrintClick()
{
    PrintData(false);
}

void TmainFrm::btnPrintNoStClick()
{
    PrintData(true);
}

void TmainFrm::PrintData(bool NoStub)
{
    // The pictures go to printChecks as the face shows them, so a face without a logo prints none.
    printChecks(*frReport1, CheckIDs, ui->ImgLogo->pixmap(), ui->imgSignature->pixmap(), NoStub, this);
}

void TmainFrm::DateEdit1AcceptDate(const QDate &date, bool &accept)
{
    Q_UNUSED(accept);
    ui->DateEdit1->setDate(date);
    // Setting a new date has already reloaded the list through DateEdit1Change.
    if (m_listedDate != date)
        GetCheckList();
}

void TmainFrm::DateEdit1Change()
{
    // Every change in the date box reloads the list from the new date.
    GetCheckList();
}

void TmainFrm::MenuExitClick()
{
    close();
}

void TmainFrm::McheckSetupClick()
{
    {
        TchkSetupFrm dlg(this);
        dialogs().exec(&dlg);
    }
    // After check setup, the bank data, the list and the face are all read again.
    ShowEveryone();
}

void TmainFrm::MLayoutSetupClick()
{
    TLayoutSetupFrm dlg(this);
    dialogs().exec(&dlg);
    // Only the face layout is read again after layout setup.
    FetchXandYPos();
}

void TmainFrm::MStuSetupClick()
{
    // The check face shows no stub item: nothing to reload.
    TStubSetupFrm dlg(this);
    dialogs().exec(&dlg);
}

void TmainFrm::MenuItem15Click()
{
    TnewAccountFrm dlg(this);
    // Only an accepted new account reloads everything.
    if (dialogs().exec(&dlg) == QDialog::Accepted)
        ShowEveryone();
}

void TmainFrm::MenuItem16Click()
{
    TselectAccountFrm dlg(this);
    dlg.DialogMode = 1;
    if (dialogs().exec(&dlg) != QDialog::Accepted)
        return;
    if (const std::optional<QString> name = dlg.chosenAccount()) {
        // A listed name that is no account file of the folder is refused before anything changes.
        accountPath(*name);
        switchToAccount(*name);
    }
}

void TmainFrm::MenuItem17Click()
{
    TselectAccountFrm dlg(this);
    dlg.DialogMode = 2;
    dialogs().exec(&dlg);
}

void TmainFrm::MenuItem18Click()
{
    // Backup and duplicate both receive m_saveDialogFileName.
    backupCurrentAccount(this, m_saveDialogFileName);
}

void TmainFrm::MenuItem19Click()
{
    duplicateCurrentAccount(this, m_saveDialogFileName);
}

void TmainFrm::MenuItem20Click()
{
    TRestoreDatabaseFrm dlg(this);
    dialogs().exec(&dlg);
}

void TmainFrm::MenuItem13Click()
{
    TprintbulkForm dlg(this);
    dialogs().exec(&dlg);
}

void TmainFrm::MenuItem14Click()
{
    // Print from the menu clicks the Print button, so it runs the same guarded handler.
    ui->btnPrint->click();
}

void TmainFrm::MenuReportClick()
{
    TcheckReportFrm dlg(this);
    dialogs().exec(&dlg);
}

void TmainFrm::MenuItem7Click()
{
    dialogs().openWebPage(WebPages::orderChecks());
}

void TmainFrm::MenuItem8Click()
{
    dialogs().openWebPage(WebPages::specialOffers());
}

void TmainFrm::MenuItem9Click()
{
    dialogs().openWebPage(WebPages::deposits());
}

void TmainFrm::MenuItem10Click()
{
    dialogs().openWebPage(WebPages::envelopes());
}

void TmainFrm::MenuItem11Click()
{
    dialogs().openWebPage(WebPages::payroll());
}

void TmainFrm::MenuItem12Click()
{
    dialogs().openWebPage(WebPages::home());
}

void TmainFrm::MenuItem5Click()
{
    TImportCheckFrm dlg(this);
    dialogs().exec(&dlg);
    // The list is reloaded after the import dialog closes, whatever happened in it.
    GetCheckList();
}

void TmainFrm::MenuItem6Click()
{
    TExportFrm dlg(this);
    dialogs().exec(&dlg);
}

void TmainFrm::MenuItem1Click()
{
    ThelpFrm dlg(this);
    dialogs().exec(&dlg);
}

void TmainFrm::MenuItem3Click()
{
    dialogs().openWebPage(WebPages::faq());
}
