/*
 * Tests the check-setup window against the bank row in table T100 of a per-test account database,
 * and tests the check-alignment page it can print. init gives each test function, and each data
 * row, a fresh TestAccount. A test then opens the window with open(), types through retype so the
 * widgets get real key events, and presses buttons. Results are judged three ways: by the messages
 * the scripted dialogs caught, by a column-by-column dump of T100 taken before and after, and by
 * the preview label. The alignment tests read the report objects directly, then print the report
 * to PDF, rasterise it with pdftoppm and measure dark pixel runs and word boxes in inches.
 */
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "components/application.h"
#include "components/dataset/sqlite.h"
#include "components/report/reportrender.h"
#include "components/webpages.h"
#include "layout/alignmentpage.h"
#include "layout/u_chksetup.h"
#include "mainwindowfixture.h"
#include "support/pdfwords.h"
#include "support/previewbuttons.h"
#include "support/shownwindow.h"
#include "support/testaccount.h"
#include "support/testmain.h"

namespace {

// The preview for the default account has three parts. The first is a check number of 1001, padded
// to nine digits between C symbols. Then comes the routing number between A symbols, then the
// account number. Tests compare against this string to show that a field left alone does not
// change the preview.
const QString kDefaultMicr = QStringLiteral("C000001001C A123456789A0123456789C");

// Every column of the bank rows as "column=typeof:value", one text per row.
QStringList bankDump(const QString &path)
{
    // A new connection on each call reads the file as it stands at that moment, so the dump
    // reflects what the window wrote through its own connection.
    SqliteConnection db(path);
    // Ordering by rowid keeps rows in a stable order, so two dumps compare index by index and
    // expected[0] is always the first bank row.
    SqliteQuery q = db.query(QStringLiteral("select * from T100 order by rowid"));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c) {
            // Indexes 1 to 5 follow SQLite's storage class codes: integer, float, text, blob and
            // null. Slot 0 only pads the table.
            static const char *const kinds[] = {"", "integer", "real", "text", "blob", "null"};
            // Keeping the storage class in each cell tells a text "1500" apart from an integer
            // 1500. For example, a REAL 0.25 cell comes out as "OffsetLeft=real:0.25".
            cells << QStringLiteral("%1=%2:%3").arg(q.columnName(c), QLatin1String(kinds[q.storageClass(c)]), q.text(c));
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// One column of the bank row as "typeof:value".
QString bankCell(const QString &path, const QString &column)
{
    SqliteConnection db(path);
    // The column name is pasted into the SQL as it stands, so callers pass a bare T100 column
    // name. typeof() gives the same "class:value" shape that bankDump builds, so the two can be
    // mixed in comparisons.
    SqliteQuery q = db.query(QStringLiteral("select typeof(%1), %1 from T100").arg(column));
    // Only the first row is read. An empty table gives "<no row>", so a comparison fails with
    // readable text instead of reading a missing row.
    return q.next() ? q.text(0) + QLatin1Char(':') + q.text(1) : QStringLiteral("<no row>");
}

// A page as the printer's driver would see it: pdftoppm's picture of the PDF, in grey.
QImage rasterise(const QString &pdf, int dpi)
{
    // With -singlefile, pdftoppm writes one page to stem plus ".png" with no page number, next to
    // the PDF inside the caller's temporary folder.
    const QString stem = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                          QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    // A pdftoppm that cannot start, runs past 30 seconds or exits with an error yields a null
    // image, which the caller checks before measuring anything.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    // Converting to Grayscale8 gives every pixel read the same form, whatever format the PNG was
    // saved in.
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// A pixel counts as dark when its grey level is below 128. Coordinates outside the image count as
// light, so scans may step past the edges without their own bounds checks.
bool dark(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
}

// The dark runs of one row of pixels between two columns: first and last column of each.
QList<QPair<int, int>> runsAcross(const QImage &image, int y, int from, int to)
{
    // Runs are inclusive at both ends. For example, dark pixels at 10, 11, 12 and 20 between 0 and
    // 30 give {(10,12),(20,20)}.
    QList<QPair<int, int>> runs;
    for (int x = from; x <= to; ++x) {
        if (!dark(image, x, y))
            continue;
        const int start = x;
        // The inner loop moves x to the last dark pixel of the run. The for loop's ++x then steps
        // onto the light pixel after it, so a run is never counted twice.
        while (x + 1 <= to && dark(image, x + 1, y))
            ++x;
        runs << qMakePair(start, x);
    }
    return runs;
}

} // namespace

// QtTest runs each private slot as one test. It calls init before and cleanup after each test and
// each data row, and a slot ending in _data feeds rows to the slot of the same name.
class TestChkSetup : public QObject
{
    Q_OBJECT

private:
    // The account database and its scripted dialogs for the current test, replaced in init so no
    // typed value or captured message carries over to the next test.
    std::unique_ptr<TestAccount> m_account;

    // The window is owned by the returned pointer and is destroyed when the test function ends.
    static std::unique_ptr<TchkSetupFrm> open() { return showWindow<TchkSetupFrm>(); }

    // The preview label holds the MICR line built from the check number, routing and account
    // edits.
    static QString preview(const TchkSetupFrm &w) { return child<QLabel>(w, "lblPreview")->text(); }

    // Replaces an edit's text the way a person does: select all, then type.
    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        // An empty text would send no keys at all, so Delete is pressed to clear the selection
        // instead.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    // Typing goes through the spin box's own validation, keystroke by keystroke, so out-of-range
    // digits and foreign decimal marks are handled as they would be for a person.
    static void retype(QDoubleSpinBox *spin, const QString &text)
    {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, text);
    }

    // This needs an editable combo box, because lineEdit() is only there when the box is editable,
    // which controlsAreSetUpAsTheWindowPromises checks.
    static void retype(QComboBox *combo, const QString &text)
    {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
    }

    const QString &path() const { return m_account->path; }
    ScriptedDialogs &dialogs() const { return m_account->dialogs; }

private slots:
    // Every test starts from the same freshly made account and its default bank row.
    void init() { m_account = std::make_unique<TestAccount>(); }
    void cleanup() { m_account.reset(); }

    // The update sets values of several kinds to show how each one loads. A NULL text shows as an
    // empty edit, NULL and '' offsets show as 0.00, and a doubled quote in the SQL becomes a
    // single quote. BlankBankStock '0' leaves CheckBox1 unchecked.
    void loadingFillsEveryControlFromTheBankRow()
    {
        m_account->exec(QStringLiteral(
            "update T100 set BankName='O''Brien Bank', BankInfo2='Suite 5', BankInfo3=NULL, OffsetLeft=0.25, "
            "OffsetRight=1, OffsetUp=NULL, OffsetDown='', ExField1='Bottom', BlankBankStock='0', CurrentCheckNo=77"));
        auto w = open();
        QCOMPARE(w->windowTitle(), "Check Setup");
        QCOMPARE(child<QLabel>(*w, "Label1")->text(), "Check Setup(Test)");
        // Fields the update left alone show the account's default bank row.
        const QList<QPair<const char *, QString>> edits = {
            {"EdtBankName", "O'Brien Bank"}, {"EdtBankInfo1", "123 Bank Road"}, {"EdtBankInfo2", "Suite 5"},
            {"EdtBankInfo3", ""},           {"EdtTranCode", "67-76890"},      {"EdtRoutNO", "123456789"},
            {"EdtBankAccount", "0123456789C"}, {"edtChekNo", "77"},           {"EdtSignPath", "signature.gif"},
            {"EdtLogoPath", "ZRT.gif"},     {"EdtCompInfo1", "Sample Company"}, {"EdtCompInfo2", "100 Somewhere Rd."},
            {"EdtCompInfo3", "Nowhere, CA 90000"}, {"EdtCompInfo4", "(111) 111-1111"},
        };
        for (const auto &e : edits)
            QVERIFY2(child<QLineEdit>(*w, e.first)->text() == e.second, e.first);
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseoffL")->text(), "0.25");
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseOffR")->text(), "1.00");
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseOffUp")->text(), "0.00");
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseOffD")->text(), "0.00");
        QCOMPARE(child<QComboBox>(*w, "ComboBox1")->currentText(), "Bottom");
        QVERIFY(!child<QCheckBox>(*w, "CheckBox1")->isChecked());
        // The preview is built from the loaded CurrentCheckNo: 77 padded to nine digits gives
        // C000000077C.
        QCOMPARE(preview(*w), "C000000077C A123456789A0123456789C");
        QCOMPARE(child<QLabel>(*w, "lblPreview")->font().family(), "MICRCHECK");
        // The symbol sample labels use the same MICR font as the preview.
        for (const char *symbol : {"Label14", "Label16", "Label18", "Label20", "Label21", "Label24"})
            QVERIFY2(child<QLabel>(*w, symbol)->font().family() == "MICRCHECK", symbol);
        QVERIFY(!child<QLabel>(*w, "Image1")->pixmap().isNull());
    }

    void controlsAreSetUpAsTheWindowPromises()
    {
        auto w = open();
        // A minimum size equal to the maximum size means the window cannot be resized, so the
        // fixed 726 by 575 layout is the only one to check.
        QCOMPARE(w->size(), QSize(726, 575));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        for (const char *name : {"fseoffL", "fseOffR", "fseOffUp", "fseOffD"}) {
            auto *spin = child<QDoubleSpinBox>(*w, name);
            QCOMPARE(spin->minimum(), 0.0);
            QCOMPARE(spin->maximum(), 100.0);
            QCOMPARE(spin->singleStep(), 0.01);
            QCOMPARE(spin->decimals(), 2);
        }
        auto *combo = child<QComboBox>(*w, "ComboBox1");
        QVERIFY(combo->isEditable());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The extra parentheses stop the commas inside the braces from splitting QCOMPARE's macro
        // arguments.
        QCOMPARE(items, (QStringList{"Top", "Middle", "Bottom", "3-per-page"}));

        // Every caption shows whole, and every control lies inside its group.
        for (QLabel *label : w->findChildren<QLabel *>()) {
            // Labels without text hold pictures and have no caption to clip.
            if (label->text().isEmpty())
                continue;
            // A size hint larger than the label means the caption is cut off on screen.
            QVERIFY2(label->sizeHint().width() <= label->width() && label->sizeHint().height() <= label->height(),
                     qPrintable(label->objectName()));
        }
        for (QGroupBox *group : w->findChildren<QGroupBox *>()) {
            // Only direct children are checked, because a nested widget's geometry is measured in
            // its own parent's coordinates, not the group's.
            for (QWidget *inside : group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (inside->isWindow() || !inside->isVisible())
                    continue;
                // group->rect() is in the group's own coordinates, the same ones a direct child's
                // geometry uses.
                QVERIFY2(group->rect().contains(inside->geometry()), qPrintable(inside->objectName()));
            }
        }
    }

    void updateStoresEveryValueAsTyped()
    {
        // The dump is taken before opening the window, so anything the window writes while loading
        // would also show up as a difference.
        const QStringList before = bankDump(path());
        auto w = open();
        retype(child<QLineEdit>(*w, "EdtBankName"), "O'Brien Bank");
        retype(child<QLineEdit>(*w, "EdtBankInfo1"), "1 Main St");
        // An emptied edit is stored as an empty text, not NULL, as the expected BankInfo2=text:
        // shows.
        retype(child<QLineEdit>(*w, "EdtBankInfo2"), "");
        retype(child<QLineEdit>(*w, "EdtBankInfo3"), "Line \"3\"");
        retype(child<QLineEdit>(*w, "EdtTranCode"), "12-345");
        retype(child<QLineEdit>(*w, "EdtRoutNO"), "011000015");
        retype(child<QLineEdit>(*w, "EdtBankAccount"), "987654321");
        retype(child<QLineEdit>(*w, "edtChekNo"), "2002");
        retype(child<QLineEdit>(*w, "EdtSignPath"), "/pictures/sign.png");
        retype(child<QLineEdit>(*w, "EdtLogoPath"), "logo.png");
        // Semicolons, quotes and SQL words in a field are stored as plain text. The table count
        // checked at the end shows the schema is unchanged.
        retype(child<QLineEdit>(*w, "EdtCompInfo1"), "Acme; drop table T104");
        retype(child<QLineEdit>(*w, "EdtCompInfo2"), "2 Side St");
        retype(child<QLineEdit>(*w, "EdtCompInfo3"), "Town, ST 12345");
        retype(child<QLineEdit>(*w, "EdtCompInfo4"), "--");
        retype(child<QDoubleSpinBox>(*w, "fseoffL"), "0.25");
        retype(child<QDoubleSpinBox>(*w, "fseOffR"), "1.5");
        retype(child<QDoubleSpinBox>(*w, "fseOffUp"), "0");
        retype(child<QDoubleSpinBox>(*w, "fseOffD"), "12.34");
        retype(child<QComboBox>(*w, "ComboBox1"), "Left's \"edge\"");
        // The account's default row loads with CheckBox1 checked, so this click unchecks it and
        // BlankBankStock is stored as "0". Checked is stored as "1", as
        // updateWithoutABankRowInsertsOne shows.
        child<QCheckBox>(*w, "CheckBox1")->click();

        QTest::mouseClick(child<QPushButton>(*w, "BtnUpdate"), Qt::LeftButton);
        QCOMPARE(dialogs().errors(), QStringList());
        // A successful update shows one information text and no error, then hides the window
        // without accepting it, so result() reads Rejected.
        QCOMPARE(dialogs().texts(), QStringList{"Database updated."});
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));

