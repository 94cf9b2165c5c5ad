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
#include "store/u_dm.h"

namespace Designer {

void Editors::prepare() const
{
    for (QDoubleSpinBox *spin : {fse_x, fse_y, fse_end_x, fse_end_y})
        makeDecimalBox(spin);
    for (QComboBox *combo : {cmbFontName, cmbFontSize, cmbFontStyle})
        combo->setCompleter(nullptr);
}

void Editors::fillFontNames() const
{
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
    const QString kind = record.FldType.toLower();
    const bool text = kind == QLatin1String("text");
    const bool font = text || kind == QLatin1String("regular");
    const bool ends = kind == QLatin1String("graph") || kind == QLatin1String("line");

    CheckBox1->setChecked(record.Display == QLatin1String("1"));
    CheckBox1->setEnabled(true);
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

void Editors::xChange(TInfoRecord &record, QWidget *item) const
{
    const double v = fse_x->value();
    if (item)
        item->move(LayoutRecords::InchesToPixels(v), item->y());
    record.XPos = LayoutRecords::PositionText(v);
}

void Editors::yChange(TInfoRecord &record, QWidget *item) const
{
    const double v = fse_y->value();
    if (item)
        item->move(item->x(), LayoutRecords::InchesToPixels(v));
    record.YPos = LayoutRecords::PositionText(v);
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
    if (label)
        FaceItems::SetFontSize(label, textToInt(text));
    record.FldFontSize = text;
}

void Editors::fontStyleChange(TInfoRecord &record, QLabel *label) const
{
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
    window->setFixedSize(window->size());
    QPalette paper = face->palette();
    paper.setColor(QPalette::Window, Qt::white);
    face->setPalette(paper);
}

void Save(const TInfoRecords &records)
{
    LayoutRecords::Save(DataModule1->currentAccountPath(), records);
    dialogs().message(QStringLiteral("The database updated."));
}

} // namespace Designer
