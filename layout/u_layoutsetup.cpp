/*
 * Drives the check-face designer: the constructor maps each layout ID to its widget, kind and
 * optional show/hide box in m_items, then FormCreate fills sample captions and pictures from the
 * account's T100 row, and InitXandYPos loads the layout rows into InfoRecords and places each item
 * from them. A press on an item picks its record through the shared DragState index and shows it
 * in the editors. Moves follow the cursor, and the release stores the new place and ends. Editor
 * handlers change the selected record and its widget together. Save hands InfoRecords with every
 * item's ID to Designer::Save, and each connected handler, like FormCreate, runs through guarded.
 */
#include "layout/u_layoutsetup.h"

#include <QDate>
#include <QFocusEvent>
#include <QImageReader>
#include <QSignalBlocker>

#include "components/application.h"
#include "components/convert.h"
#include "components/dataset/sqlite.h"
#include "components/desktop.h"
#include "components/labelfit.h"
#include "components/formats.h"
#include "layout/designer.h"
#include "layout/faceitems.h"
#include "layout/itemdrag.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "ui_u_layoutsetup.h"

namespace {

// Selection and drag of the layout designer, kept for the whole run.
DragState &drag()
{
    // A function-local static is built on first use, so no window owns it and its Index outlives
    // the window that set it.
    static DragState state;
    return state;
}

QString flag(bool on)
{
    // This is the text form of a Display flag, the same form InitXandYPos compares against "1".
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TLayoutSetupFrm::TLayoutSetupFrm(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TLayoutSetupFrm)
{
    ui->setupUi(this);
    growLabelsToText(this);
    Designer::PrepareWindow(this, ui->Panel6);
    m_editors = Designer::EditorsOf(ui.get());
    m_editors.prepare();
    // With no completer, the line size box takes the text exactly as typed, and each edit reaches
    // cmbLineSizeChange through editTextChanged.
    ui->cmbLineSize->setCompleter(nullptr);

    const Kind L = Kind::Label;
    // Each entry holds the layout ID, the kind, whether the record's FldText replaces the caption,
    // the widget, and, for the six custom items, the check box that shows or hides it. IDs jump
    // from 29 to 37 because 30 to 36 belong to the stub designer.
    m_items = {
        {1, L, false, ui->lblAmount, nullptr},
        {2, Kind::Line, false, ui->ShpAmount, nullptr},
        {3, L, false, ui->lblBankInfo, nullptr},
        {4, L, false, ui->lblTransitCode, nullptr},
        {5, L, false, ui->lblCheckNO, nullptr},
        {6, L, true, ui->lblCheckNOTxt, nullptr},
        {7, L, false, ui->lblCompInfo, nullptr},
        {8, L, false, ui->lblDate, nullptr},
        {9, L, true, ui->lblDateText, nullptr},
        {10, L, true, ui->LblDollar, nullptr},
        {11, Kind::Picture, false, ui->ImgLogo, nullptr},
        {12, L, false, ui->lblMemo, nullptr},
        {13, Kind::Line, false, ui->ShpMemo, nullptr},
        {14, L, true, ui->lblMemoText, nullptr},
        {15, L, true, ui->lblOrder, nullptr},
        {16, Kind::Line, false, ui->ShpPayLine, nullptr},
        {17, L, true, ui->LblPayToText, nullptr},
        {18, L, false, ui->lblPayeeAddr, nullptr},
        {19, L, false, ui->lblPayeeName, nullptr},
        {20, Kind::Picture, false, ui->imgSignature, nullptr},
        {21, Kind::Line, false, ui->ShpSignature, nullptr},
        {22, L, false, ui->lblAounmtText, nullptr},
        {23, L, true, ui->LblCustom1, ui->cbVisCustText0},
        {24, L, true, ui->LblCustom2, ui->cbVisCustText1},
        {25, L, true, ui->LblCustom3, ui->cbVisCustText2},
        {26, Kind::Line, false, ui->ShpCustom1, ui->cbVisCustLine0},
        {27, Kind::Line, false, ui->ShpCustom2, ui->cbVisCustLine1},
        {28, Kind::Line, false, ui->ShpCustom3, ui->cbVisCustLine2},
        {29, L, true, ui->lblDollarText, nullptr},
        {37, Kind::Micr, false, ui->lblMICR, nullptr},
        {38, L, false, ui->lblCompAddr, nullptr},
    };

    // Set here: uic drops the carriage returns of a form's texts.
    FaceItems::SetCaption(ui->lblPayeeAddr,
                          QStringLiteral("Johm Smith\r\nApt 3100\r\n1000 somewhere RD\r\nNoWhere,KY4200"));

    // Every item except MICR is watched under its layout ID; ItemMouseDown, ItemMouseMove and
    // ItemMouseUp look that ID up in m_items again.
    m_mouse = designerMouse(this);
    for (const Item &it : m_items) {
        // Pictures keep the size the form gives them, while labels, the MICR line included, fit
        // their current text.
        if (auto *label = qobject_cast<QLabel *>(it.control); label && it.kind != Kind::Picture)
            label->adjustSize();
        // The MICR line can be neither selected nor moved.
        if (it.kind != Kind::Micr)
            m_mouse->watch(it.control, it.id);
    }
    // The filter catches focus leaving the item text box, which is when EdtItemTextExit stores the
    // text (see eventFilter).
    ui->EdtItemText->installEventFilter(this);
    connectHandlers();

    centerOnDesktop(this);

    // This runs after connectHandlers, so the check boxes set in code while loading already reach
    // their toggled handlers.
    guarded([this] { FormCreate(); });
}

TLayoutSetupFrm::~TLayoutSetupFrm()
{
    // The filter is taken off first, so no focus-out from the box reaches eventFilter while the
    // window is being destroyed.
    ui->EdtItemText->removeEventFilter(this);
}

void TLayoutSetupFrm::connectHandlers()
{
    // Each signal's arguments are dropped and the member handler runs through guarded, so every
    // handler reads its new value from the widget itself.
    auto on = [this](auto *sender, auto signal, void (TLayoutSetupFrm::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    // qOverload picks the double form of valueChanged for all four location editors.
    const auto spinChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
    on(ui->fse_x, spinChanged, &TLayoutSetupFrm::fse_xChange);
    on(ui->fse_y, spinChanged, &TLayoutSetupFrm::fse_yChange);
    on(ui->fse_end_x, spinChanged, &TLayoutSetupFrm::fse_end_xChange);
    on(ui->fse_end_y, spinChanged, &TLayoutSetupFrm::fse_end_yChange);
    // editTextChanged fires on every typed change as well as on a pick from the list, so the
    // record follows each keystroke.
    on(ui->cmbLineSize, &QComboBox::editTextChanged, &TLayoutSetupFrm::cmbLineSizeChange);
    on(ui->cmbFontName, &QComboBox::editTextChanged, &TLayoutSetupFrm::cmbFontNameChange);
    on(ui->cmbFontSize, &QComboBox::editTextChanged, &TLayoutSetupFrm::cmbFontSizeChange);
    on(ui->cmbFontStyle, &QComboBox::editTextChanged, &TLayoutSetupFrm::cmbFontStyleChange);
    // clicked, not toggled: only the person's click stores the flag.
    on(ui->CheckBox1, &QCheckBox::clicked, &TLayoutSetupFrm::CheckBox1Click);

    on(ui->btnSave, &QPushButton::clicked, &TLayoutSetupFrm::btnSaveClick);
    on(ui->btnClose, &QPushButton::clicked, &TLayoutSetupFrm::btnCloseClick);
    on(ui->btnRestore, &QPushButton::clicked, &TLayoutSetupFrm::btnRestoreClick);
    on(ui->btnHelp, &QPushButton::clicked, &TLayoutSetupFrm::btnHelpClick);
    // These react to every change of state, in code too: loading relies on it.
    on(ui->CheckBox2, &QCheckBox::toggled, &TLayoutSetupFrm::CheckBox2Change);
    on(ui->cbVisCustText0, &QCheckBox::toggled, &TLayoutSetupFrm::cbVisCustText0Change);
    on(ui->cbVisCustText1, &QCheckBox::toggled, &TLayoutSetupFrm::cbVisCustText1Change);
    on(ui->cbVisCustText2, &QCheckBox::toggled, &TLayoutSetupFrm::cbVisCustText2Change);
    on(ui->cbVisCustLine0, &QCheckBox::toggled, &TLayoutSetupFrm::cbVisCustLine0Change);
    on(ui->cbVisCustLine1, &QCheckBox::toggled, &TLayoutSetupFrm::cbVisCustLine1Change);
    on(ui->cbVisCustLine2, &QCheckBox::toggled, &TLayoutSetupFrm::cbVisCustLine2Change);
}

qint32 TLayoutSetupFrm::MMToXPoint(double inches)
{
    // X and Y share one scale, so the four converters differ only by name and direction.
    return LayoutRecords::InchesToPixels(inches);
}

qint32 TLayoutSetupFrm::MMToYPoint(double inches)
{
    return LayoutRecords::InchesToPixels(inches);
}

long double TLayoutSetupFrm::XPointToMM(qint32 pixels)
{
    return LayoutRecords::PixelsToInches(pixels);
}

long double TLayoutSetupFrm::YPointToMM(qint32 pixels)
{
    return LayoutRecords::PixelsToInches(pixels);
}

qint32 TLayoutSetupFrm::selectedIndex()
{
    return drag().Index;
}

const TLayoutSetupFrm::Item *TLayoutSetupFrm::item(qint32 id) const
{
    // This is a linear search over the 31 entries. It returns nullptr for an ID that has no widget
    // on this face.
    for (const Item &it : m_items) {
        if (it.id == id)
            return &it;
    }
    return nullptr;
}

QWidget *TLayoutSetupFrm::movable(qint32 id) const
{
    const Item *it = item(id);
    // The MICR line is never handed to the location editors, so X and Y editing of its record
    // reaches no widget.
    return it && it->kind != Kind::Micr ? it->control : nullptr;
}

QLabel *TLayoutSetupFrm::fontLabel(qint32 id) const
{
    const Item *it = item(id);
    // Lines and pictures get nullptr, and the font editors then change no widget for them.
    return it && (it->kind == Kind::Label || it->kind == Kind::Micr) ? static_cast<QLabel *>(it->control) : nullptr;
}

TInfoRecord *TLayoutSetupFrm::selectedRecord()
{
    return LayoutRecords::At(InfoRecords, drag().Index);
}

void TLayoutSetupFrm::FormCreate()
{
    m_editors.fillFontNames();
    // Today's date is the sample date caption; the layout rows never replace it, because lblDate
    // is not fixedText.
    FaceItems::SetCaption(ui->lblDate, Formats::shortDate(QDate::currentDate()));

    QString signature, logo, company1, company2, company3, company4, nodisplaymicr, routeNo, accountNo;
    {
        // Read whole and closed before anything below writes to the account.
        SqliteConnection db(DataModule1->currentAccountPath());
        // Only the first row is read. With no row, every field is the empty text.
        SqliteQuery q = db.query(QStringLiteral("select * from T100"));
        const bool hasRow = q.next();
        auto field = [&](const char *name) { return hasRow ? q.text(QLatin1String(name)) : QString(); };
        const QString crlf = QStringLiteral("\r\n");
        // Four bank lines are joined by CR LF, the break the captions use. With no row, the
        // caption is just three line breaks.
        FaceItems::SetCaption(ui->lblBankInfo, field("BankName") + crlf + field("BankInfo1") + crlf
                                                   + field("BankInfo2") + crlf + field("BankInfo3"));
        FaceItems::SetCaption(ui->lblTransitCode, field("TransitCode"));
        FaceItems::SetCaption(ui->lblCheckNO, field("CurrentCheckNo"));
        signature = field("Signature");
        logo = field("Logo");
        company1 = field("Company1");
        company2 = field("Company2");
        company3 = field("Company3");
        company4 = field("Company4");
        nodisplaymicr = field("nodisplaymicr");
        routeNo = field("BankRouteNo");
        accountNo = field("BankAccountNo");
    }

    // A picture that cannot be read is left as the account names it and shown empty; the rest
    // of the layout loads all the same.
    QStringList unreadable;
    // Both pictures are tried before any message, so one message lists every unreadable file, one
    // per line.
    for (const QString &failure : {loadPicture(ui->imgSignature, signature), loadPicture(ui->ImgLogo, logo)}) {
        if (!failure.isEmpty())
            unreadable << failure;
    }
    if (!unreadable.isEmpty())
        dialogs().message(unreadable.join(QLatin1Char('\n')));

    FaceItems::SetCaption(ui->lblCompInfo, company1);
    FaceItems::SetCaption(ui->lblCompAddr, company2 + QStringLiteral("\r\n") + company3
                                               + QStringLiteral("\r\n") + company4);

    // Only an exact "Y" shows the MICR line and checks its box; "N", a lower-case "y" or an empty
    // field hides it.
    const bool micr = nodisplaymicr == QLatin1String("Y");
    ui->lblMICR->setVisible(micr);
    // When micr is true, the toggle runs CheckBox2Change, which writes "Y" back to T100.
    // InfoRecords is still empty at that point, so GetIndex(37) finds nothing and no Display flag
    // changes.
    ui->CheckBox2->setChecked(micr);

    // The MICR caption is built from the check number just put on lblCheckNO, so it has to follow
    // that SetCaption.
    const QString checkNo = ui->lblCheckNO->text();
    FaceItems::SetCaption(ui->lblMICR, TDataModule1::MakeMicrLine(checkNo, routeNo, accountNo));

    // Positions and fonts come from the layout rows after the captions are set. The sample
    // captions above stay, since none of those labels is fixedText.
    InitXandYPos();
}

QString TLayoutSetupFrm::loadPicture(QLabel *target, const QString &value)
{
    const QString path = pictureFilePath(value);
    // A value that IsPicFile rejects is no error: the label keeps what the form gave it.
    if (!TDataModule1::IsPicFile(path))
        return QString();
    // A reader rather than a direct pixmap load is used, so its errorString can give the reason
    // for a failure.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("Cannot read the picture \"%1\": %2. It is shown empty here.")
            .arg(path, reader.errorString());
    target->setPixmap(QPixmap::fromImage(image));
    return QString();
}

void TLayoutSetupFrm::InitXandYPos()
{
    // This replaces the whole list, so after btnRestoreClick the face shows only what the account
    // now holds and unsaved edits are gone.
    InfoRecords = LayoutRecords::Load(DataModule1->currentAccountPath(), LayoutRecords::checkFaceQuery());
    for (size_t i = 0; i < InfoRecords.size(); ++i) {
        // A copy: the custom boxes' handlers write into the records while this one is applied.
        const TInfoRecord r = InfoRecords[i];
        const Item *it = item(r.ID);
        // A row with no item on this face is skipped.
        if (!it)
            continue;
        // Display "1" shows the item, and any other text hides it and clears its box. setChecked
        // also runs customBoxChange, which sets the same flag on the record.
        if (it->box) {
            const bool on = r.Display == QLatin1String("1");
            it->box->setChecked(on);
            it->control->setVisible(on);
        }
        // XPos and YPos are stored as inch text and become pixels on the face; move places the
        // widget's top-left corner there.
        const qint32 left = MMToXPoint(textToFloat(r.XPos));
        const qint32 top = MMToYPoint(textToFloat(r.YPos));
        QWidget *c = it->control;
        c->move(left, top);
        switch (it->kind) {
        case Kind::Label:
        case Kind::Micr: {
            auto *label = static_cast<QLabel *>(c);
            FaceItems::SetFont(label, r.FldFontName, textToInt(r.FldFontSize), r.FldFontType);
            if (it->fixedText)
                FaceItems::SetCaption(label, r.FldText);
            break;
        }
        case Kind::Line:
            // A line's width is its X end less its start, and its height is the LnThick value. For
            // example, a start of 100 px, an end of 340 px and a thickness of "2" give a 240 by 2
            // box. Its Y end is not read.
            FaceItems::SetBoxSize(c, QSize(MMToXPoint(textToFloat(r.XEndPos)) - left, textToInt(r.LnThick)));
            break;
        case Kind::Picture:
            // A picture's box spans from its place to both stored ends, in pixels.
            FaceItems::SetBoxSize(c, QSize(MMToXPoint(textToFloat(r.XEndPos)) - left,
                                           MMToYPoint(textToFloat(r.YEndPos)) - top));
            break;
        }
        // The MICR line stays where its row puts it, since it cannot be dragged anyway.
        if (it->kind != Kind::Micr)
            ItemDrag::BringIntoReach(c);
    }
    // After a load, the editors stay disabled until an item is pressed.
    InitFrmPos();
}

void TLayoutSetupFrm::InitFrmPos()
{
    m_editors.disable();
    ui->cmbLineSize->setEnabled(false);
}

qint32 TLayoutSetupFrm::GetIndex(qint32 ID) const
{
    return LayoutRecords::GetIndex(InfoRecords, ID);
}

void TLayoutSetupFrm::ResetEditable(TInfoRecord record)
{
    // The editors show the record with their change handlers quiet, and the line size box is
    // blocked here by hand, so showing a record stores nothing.
    m_editors.show(record);
    {
        const QSignalBlocker b(ui->cmbLineSize);
        ui->cmbLineSize->setEditText(record.LnThick);
    }
    // Only records whose FldType reads "line", in any letter case, can have their thickness
    // edited.
    ui->cmbLineSize->setEnabled(record.FldType.toLower() == QLatin1String("line"));
    // The preview is cleared on every selection; ItemMouseDown refills it afterwards for pictures.
    ui->ImgPrev->clear();
}

void TLayoutSetupFrm::ResetColor()
{
    // Pictures have no colour and are left alone.
    for (const Item &it : m_items) {
        if (it.kind == Kind::Label || it.kind == Kind::Micr) {
            FaceItems::SetFontColor(static_cast<QLabel *>(it.control), FaceItems::clBlack);
        } else if (it.kind == Kind::Line) {
            auto *shape = static_cast<LineShape *>(it.control);
            shape->setBrushColor(FaceItems::clBlack);
            shape->setPenColor(FaceItems::clBlack);
        }
    }
}

void TLayoutSetupFrm::ItemMouseDown(qint32 id, const QPoint &cursor)
{
    const Item *it = item(id);
    if (!it || it->kind == Kind::Micr)
        return;
    DragState &state = drag();
    // An item without a record can still be moved on the face, but touches no record and no
    // editor.
    state.Index = GetIndex(id);
    if (state.Index >= 0)
        ResetEditable(InfoRecords[size_t(state.Index)]);
    ItemDrag::Grab(state, it->control, cursor);
    // Only the pressed label or line turns red. A picture press turns everything black and shows
    // the picture in the preview instead.
    switch (it->kind) {
    case Kind::Label:
        ResetColor();
        FaceItems::SetFontColor(static_cast<QLabel *>(it->control), FaceItems::clRed);
        break;
    case Kind::Line: {
        ResetColor();
        auto *shape = static_cast<LineShape *>(it->control);
        shape->setBrushColor(FaceItems::clRed);
        shape->setPenColor(FaceItems::clRed);
        break;
    }
    case Kind::Picture:
        ui->ImgPrev->setPixmap(static_cast<QLabel *>(it->control)->pixmap());
        ResetColor();
        break;
    case Kind::Micr:
        break;
    }
}

void TLayoutSetupFrm::ItemMouseMove(qint32 id, const QPoint &cursor)
{
    const Item *it = item(id);
    if (!it || it->kind == Kind::Micr)
        return;
    QWidget *c = it->control;
    // The editors follow only when Follow reports a move and the item has a record; otherwise the
    // item moves alone.
    if (!ItemDrag::Follow(drag(), c, cursor) || !selectedRecord())
        return;

    m_editors.showPlace(c);
    // Both ends move with the item, so the editors keep showing its size unchanged.
    showEnds(*it, Qt::Horizontal | Qt::Vertical);
}

void TLayoutSetupFrm::showEnds(const Item &it, Qt::Orientations axes)
{
    const QWidget *c = it.control;
    const QSize box = FaceItems::BoxSize(c);
    // Blocking means writing the ends runs neither end handler; storeEnds copies the values into
    // the record where needed.
    const QSignalBlocker b1(ui->fse_end_x);
    const QSignalBlocker b2(ui->fse_end_y);
    const bool across = axes.testFlag(Qt::Horizontal);
    const bool down = axes.testFlag(Qt::Vertical);
    // A line's ends come from its real right and bottom edges. For example, an x of 100 px and a
    // width of 240 px give the inch value of pixel 340.
    if (it.kind == Kind::Line) {
        if (across)
            ui->fse_end_x->setValue(double(XPointToMM(c->x() + box.width())));
        if (down)
            ui->fse_end_y->setValue(double(YPointToMM(c->y() + box.height())));
    } else if (it.kind == Kind::Picture) {
        // From the editor's value as held in its range, not from the item's real edge.
        if (across)
            ui->fse_end_x->setValue(double(ui->fse_x->value() + XPointToMM(box.width())));
        if (down)
            ui->fse_end_y->setValue(double(ui->fse_y->value() + YPointToMM(box.height())));
    }
}

void TLayoutSetupFrm::storeEnds(const Item &it, TInfoRecord &record, Qt::Orientations axes) const
{
    // Labels have no end, so their record's end fields stay as loaded.
    if (it.kind != Kind::Line && it.kind != Kind::Picture)
        return;
    // PositionText turns the editor's inch value back into the record's text form.
    if (axes.testFlag(Qt::Horizontal))
        record.XEndPos = LayoutRecords::PositionText(ui->fse_end_x->value());
    if (axes.testFlag(Qt::Vertical))
        record.YEndPos = LayoutRecords::PositionText(ui->fse_end_y->value());
}

void TLayoutSetupFrm::ItemMouseUp(qint32 id, const QPoint &)
{
    const Item *it = item(id);
    if (!it || it->kind == Kind::Micr)
        return;
    // dragged is false when the press never started a drag.
    const bool dragged = ItemDrag::Drop(drag());
    if (id == 24 || id == 25 || id == 29)
        it->control->setCursor(Qt::ArrowCursor);
    // A press that failed before the drag began leaves the record as it is.
    TInfoRecord *r = selectedRecord();
    if (!dragged || !r)
        return;
    // The release, not the move, writes the place and ends into the record; the moves only showed
    // them.
    m_editors.storePlace(*r);
    storeEnds(*it, *r, Qt::Horizontal | Qt::Vertical);
}

void TLayoutSetupFrm::fse_xChange()
{
    if (TInfoRecord *r = selectedRecord()) {
        // The widget moves with the new X, while the MICR record gets nullptr from movable.
        m_editors.xChange(*r, movable(r->ID));
        endFollowsPlace(*r, Qt::Horizontal);
    }
}

void TLayoutSetupFrm::fse_yChange()
{
    if (TInfoRecord *r = selectedRecord()) {
        m_editors.yChange(*r, movable(r->ID));
        endFollowsPlace(*r, Qt::Vertical);
    }
}

void TLayoutSetupFrm::endFollowsPlace(TInfoRecord &record, Qt::Orientation axis)
{
    // A line or picture moved by its X or Y keeps its size, as a drag does.
    if (const Item *it = item(record.ID)) {
        // Only the moved axis is touched: moving X re-derives X End and leaves Y End as it was
        // typed.
        showEnds(*it, axis);
        storeEnds(*it, record, axis);
    }
}

bool TLayoutSetupFrm::endBeforeStart(QDoubleSpinBox *end, const QDoubleSpinBox *start, const QString &stored,
                                     const char *endName, const char *startName)
{
    // An end equal to its start is allowed, and only a smaller one is refused. For example, X 2.00
    // with an X End of 1.50 is refused, and X End goes back to the stored text.
    if (end->value() >= start->value())
        return false;
    // The value is kept before the editor is reset, so the message shows the refused value.
    const QString typed = LayoutRecords::PositionText(end->value());
    {
        // Blocking keeps the reset from re-entering this editor's own change handler.
        const QSignalBlocker b(end);
        end->setValue(textToFloat(stored));
    }
    dialogs().message(QStringLiteral("%1 (%2) must not be smaller than %3 (%4).")
                          .arg(QLatin1String(endName), typed, QLatin1String(startName),
                               LayoutRecords::PositionText(start->value())));
    return true;
}

void TLayoutSetupFrm::fse_end_xChange()
{
    TInfoRecord *r = selectedRecord();
    // A refused end leaves the record and the widget untouched.
    if (!r || endBeforeStart(ui->fse_end_x, ui->fse_x, r->XEndPos, "X End", "X"))
        return;
    const double v = ui->fse_end_x->value();
    // Lines and pictures are resized, while for labels only the record takes the end.
    if (const Item *it = item(r->ID); it && (it->kind == Kind::Line || it->kind == Kind::Picture)) {
        QWidget *c = it->control;
        // The width is the new end in pixels less the item's left edge, and the height stays.
        FaceItems::SetBoxSize(c, QSize(MMToXPoint(v) - c->x(), FaceItems::BoxSize(c).height()));
    }
    r->XEndPos = LayoutRecords::PositionText(v);
}

void TLayoutSetupFrm::fse_end_yChange()
{
    TInfoRecord *r = selectedRecord();
    if (!r || endBeforeStart(ui->fse_end_y, ui->fse_y, r->YEndPos, "Y End", "Y"))
        return;
    const double v = ui->fse_end_y->value();
    // Only pictures grow downwards. A line's height is its thickness, so its Y End changes only
    // the record.
    if (const Item *it = item(r->ID); it && it->kind == Kind::Picture) {
        QWidget *c = it->control;
        FaceItems::SetBoxSize(c, QSize(FaceItems::BoxSize(c).width(), MMToYPoint(v) - c->y()));
    }
    r->YEndPos = LayoutRecords::PositionText(v);
}

void TLayoutSetupFrm::cmbLineSizeChange()
{
    TInfoRecord *r = selectedRecord();
    if (!r)
        return;
    // The record takes the typed text unchanged; only the widget uses its integer value.
    const QString text = ui->cmbLineSize->currentText();
    // Lines take the thickness as their box height, while other kinds only update the record.
    if (const Item *it = item(r->ID); it && it->kind == Kind::Line) {
        const qint32 thickness = textToInt(text);
        FaceItems::SetBoxSize(it->control, QSize(FaceItems::BoxSize(it->control).width(), thickness));
    }
    r->LnThick = text;
}

void TLayoutSetupFrm::cmbFontNameChange()
{
    // For lines and pictures, fontLabel gives nullptr, so only the record changes.
    if (TInfoRecord *r = selectedRecord())
        m_editors.fontNameChange(*r, fontLabel(r->ID));
}

void TLayoutSetupFrm::cmbFontSizeChange()
{
    if (TInfoRecord *r = selectedRecord())
        m_editors.fontSizeChange(*r, fontLabel(r->ID));
}

void TLayoutSetupFrm::cmbFontStyleChange()
{
    if (TInfoRecord *r = selectedRecord())
        m_editors.fontStyleChange(*r, fontLabel(r->ID));
}

void TLayoutSetupFrm::EdtItemTextExit()
{
    if (TInfoRecord *r = selectedRecord()) {
        const Item *it = item(r->ID);
        // Only fixedText labels show the typed text; for the others, the record alone takes it.
        m_editors.itemTextChange(*r, it && it->fixedText ? static_cast<QLabel *>(it->control) : nullptr);
    }
}

void TLayoutSetupFrm::CheckBox1Click()
{
    if (TInfoRecord *r = selectedRecord())
        m_editors.visibleClick(*r);
}

bool TLayoutSetupFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->EdtItemText && event->type() == QEvent::FocusOut) {
        // Switching to another window keeps the focus in the box: nothing is left yet.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Any other loss of focus, such as tabbing or clicking elsewhere, stores the text once.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { EdtItemTextExit(); });
    }
    // The event still goes on, so the box loses focus as usual.
    return QDialog::eventFilter(watched, event);
}

void TLayoutSetupFrm::btnSaveClick()
{
    // Every item is on the face, with a row or without.
    std::vector<qint32> shown;
    for (const Item &it : m_items)
        shown.push_back(it.id);
    // Unlike the stub designer, this also passes the IDs that have no row.
    Designer::Save(InfoRecords, shown);
}

void TLayoutSetupFrm::btnCloseClick()
{
    // The window closes without saving, and InfoRecords is not written.
    reject();
}

void TLayoutSetupFrm::btnRestoreClick()
{
    // Reloading after InitFldData shows the rows as InitFldData leaves them and drops every
    // unsaved edit.
    DataModule1->InitFldData(DataModule1->currentAccountPath());
    InitXandYPos();
}

void TLayoutSetupFrm::btnHelpClick()
{
}

void TLayoutSetupFrm::CheckBox2Change()
{
    // ID 37 is the MICR line.
    const qint32 index = GetIndex(37);
    const bool on = ui->CheckBox2->isChecked();
    {
        // The flag goes to T100 at once rather than on Save, through a connection scoped to this
        // block.
        SqliteConnection db(DataModule1->currentAccountPath());
        db.exec(QStringLiteral("update T100 set nodisplaymicr = ?1 where ID=1"),
                {on ? QStringLiteral("Y") : QStringLiteral("N")});
    }
    // Before the layout rows load, or without a MICR row, only the stored flag changes and the
    // line's visibility is left as it is.
    if (index < 0)
        return;
    ui->lblMICR->setVisible(on);
    InfoRecords[size_t(index)].Display = flag(on);
}

void TLayoutSetupFrm::customBoxChange(qint32 id)
{
    const qint32 index = GetIndex(id);
    const Item *it = item(id);
    if (index < 0 || !it)
        return;
    // Only the custom IDs 23 to 28 reach here, and each of them has a box.
    const bool on = it->box->isChecked();
    InfoRecords[size_t(index)].Display = flag(on);
    it->control->setVisible(on);
}

void TLayoutSetupFrm::cbVisCustText0Change()
{
    // Each box handler maps its box to the item ID given in m_items.
    customBoxChange(23);
}

void TLayoutSetupFrm::cbVisCustText1Change()
{
    customBoxChange(24);
}

void TLayoutSetupFrm::cbVisCustText2Change()
{
    customBoxChange(25);
}

void TLayoutSetupFrm::cbVisCustLine0Change()
{
    customBoxChange(26);
}

void TLayoutSetupFrm::cbVisCustLine1Change()
{
    customBoxChange(27);
}

void TLayoutSetupFrm::cbVisCustLine2Change()
{
    customBoxChange(28);
}
