/*
 * Keeps the editors that both designers share in step with the selected item and its record.
 * `show` fills every editor from a record under signal blockers, so filling them does not re-enter
 * the change handlers; each handler then pushes one editor's value onto the item on the face and
 * into the record. The X and Y handlers pass a typed place through the face's bounds first, so the
 * editor, the item and the record all end up with the place the item actually took. `Save` writes
 * all records and reports every item shown whose layout ID was not written.
 */
#include "layout/designer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "components/convert.h"
#include "components/decimalbox.h"
#include "components/dialogs.h"
#include "components/fontfamilies.h"
#include "layout/faceitems.h"
#include "layout/itemdrag.h"
#include "store/u_dm.h"

namespace Designer {

void Editors::prepare() const
{
    for (QDoubleSpinBox *spin : {fse_x, fse_y, fse_end_x, fse_end_y})
        makeDecimalBox(spin);
    // An end is checked against its start, so it is taken once its entry is complete, never
    // halfway through typing it.
    fse_end_x->setKeyboardTracking(false);
    fse_end_y->setKeyboardTracking(false);
    for (QComboBox *combo : {cmbFontName, cmbFontSize, cmbFontStyle})
        combo->setCompleter(nullptr);
}

void Editors::fillFontNames() const
{
    // Signals emitted while the list is cleared and refilled reach no connected handler, so the
    // current font name is not reported as changed.
    const QSignalBlocker blocker(cmbFontName);
    cmbFontName->clear();
    cmbFontName->addItems(fontFamilies());
}

void Editors::disable() const
{
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox1, EdtItemName, EdtItemText, cmbFontName,
                                                       cmbFontSize, cmbFontStyle, fse_x, fse_y, fse_end_x,
                                                       fse_end_y})
        w->setEnabled(false);
}

void Editors::show(const TInfoRecord &record) const
{
    // The kind is compared in lower case, so "Text" and "TEXT" both count. A text item enables the
    // text and font editors, a "regular" one only the font editors, and a graph or line the end
    // editors.
    const QString kind = record.FldType.toLower();
    const bool text = kind == QLatin1String("text");
    const bool font = text || kind == QLatin1String("regular");
    const bool ends = kind == QLatin1String("graph") || kind == QLatin1String("line");

    // Only "1" checks the box; any other value, empty included, leaves it unchecked.
    CheckBox1->setChecked(record.Display == QLatin1String("1"));
    CheckBox1->setEnabled(true);
    // The name is shown for reference but is never editable.
    EdtItemName->setEnabled(false);
    EdtItemName->setText(record.FldName);
    {
        const QSignalBlocker b(EdtItemText);
        EdtItemText->setText(record.FldText);
    }
    EdtItemText->setEnabled(text);

    {
        const QSignalBlocker b1(cmbFontName);
        const QSignalBlocker b2(cmbFontSize);
        const QSignalBlocker b3(cmbFontStyle);
        cmbFontName->setEditText(record.FldFontName);
        cmbFontSize->setEditText(record.FldFontSize);
        // A font type of "1" shows Bold and "2" shows Italic; any other value, including the "-1"
        // that fontStyleChange stores for an unlisted style, shows Regular.
        QString style = QStringLiteral("Regular");
        if (record.FldFontType == QLatin1String("1"))
            style = QStringLiteral("Bold");
        else if (record.FldFontType == QLatin1String("2"))
            style = QStringLiteral("Italic");
        cmbFontStyle->setEditText(style);
    }
    cmbFontName->setEnabled(font);
    cmbFontSize->setEnabled(font);
    cmbFontStyle->setEnabled(font);

    {
        const QSignalBlocker bx(fse_x);
        const QSignalBlocker by(fse_y);
        fse_x->setValue(textToFloat(record.XPos));
        fse_x->setEnabled(true);
        fse_y->setValue(textToFloat(record.YPos));
        fse_y->setEnabled(true);
    }
    {
        const QSignalBlocker bx(fse_end_x);
        const QSignalBlocker by(fse_end_y);
        // The ends are filled for every kind but are editable only for a graph or a line.
        fse_end_x->setValue(textToFloat(record.XEndPos));
        fse_end_y->setValue(textToFloat(record.YEndPos));
        fse_end_x->setEnabled(ends);
        fse_end_y->setEnabled(ends);
    }
}

void Editors::showPlace(const QWidget *item) const
{
    const QSignalBlocker bx(fse_x);
    const QSignalBlocker by(fse_y);
    fse_x->setValue(double(LayoutRecords::PixelsToInches(item->x())));
    fse_y->setValue(double(LayoutRecords::PixelsToInches(item->y())));
}

void Editors::storePlace(TInfoRecord &record) const
{
    record.XPos = LayoutRecords::PositionText(fse_x->value());
    record.YPos = LayoutRecords::PositionText(fse_y->value());
}

