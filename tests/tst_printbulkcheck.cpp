/*
 * Tests bulk blank-check printing: building report pages from an account's layout rows and check
 * counter, the print window's controls and choices, and the PDF that reaches a printer. The
 * helpers in the anonymous namespace reduce a TfrPage to comparable strings: stub texts, check
 * numbers, MICR lines and a count of each view kind. Most tests open a TestAccount and may alter
 * its T100 bank row or T200 layout rows with SQL. They then call buildBlankCheckPages directly, or
 * drive TprintbulkForm through its buttons, with printer and message dialogs answered by
 * account.dialogs. Counter checks read CurrentCheckNo back from the database, including runs that
 * end at the largest 32-bit signed integer, and cleanup fails any test that leaves a print window
 * visible.
 */
#include <algorithm>
#include <thread>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "components/application.h"
#include "components/report/report.h"
#include "components/report/reportrender.h"
#include "components/webpages.h"
#include "mainwindowfixture.h"
#include "register/blankcheck.h"
#include "register/checkface.h"
#include "register/u_printbulkcheck.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "support/accountfixture.h"
#include "support/checktexts.h"
#include "support/countertexts.h"
#include "support/findchild.h"
#include "support/pageviews.h"
#include "support/pdfwords.h"
#include "support/testaccount.h"
#include "support/testmain.h"

namespace {

// Reads CurrentCheckNo from the T100 table of the database at path, so a test sees what a run
// stored rather than only the data module's in-memory text.
qint64 counter(const QString &path)
{
    return scalar(path, QStringLiteral("select CurrentCheckNo from T100"));
}

// The pages of the open account with numbers from its own counter.
TfrReport buildFromCounter(const BlankCheckChoices &choices)
{
    // Uses the global DataModule1 both for the account path and as the module whose counter hands
    // out numbers, so each call advances the open account's stored counter.
    return buildBlankCheckPages(readCheckFaceRows(DataModule1->currentAccountPath()), choices,
                                *DataModule1);
}

// Unset members of BlankCheckChoices keep their defaults, so tests that need the signature choice
// set it after this call.
BlankCheckChoices choicesOf(BlankCheckPosition position,
                            BlankCheckStubs stubs = BlankCheckStubs::Blank, int copies = 1)
{
    BlankCheckChoices c;
    c.position = position;
    c.stubs = stubs;
    c.copies = copies;
    return c;
}

bool isMicr(const TfrMemoView *memo)
{
    // MICR characters are recognised only by their font name; size, place and text play no part.
    return memo->font.name == QLatin1String("MICRCHECK");
}

// The stub texts: the only ones of size 11 but the MICR line's, as "top:left:text", sorted; one
// not in plain Times New Roman 200 × 150 is marked.
QString stubTexts(const TfrPage &page)
{
    QStringList texts;
    for (const TfrMemoView *m : memos(page)) {
        // Size 11 with the MICR font excluded leaves only stub texts; the check's own number is
        // size 10 and so never counts as a stub.
        if (m->font.size == 11 && !isMicr(m)) {
            const bool plain = m->font.name == "Times New Roman" && !m->font.bold && !m->font.italic
                && m->width == 200 && m->height == 150;
            texts << QStringLiteral("%1:%2:%3%4").arg(m->top).arg(m->left).arg(m->memo.join('|'),
                                                                              plain ? "" : "(!)");
        }
    }
    // Sorts by top and then by left, using top × 10000 + left as the key, which holds while left
    // stays under 10000. A plain string sort would put "642:90" before "0:635"; here the keys are
    // 6420090 and 635, so "0:635" comes first.
    std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        return a.section(':', 0, 0).toInt() * 10000 + a.section(':', 1, 1).toInt()
            < b.section(':', 0, 0).toInt() * 10000 + b.section(':', 1, 1).toInt();
    });
    // Gives an empty string when the page has no stubs, which is what the blank-stub cases compare
    // against.
    return texts.join(' ');
}

// The check numbers (layout row 5, default place 7.27 inches across) of a page, top to bottom,
// as "top:number".
QStringList checkNumbers(const TfrPage &page)
{
    QStringList numbers;
    for (const TfrMemoView *m : memos(page)) {
        // Matches the exact left of a row placed 7.27 inches into a face that starts 0.3 inch in,
        // and size 10. Stub numbers (size 11) and memos of other rows at that left are left out.
        if (m->left == MMToXPointPrint(0.3 + 7.27) && m->font.size == 10)
            numbers << QStringLiteral("%1:%2").arg(m->top).arg(m->memo.join('|'));
    }
    return numbers;
}

// The MICR lines of a page, one per place, each as its characters in order.
QStringList micrLines(const TfrPage &page)
{
    // A check's MICR line is made of separate memos, one per character run, so they are joined per
    // top. The QMap keeps the lines ordered by top, and characters sharing a top join in memos
    // order.
    QMap<int, QString> byTop;
    for (const TfrMemoView *m : memos(page)) {
        if (isMicr(m))
            byTop[m->top] += m->memo.join(QString());
    }
    return byTop.values();
}

