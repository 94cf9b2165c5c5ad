/*
 * Drives the stub designer, the same pattern as the check face but for seven labels only. The
 * constructor maps IDs 30 to 36 to their labels, FormCreate sets the sample date once, and each
 * non-spontaneous show reloads the stub rows into InfoRecords and places the labels. A press
 * selects a record through this file's own DragState, moves follow the cursor, the release stores
 * the place, and the editors change the selected record and its label. Only the custom text, ID
 * 35, has a show/hide box and shows its record's text. Save passes only the IDs that have rows.
 */
#include "layout/u_stubsetup.h"

#include <QDate>
#include <QShowEvent>

#include "components/application.h"
#include "components/convert.h"
#include "components/desktop.h"
#include "components/formats.h"
#include "components/labelfit.h"
#include "layout/faceitems.h"
#include "layout/itemdrag.h"
#include "store/u_dm.h"
#include "ui_u_stubsetup.h"

namespace {

// Selection and drag of the stub designer, kept for the whole run and apart from the layout
// designer's.
DragState &drag()
{
    // It is made on first use and never reset, so its Index survives closing and reopening the
    // window.
    static DragState state;
    return state;
}

// The custom text is the only stub item whose record text and Display flag are shown, and several
// handlers single it out by this ID.
const qint32 CustomTextID = 35;

} // namespace

TStubSetupFrm::TStubSetupFrm(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TStubSetupFrm)
{
    ui->setupUi(this);
    growLabelsToText(this);
    Designer::PrepareWindow(this, ui->Panel6);
    m_editors = Designer::EditorsOf(ui.get());
    m_editors.prepare();

    // Every item here is a label, so one lookup serves moving, fonts and colour.
    m_items = {
        {30, ui->lblDateText},  {31, ui->lblCheckNOTxt},  {32, ui->lblAmount},   {33, ui->lblNotelText},
        {34, ui->lblNote2Text}, {CustomTextID, ui->lblCustomText}, {36, ui->lblPaytoText},
    };

    m_mouse = designerMouse(this);
    for (const Item &it : m_items) {
        it.label->adjustSize();
        m_mouse->watch(it.label, it.id);
    }
    connectHandlers();

    centerOnDesktop(this);

    // FormCreate only fills the font list and the date; the rows load later, in FormShow, on each
    // showing.
    guarded([this] { FormCreate(); });
}

TStubSetupFrm::~TStubSetupFrm() = default;