namespace {

// A typed position that would carry the item over the face's edge stops it at the edge; the
// editor then shows the place the item took.
void keepOnFace(QDoubleSpinBox *editor, int typed, int placed)
{
    // Example: if 900 pixels are typed and OnFace stops the item at 850, the editor is reset to
    // the inches of 850 under a blocker, so the reset does not run the handler again.
    if (typed == placed)
        return;
    const QSignalBlocker b(editor);
    editor->setValue(double(LayoutRecords::PixelsToInches(placed)));
}

} // namespace

void Editors::xChange(TInfoRecord &record, QWidget *item) const
{
    if (item) {
        // The record is written only after keepOnFace has corrected the editor, so it stores the
        // place the item took, not the one typed.
        const int typed = LayoutRecords::InchesToPixels(fse_x->value());
        const int x = ItemDrag::OnFace(item, QPoint(typed, item->y())).x();
        keepOnFace(fse_x, typed, x);
        item->move(x, item->y());
    }
    record.XPos = LayoutRecords::PositionText(fse_x->value());
}

void Editors::yChange(TInfoRecord &record, QWidget *item) const
{
    if (item) {
        const int typed = LayoutRecords::InchesToPixels(fse_y->value());
        const int y = ItemDrag::OnFace(item, QPoint(item->x(), typed)).y();
        keepOnFace(fse_y, typed, y);
        item->move(item->x(), y);
    }
    record.YPos = LayoutRecords::PositionText(fse_y->value());
}

void Editors::fontNameChange(TInfoRecord &record, QLabel *label) const
{
    const QString text = cmbFontName->currentText();
    if (label)
        FaceItems::SetFontName(label, text);
    record.FldFontName = text;
}

void Editors::fontSizeChange(TInfoRecord &record, QLabel *label) const
{
    const QString text = cmbFontSize->currentText();
    // An emptied box is a size being retyped, not one that fails: it changes nothing yet.
    if (text.trimmed().isEmpty())
        return;
    const qint32 size = textToInt(text);
    // Example: "0" or "73" restores the record's last size and warns, while "12" is applied. The
    // size is checked on each keystroke, which is why waiting for more digits cannot help.
    if (size < MinFontSize || size > MaxFontSize) {
        // Out of range already: more digits only make it larger.
        {
            const QSignalBlocker b(cmbFontSize);
            cmbFontSize->setEditText(record.FldFontSize);
        }
        dialogs().message(QStringLiteral("Font size must be a whole number from %1 to %2.")
                              .arg(MinFontSize)
                              .arg(MaxFontSize));
        return;
    }
    if (label)
        FaceItems::SetFontSize(label, size);
    record.FldFontSize = text;
}

void Editors::fontStyleChange(TInfoRecord &record, QLabel *label) const
{
    // The style's index in the list is stored. show reads it back as 1 for Bold and 2 for Italic,
    // so the list must keep that order. A style not in the list is stored as -1.
    const int position = cmbFontStyle->findText(cmbFontStyle->currentText(), Qt::MatchExactly);
    if (label)
        FaceItems::SetFontStyle(label, position);
    record.FldFontType = QString::number(position);
}

void Editors::itemTextChange(TInfoRecord &record, QLabel *label) const
{
    const QString text = EdtItemText->text();
    if (label)
        FaceItems::SetCaption(label, text);
    record.FldText = text;
}

void Editors::visibleClick(TInfoRecord &record) const
{
    record.Display = CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void PrepareWindow(QDialog *window, QWidget *face)
{
    // The window is fixed at whatever size it has when this is called.
    window->setFixedSize(window->size());
    QPalette paper = face->palette();
    paper.setColor(QPalette::Window, Qt::white);
    face->setPalette(paper);
}

void Save(const TInfoRecords &records, const std::vector<qint32> &shown)
{
    // The returned set holds the layout IDs of the rows that were actually written.
    const std::set<qint32> written = LayoutRecords::Save(DataModule1->currentAccountPath(), records);
    QStringList missing;
    for (const qint32 id : shown) {
        if (written.count(id) == 0)
            missing << TDataModule1::DefaultFldName(id);
    }
    // An empty set takes precedence: it means nothing was saved, even when no items are shown.
    if (written.empty())
        dialogs().message(QStringLiteral("Nothing was saved: the account's layout has no rows with a name for "
                                         "these items."));
    else if (missing.isEmpty())
        dialogs().message(QStringLiteral("The database updated."));
    else
        dialogs().message(QStringLiteral("The layout was saved without %1: their rows are missing from the "
                                         "account's layout or have no name.")
                              .arg(missing.join(QStringLiteral(", "))));
}

} // namespace Designer
