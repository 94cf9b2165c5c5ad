#pragma once

#include <memory>
#include <vector>

#include <QDialog>
#include <QPoint>

#include "layout/designer.h"
#include "layout/layoutrecords.h"

class ItemMouse;
class QLabel;

namespace Ui {
class TStubSetupFrm;
}

// The stub designer: the seven stub items on a ruled stub face, placed from the account's stub
// rows each time the window is shown. Items are selected, dragged and edited as in the check
// layout designer; all of it lives in InfoRecords until Save writes it back.
//
// Values that the window puts into the editors run no change handler; only the custom text box
// reacts to a state set in code, as loading and selecting rely on.
class TStubSetupFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TStubSetupFrm(QWidget *parent = nullptr);
    ~TStubSetupFrm() override;

    void FormCreate();
    // Loads the stub rows of the open account into InfoRecords and places the items. A row
    // missing from the account leaves its item hidden, and it can never be selected.
    void FormShow();
    // Disables the property editors; the custom text box stays as it is.
    void InitFrmPos();

    // The position of the first record with the ID; -1 when none has it.
    qint32 GetIndex(qint32 ID) const;
    void ResetEditable(TInfoRecord record);
    void ResetColor();

    // The press, move and release on the item with the layout ID, at the cursor's screen
    // position.
    void ItemMouseDown(qint32 id, const QPoint &cursor);
    void ItemMouseMove(qint32 id, const QPoint &cursor);
    void ItemMouseUp(qint32 id, const QPoint &cursor);

    void CheckBox1Click();
    void cmbFontNameChange();
    void cmbFontSizeChange();
    void cmbFontStyleChange();
    void EdtItemTextChange();
    void fse_xChange();
    void fse_yChange();
    void cbCustomTextChange();
    void btnSaveClick();
    void btnCloseClick();

    const TInfoRecords &infoRecords() const { return InfoRecords; }
    // Position in InfoRecords of the selected item's record; shared by every stub designer of
    // the run.
    static qint32 selectedIndex();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Item
    {
        qint32 id;
        QLabel *label;
    };

    QLabel *label(qint32 id) const;
    TInfoRecord *selectedRecord();
    void connectHandlers();

    std::unique_ptr<Ui::TStubSetupFrm> ui;
    TInfoRecords InfoRecords;
    std::vector<Item> m_items;
    Designer::Editors m_editors{};
    ItemMouse *m_mouse = nullptr;
};
