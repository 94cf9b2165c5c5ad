/*
 * Drives the check stub setup dialog through its widgets and checks what it shows and what it
 * writes to the account's layout table T200. The seven stub labels sit on Panel6 and match rows 30
 * to 36: date, check number, amount, note 1, note 2, custom text and pay to. Selecting a label
 * turns it red and fills the property editors. Drags and editors change the in-memory records, and
 * the layout file keeps its values until btnSave is clicked. Each test starts from a fresh
 * TestAccount made in init, and cleanup checks that no window is left shown. Positions are inches
 * at 96 pixels each, and the stub is 816 by 336 pixels.
 */
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

#include "components/fontfamilies.h"
#include "components/formats.h"
#include "layout/faceitems.h"
#include "layout/layoutrecords.h"
#include "layout/u_layoutsetup.h"
#include "layout/u_stubsetup.h"
#include "support/designerdriver.h"
#include "support/findchild.h"
#include "support/shownwindow.h"
#include "support/testaccount.h"
#include "support/testmain.h"

namespace {

// The seven stub labels, in the order redItems reports them.
const char *const stubItems[] = {"lblDateText",  "lblCheckNOTxt", "lblAmount",   "lblNotelText",
                                 "lblNote2Text", "lblCustomText", "lblPaytoText"};

// This order fixes each character of the string enabledEditors builds: character 0 is CheckBox1, 1
// the item name, 2 the item text, and so on to fse_end_y.
const char *const propertyEditors[] = {"CheckBox1", "EdtItemName", "EdtItemText", "cmbFontName", "cmbFontSize",
                                       "cmbFontStyle", "fse_x", "fse_y", "fse_end_x", "fse_end_y"};

} // namespace

class TestStubSetup : public QObject
{
    Q_OBJECT

private:
    // Made again for each test, so every test starts from the same layout rows.
    std::unique_ptr<TestAccount> m_account;

    // Shows a new dialog that the caller owns; tests destroy it to end one session before opening
    // another.
    static std::unique_ptr<TStubSetupFrm> open() { return showWindow<TStubSetupFrm>(); }

    // Selection is told by colour: a selected label's font turns red, so this lists the labels now
    // marked.
    static QStringList redItems(TStubSetupFrm &w)
    {
        QStringList red;
        for (const char *name : stubItems) {
            if (FaceItems::FontColor(child<QLabel>(w, name)) == FaceItems::clRed)
                red << QLatin1String(name);
        }
        return red;
    }

    // Builds one '1' or '0' per property editor, for example "0000000000" when nothing is
    // selected.
    static QString enabledEditors(TStubSetupFrm &w)
    {
        QString enabled;
        for (const char *name : propertyEditors)
            enabled += child<QWidget>(w, name)->isEnabled() ? '1' : '0';
        return enabled;
    }

    static void clickSave(TStubSetupFrm &w) { QTest::mouseClick(child<QPushButton>(w, "btnSave"), Qt::LeftButton); }

private slots:
    void init() { m_account = std::make_unique<TestAccount>(); }

    // Every test must have closed or destroyed its windows; a window left shown fails here before
    // the account is dropped.
    void cleanup()
    {
        QCOMPARE(shownWindows(), QStringList());
        m_account.reset();
    }

