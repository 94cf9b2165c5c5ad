#pragma once

#include <memory>
#include <vector>

#include <QDialog>
#include <QPoint>

#include "layout/designer.h"
#include "layout/layoutrecords.h"

class ItemMouse;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;

namespace Ui {
class TLayoutSetupFrm;
}

// The check layout designer: the check face between two rulers with its 31 items placed from
// the account's layout rows. Pressing an item selects it, dragging moves it, the editors change
// it; all of that lives in InfoRecords until Save writes it back.
//
// Values that the window itself puts into the editors (on selection and while dragging) run no
// change handler: selecting stores nothing, and the release stores the dragged position. Only
// the MICR box and the six custom boxes react to states set in code, as their loading relies on.
class TLayoutSetupFrm : public QDialog
{
    Q_OBJECT

public:
    // Loads everything from the open account (DataModule1->CurrentAccount). An error while
    // loading is shown and the window opens all the same.
    explicit TLayoutSetupFrm(QWidget *parent = nullptr);
    ~TLayoutSetupFrm() override;

    // Inch conversions of this window, at the program's pixels per inch.
    static qint32 MMToXPoint(double inches);
    static qint32 MMToYPoint(double inches);
    static long double XPointToMM(qint32 pixels);
    static long double YPointToMM(qint32 pixels);

    void FormCreate();
    // Loads the check-face rows into InfoRecords and places every item.
    void InitXandYPos();
    // Disables the property editors.
    void InitFrmPos();

    // The position of the first record with the ID; -1 when none has it.
    qint32 GetIndex(qint32 ID) const;
    void ResetEditable(TInfoRecord record);
    void ResetColor();

    // The press, move and release on the item with the layout ID, at the cursor's screen
    // position. The MICR line has none.
    void ItemMouseDown(qint32 id, const QPoint &cursor);
    void ItemMouseMove(qint32 id, const QPoint &cursor);
    void ItemMouseUp(qint32 id, const QPoint &cursor);

    void fse_xChange();
    void fse_yChange();
    void fse_end_xChange();
    void fse_end_yChange();
    void cmbLineSizeChange();
    void cmbFontNameChange();
    void cmbFontSizeChange();
    void cmbFontStyleChange();
    void EdtItemTextExit();
    void CheckBox1Click();

    void btnSaveClick();
    void btnCloseClick();
    void btnRestoreClick();
    void btnHelpClick();
    void CheckBox2Change();
    void cbVisCustText0Change();
    void cbVisCustText1Change();
    void cbVisCustText2Change();
    void cbVisCustLine0Change();
    void cbVisCustLine1Change();
    void cbVisCustLine2Change();

    const TInfoRecords &infoRecords() const { return InfoRecords; }
    // Position in InfoRecords of the selected item's record; shared by every layout designer
    // of the run, and -1 after pressing an item that has no record.
    static qint32 selectedIndex();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Kind { Label, Line, Picture, Micr };
    struct Item
    {
        qint32 id;
        Kind kind;
        bool fixedText;
        QWidget *control;
        QCheckBox *box; // the custom items' show/hide box
    };

    const Item *item(qint32 id) const;
    // The item that the location editors move, and the label that the font editors change.
    QWidget *movable(qint32 id) const;
    QLabel *fontLabel(qint32 id) const;
    TInfoRecord *selectedRecord();
    void customBoxChange(qint32 id);
    // Loads the picture file that the bank row names; the reason when it exists and cannot be
    // read, else the empty text.
    QString loadPicture(QLabel *target, const QString &value);
    void connectHandlers();
    // The end editors of a line or picture from its place and box, and the record from them,
    // across, down or both.
    void showEnds(const Item &it, Qt::Orientations axes);
    void storeEnds(const Item &it, TInfoRecord &record, Qt::Orientations axes) const;
    void endFollowsPlace(TInfoRecord &record, Qt::Orientation axis);
    // An end typed before its start is refused: the editor goes back to the stored end and a
    // message says why. True when refused.
    static bool endBeforeStart(QDoubleSpinBox *end, const QDoubleSpinBox *start, const QString &stored,
                               const char *endName, const char *startName);

    std::unique_ptr<Ui::TLayoutSetupFrm> ui;
    TInfoRecords InfoRecords;
    Designer::Editors m_editors{};
    std::vector<Item> m_items;
    ItemMouse *m_mouse = nullptr;
};
