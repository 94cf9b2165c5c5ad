/*
 * Tests the check layout setup window against a fresh account database for each case. Each case
 * seeds or changes the T100 bank row and the T200 layout rows with SQL, opens the window, and
 * drives it with presses, drags, editor changes and button clicks. It then checks the widgets, the
 * in-memory info records and the rows on disk. Pixel places map to stored positions at 96 pixels
 * per inch on an 816 by 336 face (8.5 by 3.5 inches), and positions are kept as text with two
 * decimals. Edits change only the in-memory records until Save writes them, while the MICR box
 * writes the bank row at once.
 */
#include <memory>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

#include "components/dataset/sqlite.h"
#include "components/fontfamilies.h"
#include "components/formats.h"
#include "layout/faceitems.h"
#include "layout/u_layoutsetup.h"
#include "store/paths.h"
#include "support/designerdriver.h"
#include "support/findchild.h"
#include "support/shownwindow.h"
#include "support/testaccount.h"
#include "support/testmain.h"

namespace {

// Reads one column of the bank row with ID 1 straight from the account's file, so a test sees what
// reached the disk rather than what the window holds. It returns "<no row>" when that row is gone.
// The column name is spliced into the query text, and callers pass fixed column names.
QString bankValue(const QString &path, const QString &column)
{
    SqliteConnection db(path);
    SqliteQuery q = db.query("select " + column + " from T100 where ID=1");
    return q.next() ? q.text(0) : QStringLiteral("<no row>");
}

// Writes a solid blue PNG of w by h pixels. A failed save is reported, but QVERIFY returns only
// from this helper, so the calling test goes on.
void writePicture(const QString &file, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(file, "PNG"));
}

// Computes the CRC-32 that PNG chunks carry, bit by bit with the reflected polynomial. The
// register starts at all ones and the result is inverted at the end, so an empty input gives 0.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: the length of the data alone, then the type and data, then the CRC over
// type and data. For example, IEND with no data gives a length of 0, the four type bytes and their
// CRC, which is 12 bytes.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    const QByteArray body = QByteArray(type) + data;
    // QDataStream writes big-endian by default, which is the byte order PNG lengths and CRCs need.
    out << quint32(data.size());
    out.writeRawData(body.constData(), int(body.size()));
    out << crc32(body);
    return chunk;
}

// A whole, valid PNG of 20000 by 20000 grey pixels, two bits each: small as a file, but far
// more memory as a picture than a picture reader gives one.
QByteArray hugePng()
{
    const quint32 side = 20000;
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // IHDR holds width, height, bit depth 2, colour type 0 (greyscale), then compression, filter
    // and interlace methods, all 0. That is the 13 bytes the chunk requires.
    out << side << side << quint8(2) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
    // Each scanline is one filter-type byte plus 20000 pixels at four per byte, so 5001 bytes.
    // 20000 rows make 100,020,000 zero bytes, which compress to a small IDAT.
    const QByteArray rows(qsizetype(side) * (1 + side / 4), '\0');
    // qCompress puts a four-byte length before its zlib stream, and mid(4) drops it so IDAT
    // carries the bare zlib data. The leading bytes are the standard eight-byte PNG signature.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", qCompress(rows, 1).mid(4)) + pngChunk("IEND", QByteArray());
}

// The place of an item dropped far past an edge: a coordinate of -1 stands for the one where
// the item's far edge meets the face's (816 by 336 pixels).
QPoint flushPlace(const QWidget *item, QPoint place)
{
    // Example: an item 120 pixels wide with x of -1 gets x = 816 - 120 = 696, so its right edge
    // lies on the face's right edge.
    if (place.x() < 0)
        place.setX(816 - item->width());
    if (place.y() < 0)
        place.setY(336 - item->height());
    return place;
}

bool wholeOnFace(const QWidget *item)
{
    // QRect::contains without the proper flag accepts a rectangle that touches the edges, so an
    // item flush with the face still counts as whole.
    return QRect(0, 0, 816, 336).contains(item->geometry());
}

} // namespace

// QTest cases for TLayoutSetupFrm. Each slot gets a new account from init, and each *_data slot
// feeds the test of the same name, row by row.
class TestLayoutSetup : public QObject
{
    Q_OBJECT

private:
    // The account for the running test: its database path, SQL execution and the record of dialogs
    // shown. It is replaced in init and dropped in cleanup.
    std::unique_ptr<TestAccount> m_account;

    // Every test opens the window through this, so it is shown the same way each time. The
    // returned pointer owns it until the test's scope ends.
    static std::unique_ptr<TLayoutSetupFrm> open() { return showWindow<TLayoutSetupFrm>(); }

    // A line counts as red only when both its brush and pen are red. Any other child is read
    // through its font colour as a label.
    static bool isRed(TLayoutSetupFrm &w, const char *name)
    {
        QWidget *c = child(w, name);
        if (auto *shape = qobject_cast<LineShape *>(c))
            return shape->brushColor() == FaceItems::clRed && shape->penColor() == FaceItems::clRed;
        return FaceItems::FontColor(static_cast<QLabel *>(c)) == FaceItems::clRed;
    }

    // findChildren is recursive by default, so this walks every descendant of Panel6. It returns
    // the names of the red ones, which mark the item last pressed.
    static QStringList redItems(TLayoutSetupFrm &w)
    {
        QStringList red;
        for (QWidget *c : child(w, "Panel6")->findChildren<QWidget *>()) {
            if (isRed(w, c->objectName().toLatin1().constData()))
                red << c->objectName();
        }
        return red;
    }

    // EdtItemText takes its text only when it loses focus, so a synthetic focus-out is sent to it
    // directly instead of moving real focus.
    static void leaveItemText(TLayoutSetupFrm &w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(child(w, "EdtItemText"), &out);
    }

private slots:
    // A fresh account per test keeps one test's SQL changes from reaching the next.
    void init() { m_account = std::make_unique<TestAccount>(); }

    void cleanup()
    {
        // This check runs before the account is dropped, so a window left shown fails the test
        // that left it.
        QCOMPARE(shownWindows(), QStringList());
        m_account.reset();
    }

    void defaultPlaces_data()
    {
        QTest::addColumn<QString>("name");
        // Each row is a face item and the place it should take from the default layout rows.
        QTest::addColumn<QRect>("geometry"); // width and height -1: a label sized to its text
        QTest::newRow("amount") << "lblAmount" << QRect(666, 128, -1, -1);
        QTest::newRow("amount line") << "ShpAmount" << QRect(28, 170, 611, 1);
        QTest::newRow("logo") << "ImgLogo" << QRect(312, 28, 96, 68);
        QTest::newRow("signature") << "imgSignature" << QRect(523, 216, 210, 67);
        QTest::newRow("signature line") << "ShpSignature" << QRect(522, 267, 239, 1);
        QTest::newRow("custom line 0") << "ShpCustom1" << QRect(38, 330, 96, 2);
        QTest::newRow("micr") << "lblMICR" << QRect(120, 296, -1, -1);
        QTest::newRow("company address") << "lblCompAddr" << QRect(144, 52, -1, -1);
    }