// "texts/lines/pictures/MICR characters" of a page.
QString census(const TfrPage &page)
{
    // Output reads texts/lines/pictures/MICR, for example "12/4/2/34" for the default face: 12
    // texts, 4 lines, 2 pictures and 34 MICR characters.
    int texts = 0, lines = 0, pictures = 0, micr = 0;
    for (const auto &view : page.Objects) {
        switch (view->kind()) {
        case TfrView::Kind::Memo:
            // MICR memos go to their own count, so the MICR line can vanish without changing the
            // text count.
            ++(isMicr(static_cast<const TfrMemoView *>(view.get())) ? micr : texts);
            break;
        case TfrView::Kind::Line: ++lines; break;
        case TfrView::Kind::Picture: ++pictures; break;
        }
    }
    return QStringLiteral("%1/%2/%3/%4").arg(texts).arg(lines).arg(pictures).arg(micr);
}

// Sends the print dialog's printer to a PDF file.
std::function<bool(QPrinter *)> printTo(const QString &pdf)
{
    // Captures the path by value because the callback is stored in account.dialogs.printers and
    // runs later, when the window opens its print dialog.
    return [pdf](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
}

} // namespace

// Each slot builds its own TestAccount. Slots with a matching _data function run once per data
// row.
class TestPrintBulkCheck : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. A print window still shown here would carry over into later
    // tests.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<TprintbulkForm *>(w) || !w->isVisible(), "a window was left open");
    }

    // ThreePerPage with two copies gives two sheets of three checks, numbered 1001 to 1006 in
    // order across the sheets. The counter then stands at 1001 + 6 = 1007.
    void threeChecksForPageTakeConsecutiveNumbers()
    {
        TestAccount account;
        const TfrReport report = buildFromCounter(choicesOf(BlankCheckPosition::ThreePerPage, BlankCheckStubs::QuickBook, 2));
        QCOMPARE(report.Pages.count(), 2);
        // The number's row lies 0.3 inch into the face, 0.18 inch below each place.
        const int tops[] = {MMToYPointPrint(0.48), MMToYPointPrint(3.98), MMToYPointPrint(7.48)};
        QCOMPARE(checkNumbers(report.Pages[0]),
                 (QStringList{QStringLiteral("%1:1001").arg(tops[0]), QStringLiteral("%1:1002").arg(tops[1]),
                              QStringLiteral("%1:1003").arg(tops[2])}));
        QCOMPARE(checkNumbers(report.Pages[1]),
                 (QStringList{QStringLiteral("%1:1004").arg(tops[0]), QStringLiteral("%1:1005").arg(tops[1]),
                              QStringLiteral("%1:1006").arg(tops[2])}));
        // Each MICR line carries its check's number zero-padded to nine digits, followed by the
        // account's fixed routing group.
        QCOMPARE(micrLines(report.Pages[1]),
                 (QStringList{"C000001004C A123456789A0123456789C", "C000001005C A123456789A0123456789C",
                              "C000001006C A123456789A0123456789C"}));
        // No stub, whatever stub option was chosen before.
        QCOMPARE(stubTexts(report.Pages[0]), QString());
        // The stored counter and DataModule1's text copy must agree after the run.
        QCOMPARE(counter(account.path), 1007);
        QCOMPARE(DataModule1->CurrentCheckNoText, "1007");
    }

    // Each row gives a single-check position and stub style, optional SQL offsets for T100, the
    // expected top of the check number, and the expected stubTexts string.
    void stubsBesideASingleCheck_data()
    {
        QTest::addColumn<BlankCheckPosition>("position");
        QTest::addColumn<BlankCheckStubs>("stubs");
        QTest::addColumn<QString>("offsets");
        QTest::addColumn<int>("checkTop");
        QTest::addColumn<QString>("expected");
        using P = BlankCheckPosition;
        using S = BlankCheckStubs;
        // At 96 pixels per inch an inch is 90 units across and 91 down: a row at 0 inches lies
        // at 16, 337 and 658 (0.18 inch below each place); stubs lie on the places themselves.
        QTest::newRow("top, blank stubs") << P::Top << S::Blank << "" << 16 << "";
        QTest::newRow("middle, company and number")
            << P::Middle << S::QuickBook << "" << 337
            << "0:90:Sample Company 0:635:1001 642:90:Sample Company 642:635:1001";
        QTest::newRow("top, company and number")
            << P::Top << S::QuickBook << "" << 16
            << "321:90:Sample Company 321:635:1001 642:90:Sample Company 642:635:1001";
        QTest::newRow("bottom, number only") << P::Bottom << S::Customized << "" << 658 << "0:90:1001 321:90:1001";
        QTest::newRow("middle, blank stubs") << P::Middle << S::Blank << "" << 337 << "";
        // Stubs take the offsets without the check's own margin.
        QTest::newRow("middle, company and number, offsets")
            << P::Middle << S::QuickBook << "OffsetRight = 0.75, OffsetLeft = 0.25, OffsetDown = 0.5, OffsetUp = 0.25"
            << MMToYPointPrint(0.25 + 0.18 + 3.5)
            << QStringLiteral("%1:%2:Sample Company %1:%3:1001 %4:%2:Sample Company %4:%3:1001")
                   .arg(MMToYPointPrint(0.25))
                   .arg(MMToXPointPrint(1.5))
                   .arg(MMToXPointPrint(7.5))
                   .arg(MMToYPointPrint(7.25));
    }

    void stubsBesideASingleCheck()
    {
        QFETCH(BlankCheckPosition, position);
        QFETCH(BlankCheckStubs, stubs);
        QFETCH(QString, offsets);
        QFETCH(int, checkTop);
        QFETCH(QString, expected);
        TestAccount account;
        // Moving layout row 5, the check number row, to 0 inches puts the number exactly 0.18 inch
        // below its place's top, the figure checkTop is given in.
        account.exec("update T200 set YPos = 0 where ID = 5");
        // An empty offsets string leaves T100 as the account fixture made it.
        if (!offsets.isEmpty())
            account.exec("update T100 set " + offsets);

        const TfrReport report = buildFromCounter(choicesOf(position, stubs));
        QCOMPARE(report.Pages.count(), 1);
        const TfrPage &page = report.Pages[0];
        QCOMPARE(stubTexts(page), expected);
        const QList<const TfrMemoView *> all = memos(page);
        // Text "1001" at size 10 singles out the check's own number; stub copies of 1001 are size
        // 11.
        const auto number = std::find_if(all.begin(), all.end(), [](const TfrMemoView *m) {
            return m->memo == QStringList{"1001"} && m->font.size == 10;
        });
        QVERIFY(number != all.end());
        QCOMPARE((*number)->top, checkTop);
        // One check takes one number, whatever stubs are drawn.
        QCOMPARE(counter(account.path), 1002);
    }

    void defaultFaceOfABlankCheck()
    {
        TestAccount account;
        const TfrReport report = buildFromCounter(choicesOf(BlankCheckPosition::Top));
        const TfrPage &page = report.Pages[0];
        // The default layout yields 12 texts, 4 lines, 2 pictures and 34 MICR characters.
        QCOMPARE(census(page), "12/4/2/34");

        QStringList texts;
        for (const TfrMemoView *m : memos(page)) {
            if (isMicr(m)) {
                // Every MICR character shares one box size, font size and top, so the line sits on
                // a single baseline.
                QCOMPARE(m->width, 60);
                QCOMPARE(m->height, 50);
                QCOMPARE(m->font.size, 11);
                QCOMPARE(m->top, 299);
                continue;
            }
            QCOMPARE(m->width, 200);
            QCOMPARE(m->height, 150);
            QCOMPARE(m->memo.size(), 1);
            texts << m->memo.front();
        }
        // In table order: the captions, the bank block, the transit code, the number, the company;
        // no amount, date, memo, payee or stub item.
        QCOMPARE(texts, (QStringList{"my bank\r\n123 Bank Road\r\n\r\n", "67-76890", "1001", "No.",
                                     "Sample Company", "Date", "$", "Memo:", "Order Of", "Pay To The",
                                     "Dollars", "100 Somewhere Rd.\r\nNowhere, CA 90000\r\n(111) 111-1111"}));
        // The bank block is the first memo because memos follow the layout table's order.
        const TfrMemoView *bank = memos(page).front();
        QCOMPARE(bank->left, MMToXPointPrint(0.3 + 5.13));
        QCOMPARE(bank->top, MMToYPointPrint(0.18 + 0.38));
        QCOMPARE(bank->font.name, "Times New Roman");
        QCOMPARE(bank->font.size, 10);

        // The MICR line at its fixed places: 149, 160, 171 across for the number half, 281 on
        // for the routing half.
        QList<int> lefts;
        for (const TfrMemoView *m : memos(page)) {
            if (isMicr(m))
                lefts << m->left;
        }
        QCOMPARE(lefts.mid(0, 3), (QList<int>{149, 160, 171}));
        QCOMPARE(lefts.mid(12, 3), (QList<int>{281, 292, 304}));

        // The amount line, 0.3 to 6.66 inches at 1.78, one unit thick.
        QVERIFY(!lines(page).isEmpty());
        // The first line view is the amount line, 0.3 to 6.66 inches: 54 units at the left and 576
        // units long.
        const TfrLineView *amountLine = lines(page).front();
        QCOMPARE(amountLine->left, 54);
        QCOMPARE(amountLine->top, 179);
        QCOMPARE(amountLine->width, 576);
        QCOMPARE(amountLine->frameWidth, 1);
        QCOMPARE(amountLine->fillColor, 0u);

        // The signature, 5.45 to 7.64 by 2.25 to 2.95 inches; ZRT.gif and signature.gif are not
        // there, so both pictures are empty.
        const QList<const TfrPictureView *> pics = pictures(page);
        // pics[0] is the logo and pics[1] the signature, the same order the picture test relies
        // on.
        QCOMPARE(pics[1]->left, 521);
        QCOMPARE(pics[1]->top, 222);
        QCOMPARE(pics[1]->width, 198);
        QCOMPARE(pics[1]->height, 64);
        QVERIFY(pics[0]->isEmpty() && pics[1]->isEmpty());
    }

    // Each row applies SQL to a default account and gives the census expected for one check in the
    // middle place.
    void whatTheLayoutRowsPlace_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("signature");
        QTest::addColumn<QString>("census");
        QTest::newRow("default rows") << "" << true << "12/4/2/34";
        // Showing every row adds three texts and three lines that the default layout hides.
        QTest::newRow("every row shown") << "update T200 set Display = 1" << true << "15/7/2/34";
        // On a page without stubs, stub rows 30 to 36 add nothing whatever kind they are given.
        QTest::newRow("stub rows as captions") << "update T200 set FldType = 'Text' where ID between 30 and 36" << true
                                               << "12/4/2/34";
        QTest::newRow("stub rows as lines") << "update T200 set FldType = 'Line' where ID between 30 and 36" << true
                                            << "12/4/2/34";
        QTest::newRow("stub rows as pictures") << "update T200 set FldType = 'Graph' where ID between 30 and 36"
                                               << true << "12/4/2/34";
        // An 'N', an empty value and a lower-case 'y' all drop the 34 MICR characters. Only the
        // default account's value keeps them, so the flag is matched exactly.
        QTest::newRow("MICR off: N") << "update T100 set nodisplaymicr = 'N'" << true << "12/4/2/0";
        QTest::newRow("MICR off: empty") << "update T100 set nodisplaymicr = ''" << true << "12/4/2/0";
        QTest::newRow("MICR off: lower case") << "update T100 set nodisplaymicr = 'y'" << true << "12/4/2/0";
        QTest::newRow("MICR row hidden") << "update T200 set Display = 0 where ID = 37" << true << "12/4/2/0";
        QTest::newRow("signature not ticked") << "" << false << "12/4/1/34";
        // Row 19 prints nothing by default. As ' TEXT ' it becomes one more text, so the kind is
        // compared after trimming and without regard to case.
        QTest::newRow("kind with blanks and capitals") << "update T200 set FldType = ' TEXT ' where ID = 19" << true
                                                       << "13/4/2/34";
        // A company name row given the picture kind loses its text but adds no picture; the count
        // stays at two.
        QTest::newRow("company name row as a picture") << "update T200 set FldType = 'Graph' where ID = 7" << true
                                                       << "11/4/2/34";
        // The same row given the line kind adds one line.
        QTest::newRow("payee row as a line") << "update T200 set FldType = 'Line', LnThick = 2 where ID = 19"
                                             << true << "12/5/2/34";
        // A hidden row is not read, so its bad font size raises no error, unlike the shown row 37
        // in the error tests.
        QTest::newRow("hidden row with a bad font size")
            << "update T200 set FldFontSize = 'big', Display = 0 where ID = 23" << true << "12/4/2/34";
    }

    void whatTheLayoutRowsPlace()
    {
        QFETCH(QString, sql);
        QFETCH(bool, signature);
        TestAccount account;
        if (!sql.isEmpty())
            account.exec(sql);
        // Middle with blank stubs, so only the face rows reach the page.
        BlankCheckChoices choices = choicesOf(BlankCheckPosition::Middle);
        choices.signature = signature;
        const TfrReport report = buildFromCounter(choices);
        QTEST(census(report.Pages[0]), "census");
    }

    void picturesComeFromTheFilesTheBankRowNames_data()
    {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<bool>("ticked");
        // A picture prints as '-' when empty. The two pictures are told apart by colour: the logo
        // is red and the signature blue.
        QTest::addColumn<QString>("expected"); // per picture: L logo, S signature, - empty
        QTest::newRow("beside the program") << "logo.png" << "sign.png" << true << "LS";
        // With the signature unticked only the logo picture is placed, so the string has one
        // letter.
        QTest::newRow("signature not ticked") << "logo.png" << "sign.png" << false << "L";
        QTest::newRow("signature missing") << "logo.png" << "gone.png" << true << "L-";
        // The .bmp file holds the same PNG bytes as logo.png, yet its picture stays empty.
        QTest::newRow("not a picture file") << "logo.bmp" << "sign.png" << true << "-S";
        QTest::newRow("in another folder") << "<folder>/logo.png" << "<folder>/sign.png" << true << "LS";
        // A folder whose name ends in .png gives an empty logo and no error.
        QTest::newRow("folder named like a picture") << "folder.png" << "sign.png" << true << "-S";
    }

    void picturesComeFromTheFilesTheBankRowNames()
    {
        QFETCH(QString, logo);
        QFETCH(QString, signature);
        QFETCH(bool, ticked);
        QFETCH(QString, expected);
        TestAccount account;
        // A second folder, so rows can name pictures by absolute path outside the account's
        // folder.
        QTemporaryDir other;
        // The same red logo, blue signature and PNG-under-.bmp copy are made in both folders, so
        // only the file names chosen differ between rows.
        for (const QString &dir : {account.dir.path(), other.path()}) {
            writeFile(dir + "/logo.png", pngOf(Qt::red, 6, 4));
            writeFile(dir + "/sign.png", pngOf(Qt::blue, 6, 4));
            QFile::copy(dir + "/logo.png", dir + "/logo.bmp");
        }
        QDir(account.dir.path()).mkdir("folder.png");
        logo.replace("<folder>", other.path());
        signature.replace("<folder>", other.path());
        // Names are bound as parameters, so temporary paths with any characters reach T100
        // unchanged.
        account.exec("update T100 set Logo = ?1, Signature = ?2", {logo, signature});

        BlankCheckChoices choices = choicesOf(BlankCheckPosition::Top);
        choices.signature = ticked;
        const TfrReport report = buildFromCounter(choices);
        QString found;
        for (const TfrPictureView *p : pictures(report.Pages[0])) {
            const QImage image = QImage::fromData(p->data());
            // Pixel (1, 1) lies inside the 6 × 4 image and tells the red logo from the blue
            // signature.
            found += p->isEmpty() ? '-' : image.pixelColor(1, 1) == QColor(Qt::red) ? 'L' : 'S';
        }
        QCOMPARE(found, expected);
    }

    void numbersFromTheCounterNeverRepeatAcrossTwoRuns()
    {
        TestAccount account;
        // Two copies of the program printing at once, each with its own data module.
        const CheckFaceRows rows = readCheckFaceRows(account.path);
        QStringList numbers[2];
        std::thread runs[2];
        for (int i = 0; i < 2; ++i) {
            runs[i] = std::thread([&rows, &numbers, i] {
                TDataModule1 dm;
                dm.CurrentAccount = QStringLiteral("Test");
                const TfrReport report = buildBlankCheckPages(
                    rows, choicesOf(BlankCheckPosition::ThreePerPage, BlankCheckStubs::Blank, 10), dm);
                for (int p = 0; p < report.Pages.count(); ++p) {
                    for (const QString &n : checkNumbers(report.Pages[p]))
                        numbers[i] << n.section(':', 1);
                }
            });
        }
        for (std::thread &t : runs)
            t.join();
        // Ten sheets of three give 30 numbers per run. All 60 must differ and the counter must end
        // at 1001 + 60.
        QCOMPARE(numbers[0].size(), 30);
        QCOMPARE(numbers[1].size(), 30);
        QStringList all = numbers[0] + numbers[1];
        all.removeDuplicates();
        QCOMPARE(all.size(), 60);
        QCOMPARE(counter(account.path), 1001 + 60);
    }

    void windowStartsAtItsDefaults()
    {
        TestAccount account;
        TprintbulkForm dlg;
        QCOMPARE(dlg.windowTitle(), "Print Bulk Check");
        QCOMPARE(dlg.size(), QSize(570, 487));
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
        auto *copies = child<QSpinBox>(&dlg, "seCopies");
        QCOMPARE(copies->value(), 1);
        QCOMPARE(copies->minimum(), 1);
        QCOMPARE(copies->maximum(), 100);
        // By default the signature is ticked, RadioButton1 (top) and RadioButton5 (blank stubs)
        // are chosen, and the stub group is enabled.
        QVERIFY(child<QCheckBox>(&dlg, "CheckBox1")->isChecked());
        QCOMPARE(child<QCheckBox>(&dlg, "CheckBox1")->text(), "Including Signature.");
        QVERIFY(child<QRadioButton>(&dlg, "RadioButton1")->isChecked());
        QVERIFY(child<QRadioButton>(&dlg, "RadioButton5")->isChecked());
        QVERIFY(child<QGroupBox>(&dlg, "GroupBox1")->isEnabled());
        QCOMPARE(child<QGroupBox>(&dlg, "GroupBox1")->title(), "Stub Option");
        QCOMPARE(child<QLabel>(&dlg, "Label1")->text(), "You can print bulk blank check to take with you.");
        QVERIFY(child<QLabel>(&dlg, "Label1")->font().bold());
        QCOMPARE(child<QLabel>(&dlg, "Label4")->text(),
                 "QuickBooks, Quicken, Peachtree and Microsoft Money compatible Check Stub. (Display company "
                 "name and check numbe on stub.)");
        QCOMPARE(child<QLabel>(&dlg, "Label5")->text(),
                 "Custom format (Display Customized text and check number based on you choice. Click "
                 "'Settings->Stub setup' to change your settings.");
        QCOMPARE(child<QPushButton>(&dlg, "Button1")->text(), "Order Checks");
        QCOMPARE(child<QPushButton>(&dlg, "Button2")->text(), "Print Blank Check");
        // choices() reads the controls, so the defaults must map to one copy, a signature, the top
        // place and blank stubs.
        const BlankCheckChoices c = dlg.choices();
        QCOMPARE(c.copies, 1);
        QVERIFY(c.signature);
        QCOMPARE(c.position, BlankCheckPosition::Top);
        QCOMPARE(c.stubs, BlankCheckStubs::Blank);
    }

    void threeChecksForPageTakesTheStubChoiceAway()
    {
        TestAccount account;
        TprintbulkForm dlg;
        dlg.show();
        auto *group = child<QGroupBox>(&dlg, "GroupBox1");
        // Clicks 8 pixels in, on the radio indicator, at half the button's height rather than at
        // the widget's centre.
        auto click = [&](const char *name) {
            auto *button = child<QRadioButton>(&dlg, name);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        };
        // The text beside a stub choice chooses it too.
        QTest::mouseClick(child<QLabel>(&dlg, "Label4"), Qt::LeftButton);
        QCOMPARE(dlg.choices().stubs, BlankCheckStubs::QuickBook);
        click("RadioButton7");
        QCOMPARE(dlg.choices().stubs, BlankCheckStubs::Customized);

        // Choosing three to a sheet disables the stub group and resets the stub choice to blank. A
        // click on Label5 then changes nothing.
        click("RadioButton4");
        QCOMPARE(dlg.choices().position, BlankCheckPosition::ThreePerPage);
        QVERIFY(!group->isEnabled());
        QVERIFY(child<QRadioButton>(&dlg, "RadioButton5")->isChecked());
        QTest::mouseClick(child<QLabel>(&dlg, "Label5"), Qt::LeftButton);
        QCOMPARE(dlg.choices().stubs, BlankCheckStubs::Blank);

        // Leaving three to a sheet re-enables the group but keeps the blank stub choice it was
        // reset to.
        click("RadioButton3");
        QCOMPARE(dlg.choices().position, BlankCheckPosition::Bottom);
        QVERIFY(group->isEnabled());
        QCOMPARE(dlg.choices().stubs, BlankCheckStubs::Blank);
        click("RadioButton2");
        QCOMPARE(dlg.choices().position, BlankCheckPosition::Middle);
        click("RadioButton6");
        QCOMPARE(dlg.choices().stubs, BlankCheckStubs::QuickBook);
        click("RadioButton1");
        QCOMPARE(dlg.choices().position, BlankCheckPosition::Top);
        // A click on the position chosen keeps it.
        click("RadioButton1");
        QVERIFY(child<QRadioButton>(&dlg, "RadioButton1")->isChecked());
        QVERIFY(group->isEnabled());
        QCOMPARE(dlg.choices().stubs, BlankCheckStubs::QuickBook);

        // The spin box clamps 250 to its maximum of 100, and choices() reports the clamped value.
        child<QSpinBox>(&dlg, "seCopies")->setValue(250);
        QCOMPARE(dlg.choices().copies, 100);
        child<QCheckBox>(&dlg, "CheckBox1")->click();
        QVERIFY(!dlg.choices().signature);

        // Order Checks opens the order page for this window, which the dialogs fixture records as
        // a "url" text.
        child<QPushButton>(&dlg, "Button1")->click();
        QCOMPARE(account.dialogs.texts("url"),
                 QStringList{WebPages::orderChecksFrom("printbulkcheck").toString()});
        // Closing the window lets cleanup pass.
        dlg.close();
    }

    void cancelInThePrintDialogTakesNoNumber()
    {
        // With no printer callback queued, the print dialog is shown once and yields nothing. The
        // run must then build no pages and leave the database file byte-for-byte unchanged.
        TestAccount account;
        const QByteArray before = fileBytes(account.path);
        TprintbulkForm dlg;
        child<QRadioButton>(&dlg, "RadioButton4")->click();
        child<QSpinBox>(&dlg, "seCopies")->setValue(3);
        child<QPushButton>(&dlg, "Button2")->click();
        QCOMPARE(account.dialogs.count("printer"), 1);
        QCOMPARE(dlg.report().Pages.count(), 0);
        QCOMPARE(fileBytes(account.path), before);
        // The print dialog is the only dialog; a cancel brings no message.
        QCOMPARE(account.dialogs.shown.size(), size_t(1));
    }

    // Each row breaks the account with SQL, then gives the single error message expected and the
    // counter value the database must hold afterwards.
    void errorsStopTheRunBeforeAnythingIsPrinted_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        QTest::addColumn<qint64>("counterAfter");
        QTest::newRow("font size not a whole number")
            << "update T200 set FldFontSize = 12.5 where ID = 5"
            << "\"12.5\" is an invalid integer (layout item 5, FldFontSize)" << qint64(1002);
        QTest::newRow("font size not a number")
            << "update T200 set FldFontSize = 'big' where ID = 37"
            << "\"big\" is an invalid integer (layout item 37, FldFontSize)" << qint64(1002);
        QTest::newRow("line thickness not a whole number")
            << "update T200 set LnThick = 'x' where ID = 2"
            << "\"x\" is an invalid integer (layout item 2, LnThick)" << qint64(1002);
        // A run the counter cannot number whole takes none of its numbers.
        QTest::newRow("counter near its top")
            << "update T100 set CurrentCheckNo = 2147483646"
            << counterPassesTopText(2147483646, 3)
            << qint64(2147483646);
        QTest::newRow("counter at its top")
            << "update T100 set CurrentCheckNo = 2147483647"
            << kCounterTopText
            << qint64(2147483647);
        QTest::newRow("no layout table") << "drop table T200" << "SQLITE_ERROR - no such table: T200"
                                         << qint64(1001);
        // Without the counter's row every check would print the number 0.
        QTest::newRow("bank row of another ID") << "update T100 set ID = 2" << kNoBankRowText << qint64(1001);
        QTest::newRow("bank row without an ID") << "update T100 set ID = NULL" << kNoBankRowText << qint64(1001);
    }

    void errorsStopTheRunBeforeAnythingIsPrinted()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QFETCH(qint64, counterAfter);
        TestAccount account;
        account.exec(sql);
        QTemporaryDir out;
        const QString pdf = out.filePath("blank.pdf");
        // A printer callback is queued so the run gets past the print dialog. The error must still
        // stop it before the PDF file is created.
        account.dialogs.printers.push_back(printTo(pdf));
        TprintbulkForm dlg;
        // Three to a sheet, so each run needs three numbers; this is what makes 2147483646 too
        // close to the top.
        child<QRadioButton>(&dlg, "RadioButton4")->click();
        child<QPushButton>(&dlg, "Button2")->click();
        QCOMPARE(account.dialogs.errors(), QStringList{error});
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(counter(account.path), counterAfter);
    }

    // The counter's last numbers are printed; the counter then stands at its top.
    void theLastNumbersArePrinted_data()
    {
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("position");
        // From 2147483644 three to a sheet prints 2147483644 to 2147483646. From 2147483646 one
        // check prints only 2147483646. Either way the counter ends at 2147483647, a value that is
        // itself never printed.
        QTest::newRow("three to a sheet") << qint64(2147483644) << "RadioButton4";
        QTest::newRow("one on top") << qint64(2147483646) << "RadioButton1";
    }

    void theLastNumbersArePrinted()
    {
        QFETCH(qint64, counter);
        QFETCH(QString, position);
        TestAccount account;
        account.exec("update T100 set CurrentCheckNo = ?1", {counter});
        QTemporaryDir out;
        const QString pdf = out.filePath("blank.pdf");
        account.dialogs.printers.push_back(printTo(pdf));
        TprintbulkForm dlg;
        // setChecked sets the position without a click, so the same code serves the default
        // RadioButton1 and RadioButton4.
        child<QRadioButton>(&dlg, position.toLatin1().constData())->setChecked(true);
        child<QPushButton>(&dlg, "Button2")->click();
        QCOMPARE(account.dialogs.errors(), QStringList());
        // Qualified with :: because the local variable counter hides the helper.
        QCOMPARE(::counter(account.path), qint64(2147483647));
        QStringList numbers;
        for (const PdfWord &w : pdfWords(pdf)) {
            // The prefix picks the plain check numbers; the MICR words start with "C" and are
            // skipped.
            if (w.text.startsWith("21474836"))
                numbers << w.text;
        }
        QStringList expected;
        for (qint64 n = counter; n < 2147483647; ++n)
            expected << QString::number(n);
        QCOMPARE(numbers, expected);
    }

    // Prints two sheets of three to a PDF and checks that each number and MICR line lands on its
    // sheet and place, within 0.01 inch.
    void printedSheetsHoldTheNumbersAndTheMicrLineInPlace()
    {
        TestAccount account;
        QTemporaryDir out;
        const QString pdf = out.filePath("blank.pdf");
        account.dialogs.printers.push_back(printTo(pdf));
        TprintbulkForm dlg;
        child<QRadioButton>(&dlg, "RadioButton4")->click();
        child<QSpinBox>(&dlg, "seCopies")->setValue(2);
        child<QPushButton>(&dlg, "Button2")->click();
        QVERIFY(account.dialogs.errors().isEmpty());
        QCOMPARE(dlg.report().Pages.count(), 2);
        QCOMPARE(counter(account.path), 1007);

        const QList<PdfWord> words = pdfWords(pdf);
        QVERIFY(!words.isEmpty());
        auto find = [&](const QString &text) {
            return std::find_if(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == text; });
        };
        // Report units to inches: 93/1.022 units an inch across, 93/1.015 down.
        auto inchesX = [](int units) { return units * 1.022 / 93; };
        auto inchesY = [](int units) { return units * 1.015 / 93; };
        for (int n = 0; n < 6; ++n) {
            // kSheetPlaces holds the three places' tops in inches; check n sits in place n % 3 on
            // sheet n / 3.
            const double place = kSheetPlaces[n % 3];
            const auto number = find(QString::number(1001 + n));
            QVERIFY2(number != words.end(), qPrintable(QString::number(1001 + n)));
            QCOMPARE(number->page, n / 3);
            // PDF boxes are in points, 72 to the inch. The number is expected at 0.3 + 7.27 = 7.57
            // inches across and 0.48 inch below its place.
            QVERIFY(qAbs(number->box.left() / 72 - inchesX(MMToXPointPrint(7.57))) < 0.01);
            QVERIFY(qAbs(number->box.top() / 72 - inchesY(MMToYPointPrint(0.48 + place))) < 0.01);

            // The first MICR group is the number zero-padded to nine digits inside its C markers,
            // at left 149 units like the default face.
            const auto micr = find(QStringLiteral("C00000%1C").arg(1001 + n));
            QVERIFY2(micr != words.end(), qPrintable(QString::number(1001 + n)));
            QCOMPARE(micr->page, n / 3);
            QVERIFY(qAbs(micr->box.left() / 72 - inchesX(149)) < 0.01);
            QVERIFY(qAbs(micr->box.top() / 72 - inchesY(MMToYPointPrint(3.26 + place))) < 0.01);
        }
        const auto routing = find("A123456789A0123456789C");
        QVERIFY(routing != words.end());
        QVERIFY(qAbs(routing->box.left() / 72 - inchesX(281)) < 0.01);
    }

    void sheetsNotPrintedNameTheirNumbers_data()
    {
        QTest::addColumn<BlankCheckPosition>("position");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<qint64>("counterAfter");
        QTest::newRow("one check") << BlankCheckPosition::Top << 1
                                   << "The check number 1001 was taken and not printed." << qint64(1002);
        // Two sheets of three name the whole range, 1001 to 1006, in plural wording; a single
        // check is named alone.
        QTest::newRow("three to a sheet, two sheets")
            << BlankCheckPosition::ThreePerPage << 2 << "The check numbers 1001 to 1006 were taken and not printed."
            << qint64(1007);
    }

    // Sheets sent to a file on a full device: the numbers stay taken, and the message says which.
    void sheetsNotPrintedNameTheirNumbers()
    {
        QFETCH(BlankCheckPosition, position);
        QFETCH(int, copies);
        QFETCH(QString, numbers);
        QFETCH(qint64, counterAfter);
        TestAccount account;
        // Writing to /dev/full fails with "No space left on device", so printing fails after the
        // numbers were taken. The counter keeps them and the message lists them.
        account.dialogs.printers.push_back(printTo("/dev/full"));
        TprintbulkForm dlg;
        if (position == BlankCheckPosition::ThreePerPage)
            child<QRadioButton>(&dlg, "RadioButton4")->click();
        child<QSpinBox>(&dlg, "seCopies")->setValue(copies);
        child<QPushButton>(&dlg, "Button2")->click();
        QCOMPARE(account.dialogs.errors(),
                 QStringList{"The checks could not be printed on /dev/full: No space left on device\n" + numbers});
        QCOMPARE(counter(account.path), counterAfter);
    }

    void longTextsStayInTheirBoxes_data()
    {
        QTest::addColumn<BlankCheckPosition>("position");
        // places lists, in inches, the top of each check placed by that position.
        QTest::addColumn<QList<double>>("places");
        QTest::newRow("three to a sheet") << BlankCheckPosition::ThreePerPage << QList<double>{0.0, 3.5, 7.0};
        QTest::newRow("at the bottom, company stubs") << BlankCheckPosition::Bottom << QList<double>{7.0};
    }

    // Bank and company texts and captions far longer than their boxes stay inside them, set
    // smaller or cut, and nothing but the MICR line prints in the MICR band of a check.
    void longTextsStayInTheirBoxes()
    {
        QFETCH(BlankCheckPosition, position);
        QFETCH(QList<double>, places);
        TestAccount account;
        // The long bank, company and routing values, together with captions 14, 15 and 17,
        // overflow their boxes on every check.
        account.exec("update T100 set BankName=?1, BankInfo1=?2, Company1=?3, Company2=?4, BankRouteNo='12-345x'",
                     {QString("Bank ").repeated(60), "Road\r\nTown\r\nState\r\nZip", QString("Company ").repeated(40),
                      "Suite 1\nSuite 2\nSuite 3\nSuite 4"});
        account.exec("update T200 set FldText=?1 where ID in (14, 15, 17)", {QString("Caption ").repeated(60)});
        const TfrReport report = buildFromCounter(choicesOf(position, BlankCheckStubs::QuickBook));
        const TfrPage &page = report.Pages[0];
        // One MICR line per place shows that each check was built before the sheet is checked.
        QCOMPARE(micrLines(page).size(), places.size());
        QTemporaryDir out;
        // sheetFaults writes the report to the given PDF and returns one line per text outside its
        // box or inside a MICR band; empty means none.
        const QStringList faults = sheetFaults(report, places, out.filePath("blank.pdf"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void printBlankChecksInTheMainWindowOpensTheWindow()
    {
        MainWindowFixture f;
        f.start();
        QVERIFY(f.child<QAction>("MenuItem13")->isEnabled());
        QObject *owner = nullptr;
        // The window callback records the dialog's parent and rejects the dialog, so the test
        // needs no user and leaves no window open.
        f.dialogs.windows.push_back([&owner](QDialog *dlg) {
            owner = dlg->parent();
            return int(QDialog::Rejected);
        });
        f.child<QAction>("MenuItem13")->trigger();
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"TprintbulkForm"});
        // The print window must be owned by the main window.
        QCOMPARE(owner, f.window.get());
        QVERIFY(f.dialogs.errors().isEmpty());
    }
};

// Supplies main for this test class; the .moc include builds the Q_OBJECT class declared in this
// .cpp file.
QUORVIN_TEST_MAIN(TestPrintBulkCheck)
#include "tst_printbulkcheck.moc"
