#pragma once

#include "layout/layoutrecords.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QWidget;

// What the check layout designer and the stub designer share beyond their records and drags.
namespace Designer {

// The property and location editors that both designers have, by the same names, for the
// selected item. Each window adds its own (the check designer's line size and picture preview,
// the stub designer's custom text box).
struct Editors
{
    QCheckBox *CheckBox1;
    QLineEdit *EdtItemName;
    QLineEdit *EdtItemText;
    QComboBox *cmbFontName;
    QComboBox *cmbFontSize;
    QComboBox *cmbFontStyle;
    QDoubleSpinBox *fse_x;
    QDoubleSpinBox *fse_y;
    QDoubleSpinBox *fse_end_x;
    QDoubleSpinBox *fse_end_y;

    // Positions with a point whatever the system's number format; the combo boxes take text
    // as typed, without completing it into a list entry.
    void prepare() const;
    // The installed screen fonts into the font name list.
    void fillFontNames() const;
    void disable() const;

    // Fills the editors from a record and enables those that suit its kind, without running
    // their change handlers. A position that is no number stops it there.
    void show(const TInfoRecord &record) const;
    // The item's place while it is dragged, as the X and Y editors hold it.
    void showPlace(const QWidget *item) const;
    void storePlace(TInfoRecord &record) const;

    // The editors' change handlers. Each changes the item when one is given, then stores the
    // editor's text in the record. A size that is no number changes neither, and an empty size
    // box waits for the size to be typed.
    void xChange(TInfoRecord &record, QWidget *item) const;
    void yChange(TInfoRecord &record, QWidget *item) const;
    void fontNameChange(TInfoRecord &record, QLabel *label) const;
    void fontSizeChange(TInfoRecord &record, QLabel *label) const;
    void fontStyleChange(TInfoRecord &record, QLabel *label) const;
    void itemTextChange(TInfoRecord &record, QLabel *label) const;
    // Only the flag: a designer keeps showing the item.
    void visibleClick(TInfoRecord &record) const;
};

// The editors of a designer's form.
template <typename Form>
Editors EditorsOf(const Form *ui)
{
    return {ui->CheckBox1, ui->EdtItemName, ui->EdtItemText, ui->cmbFontName, ui->cmbFontSize,
            ui->cmbFontStyle, ui->fse_x, ui->fse_y, ui->fse_end_x, ui->fse_end_y};
}

// A designer window keeps the size of its form, and its face is white paper.
void PrepareWindow(QDialog *window, QWidget *face);

// Writes the records to the open account's layout rows. "The database updated." only when every
// item shown (by layout ID) was written; otherwise the message names those that were not.
void Save(const TInfoRecords &records, const std::vector<qint32> &shown);

// The font sizes the editors take, in points.
constexpr qint32 MinFontSize = 1;
constexpr qint32 MaxFontSize = 72;

} // namespace Designer