    void defaultPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto w = open();
        QWidget *c = child(*w, name.toLatin1().constData());
        // Every item sits directly on Panel6, the face, whose coordinates these places are in.
        QCOMPARE(c->parentWidget()->objectName(), "Panel6");
        QCOMPARE(c->pos(), geometry.topLeft());
        // A negative width in the data means the label is sized to its text, so its size is
        // compared with its sizeHint instead.
        if (geometry.width() >= 0)
            QCOMPARE(c->size(), geometry.size());
        else
            QCOMPARE(c->size(), c->sizeHint());
        // Loading the default layout must raise no dialog at all.
        QVERIFY(m_account->dialogs.shown.empty());
    }

    void loadShowsTheAccount()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), "Check Layout Setup");
        // Bank lines are joined with "\r\n". The empty third line stays, as the next test shows
        // when BankInfo2 fills it.
        QCOMPARE(child<QLabel>(*w, "lblBankInfo")->text(), "my bank\r\n123 Bank Road\r\n\r\n");
        QCOMPARE(child<QLabel>(*w, "lblTransitCode")->text(), "67-76890");
        QCOMPARE(child<QLabel>(*w, "lblCheckNO")->text(), "1001");
        QCOMPARE(child<QLabel>(*w, "lblCompInfo")->text(), "Sample Company");
        QCOMPARE(child<QLabel>(*w, "lblCompAddr")->text(), "100 Somewhere Rd.\r\nNowhere, CA 90000\r\n(111) 111-1111");
        // The date label shows today's date in short form, not a stored value.
        QCOMPARE(child<QLabel>(*w, "lblDate")->text(), Formats::shortDate(QDate::currentDate()));
        QCOMPARE(child<QLabel>(*w, "lblPayeeAddr")->text(), "Johm Smith\r\nApt 3100\r\n1000 somewhere RD\r\nNoWhere,KY4200");
        QCOMPARE(child<QLabel>(*w, "lblCheckNOTxt")->text(), "No.");
        QCOMPARE(child<QLabel>(*w, "lblDollarText")->text(), "Dollars");

        auto *micr = child<QLabel>(*w, "lblMICR");
        QCOMPARE(micr->text(), "C000001001C A123456789A0123456789C");
        QCOMPARE(micr->font().family(), "MICRCHECK");
        QCOMPARE(micr->font().pointSize(), 11);
        QVERIFY(!micr->isHidden());
        // The MICR line is shown and CheckBox2 ticked while the bank row holds "Y". Loading leaves
        // that column as it was.
        QVERIFY(child<QCheckBox>(*w, "CheckBox2")->isChecked());
        QCOMPARE(bankValue(m_account->path, "nodisplaymicr"), "Y");

        auto *amount = child<QLabel>(*w, "lblAmount");
        QCOMPARE(amount->font().family(), "Times New Roman");
        QCOMPARE(amount->font().pointSize(), 10);
        QVERIFY(!amount->font().bold() && !amount->font().italic());

        // Rows 23 to 28 carry Display 0: hidden, their boxes unticked.
        for (const char *name : {"LblCustom1", "LblCustom2", "LblCustom3", "ShpCustom1", "ShpCustom2", "ShpCustom3"})
            QVERIFY2(child(*w, name)->isHidden(), name);
        for (const char *name : {"cbVisCustText0", "cbVisCustText1", "cbVisCustText2", "cbVisCustLine0",
                                 "cbVisCustLine1", "cbVisCustLine2"})
            QVERIFY2(!child<QCheckBox>(*w, name)->isChecked(), name);

        // Until an item is pressed, every editor is disabled and no item is red.
        for (const char *name : {"CheckBox1", "EdtItemName", "EdtItemText", "cmbFontName", "cmbFontSize",
                                 "cmbFontStyle", "fse_x", "fse_y", "cmbLineSize", "fse_end_x", "fse_end_y"})
            QVERIFY2(!child(*w, name)->isEnabled(), name);
        QVERIFY(redItems(*w).isEmpty());

        // The 38 default layout rows give 31 records. When only IDs 30 to 36 remain, Save finds
        // nothing for its items, as a later case shows.
        QCOMPARE(w->infoRecords().size(), size_t(31));
        const TInfoRecord &line = record(*w, 2);
        QCOMPARE(line.FldName, "Amount Line");
        // A NULL column reads back as an empty string.
        QCOMPARE(line.FldFontName, ""); // NULL
        // Positions stay as the stored text, "0.3" and not "0.30", until something rewrites them.
        QCOMPARE(line.XPos, "0.3");
        QCOMPARE(record(*w, 11).YEndPos, "1");
        QVERIFY(m_account->dialogs.shown.empty());
    }

    void loadAppliesStoredRowsAndSwitches()
    {
        // Style code 1 gives a bold font, as the check on lblCheckNOTxt shows, and size 12 is
        // taken as given.
        m_account->exec("update T200 set FldText='Nr.', FldFontType=1, FldFontSize=12 where ID=6");
        m_account->exec("update T200 set Display=1 where ID in (24, 27)");
        // XEndPos 5 on row 16 is 480 pixels, and ShpPayLine starts at x 96, so its width is 480 -
        // 96 = 384.
        m_account->exec("update T200 set XEndPos=5 where ID=16");
        // Style code 2 on row 1 makes the amount label italic.
        m_account->exec("update T200 set FldFontType=2 where ID=1");
        // BankInfo2 fills the bank label's third line, and nodisplaymicr 'N' hides the MICR line.
        m_account->exec("update T100 set nodisplaymicr='N', BankInfo2='Suite 5'");
        auto w = open();

        auto *no = child<QLabel>(*w, "lblCheckNOTxt");
        QCOMPARE(no->text(), "Nr.");
        QVERIFY(no->font().bold());
        QCOMPARE(no->font().pointSize(), 12);
        QVERIFY(child<QLabel>(*w, "lblAmount")->font().italic());
        QCOMPARE(child(*w, "ShpPayLine")->width(), 480 - 96);
        QCOMPARE(child<QLabel>(*w, "lblBankInfo")->text(), "my bank\r\n123 Bank Road\r\nSuite 5\r\n");

        QVERIFY(!child(*w, "LblCustom2")->isHidden());
        QVERIFY(child<QCheckBox>(*w, "cbVisCustText1")->isChecked());
        QVERIFY(!child(*w, "ShpCustom2")->isHidden());
        QVERIFY(child<QCheckBox>(*w, "cbVisCustLine1")->isChecked());
        QVERIFY(child(*w, "LblCustom1")->isHidden());

        // The bank row rules the MICR line, whatever row 37 says.
        QVERIFY(child(*w, "lblMICR")->isHidden());
        QVERIFY(!child<QCheckBox>(*w, "CheckBox2")->isChecked());
        QCOMPARE(bankValue(m_account->path, "nodisplaymicr"), "N");
        // Row 37 still reads Display 1 while the line is hidden.
        QCOMPARE(record(*w, 37).Display, "1");
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("file"); // written into the program's folder
        QTest::addColumn<QString>("value"); // T100.Logo; %1 stands for the program's folder
        QTest::addColumn<bool>("loaded");
        // A bare file name is found in the program's folder.
        QTest::newRow("bare name") << "logo.png" << "logo.png" << true;
        QTest::newRow("with its folder") << "pics/logo.png" << "%1/pics/logo.png" << true;
        // The .bmp file exists, yet it is not loaded, only because of its kind.
        QTest::newRow("bmp refused") << "logo.bmp" << "logo.bmp" << false;
        // The file named in the bank row is missing: the picture stays empty and no dialog
        // appears.
        QTest::newRow("missing") << "other.png" << "logo.png" << false;
    }

    void pictures()
    {
        QFETCH(QString, file);
        QFETCH(QString, value);
        QFETCH(bool, loaded);
        // The folder is made for the "pics" row and does no harm for the others.
        QDir(programDir()).mkpath(QStringLiteral("pics"));
        writePicture(programDir() + "/" + file, 30, 20);
        // The value is bound as parameter ?1, with %1 replaced by the real folder.
        m_account->exec("update T100 set Logo=?1", {QString(value).replace("%1", programDir())});
        auto w = open();
        auto *logo = child<QLabel>(*w, "ImgLogo");
        QCOMPARE(!logo->pixmap().isNull(), loaded);
        // The box comes from the layout row, not from the picture's 30 by 20 pixels.
        QCOMPARE(logo->size(), QSize(96, 68)); // stretched to the row's box
        QVERIFY(m_account->dialogs.shown.empty());

        // Pressing a picture previews it and leaves nothing red; pressing anything else clears it.
        select(*w, "lblAmount");
        select(*w, "ImgLogo");
        auto *preview = child<QLabel>(*w, "ImgPrev");
        QCOMPARE(!preview->pixmap().isNull(), loaded);
        // The preview keeps the picture's own size rather than the stretched one.
        if (loaded)
            QCOMPARE(preview->pixmap().size(), QSize(30, 20));
        QVERIFY(redItems(*w).isEmpty());
        select(*w, "ShpMemo");
        QVERIFY(preview->pixmap().isNull());
    }

    // A picture that exists but cannot be read is said once and shown empty; the rest of the
    // layout loads and saves as usual.
    void unreadablePicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("columns"); // the bank row's columns naming the file
        QTest::newRow("text named .png") << "text" << QStringList{"Logo"};
        QTest::newRow("empty .png") << "empty" << QStringList{"Logo"};
        QTest::newRow("20000 x 20000 png") << "huge" << QStringList{"Logo"};
        QTest::newRow("signature and logo") << "text" << QStringList{"Signature", "Logo"};
    }

    void unreadablePicture()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, columns);
        const QString file = programDir() + "/bad.png";
        QFile bad(file);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // The "empty" kind writes nothing, which leaves a zero-byte file.
        if (kind == "text")
            bad.write("not a picture\n");
        else if (kind == "huge")
            bad.write(hugePng());
        bad.close();
        for (const QString &column : columns)
            m_account->exec("update T100 set " + column + "='bad.png'");
        // Row 7 is moved to 2 inches before opening, so lblCompInfo at x 192 shows the stored
        // layout was applied after the failing picture.
        m_account->exec("update T200 set XPos=2 where ID=7");

        auto w = open();
        // Only one dialog appears, even when two columns name the bad file.
        QCOMPARE(m_account->dialogs.shown.size(), size_t(1));
        const QString said = m_account->dialogs.texts().value(0);
        // The file path appears once per column naming it, so twice for the "signature and logo"
        // row.
        QCOMPARE(said.count(file), columns.size());
        QVERIFY(said.contains("shown empty"));

        // The saved layout, not the window's first state.
        QCOMPARE(w->infoRecords().size(), size_t(31));
        QCOMPARE(child<QLabel>(*w, "lblCompInfo")->text(), "Sample Company");
        QCOMPARE(child(*w, "lblCompInfo")->pos(), QPoint(192, 36));
        QCOMPARE(child<QLabel>(*w, "lblCheckNOTxt")->text(), "No.");
        QVERIFY(child(*w, "LblCustom1")->isHidden());
        QVERIFY(!child(*w, "fse_x")->isEnabled());
        auto *logo = child<QLabel>(*w, "ImgLogo");
        QVERIFY(logo->pixmap().isNull());
        QCOMPARE(logo->geometry(), QRect(312, 28, 96, 68));

        auto *amount = child(*w, "lblAmount");
        // Dropping the amount at 100 pixels gives 100 / 96, which is stored as 1.04.
        press(amount);
        moveTo(amount, QPoint(100, 100));
        release(amount);
        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        // mid(1) skips the load warning, so only the save message is compared.
        QCOMPARE(m_account->dialogs.texts().mid(1), QStringList{"The database updated."});
        QCOMPARE(layoutValue(m_account->path, 1, "XPos"), "1.04");
        QCOMPARE(layoutValue(m_account->path, 7, "XPos"), "2");
        // Neither loading nor saving rewrites the bank columns, which still name bad.png.
        for (const QString &column : columns)
            QCOMPARE(bankValue(m_account->path, column), "bad.png");
    }

    void pressSelectsAndStoresNothing()
    {
        // Values the editors show in another form, so that a handler run by filling them would
        // change the record: three decimals, and (for the line) no style code at all.
        m_account->exec("update T200 set XPos=6.943, FldFontType=1 where ID=1");
        // The record holds "6.943" and code 1. If filling the editors wrote back, the record would
        // become "6.94", so comparing against the earlier copy catches it.
        auto w = open();
        const TInfoRecords before = w->infoRecords();
        auto *amount = child(*w, "lblAmount");
        press(amount);
        QCOMPARE(redItems(*w), QStringList{"lblAmount"});
        // selectedIndex is static and holds a list index; GetIndex turns the row ID into that
        // index.
        QCOMPARE(TLayoutSetupFrm::selectedIndex(), w->GetIndex(1));
        QCOMPARE(child<QLineEdit>(*w, "EdtItemName")->text(), "Amount");
        QCOMPARE(child<QDoubleSpinBox>(*w, "fse_x")->text(), "6.94");
        // 1.34 is the default YPos of the amount row, shown with two decimals.
        QCOMPARE(child<QDoubleSpinBox>(*w, "fse_y")->text(), "1.34");
        QCOMPARE(child<QComboBox>(*w, "cmbFontName")->currentText(), "Times New Roman");
        QCOMPARE(child<QComboBox>(*w, "cmbFontSize")->currentText(), "10");
        // Style code 1 is shown as Bold.
        QCOMPARE(child<QComboBox>(*w, "cmbFontStyle")->currentText(), "Bold");
        QVERIFY(child<QCheckBox>(*w, "CheckBox1")->isChecked());
        QVERIFY(w->infoRecords() == before);
        release(amount);

        auto *line = child(*w, "ShpAmount");
        press(line);
        QCOMPARE(redItems(*w), QStringList{"ShpAmount"});
        // The stored "0.3" is shown as "0.30", and the empty style as Regular, while the record
        // keeps its original text.
        QCOMPARE(child<QDoubleSpinBox>(*w, "fse_x")->text(), "0.30");
        QCOMPARE(child<QComboBox>(*w, "cmbFontStyle")->currentText(), "Regular");
        QCOMPARE(child<QComboBox>(*w, "cmbLineSize")->currentText(), "1");
        // The list copy is indexed by GetIndex, not by row ID.
        QVERIFY(record(*w, 2) == before[size_t(w->GetIndex(2))]);
        QCOMPARE(line->pos(), QPoint(28, 170));
        release(line);

        // The MICR line and the empty face select nothing.
        QTest::mouseClick(child(*w, "lblMICR"), Qt::LeftButton);
        // (5, 5) is a blank spot of the face, away from every item.
        QTest::mouseClick(child(*w, "Panel6"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(redItems(*w), QStringList{"ShpAmount"});
        // Neither click changes the selection, which stays on the amount line.
        QCOMPARE(TLayoutSetupFrm::selectedIndex(), w->GetIndex(2));
        QCOMPARE(child(*w, "lblMICR")->pos(), QPoint(120, 296));
        QVERIFY(m_account->dialogs.shown.empty());
    }

    void editorsEnabledByKind_data()
    {
        QTest::addColumn<QString>("item");
        // One character per editor, in the order the test checks them. That order ends with Line
        // Size, unlike the list in loadShowsTheAccount.
        QTest::addColumn<QString>("enabled"); // Visible, Name, Text, Font x3, X, Y, End X, End Y, Line Size
        // A regular item enables Visible, the three font editors, X and Y. Its name and text stay
        // disabled.
        QTest::newRow("regular") << "lblAmount" << "10011111000";
        QTest::newRow("text") << "lblCheckNOTxt" << "10111111000";
        // A line enables Visible, X, Y, both ends and Line Size, but neither name, text nor font.
        QTest::newRow("line") << "ShpMemo" << "10000011111";
        // A picture enables the same editors as a line except Line Size.
        QTest::newRow("graph") << "imgSignature" << "10000011110";
    }

    void editorsEnabledByKind()
    {
        QFETCH(QString, item);
        QFETCH(QString, enabled);
        auto w = open();
        select(*w, item.toLatin1().constData());
        QString actual;
        // The flags are built in the same order as the data column, so the two strings compare
        // character by character.
        for (const char *name : {"CheckBox1", "EdtItemName", "EdtItemText", "cmbFontName", "cmbFontSize",
                                 "cmbFontStyle", "fse_x", "fse_y", "fse_end_x", "fse_end_y", "cmbLineSize"})
            actual += child(*w, name)->isEnabled() ? '1' : '0';
        QCOMPARE(actual, enabled);
    }

    void dragStoresTheReleasedPlace()
    {
        auto w = open();
        auto *amount = child(*w, "lblAmount");
        press(amount);
        // The first move starts the drag and the second checks that the item follows the latest
        // point.
        moveTo(amount, QPoint(650, 100));
        moveTo(amount, QPoint(700, 130));
        QCOMPARE(amount->pos(), QPoint(700, 130));
        // The editors follow the drag: 700 / 96 = 7.29 and 130 / 96 = 1.354, shown as 1.35.
        QCOMPARE(child<QDoubleSpinBox>(*w, "fse_x")->text(), "7.29");
        QCOMPARE(child<QDoubleSpinBox>(*w, "fse_y")->text(), "1.35");
        QCOMPARE(record(*w, 1).XPos, "6.94"); // only the release writes
        release(amount);
        QCOMPARE(record(*w, 1).XPos, "7.29");
        QCOMPARE(record(*w, 1).YPos, "1.35");
        // A label has no end, so its XEndPos stays "0".
        QCOMPARE(record(*w, 1).XEndPos, "0");
        QCOMPARE(amount->pos(), QPoint(700, 130));

        // Moves after the release drag nothing.
        moveTo(amount, QPoint(10, 10));
        QCOMPARE(amount->pos(), QPoint(700, 130));
        // The file still has the default place, because only Save writes to the database.
        QCOMPARE(layoutValue(m_account->path, 1, "XPos"), "6.94");
        QVERIFY(m_account->dialogs.shown.empty());
    }

    // A drag stops where the item's far edge meets the face's edge; the item keeps its size,
    // and its stored place puts it whole on the face again.
    void dragKeepsTheItemWhole_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<QPoint>("place"); // -1: flush with the far edge
        // An empty X or Y in the stored column is worked out from the label's width, which depends
        // on its text.
        QTest::addColumn<QStringList>("stored"); // XPos, YPos, XEndPos, YEndPos; "" for the label's edge
        // (-50, -20) is held at (0, 0), so X and Y are stored as 0.00.
        QTest::newRow("label left and up") << "lblAmount" << QPoint(-50, -20) << QPoint(0, 0)
                                           << QStringList{"0.00", "0.00", "0", "0"};
        QTest::newRow("label right and down") << "lblAmount" << QPoint(900, 400) << QPoint(-1, -1)
                                              << QStringList{"", "", "0", "0"};
        // The line is 611 pixels wide, so x is held at 816 - 611 = 205, giving 205 / 96 = 2.14
        // with its end at 8.50. At y 100, the start is 1.04 and the end, one pixel lower, is 1.05.
        QTest::newRow("line right") << "ShpAmount" << QPoint(500, 100) << QPoint(205, 100)
                                    << QStringList{"2.14", "1.04", "8.50", "1.05"};
        // The line is one pixel tall, so y 400 is held at 335: 3.49 for the start and 3.50 for the
        // end. x 28 gives 0.29.
        QTest::newRow("line down") << "ShpAmount" << QPoint(28, 400) << QPoint(28, 335)
                                   << QStringList{"0.29", "3.49", "6.66", "3.50"};
        QTest::newRow("line left") << "ShpMemo" << QPoint(-300, 50) << QPoint(0, 50)
                                   << QStringList{"0.00", "0.52", "2.50", "0.53"};
        // The logo is 96 by 68 pixels, so at (0, 0) its ends are at 1.00 and 68 / 96 = 0.71.
        QTest::newRow("picture left and up") << "ImgLogo" << QPoint(-48, -10) << QPoint(0, 0)
                                             << QStringList{"0.00", "0.00", "1.00", "0.71"};
        // 816 - 96 = 720 and 336 - 68 = 268, which store as 7.50 and 2.79, with the ends at the
        // face's 8.50 by 3.50.
        QTest::newRow("picture right and down") << "ImgLogo" << QPoint(900, 400) << QPoint(720, 268)
                                                << QStringList{"7.50", "2.79", "8.50", "3.50"};
    }

    void dragKeepsTheItemWhole()
    {
        QFETCH(QString, item);
        QFETCH(QPoint, target);
        QFETCH(QPoint, place);
        QFETCH(QStringList, stored);
        const QByteArray name = item.toLatin1();
        auto w = open();
        // These are the layout row IDs behind the four items. Any other item maps to 2, the row of
        // ShpAmount.
        const int id = item == "lblAmount" ? 1 : item == "ImgLogo" ? 11 : item == "ShpMemo" ? 13 : 2;
        QWidget *c = child(*w, name.constData());
        const QSize size = c->size();
        press(c);
        // The item is first dragged to a point well inside the face before the far target is
        // tried.
        moveTo(c, QPoint(300, 150));
        moveTo(c, target);
        QCOMPARE(c->pos(), flushPlace(c, place));
        QCOMPARE(c->size(), size);
        release(c);
        const TInfoRecord &r = record(*w, id);
        if (stored[0].isEmpty()) {
            // For the label, the expected text is produced by the same conversion and formatting
            // the window uses on its final place.
            stored[0] = LayoutRecords::PositionText(double(w->XPointToMM(c->x())));
            stored[1] = LayoutRecords::PositionText(double(w->YPointToMM(c->y())));
        }
        QCOMPARE((QStringList{r.XPos, r.YPos, r.XEndPos, r.YEndPos}), stored);

        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        QCOMPARE(m_account->dialogs.texts(), QStringList{"The database updated."});
        // The first window is destroyed before reopening, so only the new one is shown.
        w.reset();
        auto again = open();
        QWidget *loaded = child(*again, name.constData());
        // Places kept to two decimals come back within a pixel.
        QVERIFY(qAbs(loaded->width() - size.width()) <= 1 && qAbs(loaded->height() - size.height()) <= 1);
        QVERIFY2(wholeOnFace(loaded), qPrintable(QStringLiteral("%1,%2").arg(loaded->x()).arg(loaded->y())));
    }

    // A typed X or Y moves the item as a drag does: whole on the face, a line or picture with
    // its ends, so that it keeps its size.
    void typedPositionKeepsTheItemWhole_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("stored"); // XPos, YPos, XEndPos, YEndPos
        // ShpAmount is 611 / 96 = 6.36 inches wide, so X 1.00 puts its end at 7.36. Y keeps its
        // stored 1.78.
        QTest::newRow("line inside") << "ShpAmount" << "fse_x" << 1.0 << "1.00"
                                     << QStringList{"1.00", "1.78", "7.36", "1.78"};
        // 5 + 6.36 would pass 8.5, so X is held at 2.14 and the end at 8.50.
        QTest::newRow("line past the right") << "ShpAmount" << "fse_x" << 5.0 << "2.14"
                                             << QStringList{"2.14", "1.78", "8.50", "1.78"};
        // A one-pixel line can reach 335 at most, so 3.5 is held at 3.49.
        QTest::newRow("line to the bottom") << "ShpAmount" << "fse_y" << 3.5 << "3.49"
                                            << QStringList{"0.30", "3.49", "6.66", "3.50"};
        // The logo is 1 inch wide, so X 8 is held at 7.50.
        QTest::newRow("picture past the right") << "ImgLogo" << "fse_x" << 8.0 << "7.50"
                                                << QStringList{"7.50", "0.30", "8.50", "1.00"};
        // The logo is 68 / 96 = 0.71 inches high, so Y 3.4 is held at 2.79. X is 312 / 96 = 3.25.
        QTest::newRow("picture past the bottom") << "ImgLogo" << "fse_y" << 3.4 << "2.79"
                                                 << QStringList{"3.25", "2.79", "4.25", "3.50"};
        // The label is held flush with the right edge, and the expected number depends on its text
        // width, so it is worked out in the test.
        QTest::newRow("label past the right") << "lblCompInfo" << "fse_x" << 8.4 << ""
                                              << QStringList{"", "0.38", "0", "0"};
    }

    void typedPositionKeepsTheItemWhole()
    {
        QFETCH(QString, item);
        QFETCH(QString, editor);
        QFETCH(double, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, stored);
        auto w = open();
        const QByteArray name = item.toLatin1();
        QWidget *c = child(*w, name.constData());
        const QSize size = c->size();
        select(*w, name.constData());
        auto *box = child<QDoubleSpinBox>(*w, editor.toLatin1().constData());
        box->setValue(typed);
        QVERIFY(wholeOnFace(c));
        QCOMPARE(c->size(), size);
        // Empty text means the label case: it must end flush right, and the expected text is
        // derived from where it lands.
        if (shown.isEmpty()) {
            QCOMPARE(c->x(), 816 - c->width());
            shown = LayoutRecords::PositionText(double(w->XPointToMM(c->x())));
            stored[0] = shown;
        }
        QCOMPARE(box->text(), shown);
        // Row 7 is the row behind lblCompInfo.
        const TInfoRecord &r = record(*w, item == "ImgLogo" ? 11 : item == "ShpAmount" ? 2 : 7);
        QCOMPARE((QStringList{r.XPos, r.YPos, r.XEndPos, r.YEndPos}), stored);
        QVERIFY(m_account->dialogs.shown.empty());
    }

    // A line or picture stored without width or height (dragged to the edge before drags
    // kept items whole) shows a small handle that can be pressed and dragged back.
    void zeroWideItemShowsAHandle_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("sql");
        // XPos equal to XEndPos leaves a zero-width box at the right edge.
        QTest::newRow("logo at the right edge") << "ImgLogo" << 11
                                                << "update T200 set XPos=8.5, XEndPos=8.5 where ID=11";
        QTest::newRow("line at the right edge") << "ShpAmount" << 2
                                                << "update T200 set XPos=8.5, XEndPos=8.5 where ID=2";
        // A thickness of 0 leaves the line zero pixels high.
        QTest::newRow("line without thickness") << "ShpMemo" << 13 << "update T200 set LnThick=0 where ID=13";
    }

    void zeroWideItemShowsAHandle()
    {
        QFETCH(QString, item);
        QFETCH(int, id);
        QFETCH(QString, sql);
        m_account->exec(sql);
        auto w = open();
        const QByteArray name = item.toLatin1();
        QWidget *c = child(*w, name.constData());
        QVERIFY(!c->isHidden());
        // Even with a zero-sized box, the widget is at least HandleSize each way, so it can still
        // be pressed.
        QVERIFY(c->width() >= FaceItems::HandleSize && c->height() >= FaceItems::HandleSize);
        QVERIFY(wholeOnFace(c));
        QImage shot(c->size(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        c->render(&shot);
        // The corner pixel is not white, so a frame is drawn around the handle.
        QVERIFY(shot.pixelColor(0, 0) != QColor(Qt::white)); // its frame is drawn

        press(c);
        // Pressing the handle selects the item's own row.
        QCOMPARE(child<QLineEdit>(*w, "EdtItemName")->text(), record(*w, id).FldName);
        moveTo(c, QPoint(96, 96));
        release(c);
        QCOMPARE(c->pos(), QPoint(96, 96));
        // 96 pixels is 1.00 inch. The real column stores it as 1, which reads back as "1".
        QCOMPARE(record(*w, id).XPos, "1.00");
        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        QCOMPARE(layoutValue(m_account->path, id, "XPos"), "1");
        // The box as stored stays: the handle is only how it is shown.
        QCOMPARE(FaceItems::BoxSize(c).width() == 0, item != "ShpMemo");
        QCOMPARE(FaceItems::BoxSize(c).height() == 0, item == "ShpMemo");
        // ShpMemo already has a width, so setting its end X would test nothing new.
        if (item == "ShpMemo")
            return;

        // Given a width again, it is itself again.
        auto *endX = child<QDoubleSpinBox>(*w, "fse_end_x");
        // An end of 3 inches is 288 pixels, so from x 96 the width becomes 192.
        endX->setValue(3);
        QCOMPARE(c->geometry(), QRect(96, 96, 192, FaceItems::BoxSize(c).height()));
        QCOMPARE(record(*w, id).XEndPos, "3.00");
    }

    void pressAndReleaseRewritesPositions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("moveInPlace");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("stored"); // XPos, YPos, XEndPos, YEndPos
        // Moving in place recomputes the start from pixels: 28 / 96 = 0.29 and 170 / 96 = 1.77.
        // The end keeps its stored 6.66 and 1.78.
        QTest::newRow("amount line moved in place") << "ShpAmount" << 2 << true << ""
                                                    << QStringList{"0.29", "1.77", "6.66", "1.78"};
        // With no move, the stored values are rewritten with two decimals, so "0.3" becomes
        // "0.30". They are not recomputed from pixels.
        QTest::newRow("amount line pressed only") << "ShpAmount" << 2 << false << ""
                                                  << QStringList{"0.30", "1.78", "6.66", "1.78"};
        QTest::newRow("label pressed only") << "lblCompInfo" << 7 << false << ""
                                            << QStringList{"1.50", "0.38", "0", "0"};
        // 1.237 becomes 1.24 and 0.3849 becomes 0.38 on release.
        QTest::newRow("more decimals rounded") << "lblCompInfo" << 7 << false
                                               << "update T200 set XPos=1.237, YPos=0.3849 where ID=7"
                                               << QStringList{"1.24", "0.38", "0", "0"};
        QTest::newRow("picture pressed only") << "imgSignature" << 20 << false << ""
                                              << QStringList{"5.45", "2.25", "7.64", "2.95"};
    }

    void pressAndReleaseRewritesPositions()
    {
        QFETCH(QString, item);
        QFETCH(int, id);
        QFETCH(bool, moveInPlace);
        QFETCH(QString, sql);
        QFETCH(QStringList, stored);
        if (!sql.isEmpty())
            m_account->exec(sql);
        auto w = open();
        QWidget *c = child(*w, item.toLatin1().constData());
        const QPoint place = c->pos();
        press(c);
        if (moveInPlace)
            moveTo(c, place);
        release(c);
        const TInfoRecord &r = record(*w, id);
        QCOMPARE((QStringList{r.XPos, r.YPos, r.XEndPos, r.YEndPos}), stored);
        // Rewriting the text never shifts the item itself.
        QCOMPARE(c->pos(), place);
    }

    void releaseTurnsSomeCursorsToTheArrow()
    {
        auto w = open();
        for (const char *name : {"LblCustom2", "LblCustom3", "lblDollarText", "lblAmount", "LblCustom1"}) {
            // Each of these labels shows the pointing hand before it is selected, and then they
            // are selected in this order.
            QCOMPARE(child(*w, name)->cursor().shape(), Qt::PointingHandCursor);
            select(*w, name);
        }
        // After selection, custom labels 2 and 3 and the dollar text show the arrow, while the
        // amount and custom label 1 keep the hand.
        QCOMPARE(child(*w, "LblCustom2")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(child(*w, "LblCustom3")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(child(*w, "lblDollarText")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(child(*w, "lblAmount")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(child(*w, "LblCustom1")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(child(*w, "lblMICR")->cursor().shape(), Qt::ArrowCursor);
    }

    void labelEditorsChangeTheSelectedItem()
    {
        auto w = open();
        select(*w, "lblCheckNOTxt");
        auto *label = child<QLabel>(*w, "lblCheckNOTxt");
        // r refers to row 6's record and is read again after each edit, so each check sees what
        // the editors left.
        const TInfoRecord &r = record(*w, 6);

        child<QDoubleSpinBox>(*w, "fse_x")->setValue(2);
        child<QDoubleSpinBox>(*w, "fse_y")->setValue(1.005);
        // X 2 is 192 pixels. 1.005 is stored with two decimals as "1.00", which puts the label at
        // y 96.
        QCOMPARE(label->pos(), QPoint(192, 96));
        QCOMPARE(r.XPos, "2.00");
        QCOMPARE(r.YPos, "1.00");

        child<QComboBox>(*w, "cmbFontName")->setEditText("DejaVu Sans");
        QCOMPARE(label->font().family(), "DejaVu Sans");
        QCOMPARE(r.FldFontName, "DejaVu Sans");

        auto *size = child<QComboBox>(*w, "cmbFontSize");
        size->setCurrentIndex(size->findText("14"));
        QCOMPARE(label->font().pointSize(), 14);
        QCOMPARE(r.FldFontSize, "14");
        // A new font size resizes the label to its new text.
        QCOMPARE(label->size(), label->sizeHint());

        auto *style = child<QComboBox>(*w, "cmbFontStyle");
        // Index 2 gives italic and style code "2".
        style->setCurrentIndex(2);
        QVERIFY(label->font().italic());
        QCOMPARE(r.FldFontType, "2");
        // A style name outside the list gives a plain font and code "-1".
        style->setEditText("Heavy");
        QVERIFY(!label->font().italic() && !label->font().bold());
        QCOMPARE(r.FldFontType, "-1");

        // The item text is taken when the box is left, not while typing.
        auto *text = child<QLineEdit>(*w, "EdtItemText");
        text->setText("Check No.");
        QCOMPARE(label->text(), "No.");
        leaveItemText(*w);
        QCOMPARE(label->text(), "Check No.");
        QCOMPARE(r.FldText, "Check No.");

        // "Visible" only records the flag.
        QTest::mouseClick(child(*w, "CheckBox1"), Qt::LeftButton);
        QCOMPARE(r.Display, "0");
        QVERIFY(!label->isHidden());
        QVERIFY(m_account->dialogs.shown.empty());
        // The file still holds "No.", because nothing is written before Save.
        QCOMPARE(layoutValue(m_account->path, 6, "FldText"), "No.");
    }

    void invalidSizesChangeNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("editor");
        QTest::newRow("font size") << "lblAmount" << "cmbFontSize";
        QTest::newRow("line size") << "ShpMemo" << "cmbLineSize";
    }

    void invalidSizesChangeNothing()
    {
        QFETCH(QString, item);
        QFETCH(QString, editor);
        auto w = open();
        QWidget *c = child(*w, item.toLatin1().constData());
        select(*w, item.toLatin1().constData());
        const TInfoRecords before = w->infoRecords();
        const QSize sizeBefore = c->size();
        const QFont fontBefore = c->font();
        // "1x" is rejected when converted to an integer, and the same message appears for font and
        // line size. Records, size and font stay as they were.
        child<QComboBox>(*w, editor.toLatin1().constData())->setEditText("1x");
        QCOMPARE(m_account->dialogs.errors(), QStringList{"\"1x\" is an invalid integer"});
        QVERIFY(w->infoRecords() == before);
        QCOMPARE(c->size(), sizeBefore);
        QCOMPARE(c->font(), fontBefore);
    }

    void lineAndPictureEditors()
    {
        auto w = open();
        select(*w, "ShpMemo");
        auto *line = child(*w, "ShpMemo");
        // The thickness in pixels becomes the line's height.
        child<QComboBox>(*w, "cmbLineSize")->setEditText("3");
        QCOMPARE(line->height(), 3);
        QCOMPARE(record(*w, 13).LnThick, "3");
        child<QDoubleSpinBox>(*w, "fse_end_x")->setValue(4);
        // An end of 4 inches is 384 pixels, and ShpMemo starts at x 78, so its width is 306.
        QCOMPARE(line->width(), 384 - 78);
        QCOMPARE(record(*w, 13).XEndPos, "4.00");
        // The end Y of a line is stored but changes nothing.
        child<QDoubleSpinBox>(*w, "fse_end_y")->setValue(3);
        QCOMPARE(line->height(), 3);
        QCOMPARE(record(*w, 13).YEndPos, "3.00");

        select(*w, "imgSignature");
        auto *picture = child(*w, "imgSignature");
        child<QDoubleSpinBox>(*w, "fse_end_y")->setValue(3.4);
        // 3.4 * 96 = 326.4, which lands at 326. From y 216 that gives a height of 110.
        QCOMPARE(picture->height(), 326 - 216);
        child<QDoubleSpinBox>(*w, "fse_end_x")->setValue(9); // held at 8.5
        // The end is held at 8.5 inches, which is 816 pixels, so the width is 816 - 523.
        QCOMPARE(picture->width(), 816 - 523);
        QCOMPARE(record(*w, 20).XEndPos, "8.50");
        QCOMPARE(record(*w, 20).YEndPos, "3.40");
    }

    // An end is taken once its entry is complete; one before its start is refused with a
    // message, and the last good end stays.
    void endBeforeStartIsRefused_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // the end in the record afterwards
        QTest::addColumn<QString>("said");
        // 0.5 is below ShpMemo's X of 0.82, so it is refused and the end stays 3.32.
        QTest::newRow("line end before X") << "ShpMemo" << 13 << "fse_end_x" << "0.5" << "3.32"
                                           << "X End (0.50) must not be smaller than X (0.82).";
        // An end equal to its start is accepted.
        QTest::newRow("line end at X") << "ShpMemo" << 13 << "fse_end_x" << "0.82" << "0.82" << "";
        // A comma drops the entry with no message, and the end stays 3.32.
        QTest::newRow("comma in an end") << "ShpMemo" << 13 << "fse_end_x" << "4,5" << "3.32" << "";
        // "5" on its way to "5.9" lies before X; it is never taken on its own.
        QTest::newRow("end typed through a smaller value") << "imgSignature" << 20 << "fse_end_x" << "5.9"
                                                           << "5.90" << "";
        // 5 is below the signature's X of 5.45, so the old end of 7.64 stays.
        QTest::newRow("picture end before X") << "imgSignature" << 20 << "fse_end_x" << "5" << "7.64"
                                              << "X End (5.00) must not be smaller than X (5.45).";
        // Y End is checked against Y in the same way.
        QTest::newRow("picture end above Y") << "imgSignature" << 20 << "fse_end_y" << "1.5" << "2.95"
                                             << "Y End (1.50) must not be smaller than Y (2.25).";
    }

    void endBeforeStartIsRefused()
    {
        QFETCH(QString, item);
        QFETCH(int, id);
        QFETCH(QString, editor);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, said);
        auto w = open();
        // The window must be active for keyboard focus to reach the spin box.
        QApplication::setActiveWindow(w.get());
        const QByteArray name = item.toLatin1();
        QWidget *c = child(*w, name.constData());
        select(*w, name.constData());
        const QSize size = c->size();
        auto *box = child<QDoubleSpinBox>(*w, editor.toLatin1().constData());
        box->setFocus();
        // Selecting all first makes the typed text replace the shown value.
        box->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(box, typed);
        // No message appears while typing; the check runs only when Return commits the entry.
        QVERIFY(m_account->dialogs.shown.empty());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(m_account->dialogs.texts(), said.isEmpty() ? QStringList() : QStringList{said});
        const TInfoRecord &r = record(*w, id);
        QCOMPARE(editor == "fse_end_x" ? r.XEndPos : r.YEndPos, stored);
        // The box then shows the stored end, formatted the same way as the record.
        QCOMPARE(box->text(), LayoutRecords::PositionText(stored.toDouble()));
        if (!said.isEmpty())
            QCOMPARE(c->size(), size);
        else
            QCOMPARE(c->width(), qMax(FaceItems::HandleSize, w->MMToXPoint(stored.toDouble()) - c->x()));
    }

    // Font sizes go from 1 to 72: a size outside is refused with a message and the box goes
    // back to the last size taken.
    void fontSizesTakeOneToSeventyTwo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("messages");
        QTest::newRow("72") << "72" << "72" << 0;
        QTest::newRow("1") << "1" << "1" << 0;
        // keyClicks types one key at a time: "7" is taken, then "73" is refused, so there is one
        // message and the box goes back to "7".
        QTest::newRow("73") << "73" << "7" << 1;
        // "0" is refused at once and the box goes back to the default 10.
        QTest::newRow("0") << "0" << "10" << 1;
        // "9" is taken, and each of the four later keys makes "99", which is refused and reset to
        // "9", so there are four messages.
        QTest::newRow("99999") << "99999" << "9" << 4;
    }

    void fontSizesTakeOneToSeventyTwo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, messages);
        auto w = open();
        QApplication::setActiveWindow(w.get());
        select(*w, "lblAmount");
        auto *size = child<QComboBox>(*w, "cmbFontSize");
        size->setFocus();
        size->lineEdit()->selectAll();
        // Typing into the line edit runs the check on each key, as the data rows expect.
        QTest::keyClicks(size->lineEdit(), typed);
        QCOMPARE(m_account->dialogs.texts(),
                 QStringList(messages, QStringLiteral("Font size must be a whole number from 1 to 72.")));
        QCOMPARE(size->currentText(), stored);
        QCOMPARE(record(*w, 1).FldFontSize, stored);
        QCOMPARE(child<QLabel>(*w, "lblAmount")->font().pointSize(), stored.toInt());
        // Range messages are plain texts, not errors.
        QVERIFY(m_account->dialogs.errors().isEmpty());
    }

    // Save says "The database updated." only when it wrote every item on the face.
    void saveSaysWhatItCouldNotWrite_data()
    {
        QTest::addColumn<QString>("before"); // run before the window opens
        QTest::addColumn<QString>("after"); // run while it is open
        QTest::addColumn<QString>("said");
        QTest::newRow("every row") << "" << "" << "The database updated.";
        QTest::newRow("a row missing") << "delete from T200 where ID=1" << ""
                                       << "The layout was saved without Amount: their rows are missing from "
                                          "the account's layout or have no name.";
        // Names of items left out are joined with ", " in the message.
        QTest::newRow("a row without name") << "update T200 set FldName=NULL where ID in (5, 38)" << ""
                                            << "The layout was saved without Check Number, Company Addr: their "
                                               "rows are missing from the account's layout or have no name.";
        // A row deleted after the window loaded is found missing only at Save.
        QTest::newRow("a row gone meanwhile") << "" << "delete from T200 where ID=12"
                                              << "The layout was saved without Memo: their rows are missing from "
                                                 "the account's layout or have no name.";
        // Only rows 30 to 36 remain, and none of them is behind these items.
        QTest::newRow("no rows") << "delete from T200 where ID<30 or ID>36" << ""
                                 << "Nothing was saved: the account's layout has no rows with a name for these "
                                    "items.";
        QTest::newRow("rows gone meanwhile") << "" << "delete from T200"
                                             << "Nothing was saved: the account's layout has no rows with a name "
                                                "for these items.";
    }

    void saveSaysWhatItCouldNotWrite()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, said);
        if (!before.isEmpty())
            m_account->exec(before);
        auto w = open();
        if (!after.isEmpty())
            m_account->exec(after);
        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        QCOMPARE(m_account->dialogs.texts(), QStringList{said});
        QVERIFY(m_account->dialogs.errors().isEmpty());
    }

    void saveWritesTheRecords_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::newRow("empty caption") << 1 << "FldText" << "text" << "";
        QTest::newRow("position") << 1 << "XPos" << "real" << "6.94";
        // A whole number is still stored as a real and reads back as "1".
        QTest::newRow("whole position") << 11 << "YEndPos" << "real" << "1";
        QTest::newRow("font size") << 1 << "FldFontSize" << "integer" << "10";
        QTest::newRow("style code") << 1 << "FldFontType" << "integer" << "0";
        QTest::newRow("empty font name") << 2 << "FldFontName" << "text" << "";
        // An empty style stays stored as text, not as an integer or NULL.
        QTest::newRow("empty style") << 2 << "FldFontType" << "text" << "";
        QTest::newRow("empty thickness") << 29 << "LnThick" << "text" << "";
        QTest::newRow("micr thickness") << 37 << "LnThick" << "text" << "";
        QTest::newRow("flag") << 1 << "Display" << "integer" << "1";
        // Columns the window never edits keep their values and types after Save.
        QTest::newRow("kind untouched") << 1 << "FldType" << "text" << "Regular";
        QTest::newRow("preprint untouched") << 2 << "NotForPreprint" << "integer" << "1";
    }

    void saveWritesTheRecords()
    {
        QFETCH(int, id);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(QString, value);
        // Rows 30 to 36 are dumped before and after, to show that Save leaves them alone.
        const QStringList stubBefore = layoutDump(m_account->path, "ID>=30 and ID<=36");
        auto w = open();
        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        QCOMPARE(m_account->dialogs.texts(), QStringList{"The database updated."});
        // Saving leaves the window open.
        QVERIFY(w->isVisible());
        QCOMPARE(layoutType(m_account->path, id, column), type);
        QCOMPARE(layoutValue(m_account->path, id, column), value);
        QCOMPARE(layoutDump(m_account->path, "ID>=30 and ID<=36"), stubBefore);
        // Save neither adds nor removes rows: there are still 38.
        QCOMPARE(layoutDump(m_account->path).size(), 38);
    }

    void saveKeepsEditsAndQuotes()
    {
        auto w = open();
        auto *amount = child(*w, "lblAmount");
        press(amount);
        moveTo(amount, QPoint(700, 130));
        release(amount);
        select(*w, "lblCheckNOTxt");
        // Apostrophes in text and font name check that values with quotes reach the file
        // unchanged.
        child<QLineEdit>(*w, "EdtItemText")->setText("O'Brien's No.");
        leaveItemText(*w);
        child<QComboBox>(*w, "cmbFontName")->setEditText("Bob's Font");
        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        QVERIFY(m_account->dialogs.errors().isEmpty());
        QCOMPARE(layoutValue(m_account->path, 1, "XPos"), "7.29");
        QCOMPARE(layoutType(m_account->path, 1, "XPos"), "real");
        QCOMPARE(layoutValue(m_account->path, 1, "YPos"), "1.35");
        QCOMPARE(layoutValue(m_account->path, 6, "FldText"), "O'Brien's No.");
        QCOMPARE(layoutValue(m_account->path, 6, "FldFontName"), "Bob's Font");
        w.reset();

        auto again = open();
        QCOMPARE(child<QLabel>(*again, "lblCheckNOTxt")->text(), "O'Brien's No.");
        // 7.29 * 96 = 699.84 and 1.35 * 96 = 129.6. The fractions are dropped on load, so the
        // label lands one pixel short of where it was dragged.
        QCOMPARE(child(*again, "lblAmount")->pos(), QPoint(699, 129)); // 7.29 and 1.35 inches
    }

    void saveStopsAtAFailingRow()
    {
        auto w = open();
        auto *amount = child(*w, "lblAmount");
        press(amount);
        moveTo(amount, QPoint(700, 130));
        release(amount);
        select(*w, "lblCheckNOTxt");
        child<QLineEdit>(*w, "EdtItemText")->setText("Nr.");
        leaveItemText(*w);
        // The trigger aborts any update of row 5, so Save fails partway through.
        m_account->exec("create trigger refuse5 before update on T200 when new.ID=5 begin select raise(abort, 'row 5 refused'); end");

        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        // The SQLite error is reported once as an error, and no success text follows.
        QCOMPARE(m_account->dialogs.errors(), QStringList{"SQLITE_CONSTRAINT - row 5 refused"});
        QVERIFY(m_account->dialogs.texts().isEmpty());
        // Rows are written one at a time and the first failure stops the rest: row 1 is already in
        // the file, row 6 is not.
        QCOMPARE(layoutValue(m_account->path, 1, "XPos"), "7.29"); // written before the failure
        QCOMPARE(layoutValue(m_account->path, 6, "FldText"), "No."); // after it
    }

    void saveLeavesRowsWithoutName()
    {
        m_account->exec("update T200 set FldName=NULL where ID=5");
        auto w = open();
        for (const char *name : {"lblCheckNO", "lblAmount"}) {
            QWidget *c = child(*w, name);
            press(c);
            moveTo(c, QPoint(100, 100));
            release(c);
        }
        // In memory, row 5 takes the drag: 100 / 96 = 1.04.
        QCOMPARE(record(*w, 5).XPos, "1.04");
        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        QCOMPARE(m_account->dialogs.texts().size(), 1);
        QVERIFY(m_account->dialogs.texts()[0].startsWith("The layout was saved without Check Number:"));
        // A row with no name is skipped: its XPos in the file stays 7.27 and its name stays NULL,
        // while row 1 is still written.
        QCOMPARE(layoutValue(m_account->path, 5, "XPos"), "7.27");
        QCOMPARE(layoutType(m_account->path, 5, "FldName"), "null");
        QCOMPARE(layoutValue(m_account->path, 1, "XPos"), "1.04");
    }

    void rowsSharingAnIdShowTheLaterEditTheEarlier()
    {
        // A second row with ID 6 is added after the default one.
        m_account->exec("insert into T200 (ID, FldName, FldText, FldFontName, FldFontSize, FldFontType, FldType,"
             " LnThick, XPos, YPos, XEndPos, YEndPos, Display)"
             " values (6, 'Second Number Text', 'Nr.', 'Times New Roman', 10, 0, 'Text', 0, 1, 1, 0, 0, 1)");
        auto w = open();
        auto *label = child<QLabel>(*w, "lblCheckNOTxt");
        // The label shows the later row: "Nr." at 1 inch on each axis, which is (96, 96).
        QCOMPARE(label->text(), "Nr.");
        QCOMPARE(label->pos(), QPoint(96, 96));

        press(label);
        // Pressing edits the earlier row, so the editors show its name and text.
        QCOMPARE(child<QLineEdit>(*w, "EdtItemName")->text(), "Check Number Text");
        QCOMPARE(child<QLineEdit>(*w, "EdtItemText")->text(), "No.");
        moveTo(label, QPoint(192, 192));
        release(label);
        // The drag to 192 pixels goes into the earlier row as 2.00. The later row, last in the
        // list, keeps "1".
        QCOMPARE(w->infoRecords()[size_t(w->GetIndex(6))].XPos, "2.00");
        QCOMPARE(w->infoRecords().back().XPos, "1");
    }

    void restoreRewritesEveryRow()
    {
        const QStringList defaults = layoutDump(m_account->path);
        QCOMPARE(defaults.size(), 38);
        // Every row is damaged and rows 5 and 33 are deleted, so Restore must rewrite and recreate
        // them.
        m_account->exec("update T200 set XPos=9, FldText='x', Display=0");
        m_account->exec("delete from T200 where ID in (5, 33)");
        auto w = open();
        auto *amount = child(*w, "lblAmount");
        press(amount);
        moveTo(amount, QPoint(10, 10));
        release(amount);

        QTest::mouseClick(child(*w, "btnRestore"), Qt::LeftButton);
        QVERIFY(m_account->dialogs.shown.empty());
        // Restore puts back all 38 rows exactly, including row 33, which no item on the face uses.
        QCOMPARE(layoutDump(m_account->path), defaults);
        QCOMPARE(w->infoRecords().size(), size_t(31));
        QCOMPARE(record(*w, 1).XPos, "6.94");
        // 6.94 * 96 = 666.24, so the amount returns to x 666 from the restored record.
        QCOMPARE(amount->pos(), QPoint(666, 128));
        QCOMPARE(child<QLabel>(*w, "lblCheckNOTxt")->text(), "No.");
        // Restore disables the editors again, as loading does.
        QVERIFY(!child(*w, "fse_x")->isEnabled());
        // The last pressed item stays red until another is pressed.
        QCOMPARE(redItems(*w), QStringList{"lblAmount"});
    }

    void micrBoxWritesTheBankRowAtOnce()
    {
        auto w = open();
        auto *box = child<QCheckBox>(*w, "CheckBox2");
        // Unticking writes nodisplaymicr 'N' to the bank row at once and hides the line. Row 37's
        // Display changes only in memory.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QCOMPARE(bankValue(m_account->path, "nodisplaymicr"), "N");
        QVERIFY(child(*w, "lblMICR")->isHidden());
        QCOMPARE(record(*w, 37).Display, "0");
        QCOMPARE(layoutValue(m_account->path, 37, "Display"), "1");

        // Restore reloads the rows but leaves the box and the line as they are.
        QTest::mouseClick(child(*w, "btnRestore"), Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QVERIFY(child(*w, "lblMICR")->isHidden());
        QCOMPARE(record(*w, 37).Display, "1");

        // Ticking and unticking again writes the bank row twice and ends at 'N'.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(bankValue(m_account->path, "nodisplaymicr"), "N");
        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        // Save writes row 37 with the "0" set by the last untick.
        QCOMPARE(layoutValue(m_account->path, 37, "Display"), "0");
        QTest::mouseClick(child(*w, "btnClose"), Qt::LeftButton);
        // Closing rejects the dialog.
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(!w->isVisible());
        w.reset();

        auto again = open();
        // On reopening, the 'N' in the bank row hides the line.
        QVERIFY(child(*again, "lblMICR")->isHidden());
        QTest::mouseClick(child(*again, "CheckBox2"), Qt::LeftButton);
        QCOMPARE(bankValue(m_account->path, "nodisplaymicr"), "Y");
        // Row 37's Display is stored as an integer.
        QCOMPARE(layoutType(m_account->path, 37, "Display"), "integer");
    }

    void customBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("id");
        // Box indexes 0 to 2 go with items numbered 1 to 3 and with layout rows 23 to 28.
        QTest::newRow("text0") << "cbVisCustText0" << "LblCustom1" << 23;
        QTest::newRow("text1") << "cbVisCustText1" << "LblCustom2" << 24;
        QTest::newRow("text2") << "cbVisCustText2" << "LblCustom3" << 25;
        QTest::newRow("line0") << "cbVisCustLine0" << "ShpCustom1" << 26;
        QTest::newRow("line1") << "cbVisCustLine1" << "ShpCustom2" << 27;
        QTest::newRow("line2") << "cbVisCustLine2" << "ShpCustom3" << 28;
    }

    void customBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, item);
        QFETCH(int, id);
        const QByteArray boxBytes = box.toLatin1();
        const QByteArray itemBytes = item.toLatin1();
        const char *boxName = boxBytes.constData();
        const char *itemName = itemBytes.constData();
        auto w = open();
        // The box starts unticked, so one click shows the item and sets Display to 1 in memory
        // only.
        QTest::mouseClick(child(*w, boxName), Qt::LeftButton);
        QVERIFY(!child(*w, itemName)->isHidden());
        QCOMPARE(record(*w, id).Display, "1");
        QCOMPARE(layoutValue(m_account->path, id, "Display"), "0");

        // "Visible" records the flag only; the box keeps showing the item.
        select(*w, itemName);
        QTest::mouseClick(child(*w, "CheckBox1"), Qt::LeftButton);
        QCOMPARE(record(*w, id).Display, "0");
        QVERIFY(!child(*w, itemName)->isHidden());
        QVERIFY(child<QCheckBox>(*w, boxName)->isChecked());
        // A second click puts the flag back to 1 before saving.
        QTest::mouseClick(child(*w, "CheckBox1"), Qt::LeftButton);

        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        QCOMPARE(layoutValue(m_account->path, id, "Display"), "1");
        w.reset();

        auto again = open();
        QVERIFY(!child(*again, itemName)->isHidden());
        QVERIFY(child<QCheckBox>(*again, boxName)->isChecked());
        // After reloading, unticking hides the item again and clears the flag.
        QTest::mouseClick(child(*again, boxName), Qt::LeftButton);
        QVERIFY(child(*again, itemName)->isHidden());
        QCOMPARE(record(*again, id).Display, "0");
    }

    void itemWithoutRecord()
    {
        m_account->exec("delete from T200 where ID=1");
        auto w = open();
        // With row 1 gone, the window keeps 30 records.
        QCOMPARE(w->infoRecords().size(), size_t(30));
        // Another item is selected first, so the editors hold something when the amount is
        // pressed.
        select(*w, "lblCheckNOTxt");
        const TInfoRecords before = w->infoRecords();

        auto *amount = child(*w, "lblAmount");
        press(amount);
        // An item with no row selects nothing, yet it can still be dragged.
        QCOMPARE(TLayoutSetupFrm::selectedIndex(), -1);
        moveTo(amount, QPoint(700, 130));
        QCOMPARE(amount->pos(), QPoint(700, 130));
        // The editors still show the item selected before, and no longer act on anything.
        QCOMPARE(child<QLineEdit>(*w, "EdtItemName")->text(), "Check Number Text");
        // 7.04 is lblCheckNOTxt's stored X, which the editors still show.
        QCOMPARE(child<QDoubleSpinBox>(*w, "fse_x")->text(), "7.04");
        release(amount);
        // With nothing selected, these editor changes alter no record.
        child<QDoubleSpinBox>(*w, "fse_x")->setValue(1);
        child<QComboBox>(*w, "cmbFontSize")->setEditText("20");
        QTest::mouseClick(child(*w, "CheckBox1"), Qt::LeftButton);
        QVERIFY(w->infoRecords() == before);
        QVERIFY(m_account->dialogs.shown.empty());

        QTest::mouseClick(child(*w, "btnSave"), Qt::LeftButton);
        // Save does not create the missing row.
        QCOMPARE(layoutValue(m_account->path, 1, "XPos"), "<no row>");
    }

    void badPositionStopsLoadAndPress()
    {
        // The 'abc' in row 3 cannot be read as a number.
        m_account->exec("update T200 set XPos='abc' where ID=3");
        auto w = open();
        // The bad value is reported while loading.
        QCOMPARE(m_account->dialogs.errors(), QStringList{"\"abc\" is an invalid float"});
        // Loading stopped at that row: the editors were not disabled.
        QVERIFY(child(*w, "fse_x")->isEnabled());

        // The amount is selected first, so the highlight can be seen to stay on it.
        select(*w, "lblAmount");
        auto *bank = child(*w, "lblBankInfo");
        const QPoint place = bank->pos();
        press(bank);
        // Pressing the bank label reports the bad value a second time.
        QCOMPARE(m_account->dialogs.errors().size(), 2);
        // The selection moves to row 3, while the highlight stays on the amount.
        QCOMPARE(TLayoutSetupFrm::selectedIndex(), w->GetIndex(3));
        QCOMPARE(redItems(*w), QStringList{"lblAmount"});
        moveTo(bank, QPoint(5, 5));
        release(bank);
        // A drag of that item moves nothing and leaves the record's text as it was.
        QCOMPARE(bank->pos(), place);
        QCOMPARE(record(*w, 3).XPos, "abc");
    }

    void helpDoesNothing()
    {
        auto w = open();
        const TInfoRecords before = w->infoRecords();
        QTest::mouseClick(child(*w, "btnHelp"), Qt::LeftButton);
        QVERIFY(m_account->dialogs.shown.empty());
        QVERIFY(w->isVisible());
        QVERIFY(w->infoRecords() == before);
    }
    // The position boxes take "." as their decimal point and never read ","; a "," typed in
    // an entry drops the entry, so that "0,5" cannot become 5.
    void positionBoxesTakeOnlyAPoint_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        // "type" replaces the shown value, "append" adds after "6.94", and "paste" replaces it
        // through the clipboard.
        QTest::newRow("0,5 typed") << "type" << "0,5" << "C" << "6.94";
        // The German locale uses "," as its decimal separator, so a comma would be a plausible
        // entry there.
        QTest::newRow("0,5 typed, German system") << "type" << "0,5" << "de_DE" << "6.94";
        QTest::newRow("comma typed after the digits") << "append" << ",5" << "C" << "6.94";
        QTest::newRow("0.5 typed") << "type" << "0.5" << "C" << "0.50";
        QTest::newRow("0.5 typed, German system") << "type" << "0.5" << "de_DE" << "0.50";
        // A pasted comma is refused too, but without the tooltip.
        QTest::newRow("0,5 pasted") << "paste" << "0,5" << "C" << "6.94";
        QTest::newRow("1,5 pasted, German system") << "paste" << "1,5" << "de_DE" << "6.94";
        QTest::newRow("0.5 pasted") << "paste" << "0.5" << "C" << "0.50";
    }
    void positionBoxesTakeOnlyAPoint()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, locale);
        // The locale is changed only while the window is built, then reset to C, so later code and
        // tests run under C.
        QLocale::setDefault(QLocale(locale));
        auto w = open();
        QLocale::setDefault(QLocale::c());
        QApplication::setActiveWindow(w.get());
        auto *amount = child(*w, "lblAmount");
        const QPoint place = amount->pos();
        select(*w, "lblAmount");
        auto *x = child<QDoubleSpinBox>(*w, "fse_x");
        QLineEdit *edit = x->findChild<QLineEdit *>();
        x->setFocus();
        if (how == "type") {
            edit->selectAll();
            QTest::keyClicks(x, text);
        } else if (how == "append") {
            edit->end(false);
            QTest::keyClicks(x, text);
        } else {
            edit->selectAll();
            QGuiApplication::clipboard()->setText(text);
            edit->paste();
        }
        QFETCH(QString, shown);
        QCOMPARE(x->value(), shown.toDouble());
        QCOMPARE(record(*w, 1).XPos, shown);
        if (shown == "6.94")
            QCOMPARE(amount->pos(), place);
        else
            QCOMPARE(amount->pos(), QPoint(w->MMToXPoint(0.5), place.y()));
        // Only typed commas raise the tooltip. It is hidden and awaited so that it does not carry
        // into the next test.
        if (text.contains(',') && how != "paste") {
            QCOMPARE(QToolTip::text(), "Type only digits and \".\" as the decimal point.");
            QToolTip::hideText();
            QTRY_VERIFY(!QToolTip::isVisible());
        }
        QVERIFY(m_account->dialogs.shown.empty());
    }

    void fontListHasNoMakerTags()
    {
        // Bracketed suffixes and the spaces before them are stripped, and the two "C059" entries
        // merge into one.
        QCOMPARE(fontFamilies({"C059 [UKWN]", "DejaVu Sans", "C059 [urw]", "Nimbus Sans [URW ]", "MICRCHECK"}),
                 (QStringList{"C059", "DejaVu Sans", "Nimbus Sans", "MICRCHECK"}));
        auto w = open();
        auto *fonts = child<QComboBox>(*w, "cmbFontName");
        QStringList names;
        for (int i = 0; i < fonts->count(); ++i)
            names << fonts->itemText(i);
        // The combo holds exactly the list fontFamilies() gives.
        QCOMPARE(names, fontFamilies());
        QVERIFY(names.contains("DejaVu Sans"));
        QVERIFY(names.contains("MICRCHECK"));
        for (const QString &name : names)
            QVERIFY2(!name.contains('['), qPrintable(name));
    }
};

QUORVIN_TEST_MAIN(TestLayoutSetup)
#include "tst_layoutsetup.moc"