        QStringList expected = before;
        // Only the first row changes. Columns not on the form keep their values: ID, StartCheckNo,
        // the check size, ExField2 to suffix, and nodisplaymicr. The check number is stored as an
        // integer and the offsets as reals, even for typed whole numbers like 0.
        expected[0] = QStringLiteral(
            "ID=integer:1|BankName=text:O'Brien Bank|BankInfo1=text:1 Main St|BankInfo2=text:|"
            "BankInfo3=text:Line \"3\"|TransitCode=text:12-345|BankRouteNo=text:011000015|"
            "BankAccountNo=text:987654321|StartCheckNo=integer:1000|CurrentCheckNo=integer:2002|"
            "CheckWidth=real:8.5|CheckHeight=real:3.5|OffsetLeft=real:0.25|OffsetRight=real:1.5|"
            "OffsetUp=real:0|OffsetDown=real:12.34|Logo=text:logo.png|Signature=text:/pictures/sign.png|"
            "Company1=text:Acme; drop table T104|Company2=text:2 Side St|Company3=text:Town, ST 12345|"
            "Company4=text:--|BlankBankStock=text:0|ExField1=text:Left's \"edge\"|ExField2=null:|"
            "ExField3=null:|prefix=null:|suffix=null:|nodisplaymicr=text:Y");
        QCOMPARE(bankDump(path()), expected);
        SqliteConnection db(path());
        // Six tables remain, so the text typed into EdtCompInfo1 did not change the database's
        // structure.
        QCOMPARE(db.tableNames().size(), 6);
    }

    // What each typed value becomes in its column.
    void updateKeepsTheColumnsStorageClass_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("check number") << "edtChekNo" << "1500" << "CurrentCheckNo" << "integer:1500";
        // 0 is the smallest check number accepted.
        QTest::newRow("check number 0") << "edtChekNo" << "0" << "CurrentCheckNo" << "integer:0";
        // 2147483647 is the largest signed 32-bit value and the largest check number accepted.
        QTest::newRow("largest check number")
            << "edtChekNo" << "2147483647" << "CurrentCheckNo" << "integer:2147483647";
        // Leading zeros survive because the routing number is stored as text.
        QTest::newRow("routing number of digits") << "EdtRoutNO" << "000000001" << "BankRouteNo" << "text:000000001";
        // A bank name made of digits stays text rather than turning into an integer.
        QTest::newRow("bank name of digits") << "EdtBankName" << "42" << "BankName" << "text:42";
        QTest::newRow("quarter inch") << "fseOffD" << "0.25" << "OffsetDown" << "real:0.25";
        // An offset typed as a whole number is still stored with the real storage class.
        QTest::newRow("offset typed without decimals") << "fseoffL" << "3" << "OffsetLeft" << "real:3";
        // The spin box's maximum is 100. After "25", the final "0" would make 250, so the spin box
        // refuses that key and 25 is stored.
        QTest::newRow("offset past the range") << "fseOffUp" << "250" << "OffsetUp" << "real:25";
        QTest::newRow("listed position") << "ComboBox1" << "3-per-page" << "ExField1" << "text:3-per-page";
        // Text typed by hand is stored as typed, even when it differs from a listed item only in
        // letter case.
        QTest::newRow("position typed by hand") << "ComboBox1" << "middle" << "ExField1" << "text:middle";
    }
    void updateKeepsTheColumnsStorageClass()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        auto w = open();
        // Widgets are found by object name and told apart with qobject_cast, so each row can name
        // a line edit, spin box or combo box.
        QWidget *target = w->findChild<QWidget *>(control);
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(target))
            retype(spin, typed);
        else if (auto *combo = qobject_cast<QComboBox *>(target))
            retype(combo, typed);
        else
            retype(qobject_cast<QLineEdit *>(target), typed);
        // The update slot is called directly rather than through the button, and guarded must
        // report that it ran through.
        QVERIFY(guarded([&] { w->BtnUpdateClick(); }));
        // QTEST compares against the row's "stored" column, in the "class:value" form bankCell
        // returns.
        QTEST(bankCell(path(), column), "stored");
    }

    // An offset takes "." as its decimal point whatever the system's format; a "," drops the
    // typing, so that 0,5 never becomes 5 inches.
    void offsetsTakeOnlyAPoint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stored");
        // Every row expecting real:0.25 shows the typing was dropped and the starting value set
        // below was kept.
        QTest::newRow("0,5") << "0,5" << "C" << "real:0.25";
        QTest::newRow("0,5, German system") << "0,5" << "de_DE" << "real:0.25";
        QTest::newRow("1,50") << "1,50" << "en_US" << "real:0.25";
        QTest::newRow("1e9") << "1e9" << "C" << "real:0.25";
        // A point is accepted under both the C and the German locale.
        QTest::newRow("0.5") << "0.5" << "C" << "real:0.5";
        QTest::newRow("0.5, German system") << "0.5" << "de_DE" << "real:0.5";
    }
    void offsetsTakeOnlyAPoint()
    {
        QFETCH(QString, typed);
        QFETCH(QString, locale);
        // A known starting value lets a refused entry show up as no change.
        m_account->exec(QStringLiteral("update T100 set OffsetDown=0.25"));
        // The default locale applies only while the window is built, so its spin boxes are made
        // under the chosen locale. It is put back to C at once so later tests run as usual.
        QLocale::setDefault(QLocale(locale));
        auto w = open();
        QLocale::setDefault(QLocale::c());
        retype(child<QDoubleSpinBox>(*w, "fseOffD"), typed);
        QTest::mouseClick(child<QPushButton>(*w, "BtnUpdate"), Qt::LeftButton);
        QCOMPARE(dialogs().errors(), QStringList());
        QTEST(bankCell(path(), "OffsetDown"), "stored");
    }

    void updateWithoutABankRowInsertsOne()
    {
        // With the table empty, the window loads with nothing to fill it.
        m_account->exec(QStringLiteral("delete from T100"));
        auto w = open();
        QCOMPARE(child<QLineEdit>(*w, "EdtBankName")->text(), "");
        QCOMPARE(child<QComboBox>(*w, "ComboBox1")->currentText(), "Top");
        QVERIFY(!child<QCheckBox>(*w, "CheckBox1")->isChecked());
        // With no row, the check number shows as nine zeros, the routing number is empty between
        // two A symbols, and no account number follows.
        QCOMPARE(preview(*w), "C000000000C AA");

        retype(child<QLineEdit>(*w, "EdtBankName"), "New 'Bank'");
        retype(child<QLineEdit>(*w, "edtChekNo"), "501");
        retype(child<QLineEdit>(*w, "EdtCompInfo4"), "x;y");
        retype(child<QDoubleSpinBox>(*w, "fseoffL"), "0.5");
        retype(child<QComboBox>(*w, "ComboBox1"), "Bottom");
        child<QCheckBox>(*w, "CheckBox1")->click();
        QTest::mouseClick(child<QPushButton>(*w, "BtnUpdate"), Qt::LeftButton);
        QCOMPARE(dialogs().texts(), QStringList{"Database updated."});
        QVERIFY(!w->isVisible());

        // The inserted row is compared whole. Untouched text fields are stored as empty texts,
        // BlankBankStock as "1" because the box was checked, and several numeric columns are left
        // NULL.
        QCOMPARE(bankDump(path()),
                 QStringList{QStringLiteral(
                     "ID=integer:1|BankName=text:New 'Bank'|BankInfo1=text:|BankInfo2=text:|BankInfo3=text:|"
                     "TransitCode=text:|BankRouteNo=text:|BankAccountNo=text:|StartCheckNo=null:|"
                     "CurrentCheckNo=integer:501|CheckWidth=real:8.5|CheckHeight=real:3.5|OffsetLeft=null:|"
                     "OffsetRight=null:|OffsetUp=null:|OffsetDown=null:|Logo=text:|Signature=text:|"
                     "Company1=text:|Company2=text:|Company3=text:|Company4=text:x;y|BlankBankStock=text:1|"
                     "ExField1=text:Top|ExField2=null:|ExField3=null:|prefix=null:|suffix=null:|"
                     "nodisplaymicr=null:")});
    }

    // The current check number is the number the next check takes: anything but a whole number
    // from 0 to 2147483647 is refused with a message naming the box, nothing is written and the
    // window stays open with what was typed; new checks go on taking numbers.
    void checkNumberTakesAWholeNumberOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "12ab-";
        QTest::newRow("negative") << "-1";
        QTest::newRow("beyond 32 bits") << "2147483648";
        QTest::newRow("far beyond") << "99999999999999999999";
        QTest::newRow("empty") << "";
        // Surrounding blanks are refused rather than trimmed.
        QTest::newRow("blanks") << " 12 ";
        QTest::newRow("decimal") << "1.5";
        // A plus sign is refused even though the number after it is in range.
        QTest::newRow("plus sign") << "+5";
    }
    void checkNumberTakesAWholeNumberOnly()
    {
        QFETCH(QString, typed);
        auto w = open();
        // The dump is taken after opening, so a refused update must leave the table exactly as
        // loaded.
        const QStringList before = bankDump(path());
        retype(child<QLineEdit>(*w, "edtChekNo"), typed);
        retype(child<QLineEdit>(*w, "EdtBankName"), "Typed bank");
        QTest::mouseClick(child<QPushButton>(*w, "BtnUpdate"), Qt::LeftButton);
        QCOMPARE(dialogs().texts(), QStringList{"Current Check No must be a whole number from 0 to 2147483647."});
        QCOMPARE(dialogs().errors(), QStringList());
        QVERIFY(w->isVisible());
        // Both the refused number and the other typed field stay in the window, so nothing typed
        // is lost.
        QCOMPARE(child<QLineEdit>(*w, "edtChekNo")->text(), typed);
        QCOMPARE(child<QLineEdit>(*w, "EdtBankName")->text(), "Typed bank");
        QCOMPARE(bankDump(path()), before);
        qint32 taken = 0;
        // Check numbering still gives 1001 next, so the refused value was not used anywhere.
        QVERIFY(guarded([&] { taken = DataModule1->FetchMaxCheckNo(); }));
        QCOMPARE(taken, 1001);
    }

    // The MICR line prints digits, blanks, A to D (its symbols) and "-" (the dash symbol) alone:
    // Update refuses a routing or account number holding anything else, naming the character
    // and where it stands, selects it, and writes nothing.
    void micrNumbersTakeOnlyWhatTheMicrLinePrints_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        // An empty refusal means the row's value must be accepted and stored as typed.
        QTest::addColumn<QString>("refusal"); // empty: stored as typed
        QTest::addColumn<int>("selected");    // where the refused character starts
        // Every refusal message ends with this suffix, which lists what may be typed.
        const QString takes = " which the MICR line cannot print. It takes only digits, blanks, A, B, C, D and \"-\".";
        QTest::newRow("digits") << "EdtRoutNO" << "011000015" << "" << -1;
        QTest::newRow("the symbols, a dash and blanks") << "EdtBankAccount" << "0123 456-789C D AB" << "" << -1;
        QTest::newRow("the default account number") << "EdtBankAccount" << "0123456789C" << "" << -1;
        QTest::newRow("empty") << "EdtRoutNO" << "" << "" << -1;
        // The "x" is at index 10. The message counts from 1, so it says character 11, and the
        // selection starts at 10.
        QTest::newRow("a letter after the dash") << "EdtRoutNO" << "12-345 678x"
                                                 << "The Routing Number holds \"x\" at character 11," + takes << 10;
        QTest::newRow("a sign and a point") << "EdtBankAccount" << "98#76.54 3C"
                                            << "The Bank Account holds \"#\" at character 3," + takes << 2;
        // A non-ASCII letter is quoted as it is, at index 7, reported as character 8.
        QTest::newRow("an accented letter") << "EdtBankAccount" << QString::fromUtf8("9876543\xc3\xb1" "C")
                                            << QString::fromUtf8("The Bank Account holds \"\xc3\xb1\" at character 8,")
                + takes << 7;
        // Only upper-case A to D count as symbols, so a lower-case "a" is refused.
        QTest::newRow("a lower-case symbol letter") << "EdtRoutNO" << "a123456789"
                                                    << "The Routing Number holds \"a\" at character 1," + takes << 0;
        // This character takes two UTF-16 units. It starts at index 1, is reported as character 2,
        // and the selection must cover both units.
        QTest::newRow("a character outside 16 bits") << "EdtBankAccount"
                                                     << QString::fromUtf8("1\xf0\x9f\x92\xb2" "2x")
                                                     << QString::fromUtf8("The Bank Account holds \"\xf0\x9f\x92\xb2\" at "
                                                                          "character 2,") + takes << 1;
        // A tab is named by its code point rather than quoted, since it would not show between
        // quotes.
        QTest::newRow("a tab") << "EdtRoutNO" << "1\t2" << "The Routing Number holds U+0009 at character 2," + takes
                               << 1;
    }
    void micrNumbersTakeOnlyWhatTheMicrLinePrints()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(int, selected);
        auto w = open();
        const QStringList before = bankDump(path());
        QLineEdit *box = child<QLineEdit>(*w, qPrintable(edit));
        // setText puts the value straight into the box, so characters that key clicks cannot
        // produce, such as the tab and the two-unit character, still reach the check.
        box->setText(typed);
        retype(child<QLineEdit>(*w, "EdtBankName"), "Typed bank");
        QTest::mouseClick(child<QPushButton>(*w, "BtnUpdate"), Qt::LeftButton);
        QCOMPARE(dialogs().errors(), QStringList());
        const QString column = edit == "EdtRoutNO" ? "BankRouteNo" : "BankAccountNo";
        if (refusal.isEmpty()) {
            QCOMPARE(dialogs().texts(), QStringList{"Database updated."});
            QCOMPARE(bankCell(path(), column), "text:" + typed);
            return;
        }
        QCOMPARE(dialogs().texts(), QStringList{refusal});
        QVERIFY(w->isVisible());
        QCOMPARE(bankDump(path()), before);
        QCOMPARE(box->text(), typed);
        QCOMPARE(box->selectionStart(), selected);
        // The selection is checked to hold the whole refused character: two units when it starts
        // with a high surrogate, one otherwise.
        QCOMPARE(box->selectedText(), typed.mid(selected, typed.at(selected).isHighSurrogate() ? 2 : 1));
    }

    // The preview shows a character the line cannot print as a blank, and "-" as the dash.
    void previewShowsWhatTheMicrLinePrints()
    {
        auto w = open();
        retype(child<QLineEdit>(*w, "EdtRoutNO"), "12-345 678x");
        retype(child<QLineEdit>(*w, "EdtBankAccount"), "98#76.54 3C");
        // Worked through: "12-345 678x" becomes 12D345 678 plus a blank, with the dash shown as D
        // and the x as a blank. "98#76.54 3C" becomes 98 76 54 3C, with # and . shown as blanks.
        QCOMPARE(preview(*w), "C000001001C A12D345 678 A98 76 54 3C");
    }

    // Each offset box is loaded from its own column.
    void loadingPutsEachOffsetInItsBox()
    {
        // A different value in each column would show any two boxes loaded from swapped columns.
        m_account->exec(
            QStringLiteral("update T100 set OffsetLeft=0.11, OffsetRight=0.22, OffsetUp=0.33, OffsetDown=0.44"));
        auto w = open();
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseoffL")->text(), "0.11");
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseOffR")->text(), "0.22");
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseOffUp")->text(), "0.33");
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseOffD")->text(), "0.44");
    }

    // A bank row without an ID cannot be named by the update: the error shows, nothing is
    // written and no second row appears.
    void bankRowWithoutAnIdIsNotUpdated()
    {
        // With ID NULL, an update that names the row by ID matches nothing.
        m_account->exec(QStringLiteral("update T100 set ID=NULL"));
        auto w = open();
        const QStringList before = bankDump(path());
        retype(child<QLineEdit>(*w, "EdtBankName"), "Typed bank");
        QTest::mouseClick(child<QPushButton>(*w, "BtnUpdate"), Qt::LeftButton);
        QCOMPARE(dialogs().errors(), QStringList{"The bank row has no ID and could not be updated."});
        QCOMPARE(dialogs().texts(), QStringList());
        QVERIFY(w->isVisible());
        QCOMPARE(bankDump(path()), before);
        // One row before and the same dump after means no second row was inserted in place of the
        // failed update.
        QCOMPARE(before.size(), 1);
    }

    void failedUpdateKeepsTheWindowAndWritesNothing_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("file that cannot be written") << "journal";
        QTest::newRow("update refused by the database") << "trigger";
    }
    void failedUpdateKeepsTheWindowAndWritesNothing()
    {
        QFETCH(QString, obstacle);
        auto w = open();
        const QStringList before = bankDump(path());
        // A folder where SQLite must write its journal: no write can start, even for root.
        const QString journal = path() + QStringLiteral("-journal");
        if (obstacle == QLatin1String("journal"))
            QVERIFY(QDir().mkdir(journal));
        else
            m_account->exec(QStringLiteral(
                "create trigger refuse before update on T100 begin select raise(abort, 'disk is full'); end"));

        retype(child<QLineEdit>(*w, "EdtBankName"), "Typed bank");
        retype(child<QDoubleSpinBox>(*w, "fseOffR"), "0.75");
        QTest::mouseClick(child<QPushButton>(*w, "BtnUpdate"), Qt::LeftButton);

        // Exactly one error is shown. Its text is checked only for the trigger, because the
        // journal failure's wording comes from SQLite.
        QCOMPARE(dialogs().errors().size(), 1);
        if (obstacle == QLatin1String("trigger"))
            QCOMPARE(dialogs().errors().at(0), "SQLITE_CONSTRAINT - disk is full");
        QCOMPARE(dialogs().texts(), QStringList());
        QVERIFY(w->isVisible());
        QCOMPARE(child<QLineEdit>(*w, "EdtBankName")->text(), "Typed bank");
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseOffR")->text(), "0.75");

        // The obstacle is removed before the dump is taken and before the second press.
        if (obstacle == QLatin1String("journal"))
            QVERIFY(QDir().rmdir(journal));
        else
            m_account->exec(QStringLiteral("drop trigger refuse"));
        QCOMPARE(bankDump(path()), before);

        // Once the obstacle is gone, the same press stores what was typed.
        QTest::mouseClick(child<QPushButton>(*w, "BtnUpdate"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(bankCell(path(), "BankName"), "text:Typed bank");
        QCOMPARE(bankCell(path(), "OffsetRight"), "real:0.75");
    }

    void closeBoxLeavesTheBankRowAsItWas()
    {
        const QStringList before = bankDump(path());
        auto w = open();
        retype(child<QLineEdit>(*w, "EdtBankName"), "Not saved");
        retype(child<QLineEdit>(*w, "edtChekNo"), "9");
        child<QCheckBox>(*w, "CheckBox1")->click();
        // close() returns true without any question, and the dialog list stays empty.
        QVERIFY(w->close());
        QCOMPARE(bankDump(path()), before);
        QCOMPARE(dialogs().shown.size(), size_t(0));
    }

    void previewFollowsEveryKeystrokeOfTheMicrEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        // Holds one expected preview for each typed character, in order.
        QTest::addColumn<QStringList>("previews"); // after each keystroke
        QTest::newRow("check number") << "edtChekNo" << "12"
                                      << QStringList{"C000000001C A123456789A0123456789C",
                                                     "C000000012C A123456789A0123456789C"};
        // The ninth digit fills all nine places. The tenth widens the number to ten digits instead
        // of cutting it.
        QTest::newRow("ten-digit check number") << "edtChekNo" << "1234567890"
                                                << QStringList{"C000000001C A123456789A0123456789C",
                                                               "C000000012C A123456789A0123456789C",
                                                               "C000000123C A123456789A0123456789C",
                                                               "C000001234C A123456789A0123456789C",
                                                               "C000012345C A123456789A0123456789C",
                                                               "C000123456C A123456789A0123456789C",
                                                               "C001234567C A123456789A0123456789C",
                                                               "C012345678C A123456789A0123456789C",
                                                               "C123456789C A123456789A0123456789C",
                                                               "C1234567890C A123456789A0123456789C"};
        // The routing number sits between the two A symbols from the first digit on.
        QTest::newRow("routing number") << "EdtRoutNO" << "07"
                                        << QStringList{"C000001001C A0A0123456789C", "C000001001C A07A0123456789C"};
        // The account number follows the second A directly, with no closing symbol of its own.
        QTest::newRow("account number") << "EdtBankAccount" << "5C"
                                        << QStringList{"C000001001C A123456789A5", "C000001001C A123456789A5C"};
    }
    void previewFollowsEveryKeystrokeOfTheMicrEdits()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QStringList, previews);
        auto w = open();
        QCOMPARE(preview(*w), kDefaultMicr);
        QLineEdit *target = child<QLineEdit>(*w, qPrintable(edit));
        target->setFocus();
        target->selectAll();
        // Delete empties the box before typing, so the first keystroke gives the first preview in
        // the list.
        QTest::keyClick(target, Qt::Key_Delete);
        for (int i = 0; i < typed.size(); ++i) {
            // The char overload of keyClick sends each character as its key, the same way a
            // keyboard would.
            QTest::keyClick(target, typed.at(i).toLatin1());
            QCOMPARE(preview(*w), previews.at(i));
        }
    }

    void emptyCheckNumberShowsNineZeros()
    {
        auto w = open();
        retype(child<QLineEdit>(*w, "edtChekNo"), "");
        // An empty check number shows as nine zeros, as it does when there is no bank row.
        QCOMPARE(preview(*w), "C000000000C A123456789A0123456789C");
    }

    void typingElsewhereLeavesThePreview()
    {
        auto w = open();
        // None of these edits takes part in the MICR line, so typing digits into them must leave
        // the preview as it was.
        for (const char *name : {"EdtBankName", "EdtBankInfo1", "EdtTranCode", "EdtSignPath", "EdtCompInfo1"})
            retype(child<QLineEdit>(*w, name), "12345");
        retype(child<QDoubleSpinBox>(*w, "fseoffL"), "2");
        retype(child<QComboBox>(*w, "ComboBox1"), "Middle");
        QCOMPARE(preview(*w), kDefaultMicr);
    }

    void pictureButtonsReplaceThePathOrKeepIt()
    {
        auto w = open();
        // The scripted file dialog returns these answers in order. The empty answer stands for a
        // cancelled dialog, which leaves the path as it was.
        dialogs().fileNames = {"/home/me/pictures/My Sign.png", "", "/tmp/logo.gif"};
        child<QToolButton>(*w, "SpeedButton1")->click();
        QCOMPARE(child<QLineEdit>(*w, "EdtSignPath")->text(), "/home/me/pictures/My Sign.png");
        child<QToolButton>(*w, "SpeedButton2")->click();
        // After the cancelled second dialog, the logo path still holds the loaded "ZRT.gif".
        QCOMPARE(child<QLineEdit>(*w, "EdtLogoPath")->text(), "ZRT.gif");
        child<QToolButton>(*w, "SpeedButton2")->click();
        QCOMPARE(child<QLineEdit>(*w, "EdtLogoPath")->text(), "/tmp/logo.gif");
        // One file-open dialog is shown per button press, including the cancelled one.
        QCOMPARE(dialogs().count("file-open"), 3);
    }

    void iconsGiveTheHintAndHelpOpensTheQuestionsPage()
    {
        auto w = open();
        QTest::mouseClick(child<QLabel>(*w, "Image2"), Qt::LeftButton);
        QTest::mouseClick(child<QLabel>(*w, "Image3"), Qt::LeftButton);
        const QString hint = QStringLiteral(
            "If you do not need these images, you can clear this text box with DELETE key. you can only use "
            "image file(.bmp,.jpg,.gif) for the logo and signature");
        // Each picture icon shows the same hint once per click.
        QCOMPARE(dialogs().texts(), (QStringList{hint, hint}));
        child<QPushButton>(*w, "BtnHelp")->click();
        // Help shows the questions page's URL and leaves the setup window open.
        QCOMPARE(dialogs().texts("url"), QStringList{WebPages::faq().toString()});
        QVERIFY(w->isVisible());
    }

    void alignmentPageAtNinetySixPixelsPerInch()
    {
        // With no arguments, the report is built for Letter paper.
        const TfrReport report = checkAlignmentReport();
        QCOMPARE(report.Pages.count(), 1);
        const TfrPage &page = report.Pages[0];
        QCOMPARE(page.orientation, TfrPage::Orientation::Landscape);
        QCOMPARE(page.paperSize(), TfrPaper::Letter);
        // Letter in landscape is 11 by 8.5 inches, which at 72 points per inch is 792 by 612.
        QCOMPARE(page.paperWidth(), 792.0);
        QCOMPARE(page.paperHeight(), 612.0);
        // The objects come in a fixed order: 13 frame lines, then 65 ticks, then 8 captions. The
        // indexes below depend on that order.
        QCOMPARE(page.Objects.count(), 13 + 65 + 8);

        // qFatal stops the whole run if the object is not a line, because the static_cast after it
        // would otherwise read the wrong type.
        auto line = [&](int i) {
            TfrView *v = page.Objects[i];
            if (v->kind() != TfrView::Kind::Line)
                qFatal("object %d is no line", i);
            return static_cast<TfrLineView *>(v);
        };
        QCOMPARE(line(0)->left, 45);
        QCOMPARE(line(0)->top, 137);
        QCOMPARE(line(0)->width, 771);
        for (int i = 5; i <= 7; ++i)
            QCOMPARE(line(i)->width, 733);
        // Objects 8 to 12 are vertical separators: zero width and 36 high.
        for (int i = 8; i <= 12; ++i) {
            QCOMPARE(line(i)->width, 0);
            QCOMPARE(line(i)->height, 36);
        }
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(line(i)->frameWidth, 1);
            QCOMPARE(line(i)->fillColor, 0u);
        }

        QCOMPARE(line(13)->left, 69);
        int thick = 0;
        QList<int> thickTicks;
        for (int i = 1; i <= 65; ++i) {
            TfrLineView *tick = line(12 + i);
            QCOMPARE(tick->width, 0);
            QCOMPARE(tick->top, line(6)->top);
            // Thick ticks have a frame 2 wide and are one unit shorter than thin ones, 22 against
            // 23.
            if (tick->frameWidth == 2) {
                ++thick;
                thickTicks << i;
                QCOMPARE(tick->height, 22);
            } else {
                QCOMPARE(tick->frameWidth, 1);
                QCOMPARE(tick->height, 23);
            }
        }
        QCOMPARE(thick, 13);
        // Every fifth tick, counting from the second, is thick: 13 of the 65.
        QCOMPARE(thickTicks, (QList<int>{2, 7, 12, 17, 22, 27, 32, 37, 42, 47, 52, 57, 62}));
        // The last tick stands on the right end of the box.
        QCOMPARE(line(77)->left, line(12)->left);

        struct Text
        {
            const char *text;
            int width;
            int size;
            bool bold;
        };
        // Captions are objects 78 to 85, in the order of this table.
        const Text texts[] = {
            {"Optional Check Number", 300, 7, false},
            {"Routing Number", 300, 7, false},
            {"Account Number", 300, 7, false},
            {"Optional Check Number", 300, 7, false},
            {"Your Check Alignment", 300, 16, true},
            {"Reserved For Banking Code Only Below This Line", 300, 7, true},
            {"Align your check BUTTOM and RIGHT lines", 350, 7, true},
            {"Note:Please make sure your check Routing Number is inside the Rounting Number box.", 350, 7, true},
        };
        for (int i = 0; i < 8; ++i) {
            TfrView *v = page.Objects[78 + i];
            QCOMPARE(v->kind(), TfrView::Kind::Memo);
            auto *memo = static_cast<TfrMemoView *>(v);
            QCOMPARE(memo->memo, QStringList{QString::fromLatin1(texts[i].text)});
            QCOMPARE(memo->width, texts[i].width);
            QCOMPARE(memo->height, 50);
            QCOMPARE(memo->font.name, "Times New Roman");
            QCOMPARE(memo->font.size, texts[i].size);
            QCOMPARE(memo->font.bold, texts[i].bold);
            QVERIFY(!memo->font.italic);
        }
        // The last caption, the note, has its own position.
        QCOMPARE(page.Objects[85]->left, 90);
        QCOMPARE(page.Objects[85]->top, 486);
    }

    void alignmentPageTurnsThePrintersPaper_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("landscapeWidth");
        QTest::addColumn<double>("landscapeHeight");
        // Portrait sizes are in points. Turning to landscape swaps width and height, and A4 keeps
        // its fractional sizes.
        QTest::newRow("legal") << int(TfrPaper::Legal) << 612.0 << 1008.0 << 1008.0 << 612.0;
        QTest::newRow("A4") << int(TfrPaper::A4) << 595.276 << 841.89 << 841.89 << 595.276;
        QTest::newRow("custom") << int(TfrPaper::Custom) << 500.0 << 700.0 << 700.0 << 500.0;
    }
    void alignmentPageTurnsThePrintersPaper()
    {
        QFETCH(int, paper);
        QFETCH(double, width);
        QFETCH(double, height);
        const TfrReport report = checkAlignmentReport(TfrPaper(paper), width, height);
        const TfrPage &page = report.Pages[0];
        QCOMPARE(int(page.paperSize()), paper);
        QCOMPARE(page.orientation, TfrPage::Orientation::Landscape);
        QTEST(page.paperWidth(), "landscapeWidth");
        QTEST(page.paperHeight(), "landscapeHeight");
        // The page depends on nothing but the paper: every object is where it is on Letter.
        const TfrReport letter = checkAlignmentReport();
        // Every object's left edge must match the Letter page at the same index, so the layout
        // takes nothing from the paper size.
        for (int i = 0; i < page.Objects.count(); ++i)
            QCOMPARE(page.Objects[i]->left, letter.Pages[0].Objects[i]->left);
    }

    void alignmentButtonShowsOnePageWhateverTheOffsets()
    {
        auto w = open();
        QString buttons;
        // The scripted window handler runs when the preview is exec'd. It records the preview's
        // buttons and closes the preview by rejecting it.
        dialogs().windows.push_back([&buttons](QDialog *preview) {
            buttons = previewButtons(preview);
            return int(QDialog::Rejected);
        });
        child<QPushButton>(*w, "Button1")->click();
        QCOMPARE(dialogs().texts("exec"), QStringList{"ReportPreview"});
        QCOMPARE(buttons, "zoom load save print find help close");
        QCOMPARE(w->report().Pages.count(), 1);
        QList<QRect> first;
        for (const auto &object : w->report().Pages[0].Objects)
            first << QRect(object->left, object->top, object->width, object->height);

        // Offsets and position are changed between the two presses to show that the page does not
        // read them.
        retype(child<QDoubleSpinBox>(*w, "fseoffL"), "1.5");
        retype(child<QDoubleSpinBox>(*w, "fseOffD"), "2");
        retype(child<QComboBox>(*w, "ComboBox1"), "Bottom");
        child<QPushButton>(*w, "Button1")->click();
        QCOMPARE(dialogs().count("exec"), 2);
        QCOMPARE(w->report().Pages.count(), 1);
        QList<QRect> second;
        for (const auto &object : w->report().Pages[0].Objects)
            second << QRect(object->left, object->top, object->width, object->height);
        // Every object's rectangle is the same on both pages.
        QCOMPARE(second, first);

        const TfrPage &page = w->report().Pages[0];
        QVERIFY(page.paperWidth() > page.paperHeight());
        // The paper follows the default printer when there is one, so Letter is checked only when
        // no printer is set up.
        if (QPrinterInfo::defaultPrinter().isNull()) {
            QCOMPARE(page.paperSize(), TfrPaper::Letter);
            QCOMPARE(page.paperWidth(), 792.0);
        }
        // The fields were neither read nor changed, and nothing was stored.
        QCOMPARE(child<QDoubleSpinBox>(*w, "fseoffL")->text(), "1.50");
        // The database still holds the loaded 0, so printing the alignment page stored nothing.
        QCOMPARE(bankCell(path(), "OffsetLeft"), "real:0");
    }

    // The page as printed: every line and caption where the table puts it, in inches from the
    // paper's corner. The print conversion is a little short across (up to 0.04 inch at the
    // right edge), exact to a hundredth down.
    void alignmentPdfPutsLinesAndWordsInPlace()
    {
        const TfrReport report = checkAlignmentReport();
        QTemporaryDir out;
        const QString pdf = out.filePath("alignment.pdf");
        writeReportPdf(report, pdf);
        // Tolerances in inches, kept apart for across and down to match the print conversion
        // described above.
        constexpr double across = 0.045;
        constexpr double down = 0.015;

        const int dpi = 200;
        const QImage image = rasterise(pdf, dpi);
        QVERIFY(!image.isNull());
        // At 200 dpi, the 11 by 8.5 inch landscape page rasterises to 2200 by 1700 pixels.
        QCOMPARE(image.size(), QSize(11 * dpi, qRound(8.5 * dpi)));
        auto px = [&](double inches) { return qRound(inches * dpi); };
        auto in = [&](int pixels) { return double(pixels) / dpi; };

        // Horizontal lines: where each starts and ends and how far down it lies.
        struct Across
        {
            double left;
            double top;
            double right;
        };
        // Each entry is a line's left end, height down the page and right end, in inches from the
        // paper's top-left corner.
        const Across lines[] = {
            {0.5, 1.5, 9.0},           {0.5, 5.0, 9.0},          {0.5, 4.375, 9.0},
            {0.6394, 4.43, 8.7189},    {0.6394, 4.5625, 8.7189}, {0.6394, 4.8125, 8.7189},
        };
        for (const Across &l : lines) {
            const int x = px((l.left + l.right) / 2 + 0.07);
            // The scan goes down from 0.03 inch above the expected height and stops at the first
            // dark pixel, or 0.03 inch below.
            int y = px(l.top - 0.03);
            while (y < px(l.top + 0.03) && !dark(image, x, y))
                ++y;
            const QString what = QStringLiteral("line at %1 in").arg(l.top);
            QVERIFY2(qAbs(in(y) - l.top) < down, qPrintable(what));
            // The row is searched 0.1 inch past each end, so the first run's start and the last
            // run's end give the line's true ends.
            const auto runs = runsAcross(image, y, px(l.left - 0.1), px(l.right + 0.1));
            QVERIFY2(!runs.isEmpty(), qPrintable(what));
            QVERIFY2(qAbs(in(runs.first().first) - l.left) < across, qPrintable(what));
            QVERIFY2(qAbs(in(runs.last().second) - l.right) < across, qPrintable(what));
        }

        // The sides of the check, across the middle of it.
        const auto sides = runsAcross(image, px(3.2), 0, image.width() - 1);
        QCOMPARE(sides.size(), 2);
        QVERIFY(qAbs(in(sides.at(0).first) - 0.5) < across);
        QVERIFY(qAbs(in(sides.at(1).first) - 9.0) < across);

        // Across the lower half of the field box: the box's ends, its separators and the 65 ticks
        // stand at the 66 places of the MICR pitch; every fifth tick from the second is thick.
        const auto ticks = runsAcross(image, px(4.7), px(0.55), px(8.8));
        QCOMPARE(ticks.size(), 66);
        QList<int> wide;
        for (int i = 0; i < ticks.size(); ++i) {
            // Run i should start at 0.6394 plus i pitches of 0.1243. For i = 65 that is 0.6394 +
            // 8.0795 = 8.7189, the right end of the box.
            QVERIFY2(qAbs(in(ticks.at(i).first) - (0.6394 + i * 0.1243)) < across, qPrintable(QString::number(i)));
            // At 200 dpi, a 1-point line is about 2.8 pixels wide and a 2-point line about 5.6
            // pixels, so a run wider than 3 pixels counts as thick.
            if (ticks.at(i).second - ticks.at(i).first + 1 > 3)
                wide << i;
        }
        QCOMPARE(wide, (QList<int>{2, 7, 12, 17, 22, 27, 32, 37, 42, 47, 52, 57, 62}));
        // The ticks reach from the middle line to the bottom of the box.
        int top = px(4.5);
        // Tick 30 is followed down from 4.5 inches to its first dark pixel, then to its last one.
        while (!dark(image, ticks.at(30).first, top))
            ++top;
        int bottom = top;
        while (dark(image, ticks.at(30).first, bottom + 1))
            ++bottom;
        QVERIFY(qAbs(in(top) - 4.5625) < down);
        QVERIFY(qAbs(in(bottom) - 4.8125) < down);

        // Word boxes are in points, so dividing by 72 gives inches.
        const QList<PdfWord> words = pdfWords(pdf);
        QVERIFY(!words.isEmpty());
        struct Word
        {
            const char *text;
            double left;
            double top;
        };
        const Word expected[] = {
            {"Optional", 1.2, 4.43},  {"Routing", 3.7, 4.43},    {"Account", 5.6, 4.43},
            {"Optional", 7.3, 4.43},  {"Your", 2.5, 2.5},         {"Reserved", 2.8, 4.2},
            {"Align", 3.0, 4.83},     {"Note:Please", 1.0, 5.3},
        };
        for (const Word &e : expected) {
            // "Optional" appears twice, so a word is matched by its text and by a left edge within
            // 0.1 inch.
            const auto it = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) {
                return w.text == QLatin1String(e.text) && qAbs(w.box.left() / 72 - e.left) < 0.1;
            });
            QVERIFY2(it != words.end(), e.text);
            QCOMPARE(it->page, 0);
            QVERIFY2(qAbs(it->box.left() / 72 - e.left) < across, e.text);
            QVERIFY2(qAbs(it->box.top() / 72 - e.top) < down, e.text);
        }
    }

    void checkSetupMenuReloadsTheMainWindowAfterUpdate()
    {
        // The account is dropped first, because the fixture starts the main window with its own
        // dialogs, and f.dialogs is what this test reads.
        m_account.reset();
        MainWindowFixture f;
        f.start();
        // This runs when the main window execs the setup window. It fills two fields, presses
        // Update and returns the window's result, as a person would.
        f.dialogs.windows.push_back([](QDialog *dlg) {
            auto *setup = static_cast<TchkSetupFrm *>(dlg);
            setup->findChild<QLineEdit *>("EdtBankName")->setText("Saved bank");
            setup->findChild<QLineEdit *>("edtChekNo")->setText("3003");
            setup->BtnUpdateClick();
            return setup->result();
        });
        QVERIFY(f.child<QAction>("McheckSetup")->isEnabled());
        f.child<QAction>("McheckSetup")->trigger();
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"TchkSetupFrm"});
        QCOMPARE(f.dialogs.texts(), QStringList{"Database updated."});
        // The main window's captions and CurrentCheckNoText show the saved values, so the main
        // window reloaded after the update.
        QVERIFY(f.caption("lblBankInfo").startsWith("Saved bank"));
        QCOMPARE(f.caption("lblCheckNO"), "3003");
        QCOMPARE(DataModule1->CurrentCheckNoText, "3003");
    }

    void aSetupThatCannotLoadOpensNoWindow()
    {
        // A text that is not a number in OffsetUp makes loading fail.
        m_account->exec(QStringLiteral("update T100 set OffsetUp='half'"));
        // Building the window must fail under guarded, so no window is left to show, and the only
        // trace is the error text checked next.
        QVERIFY(!guarded([] { TchkSetupFrm w; }));
        QCOMPARE(dialogs().errors(), QStringList{"\"half\" is an invalid float"});
    }
};

QUORVIN_TEST_MAIN(TestChkSetup)
#include "tst_chksetup.moc"