void TStubSetupFrm::connectHandlers()
{
    auto on = [this](auto *sender, auto signal, void (TStubSetupFrm::*handler)()) {
        // Each signal's arguments are dropped and the member handler runs through guarded, reading
        // its value from the widget.
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    const auto spinChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
    on(ui->fse_x, spinChanged, &TStubSetupFrm::fse_xChange);
    on(ui->fse_y, spinChanged, &TStubSetupFrm::fse_yChange);
    on(ui->cmbFontName, &QComboBox::editTextChanged, &TStubSetupFrm::cmbFontNameChange);
    on(ui->cmbFontSize, &QComboBox::editTextChanged, &TStubSetupFrm::cmbFontSizeChange);
    on(ui->cmbFontStyle, &QComboBox::editTextChanged, &TStubSetupFrm::cmbFontStyleChange);
    // With textChanged, each keystroke goes to the record at once, not on leaving the box as in
    // the check-face designer.
    on(ui->EdtItemText, &QLineEdit::textChanged, &TStubSetupFrm::EdtItemTextChange);
    // clicked, not toggled: only the person's click stores the flag.
    on(ui->CheckBox1, &QCheckBox::clicked, &TStubSetupFrm::CheckBox1Click);
    // Every change of state, in code too: loading and selecting rely on it.
    on(ui->cbCustomText, &QCheckBox::toggled, &TStubSetupFrm::cbCustomTextChange);
    on(ui->btnSave, &QPushButton::clicked, &TStubSetupFrm::btnSaveClick);
    on(ui->btnClose, &QPushButton::clicked, &TStubSetupFrm::btnCloseClick);
}

qint32 TStubSetupFrm::selectedIndex()
{
    return drag().Index;
}

QLabel *TStubSetupFrm::label(qint32 id) const
{
    for (const Item &it : m_items) {
        if (it.id == id)
            return it.label;
    }
    return nullptr;
}

TInfoRecord *TStubSetupFrm::selectedRecord()
{
    return LayoutRecords::At(InfoRecords, drag().Index);
}

void TStubSetupFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loaded once per opening, not again when the window comes back from being minimized.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TStubSetupFrm::FormCreate()
{
    m_editors.fillFontNames();
    // The date label keeps this sample, because FormShow sets a caption only for ID 35.
    FaceItems::SetCaption(ui->lblDateText, QStringLiteral("Date:") + Formats::shortDate(QDate::currentDate()));
}

void TStubSetupFrm::FormShow()
{
    // Each opening reloads, which drops unsaved edits from an earlier opening.
    InfoRecords = LayoutRecords::Load(DataModule1->currentAccountPath(), LayoutRecords::stubQuery());
    // A label without a row is hidden; for example, with no row 34 the second note never shows and
    // cannot be selected.
    for (const Item &it : m_items)
        it.label->setVisible(GetIndex(it.id) >= 0);
    // Without its row the custom text has nothing to show or store.
    ui->cbCustomText->setEnabled(GetIndex(CustomTextID) >= 0);

    for (size_t i = 0; i < InfoRecords.size(); ++i) {
        // A copy: the custom text box's handler writes into the records while this one is applied.
        const TInfoRecord r = InfoRecords[i];
        QLabel *l = label(r.ID);
        if (!l)
            continue;
        // Display "1" shows the custom text, and the box's toggle also runs cbCustomTextChange,
        // which writes the same flag back.
        if (r.ID == CustomTextID) {
            const bool on = r.Display == QLatin1String("1");
            l->setVisible(on);
            ui->cbCustomText->setChecked(on);
            FaceItems::SetCaption(l, r.FldText);
        }
        // Every label, custom or not, takes its place and font from its row, with inches turned
        // into pixels.
        l->move(LayoutRecords::InchesToPixels(textToFloat(r.XPos)),
                LayoutRecords::InchesToPixels(textToFloat(r.YPos)));
        FaceItems::SetFont(l, r.FldFontName, textToInt(r.FldFontSize), r.FldFontType);
        ItemDrag::BringIntoReach(l);
    }
    InitFrmPos();
}

void TStubSetupFrm::InitFrmPos()
{
    m_editors.disable();
}

qint32 TStubSetupFrm::GetIndex(qint32 ID) const
{
    return LayoutRecords::GetIndex(InfoRecords, ID);
}

void TStubSetupFrm::ResetEditable(TInfoRecord record)
{
    // Selecting any other item leaves the box as it is.
    if (record.ID == CustomTextID)
        ui->cbCustomText->setChecked(record.Display == QLatin1String("1"));
    m_editors.show(record);
}

void TStubSetupFrm::ResetColor()
{
    for (const Item &it : m_items)
        FaceItems::SetFontColor(it.label, FaceItems::clBlack);
}

void TStubSetupFrm::ItemMouseDown(qint32 id, const QPoint &cursor)
{
    QLabel *l = label(id);
    const qint32 index = GetIndex(id);
    // A label without a record cannot be picked or dragged, so a press never sets Index to -1
    // here.
    if (!l || index < 0)
        return;
    DragState &state = drag();
    state.Index = index;
    ResetEditable(InfoRecords[size_t(index)]);
    ItemDrag::Grab(state, l, cursor);
    ResetColor();
    FaceItems::SetFontColor(l, FaceItems::clRed);
}

void TStubSetupFrm::ItemMouseMove(qint32 id, const QPoint &cursor)
{
    QLabel *l = label(id);
    if (l && ItemDrag::Follow(drag(), l, cursor))
        m_editors.showPlace(l);
}

void TStubSetupFrm::ItemMouseUp(qint32, const QPoint &)
{
    // The selected record takes the place the editors show, whichever item is released.
    const bool dragged = ItemDrag::Drop(drag());
    TInfoRecord *r = selectedRecord();
    // Only a real drag with a selected record stores the place.
    if (dragged && r)
        m_editors.storePlace(*r);
}

void TStubSetupFrm::CheckBox1Click()
{
    if (TInfoRecord *r = selectedRecord())
        m_editors.visibleClick(*r);
}

void TStubSetupFrm::cmbFontNameChange()
{
    if (TInfoRecord *r = selectedRecord())
        m_editors.fontNameChange(*r, label(r->ID));
}

void TStubSetupFrm::cmbFontSizeChange()
{
    if (TInfoRecord *r = selectedRecord())
        m_editors.fontSizeChange(*r, label(r->ID));
}

void TStubSetupFrm::cmbFontStyleChange()
{
    if (TInfoRecord *r = selectedRecord())
        m_editors.fontStyleChange(*r, label(r->ID));
}

void TStubSetupFrm::EdtItemTextChange()
{
    // Only the custom text shows its record's text; the other items keep their samples.
    if (TInfoRecord *r = selectedRecord())
        m_editors.itemTextChange(*r, r->ID == CustomTextID ? ui->lblCustomText : nullptr);
}

void TStubSetupFrm::fse_xChange()
{
    // The label moves with the editor, and label gives nullptr for an ID that is not on the stub.
    if (TInfoRecord *r = selectedRecord())
        m_editors.xChange(*r, label(r->ID));
}

void TStubSetupFrm::fse_yChange()
{
    if (TInfoRecord *r = selectedRecord())
        m_editors.yChange(*r, label(r->ID));
}

void TStubSetupFrm::cbCustomTextChange()
{
    const qint32 index = GetIndex(CustomTextID);
    // Before the rows load, or without row 35, the box changes nothing.
    if (index < 0)
        return;
    const bool on = ui->cbCustomText->isChecked();
    ui->lblCustomText->setVisible(on);
    InfoRecords[size_t(index)].Display = on ? QStringLiteral("1") : QStringLiteral("0");
}

void TStubSetupFrm::btnSaveClick()
{
    // An item without its row is never shown.
    std::vector<qint32> shown;
    for (const Item &it : m_items) {
        // For example, without row 34 the IDs passed are 30 to 33, 35 and 36.
        if (GetIndex(it.id) >= 0)
            shown.push_back(it.id);
    }
    Designer::Save(InfoRecords, shown);
}

void TStubSetupFrm::btnCloseClick()
{
    // The window closes without saving, and InfoRecords is not written.
    reject();
}