    void opensOnTheStoredRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("caption");
        // The date caption is built from today's date in the app's short format, so the row holds
        // on any day.
        QTest::newRow("date") << "lblDateText" << QPoint(640, 32)
                              << "Date:" + Formats::shortDate(QDate::currentDate());
        QTest::newRow("check number") << "lblCheckNOTxt" << QPoint(60, 32) << "1005";
        QTest::newRow("amount") << "lblAmount" << QPoint(339, 32) << "100.00";
        QTest::newRow("note 1") << "lblNotelText" << QPoint(62, 88) << "Notel";
        QTest::newRow("note 2") << "lblNote2Text" << QPoint(62, 18) << "Note2";
        QTest::newRow("custom text") << "lblCustomText" << QPoint(62, 152) << "Custom Stub Text";
        QTest::newRow("pay to") << "lblPaytoText" << QPoint(62, 59) << "pay to";
    }

    void opensOnTheStoredRows()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, caption);
        // The custom text reads its row's text; every other item keeps its sample.
        m_account->exec("update T200 set FldText='Not shown' where ID=32");
        m_account->exec("update T200 set FldText='Custom Stub Text' where ID=35");
        auto w = open();
        QLabel *label = child<QLabel>(*w, name.toLatin1().constData());
        QCOMPARE(label->parentWidget()->objectName(), "Panel6");
        // The place is the stored position in pixels, and the label is sized to fit its text.
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(!label->isHidden());
        QCOMPARE(label->font().family(), "Times New Roman");
        QCOMPARE(label->font().pointSize(), 10);
        QVERIFY(label->font().bold());
        QCOMPARE(FaceItems::FontColor(label), FaceItems::clBlack);
    }

    void openingSelectsNothing()
    {
        // A dump of the whole layout taken before and after opening shows that opening writes
        // nothing.
        const QStringList before = layoutDump(m_account->path);
        auto w = open();
        QCOMPARE(w->windowTitle(), "Check Stub Setup");
        // One record per stub item.
        QCOMPARE(w->infoRecords().size(), size_t(7));
        QCOMPARE(record(*w, 30).FldName, "Stub Check Date");
        QCOMPARE(record(*w, 36).LnThick, ""); // NULL
        // With no item selected, every property editor is disabled.
        QCOMPARE(enabledEditors(*w), "0000000000");
        QVERIFY(child<QCheckBox>(*w, "cbCustomText")->isEnabled());
        QVERIFY(child<QCheckBox>(*w, "cbCustomText")->isChecked());
        QVERIFY(redItems(*w).isEmpty());
        QCOMPARE(record(*w, 35).Display, "1");
        QVERIFY(m_account->dialogs.shown.empty());
        QCOMPARE(layoutDump(m_account->path), before);
    }

    void displayShowsOnlyTheCustomText_data()
    {
        QTest::addColumn<int>("customDisplay");
        QTest::newRow("custom text shown") << 1;
        QTest::newRow("custom text hidden") << 0;
    }

    void displayShowsOnlyTheCustomText()
    {
        QFETCH(int, customDisplay);
        m_account->exec("update T200 set Display=?1 where ID=35", {customDisplay});
        // Hiding flags on the check number and pay-to rows, which must still leave those labels
        // shown.
        m_account->exec("update T200 set Display=0 where ID in (31, 36)");
        auto w = open();
        QCOMPARE(!child<QLabel>(*w, "lblCustomText")->isHidden(), customDisplay == 1);
        QCOMPARE(child<QCheckBox>(*w, "cbCustomText")->isChecked(), customDisplay == 1);
        QCOMPARE(record(*w, 35).Display, QString::number(customDisplay));
        // The other items stay on the face whatever their flag.
        QVERIFY(!child<QLabel>(*w, "lblCheckNOTxt")->isHidden());
        QVERIFY(!child<QLabel>(*w, "lblPaytoText")->isHidden());
    }

    void selectingFillsTheEditors_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("enabled"); // the property editors in their list's order
        QTest::addColumn<QStringList>("shown"); // name, text, font, size, style, X, Y
        // For the custom text the item text editor is on (character 2 is 1); for the amount it is
        // off, and the name and end editors are off in both. The pixel places 62,152 and 339,32
        // are these inches times 96 with the fraction dropped.
        QTest::newRow("custom text") << "lblCustomText" << "1011111100"
                                     << QStringList{"Custom Stub Text", "Custom Stub Text", "Times New Roman",
                                                    "10", "Bold", "0.65", "1.59"};
        QTest::newRow("amount") << "lblAmount" << "1001111100"
                                << QStringList{"Stub Check Amount", "Check Amount", "Times New Roman", "10",
                                               "Bold", "3.54", "0.34"};
    }

    void selectingFillsTheEditors()
    {
        QFETCH(QString, item);
        QFETCH(QString, enabled);
        QFETCH(QStringList, shown);
        auto w = open();
        const TInfoRecords before = w->infoRecords();
        // Selecting note 2 first shows that a new selection clears the old red.
        select(*w, "lblNote2Text");
        select(*w, item.toLatin1().constData());
        QCOMPARE(redItems(*w), QStringList{item});
        QCOMPARE(enabledEditors(*w), enabled);
        QCOMPARE((QStringList{child<QLineEdit>(*w, "EdtItemName")->text(), child<QLineEdit>(*w, "EdtItemText")->text(),
                              child<QComboBox>(*w, "cmbFontName")->currentText(),
                              child<QComboBox>(*w, "cmbFontSize")->currentText(),
                              child<QComboBox>(*w, "cmbFontStyle")->currentText(),
                              child<QDoubleSpinBox>(*w, "fse_x")->text(), child<QDoubleSpinBox>(*w, "fse_y")->text()}),
                 shown);
        // Visible follows the selected row's Display flag, which is set in both rows.
        QVERIFY(child<QCheckBox>(*w, "CheckBox1")->isChecked());
        // Selecting stores nothing.
        QVERIFY(w->infoRecords() == before);
        QVERIFY(m_account->dialogs.shown.empty());
    }

    void selectingLeavesTheCustomBoxToItsOwnItem()
    {
        auto w = open();
        auto *box = child<QCheckBox>(*w, "cbCustomText");
        // The box starts checked, so this click unchecks it.
        QTest::mouseClick(box, Qt::LeftButton);
        // Selecting other items must leave the unchecked box alone.
        for (const char *name : {"lblAmount", "lblNotelText", "lblPaytoText"}) {
            select(*w, name);
            QVERIFY2(!box->isChecked(), name);
        }

        // Selecting the custom text sets the box from its flag, which "Visible" may have changed.
        QTest::mouseClick(box, Qt::LeftButton);
        select(*w, "lblCustomText");
        // Visible sets row 35's flag to 0, but neither the box nor the label follows until the
        // item is selected again.
        QTest::mouseClick(child<QCheckBox>(*w, "CheckBox1"), Qt::LeftButton);
        QVERIFY(box->isChecked());
        QVERIFY(!child<QLabel>(*w, "lblCustomText")->isHidden());
        // Selecting the custom text again reads the flag, so the box clears and the label hides.
        select(*w, "lblAmount");
        select(*w, "lblCustomText");
        QVERIFY(!box->isChecked());
        QVERIFY(child<QLabel>(*w, "lblCustomText")->isHidden());
        QCOMPARE(record(*w, 35).Display, "0");
    }

    // A drag stops where the item's far edge meets the stub's edge (8.5 by 3.5 inches, 816 by
    // 336 pixels), keeping the item whole.
    void dragStoresTheReleasedPlace_data()
    {
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<QPoint>("place"); // -1: flush with the far edge
        QTest::newRow("on the face") << QPoint(120, 130) << QPoint(120, 130);
        QTest::newRow("past the left and top") << QPoint(-30, -5) << QPoint(0, 0);
        QTest::newRow("past the right") << QPoint(912, 10) << QPoint(-1, 10);
        QTest::newRow("past the bottom") << QPoint(40, 500) << QPoint(40, -1);
        QTest::newRow("past the right and bottom") << QPoint(2000, 2000) << QPoint(-1, -1);
    }

    void dragStoresTheReleasedPlace()
    {
        QFETCH(QPoint, target);
        QFETCH(QPoint, place);
        auto w = open();
        QLabel *amount = child<QLabel>(*w, "lblAmount");
        const QSize size = amount->size();
        // A -1 marker becomes the place flush with the far edge; for the amount label x becomes
        // 816 minus its width.
        if (place.x() < 0)
            place.setX(816 - size.width());
        if (place.y() < 0)
            place.setY(336 - size.height());
        // The editor and record texts expected are the pixel place over 96, for example 120 px
        // gives 1.25.
        const QStringList stored{LayoutRecords::PositionText(place.x() / 96.0),
                                 LayoutRecords::PositionText(place.y() / 96.0)};
        press(amount);
        // The target is reached from an inner point, so the clamping is checked on a move in a
        // drag that is already going.
        moveTo(amount, QPoint(200, 100));
        moveTo(amount, target);
        QCOMPARE(amount->pos(), place);
        QCOMPARE(child<QDoubleSpinBox>(*w, "fse_x")->text(), stored[0]);
        QCOMPARE(child<QDoubleSpinBox>(*w, "fse_y")->text(), stored[1]);
        QCOMPARE(record(*w, 32).XPos, "3.54"); // only the release writes
        release(amount);
        QCOMPARE((QStringList{record(*w, 32).XPos, record(*w, 32).YPos}), stored);
        QCOMPARE(amount->pos(), place);
        QCOMPARE(amount->size(), size);

        // Moves after the release drag nothing.
        moveTo(amount, QPoint(10, 10));
        QCOMPARE(amount->pos(), place);
        // The file still holds the old place; only Save writes it.
        QCOMPARE(layoutValue(m_account->path, 32, "XPos"), "3.54");

        // Stored, the place puts the item whole on the stub again.
        clickSave(*w);
        w.reset();
        auto again = open();
        // After a save and a reopen, the whole label lies inside the stub rectangle.
        QVERIFY(QRect(0, 0, 816, 336).contains(child<QLabel>(*again, "lblAmount")->geometry()));
    }

    void locationEditorsMoveTheItem()
    {
        auto w = open();
        select(*w, "lblPaytoText");
        QLabel *label = child<QLabel>(*w, "lblPaytoText");
        auto *x = child<QDoubleSpinBox>(*w, "fse_x");
        // 1.005 inches shows as 1.00 and puts the item at 96 pixels; an x of 2 inches gives 192.
        child<QDoubleSpinBox>(*w, "fse_y")->setValue(1.005);
        x->setValue(2);
        QCOMPARE(label->pos(), QPoint(192, 96));
        QCOMPARE(record(*w, 36).XPos, "2.00");
        QCOMPARE(record(*w, 36).YPos, "1.00");
        // Typed past the stub's edge, the item stops at it, and the box says where.
        x->setValue(20);
        QCOMPARE(label->pos(), QPoint(816 - label->width(), 96));
        QCOMPARE(x->text(), LayoutRecords::PositionText(label->x() / 96.0));
        QCOMPARE(record(*w, 36).XPos, x->text());
        // The end position editors stay disabled for a label.
        QVERIFY(!child<QDoubleSpinBox>(*w, "fse_end_x")->isEnabled());
    }

    // The custom text dragged off the stub before drags kept items on it is shown at the edge,
    // where it can be pressed and dragged back; until then its row keeps its place.
    void itemStoredOffTheStubCanBeMovedBack()
    {
        // 9.5 by 4 inches is 912 by 384 pixels, past both edges of the 816 by 336 stub.
        m_account->exec("update T200 set XPos=9.5, YPos=4 where ID=35");
        auto w = open();
        QLabel *custom = child<QLabel>(*w, "lblCustomText");
        QVERIFY(!custom->isHidden());
        // Shown clamped into the bottom right corner, so it can still be pressed.
        QCOMPARE(custom->pos(), QPoint(816 - custom->width(), 336 - custom->height()));
        press(custom);
        QCOMPARE(child<QLineEdit>(*w, "EdtItemName")->text(), "Custom Stub Text");
        // A press and release with no move selects the item and leaves the stored 9.50 as it was.
        release(custom);
        QCOMPARE(record(*w, 35).XPos, "9.50");
        press(custom);
        // 96,48 pixels is 1.00 by 0.50 inches.
        moveTo(custom, QPoint(96, 48));
        release(custom);
        QCOMPARE((QStringList{record(*w, 35).XPos, record(*w, 35).YPos}), (QStringList{"1.00", "0.50"}));
        clickSave(*w);
        // After the save, the file holds the new place.
        QCOMPARE(layoutValue(m_account->path, 35, "XPos"), "1");
    }

    void fontSizesTakeOneToSeventyTwo()
    {
        auto w = open();
        select(*w, "lblCustomText");
        auto *size = child<QComboBox>(*w, "cmbFontSize");
        // 72 is accepted; 720 brings up the message, and the box goes back to the last good size.
        size->setEditText("72");
        size->setEditText("720");
        QCOMPARE(m_account->dialogs.texts(), QStringList{"Font size must be a whole number from 1 to 72."});
        QCOMPARE(size->currentText(), "72");
        QCOMPARE(record(*w, 35).FldFontSize, "72");
        QCOMPARE(child<QLabel>(*w, "lblCustomText")->font().pointSize(), 72);
    }

    void saveWithoutRowsSaysSo()
    {
        auto w = open();
        // The rows are deleted after the dialog loaded them, so Save finds none to write to.
        m_account->exec("delete from T200 where ID>=30 and ID<=36");
        clickSave(*w);
        QCOMPARE(m_account->dialogs.texts(),
                 QStringList{"Nothing was saved: the account's layout has no rows with a name for these items."});
    }

    // The stub's editors keep the designer's rules: a "," in a position box drops the typing
    // whatever the system's format, and the font list holds family names without maker tags.
    void editorsTakeOnlyAPointAndPlainFontNames()
    {
        // The dialog is built under a German default, whose decimal mark is a comma, and the
        // default is restored before typing.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto w = open();
        QLocale::setDefault(QLocale::c());
        QApplication::setActiveWindow(w.get());
        select(*w, "lblPaytoText");
        QLabel *label = child<QLabel>(*w, "lblPaytoText");
        const QPoint place = label->pos();
        auto *x = child<QDoubleSpinBox>(*w, "fse_x");
        x->setFocus();
        x->findChild<QLineEdit *>()->selectAll();
        // The comma drops the typing: the box returns to 0.65, the record and label stay as they
        // were, and a tooltip explains.
        QTest::keyClicks(x, "0,5");
        QCOMPARE(x->text(), "0.65");
        QCOMPARE(record(*w, 36).XPos, "0.65");
        QCOMPARE(label->pos(), place);
        QCOMPARE(QToolTip::text(), "Type only digits and \".\" as the decimal point.");
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());

        x->findChild<QLineEdit *>()->selectAll();
        // Typed with a point, 0.5 inches is stored as 0.50 and moves the label to 48 pixels.
        QTest::keyClicks(x, "0.5");
        QCOMPARE(record(*w, 36).XPos, "0.50");
        QCOMPARE(label->pos(), QPoint(48, place.y()));

        auto *fonts = child<QComboBox>(*w, "cmbFontName");
        QStringList names;
        for (int i = 0; i < fonts->count(); ++i)
            names << fonts->itemText(i);
        // The font list matches fontFamilies entry for entry.
        QCOMPARE(names, fontFamilies());
        QVERIFY(m_account->dialogs.shown.empty());
    }

    void customTextFollowsEveryKeystroke()
    {
        auto w = open();
        select(*w, "lblCustomText");
        auto *text = child<QLineEdit>(*w, "EdtItemText");
        QLabel *label = child<QLabel>(*w, "lblCustomText");
        text->clear();
        // Each keystroke updates the label, its size and record 35, while the file keeps the old
        // text.
        QTest::keyClicks(text, "O'Brien");
        QCOMPARE(label->text(), "O'Brien");
        QCOMPARE(label->size(), label->sizeHint());
        QTest::keyClicks(text, "; paid");
        QCOMPARE(label->text(), "O'Brien; paid");
        QCOMPARE(record(*w, 35).FldText, "O'Brien; paid");
        QCOMPARE(layoutValue(m_account->path, 35, "FldText"), "Custom Stub Text");

        // Save reports success and leaves the dialog open.
        clickSave(*w);
        QCOMPARE(m_account->dialogs.texts(), QStringList{"The database updated."});
        QVERIFY(w->isVisible());
        w.reset();

        auto again = open();
        QCOMPARE(child<QLabel>(*again, "lblCustomText")->text(), "O'Brien; paid");
    }

    void fontEditorsChangeTheSelectedItem()
    {
        auto w = open();
        select(*w, "lblCustomText");
        QLabel *label = child<QLabel>(*w, "lblCustomText");

        child<QComboBox>(*w, "cmbFontName")->setEditText("DejaVu Sans");
        QCOMPARE(label->font().family(), "DejaVu Sans");
        auto *size = child<QComboBox>(*w, "cmbFontSize");
        size->setCurrentIndex(size->findText("14"));
        QCOMPARE(label->font().pointSize(), 14);
        QCOMPARE(label->size(), label->sizeHint());
        // Style index 2 gives italic without bold and is stored as FldFontType "2".
        child<QComboBox>(*w, "cmbFontStyle")->setCurrentIndex(2);
        QVERIFY(label->font().italic() && !label->font().bold());

        const TInfoRecord &r = record(*w, 35);
        QCOMPARE((QStringList{r.FldFontName, r.FldFontSize, r.FldFontType}),
                 (QStringList{"DejaVu Sans", "14", "2"}));
        // The other items keep their fonts.
        QCOMPARE(child<QLabel>(*w, "lblAmount")->font().family(), "Times New Roman");
    }

    void visibleStoresTheFlagOnly()
    {
        auto w = open();
        select(*w, "lblNotelText");
        // Unchecking Visible sets Display to 0, but the note stays on the face.
        QTest::mouseClick(child<QCheckBox>(*w, "CheckBox1"), Qt::LeftButton);
        QCOMPARE(record(*w, 33).Display, "0");
        QVERIFY(!child<QLabel>(*w, "lblNotelText")->isHidden());
        clickSave(*w);
        QCOMPARE(layoutValue(m_account->path, 33, "Display"), "0");
        // The flag is stored as an integer, not as text.
        QCOMPARE(layoutType(m_account->path, 33, "Display"), "integer");
        w.reset();

        auto again = open();
        QVERIFY(!child<QLabel>(*again, "lblNotelText")->isHidden());
        select(*again, "lblNotelText");
        QVERIFY(!child<QCheckBox>(*again, "CheckBox1")->isChecked());
    }

    void customBoxShowsAndStores()
    {
        auto w = open();
        auto *box = child<QCheckBox>(*w, "cbCustomText");
        // The custom box hides the label and sets record 35's Display, while the file keeps 1
        // until Save.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(child<QLabel>(*w, "lblCustomText")->isHidden());
        QCOMPARE(record(*w, 35).Display, "0");
        QCOMPARE(layoutValue(m_account->path, 35, "Display"), "1");
        clickSave(*w);
        QCOMPARE(layoutValue(m_account->path, 35, "Display"), "0");
        QCOMPARE(layoutType(m_account->path, 35, "Display"), "integer");
        w.reset();

        auto again = open();
        QVERIFY(child<QLabel>(*again, "lblCustomText")->isHidden());
        QTest::mouseClick(child<QCheckBox>(*again, "cbCustomText"), Qt::LeftButton);
        QVERIFY(!child<QLabel>(*again, "lblCustomText")->isHidden());
        QCOMPARE(record(*again, 35).Display, "1");
    }

    void saveWritesOnlyTheStubRows()
    {
        // A dump of every row outside 30..36, to show that Save leaves them alone.
        const QStringList checkFace = layoutDump(m_account->path, "ID<30 or ID>36");
        // A quote and a semicolon in the font name must reach the file just as typed.
        m_account->exec("update T200 set FldFontName=?1 where ID=31", {QStringLiteral("Bob's; Font")});
        auto w = open();
        select(*w, "lblCheckNOTxt");
        QCOMPARE(child<QComboBox>(*w, "cmbFontName")->currentText(), "Bob's; Font");
        clickSave(*w);
        QVERIFY(m_account->dialogs.errors().isEmpty());
        QCOMPARE(layoutValue(m_account->path, 31, "FldFontName"), "Bob's; Font");
        // Save writes each column with its own type: positions as real, sizes as integer.
        QCOMPARE(layoutType(m_account->path, 31, "XPos"), "real");
        QCOMPARE(layoutType(m_account->path, 31, "FldFontSize"), "integer");
        QCOMPARE(layoutType(m_account->path, 31, "LnThick"), "text"); // NULL written back as the empty text
        QCOMPARE(layoutValue(m_account->path, 31, "FldType"), "Regular");
        QCOMPARE(layoutDump(m_account->path, "ID<30 or ID>36"), checkFace);
    }

    void closeWithoutSaveWritesNothing()
    {
        const QStringList before = layoutDump(m_account->path);
        auto w = open();
        QLabel *amount = child<QLabel>(*w, "lblAmount");
        press(amount);
        moveTo(amount, QPoint(10, 10));
        release(amount);
        select(*w, "lblCustomText");
        child<QLineEdit>(*w, "EdtItemText")->setText("changed");
        QTest::mouseClick(child<QCheckBox>(*w, "cbCustomText"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(*w, "btnClose"), Qt::LeftButton);
        // btnClose rejects the dialog, and the drag, the text and the box change are all dropped.
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(!w->isVisible());
        QVERIFY(m_account->dialogs.shown.empty());
        QCOMPARE(layoutDump(m_account->path), before);
    }

    void missingRow_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("item");
        QTest::newRow("note 1") << 33 << "lblNotelText";
        QTest::newRow("custom text") << 35 << "lblCustomText";
    }

    void missingRow()
    {
        QFETCH(int, id);
        QFETCH(QString, item);
        m_account->exec("delete from T200 where ID=?1", {id});
        auto w = open();
        QVERIFY(m_account->dialogs.shown.empty());
        // One record fewer, and the label that has no row is hidden.
        QCOMPARE(w->infoRecords().size(), size_t(6));
        QLabel *missing = child<QLabel>(*w, item.toLatin1().constData());
        QVERIFY(missing->isHidden());
        // The custom box is disabled only when the custom text's row is missing.
        QCOMPARE(child<QCheckBox>(*w, "cbCustomText")->isEnabled(), id != 35);

        // Never selected: the selection and the editors stay with the item pressed before.
        select(*w, "lblAmount");
        // Mouse events for the missing id change nothing, so the selection stays on the amount,
        // row 32.
        w->ItemMouseDown(id, QPoint(5, 5));
        w->ItemMouseUp(id, QPoint(5, 5));
        QCOMPARE(TStubSetupFrm::selectedIndex(), w->GetIndex(32));
        QCOMPARE(redItems(*w), QStringList{"lblAmount"});
        QCOMPARE(child<QLineEdit>(*w, "EdtItemName")->text(), "Stub Check Amount");

        QLabel *amount = child<QLabel>(*w, "lblAmount");
        press(amount);
        moveTo(amount, QPoint(120, 96));
        release(amount);
        if (id == 35) {
            // Even a state set in code brings back no custom text.
            child<QCheckBox>(*w, "cbCustomText")->setChecked(true);
            QVERIFY(missing->isHidden());
        }

        clickSave(*w);
        QCOMPARE(m_account->dialogs.texts(), QStringList{"The database updated."});
        // 120 pixels over 96 is 1.25 inches.
        QCOMPARE(layoutValue(m_account->path, 32, "XPos"), "1.25");
        // Save adds no row for the deleted id.
        QCOMPARE(layoutValue(m_account->path, id, "XPos"), "<no row>");
        QCOMPARE(layoutDump(m_account->path).size(), 37);
    }

    void valueThatIsNoNumber_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        // A position with a comma and a font size in words both fail when the dialog loads.
        QTest::newRow("position") << "update T200 set XPos='1,5' where ID=34" << "\"1,5\" is an invalid float";
        QTest::newRow("font size") << "update T200 set FldFontSize='ten' where ID=34" << "\"ten\" is an invalid integer";
    }

    void valueThatIsNoNumber()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        m_account->exec(sql);
        auto w = open();
        // Exactly one error dialog, holding the parse message.
        QCOMPARE(m_account->dialogs.errors(), QStringList{error});
        // Loading stopped at that row: the editors were never disabled.
        QVERIFY(child<QWidget>(*w, "fse_x")->isEnabled());
        QVERIFY(w->isVisible());
    }

    void pressOnABadPositionStartsNoDrag()
    {
        // A bad YPos on the note 2 row already gives one error at load.
        m_account->exec("update T200 set YPos='abc' where ID=34");
        auto w = open();
        QCOMPARE(m_account->dialogs.errors().size(), 1);
        select(*w, "lblAmount");
        QLabel *note = child<QLabel>(*w, "lblNote2Text");
        const QPoint place = note->pos();
        // Pressing note 2 raises a second error and does not select it.
        press(note);
        QCOMPARE(m_account->dialogs.errors().size(), 2);
        QCOMPARE(m_account->dialogs.errors().back(), "\"abc\" is an invalid float");
        QCOMPARE(redItems(*w), QStringList{"lblAmount"});
        moveTo(note, QPoint(5, 5));
        release(note);
        // With no drag, the label stays put and the bad text stays in its record.
        QCOMPARE(note->pos(), place);
        QCOMPARE(record(*w, 34).YPos, "abc");
    }

    void fontSizeThatIsNoNumberChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("letters") << "1x" << QStringList{"\"1x\" is an invalid integer"};
        // Emptying the box to type another size is no error.
        QTest::newRow("emptied") << " " << QStringList{};
    }

    void fontSizeThatIsNoNumberChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, errors);
        auto w = open();
        select(*w, "lblCustomText");
        QLabel *label = child<QLabel>(*w, "lblCustomText");
        const TInfoRecords before = w->infoRecords();
        const QFont font = label->font();
        // Neither case changes the records or the label's font.
        child<QComboBox>(*w, "cmbFontSize")->setEditText(typed);
        QCOMPARE(m_account->dialogs.errors(), errors);
        QVERIFY(w->infoRecords() == before);
        QCOMPARE(label->font(), font);
    }

    void selectionIsApartFromTheLayoutDesigner()
    {
        auto stub = open();
        select(*stub, "lblPaytoText");
        // selectedIndex is static, so the other designer must not change it.
        const qint32 selected = TStubSetupFrm::selectedIndex();
        {
            // A layout designer opened and dragged in its own scope and destroyed before the
            // checks.
            auto layout = std::make_unique<TLayoutSetupFrm>();
            layout->show();
            QVERIFY(QTest::qWaitForWindowExposed(layout.get()));
            QWidget *amount = layout->findChild<QWidget *>("lblAmount");
            press(amount);
            QTest::mouseMove(amount, QPoint(30, 5));
            release(amount);
        }
        QCOMPARE(TStubSetupFrm::selectedIndex(), selected);
        // 62,59 is the pay-to label's place at opening.
        QCOMPARE(child<QLabel>(*stub, "lblPaytoText")->pos(), QPoint(62, 59));
    }
};

QUORVIN_TEST_MAIN(TestStubSetup)
#include "tst_stubsetup.moc"
