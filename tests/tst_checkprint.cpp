/*
 * Builds check pages from a test account's database and checks where and what they print. Each
 * test makes a fresh account through TestProgramDir and edits its tables with exec and addCheck.
 * It then either calls build, which reads the selected rows with readCheckPrintRows and lays them
 * out with buildCheckPages, or calls printChecks with scripted dialogs answering the preview and
 * the message boxes. Results are read back from the report's page objects, from renders of a page,
 * or from a PDF written by writeReportPdf and read word by word. The unit conversions read the
 * ruler's resolution through PixelsPerInch, whose source cleanup clears after every test.
 */
#include <algorithm>
#include <limits>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include "components/application.h"
#include "components/dataset/sqlite.h"
#include "components/pixelsperinch.h"
#include "components/report/report.h"
#include "components/report/reportpreview.h"
#include "components/report/reportrender.h"
#include "register/checkprint.h"
#include "register/digittoen.h"
#include "register/printchecks.h"
#include "store/paths.h"
#include "store/u_dm.h"
#include "support/memowith.h"
#include "support/pageviews.h"
#include "support/checktexts.h"
#include "support/pdfwords.h"
#include "support/scripteddialogs.h"
#include "support/testenv.h"
#include "support/testmain.h"

namespace {

// The amount in words expected for 1234.50, double spaces included; it is compared whole, so any
// change in spacing fails every test that uses it.
const QString kWords1234 = QStringLiteral("One Thousand Two Hundred  Thirty-Four  and 50 /100");
// The information text printChecks is expected to show for an empty selection.
const QString kRefusal = QStringLiteral("Please select checks by click the checkboxes.");
// Tops of the three places of a sheet, in inches. identify and idsAt compare places with exactly
// these values, so a place is always one of 0, 3.5 or 7.0.
const double kPlaces[] = {0.0, 3.5, 7.0};

// Runs one statement on its own connection; params bind to ?1, ?2 and on, in order.
void exec(const QString &path, const QString &sql, const QVariantList &params = {})
{
    SqliteConnection db(path);
    db.exec(sql, params);
}

// Inserts one check whose CheckID is one above the table's largest (1 on an empty table, through
// ifnull), with a fixed memo, notes and address lines and checked set to '0'. Check numbers are
// not made unique, so a test can store two rows with the same number.
void addCheck(const QString &path, qint64 checkNo, const QVariant &amount,
              const QString &date = QStringLiteral("20240115"),
              const QString &payee = QStringLiteral("Acme Supplies"))
{
    SqliteConnection db(path);
    db.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, "
                           "Note1, Note2, PayeeAddress1, PayeeAddress2, PayeeAddress3, "
                           "PayeeAddress4, checked) "
                           "values ((select ifnull(max(CheckID), 0) + 1 from T104), ?1, ?2, ?3, "
                           "?4, 'Rent', 'N1', 'N2', 'A1', 'A2', '', 'A4', '0')"),
            {checkNo, payee, date, amount});
}

// Lays out the checks whose numbers are listed in ids, comma-separated, as printing does but with
// no preview and no dialogs; logo and signature are picture bytes, empty by default.
TfrReport build(const QString &path, const QString &ids, bool noStub = false,
                const QByteArray &logo = QByteArray(), const QByteArray &signature = QByteArray())
{
    TfrReport report;
    buildCheckPages(report, readCheckPrintRows(path, ids), logo, signature, noStub);
    return report;
}

// Gives every layout row its own height on the face (ID × 0.05 inch), so that each printed
// object tells by its top which row and which place of the sheet it came from.
void spreadLayout(const QString &path)
{
    // Example: row 20 moves to 1.0 inch down its place and row 38 to 1.9, so every row of one
    // place lies above 3.5 inches and never reaches the next place.
    exec(path, QStringLiteral("update T200 set YPos = ID * 0.05"));
}

// One page object together with the layout row and the place identify matched it to.
struct Placed
{
    // Layout row ID, 1 to 38.
    int id;
    // One of kPlaces.
    double place;
    // Points into the page's objects, so it is usable only while that page lives.
    const TfrView *view;
};

// The objects of a page of a spread layout, with their rows and places (offsets 0).
QList<Placed> identify(const TfrPage &page)
{
    QList<Placed> result;
    for (const auto &view : page.Objects) {
        int bestId = -1;
        double bestPlace = -1;
        // Starts above any real distance so the first candidate is always taken; a later one
        // replaces it only when strictly nearer, so on a tie the earlier place and lower row stay.
        int bestDistance = 1000000;
        for (double p : kPlaces) {
            for (int id = 1; id <= 38; ++id) {
                // Row 37 is the MICR line, whose top does not follow YPos, so it is expected at
                // 3.08 inches whatever spreadLayout set; 0.18 inch is added to every top on the
                // page.
                const double y = id == 37 ? 3.08 : id * 0.05;
                const int d = qAbs(view->top - MMToYPointPrint(0.18 + y + p));
                if (d < bestDistance) {
                    bestDistance = d;
                    bestId = id;
                    bestPlace = p;
                }
            }
        }
        // A match more than one unit off means the object lies on no expected row top. It is only
        // warned about, so the test then fails on the wrong row rather than here.
        if (bestDistance > 1)
            qWarning("an object at top %d matches no row", view->top);
        result << Placed{bestId, bestPlace, view.get()};
    }
    return result;
}

// The distinct rows found at one place, sorted, so tests can compare them with plain lists such as
// range(30, 36).
QList<int> idsAt(const TfrPage &page, double place)
{
    QList<int> ids;
    for (const Placed &p : identify(page)) {
        if (p.place == place && !ids.contains(p.id))
            ids << p.id;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Inclusive at both ends: range(30, 36) holds the seven stub rows 30 to 36; the list is empty when
// from is greater than to.
QList<int> range(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

// The first text object of that row at that place, or null; pictures and lines of the row are
// skipped.
const TfrMemoView *memoOf(const TfrPage &page, int id, double place)
{
    for (const Placed &p : identify(page)) {
        if (p.id == id && p.place == place && p.view->kind() == TfrView::Kind::Memo)
            return static_cast<const TfrMemoView *>(p.view);
    }
    return nullptr;
}

QString textOf(const TfrPage &page, int id, double place = 0)
{
    const TfrMemoView *memo = memoOf(page, id, place);
    return memo ? memo->memo.join(QLatin1Char('|')) : QStringLiteral("<none>");
}

// Each MICR character is its own text object in the MICRCHECK font; the list keeps page order,
// which the tests index as the order of the line.
QList<const TfrMemoView *> micrCharacters(const TfrPage &page)
{
    QList<const TfrMemoView *> result;
    for (const TfrMemoView *memo : memos(page)) {
        if (memo->font.name == QLatin1String("MICRCHECK"))
            result << memo;
    }
    return result;
}

// A check whose texts are far longer than their boxes: a 100-character payee and a six-line
// address holding line breaks (as pasted into one-line boxes, or imported), a 400-character
// memo, notes with line breaks. Every word tells by its start which text it belongs to.
void addLongCheck(const QString &path, qint64 checkNo)
{
    // Twenty four-character words Py01 to Py20, ten of them, a CR LF, then ten more: 80
    // characters, 18 spaces and the line break make 100.
    QStringList payee;
    for (int i = 1; i <= 20; ++i)
        payee << QStringLiteral("Py%1").arg(i, 2, 10, QLatin1Char('0'));
    // Forty nine-character words Mm001abcd to Mm040abcd; with 39 spaces and the final full stop
    // the memo is 400 characters.
    QStringList memo;
    for (int i = 1; i <= 40; ++i)
        memo << QStringLiteral("Mm%1abcd").arg(i, 3, 10, QLatin1Char('0'));
    // PayeeAddress1 and PayeeAddress2 each hold two lines, the second with a bare LF, so the six
    // words Addr1 to Addr6 sit in four fields.
    SqliteConnection db(path);
    db.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, Note2, "
                           "PayeeAddress1, PayeeAddress2, PayeeAddress3, PayeeAddress4, checked) "
                           "values ((select ifnull(max(CheckID), 0) + 1 from T104), ?1, ?2, '20240115', 1234.5, "
                           "?3, ?4, 'Note2', ?5, ?6, 'Addr5 Springfield', 'Addr6 USA', '0')"),
            {checkNo, payee.mid(0, 10).join(' ') + "\r\n" + payee.mid(10).join(' '), memo.join(' ') + '.',
             "Note1 first\r\nNote1 second", "Addr1 North Street\r\nAddr2 Suite 100",
             "Addr3 Building\nAddr4 Floor"});
}

// The text object of the face holding exactly that text.
const TfrMemoView *memoHolding(const TfrPage &page, const QString &text)
{
    // Compares the lines joined with no separator against the whole text, so a text split into
    // lines matches only if the pieces join back exactly; gives the first match or null.
    for (const TfrMemoView *memo : memos(page)) {
        if (memo->memo.join(QString()) == text)
            return memo;
    }
    return nullptr;
}

// Converts report units across to PDF points, 72 per inch, through frUnitsPerInchX.
double pointsAcross(double units)
{
    return units / frUnitsPerInchX * 72;
}

// The view's box in PDF points, so layout boxes can be compared with word boxes read from a PDF.
QRectF pointsOf(const TfrView &view)
{
    return QRectF(pointsAcross(view.left), view.top / frUnitsPerInchY * 72, pointsAcross(view.width),
                  view.height / frUnitsPerInchY * 72);
}

// A text of that many characters made of numbered words that start with prefix.
QString numberedWords(const QString &prefix, int characters)
{
    // Each word is the prefix, a three-digit number, "abcd" and a space, ten characters with a
    // two-letter prefix; 96 characters give nine whole words and the cut start "Py010a" of the
    // tenth.
    QString text;
    for (int i = 1; text.size() < characters; ++i)
        text += QStringLiteral("%1%2abcd ").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return text.left(characters);
}

QString pdfFonts(const QString &pdf)
{
    // Runs the pdffonts tool on the file. A failed start, 30 seconds without finishing or a
    // nonzero exit gives an empty string, which makes the caller's check fail.
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// SHA-256 of the whole file, or empty when it cannot be opened; tests compare hashes before and
// after printing to show the account's database file was not changed.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Each slot is a Qt Test function; a *_data slot supplies the rows of the slot of the same name,
// and cleanup runs after every test.
class TestCheckPrint : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The conversions test installs a source that captures one of its locals by reference;
        // clearing it here keeps later tests from calling into a stack frame that has ended.
        PixelsPerInch::setSource(nullptr);
        // A preview still open as a top-level window means a test's print path left it behind,
        // which fails that test.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<ReportPreview *>(w), "a preview was left behind");
    }

    // Expected units for one inch differ across and down: 90 and 91 at 96 per inch, 113 and 114 at
    // 120. Minus one inch gives -90 and -91, truncation toward zero rather than flooring, and
    // 1e300 stops at the int maximum instead of overflowing.
    void conversionsTruncateTowardZeroAtTheRulersResolution_data()
    {
        QTest::addColumn<int>("ppi");
        QTest::addColumn<double>("inches");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("amount left and top") << 96 << 7.24 << 656 << 664;
        QTest::newRow("one inch") << 96 << 1.0 << 90 << 91;
        QTest::newRow("negative") << 96 << -1.0 << -90 << -91;
        QTest::newRow("another ruler") << 120 << 1.0 << 113 << 114;
        QTest::newRow("absurd") << 96 << 1e300 << std::numeric_limits<int>::max()
                                << std::numeric_limits<int>::max();
    }

    void conversionsTruncateTowardZeroAtTheRulersResolution()
    {
        QFETCH(int, ppi);
        QFETCH(double, inches);
        QFETCH(int, x);
        QFETCH(int, y);
        int current = 96;
        PixelsPerInch::setSource([&current] { return current; });
        current = ppi; // read again at each call
        QCOMPARE(MMToXPointPrint(inches), x);
        QCOMPARE(MMToYPointPrint(inches), y);
    }

    void defaultLayoutLandsOnItsPrintedUnits_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("amountTop");
        // The amount's top steps by 321 units from Top to Middle and again to Bottom; its left,
        // width and height are the same in every position.
        QTest::newRow("top") << "Top" << 139;
        QTest::newRow("middle") << "Middle" << 460;
        QTest::newRow("bottom") << "Bottom" << 781;
    }

    void defaultLayoutLandsOnItsPrintedUnits()
    {
        QFETCH(QString, position);
        QFETCH(int, amountTop);
        TestProgramDir dir;
        // createAccount makes a fresh account file and returns the path exec and addCheck write
        // to.
        const QString path = dir.createAccount("Test");
        addCheck(path, 1001, 1234.5);
        // ExField1 holds the sheet position; the capitals row of pagesAndPlacesFollowThePosition
        // shows its case is ignored.
        exec(path, "update T100 set ExField1 = ?1", {position});
        // The MICR row's own place has no effect on the line.
        exec(path, "update T200 set XPos = 5, YPos = 0.5 where ID = 37");

        const TfrReport report = build(path, "1001");
        QCOMPARE(report.Pages.count(), 1);
        const TfrPage &page = report.Pages[0];

        // memoWith finds the object by its text: the amount prints with two leading asterisks and
        // two decimals.
        const TfrMemoView *amount = memoWith(page, "**1234.50");
        QVERIFY(amount);
        QCOMPARE(amount->left, 656);
        QCOMPARE(amount->top, amountTop);
        QCOMPARE(amount->width, 90);
        QCOMPARE(amount->height, 18);

        // The rest is checked only for Top, where the check face starts at place 0.
        if (position == "Top") {
            const TfrMemoView *date = memoWith(page, "01/15/2024");
            QVERIFY(date);
            QCOMPARE(date->left, 661);
            QCOMPARE(date->top, 90);

            const QList<const TfrMemoView *> micr = micrCharacters(page);
            // 12 characters of the check-number half, "C000001001C " with its trailing blank, then
            // 22 of the routing and account half.
            QCOMPARE(micr.size(), 12 + 22);
            // Pairs of character index and expected left: index 11 is the blank between the
            // halves, 12 starts the second half and 33 is the final C.
            const int lefts[][2] = {{0, 149}, {1, 160}, {2, 171}, {11, 273},
                                    {12, 281}, {13, 292}, {14, 304}, {33, 518}};
            for (const auto &l : lefts)
                QCOMPARE(micr[l[0]]->left, l[1]);
            for (const TfrMemoView *c : micr) {
                // Every MICR character has the same top and box size, even with XPos and YPos of
                // row 37 changed above.
                QCOMPARE(c->top, 299);
                QCOMPARE(c->width, 18);
                QCOMPARE(c->height, 36);
                QCOMPARE(c->font.size, 11);
            }

            // Amount line, 0.3 to 6.66 inches at 1.78, one unit thick.
            QVERIFY(!lines(page).isEmpty());
            // The first line object on the page is expected to be the amount line.
            const TfrLineView *amountLine = lines(page).front();
            QCOMPARE(amountLine->left, 54);
            QCOMPARE(amountLine->top, 179);
            QCOMPARE(amountLine->width, 576);
            QCOMPARE(amountLine->frameWidth, 1);
            QCOMPARE(amountLine->fillColor, 0u);
        }
    }

    // Only the difference of each pair counts: right 0.5 minus left 0.25 moves every item 0.25
    // inch right, and down 1 minus up 0.5 moves it 0.5 down, on top of the 0.3 and 0.18 inch
    // margins.
    void offsetsShiftEveryItem()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        addCheck(path, 1001, 1234.5);
        exec(path, "update T100 set OffsetRight = 0.5, OffsetLeft = 0.25, OffsetDown = 1, OffsetUp = 0.5");
        const TfrReport report = build(path, "1001");
        const TfrMemoView *amount = memoWith(report.Pages[0], "**1234.50");
        QVERIFY(amount);
        QCOMPARE(amount->left, MMToXPointPrint(0.25 + 0.3 + 6.94));
        QCOMPARE(amount->top, MMToYPointPrint(0.5 + 0.18 + 1.34));
        const QList<const TfrMemoView *> micr = micrCharacters(report.Pages[0]);
        // The MICR line moves by the same offsets, its first character starting from 1.345 inches
        // across and 3.08 down.
        QCOMPARE(micr.front()->left, MMToXPointPrint(0.25 + 0.3 + 1.345));
        QCOMPARE(micr.front()->top, MMToYPointPrint(0.5 + 0.18 + 3.08));
    }

    void pagesAndPlacesFollowThePosition_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("checks");
        QTest::addColumn<bool>("noStub");
        // Per page, "check places/stub places" of each check, pages separated by ";".
        QTest::addColumn<QString>("expected");
        // Top, Middle and Bottom put the check at 0, 3.5 or 7 and the two stubs in the other two
        // places, one check per page.
        QTest::newRow("top") << "Top" << 2 << false << "0/3.5,7;0/3.5,7";
        QTest::newRow("middle") << "Middle" << 2 << false << "3.5/0,7;3.5/0,7";
        QTest::newRow("bottom") << "Bottom" << 2 << false << "7/0,3.5;7/0,3.5";
        QTest::newRow("position in capitals") << "BOTTOM" << 2 << false << "7/0,3.5;7/0,3.5";
        QTest::newRow("top, no stub") << "Top" << 2 << true << "0/;0/";
        QTest::newRow("middle, no stub") << "Middle" << 2 << true << "3.5/;3.5/";
        // A 3-per-page sheet holds three checks and no stubs even when noStub is false; the fourth
        // check starts a second page at place 0.
        QTest::newRow("3-per-page, 4 checks, no stub even through Print")
            << "3-per-page" << 4 << false << "0,3.5,7/;0/";
        QTest::newRow("3-per-page, 2 checks") << "3-per-page" << 2 << true << "0,3.5/";
        QTest::newRow("top, 4 checks") << "Top" << 4 << false << "0/3.5,7;0/3.5,7;0/3.5,7;0/3.5,7";
        // Any other position: a page per check, the place turning with the count.
        QTest::newRow("unknown position") << "Sideways" << 4 << false
                                          << "0/3.5,7;3.5/0,7;7/0,3.5;0/3.5,7";
    }

    void pagesAndPlacesFollowThePosition()
    {
        QFETCH(QString, position);
        QFETCH(int, checks);
        QFETCH(bool, noStub);
        QFETCH(QString, expected);
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        spreadLayout(path);
        exec(path, "update T100 set ExField1 = ?1", {position});
        QStringList ids;
        for (int i = 0; i < checks; ++i) {
            addCheck(path, 1001 + i, 10 + i);
            ids << QString::number(1001 + i);
        }

        const TfrReport report = build(path, ids.join(','), noStub);
        QStringList pages;
        // Counts checks across all pages, so the nth check found must carry amount 10 + n, as the
        // loop above stored them.
        int check = 0;
        for (int i = 0; i < report.Pages.count(); ++i) {
            QStringList checkPlaces;
            QStringList stubPlaces;
            for (const Placed &p : identify(report.Pages[i])) {
                const QString place = QString::number(p.place);
                // Row 1 is the amount figures, so it marks a check's place; row 32 is the stub
                // amount and marks a stub's place.
                if (p.id == 1) {
                    const auto *memo = static_cast<const TfrMemoView *>(p.view);
                    checkPlaces << place;
                    // Checks keep their order on the sheets.
                    QCOMPARE(memo->memo, QStringList{QString::asprintf("**%d.00", 10 + check)});
                    ++check;
                } else if (p.id == 32) {
                    stubPlaces << place;
                }
            }
            // One "checks/stubs" entry per page, each list in the order the page's objects were
            // met.
            pages << checkPlaces.join(',') + '/' + stubPlaces.join(',');
        }
        QCOMPARE(pages.join(';'), expected);
    }

    void itemsFollowTheStockAndTheStubs_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("noStub");
        QTest::addColumn<QList<int>>("face");
        QTest::addColumn<QList<int>>("stub");
        // On blank stock the face prints rows 1 to 22, 29, the MICR row 37 and row 38, while rows
        // 23 to 28 stay out by default; pre-printed stock keeps only seven rows.
        const QList<int> blank = range(1, 22) + QList<int>{29, 37, 38};
        const QList<int> preprinted = {1, 8, 12, 18, 19, 20, 22};
        QTest::newRow("blank") << "1" << false << blank << range(30, 36);
        QTest::newRow("blank, no stub") << "1" << true << blank << QList<int>();
        QTest::newRow("pre-printed") << "0" << false << preprinted << range(30, 36);
        QTest::newRow("pre-printed, no stub") << "0" << true << preprinted << QList<int>();
        // Only the value "1" means blank stock; "Y" is treated as "0".
        QTest::newRow("anything but 1 is pre-printed") << "Y" << false << preprinted << range(30, 36);
    }

    void itemsFollowTheStockAndTheStubs()
    {
        QFETCH(QString, stock);
        QFETCH(bool, noStub);
        QFETCH(QList<int>, face);
        QFETCH(QList<int>, stub);
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        spreadLayout(path);
        exec(path, "update T100 set BlankBankStock = ?1", {stock});
        addCheck(path, 1001, 25);

        const TfrReport report = build(path, "1001", noStub);
        QCOMPARE(report.Pages.count(), 1);
        QCOMPARE(idsAt(report.Pages[0], 0), face);
        // Both stub places hold the same rows, or none with noStub.
        QCOMPARE(idsAt(report.Pages[0], 3.5), stub);
        QCOMPARE(idsAt(report.Pages[0], 7.0), stub);
    }

    void hiddenRowsNeverPrint()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        spreadLayout(path);
        addCheck(path, 1001, 25);
        // Custom texts and lines shown, a few usual items hidden, the stub and MICR rows too.
        exec(path, "update T200 set Display = 1 where ID between 23 and 28");
        exec(path, "update T200 set Display = 0 where ID in (2, 11, 19, 32, 37)");
        // Row 37 hidden by Display still drops the MICR line here, though the next test shows the
        // switch alone does not on blank stock.
        exec(path, "update T100 set nodisplaymicr = 'N'");

        TfrReport report = build(path, "1001");
        // Shown rows are 1 to 29, now with 23 to 28, and 38, less the hidden 2, 11 and 19 and the
        // hidden MICR row 37.
        QList<int> face = range(1, 29) + QList<int>{38};
        for (int id : {2, 11, 19})
            face.removeOne(id);
        QList<int> stub = range(30, 36);
        stub.removeOne(32);
        QCOMPARE(idsAt(report.Pages[0], 0), face);
        QCOMPARE(idsAt(report.Pages[0], 3.5), stub);

        // With every row hidden the check still gets its page, only an empty one.
        exec(path, "update T200 set Display = 0");
        report = build(path, "1001");
        QCOMPARE(report.Pages.count(), 1);
        QCOMPARE(report.Pages[0].Objects.count(), 0);
    }

    void micrLinePrintsOnBlankStockWhateverTheMicrSwitch_data()
    {
        QTest::addColumn<QString>("nodisplaymicr");
        QTest::newRow("Y") << "Y";
        QTest::newRow("N") << "N";
    }

    // Both switch values give the same line: the check number padded to nine digits between C
    // symbols, a blank, then the routing number between A symbols and the stored account number.
    void micrLinePrintsOnBlankStockWhateverTheMicrSwitch()
    {
        QFETCH(QString, nodisplaymicr);
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        exec(path, "update T100 set nodisplaymicr = ?1", {nodisplaymicr});
        addCheck(path, 1001, 25);
        const TfrReport report = build(path, "1001");
        QString line;
        for (const TfrMemoView *c : micrCharacters(report.Pages[0])) {
            // One character per object, so joining them rebuilds the whole line.
            QCOMPARE(c->memo.size(), 1);
            line += c->memo.front();
        }
        QCOMPARE(line, QStringLiteral("C000001001C A123456789A0123456789C"));
    }

    void textsOfTheCheckTheBankAndTheStub()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        spreadLayout(path);
        // Font type 2 on the payee row is expected to give italic, not bold, Times New Roman 10,
        // as checked below.
        exec(path, "update T200 set FldFontType = 2 where ID = 19");
        // A hyphenated stored date, which still prints as 01/15/2024.
        addCheck(path, 1001, 1234.5, "2024-01-15");
        const TfrReport report = build(path, "1001");
        const TfrPage &page = report.Pages[0];

        QCOMPARE(textOf(page, 1), QStringLiteral("**1234.50"));
        QCOMPARE(textOf(page, 8), QStringLiteral("01/15/2024"));
        QCOMPARE(textOf(page, 12), QStringLiteral("Rent"));
        // The empty third address line keeps its own CR LF, so the other lines do not move up.
        QCOMPARE(textOf(page, 18), QStringLiteral("A1\r\nA2\r\n\r\nA4"));
        QCOMPARE(textOf(page, 19), QStringLiteral("Acme Supplies"));
        QCOMPARE(textOf(page, 22), kWords1234);
        QCOMPARE(textOf(page, 3), QStringLiteral("my bank\r\n123 Bank Road\r\n\r\n"));
        QCOMPARE(textOf(page, 4), QStringLiteral("67-76890"));
        QCOMPARE(textOf(page, 5), QStringLiteral("1001"));
        QCOMPARE(textOf(page, 6), QStringLiteral("No."));
        QCOMPARE(textOf(page, 7), QStringLiteral("Sample Company"));
        QCOMPARE(textOf(page, 29), QStringLiteral("Dollars"));
        QCOMPARE(textOf(page, 38),
                 QStringLiteral("100 Somewhere Rd.\r\nNowhere, CA 90000\r\n(111) 111-1111"));
        // Each stub place repeats the same texts: date and amount with their labels, the check
        // number, both notes, a fixed text and the payee.
        for (double stub : {3.5, 7.0}) {
            QCOMPARE(textOf(page, 30, stub), QStringLiteral("Date:01/15/2024"));
            QCOMPARE(textOf(page, 31, stub), QStringLiteral("1001"));
            QCOMPARE(textOf(page, 32, stub), QStringLiteral("Amount:$1234.50"));
            QCOMPARE(textOf(page, 33, stub), QStringLiteral("N1"));
            QCOMPARE(textOf(page, 34, stub), QStringLiteral("N2"));
            QCOMPARE(textOf(page, 35, stub), QStringLiteral("Custom Stub Text"));
            QCOMPARE(textOf(page, 36, stub), QStringLiteral("Acme Supplies"));
        }

        // Sizes in the table of items, fonts from the rows.
        const TfrMemoView *payee = memoOf(page, 19, 0);
        // Widths and heights come from the layout in inches, converted with the same truncation as
        // positions.
        QCOMPARE(payee->width, MMToXPointPrint(6.5));
        QCOMPARE(payee->height, MMToYPointPrint(0.4));
        QVERIFY(payee->font.italic && !payee->font.bold);
        QCOMPARE(payee->font.name, QStringLiteral("Times New Roman"));
        QCOMPARE(payee->font.size, 10);
        QCOMPARE(memoOf(page, 4, 0)->font.size, 6);
        const TfrMemoView *stubAmount = memoOf(page, 32, 3.5);
        QVERIFY(stubAmount->font.bold && !stubAmount->font.italic);
        QCOMPARE(stubAmount->width, MMToXPointPrint(6.5));
        QCOMPARE(stubAmount->height, MMToYPointPrint(1.0));
        const TfrMemoView *bank = memoOf(page, 3, 0);
        QCOMPARE(bank->width, MMToXPointPrint(5.0));
        QCOMPARE(bank->height, MMToYPointPrint(1.0));
    }

    void datesAndAmounts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("figures");
        QTest::addColumn<QString>("words");
        // Three stored date forms, yyyymmdd, yyyy-mm-dd and m/d/yy, all print as MM/dd/yyyy.
        QTest::newRow("stored date") << "20240115" << QVariant(1234.5) << "01/15/2024"
                                     << "**1234.50" << kWords1234;
        QTest::newRow("hyphenated date") << "2024-01-15" << QVariant(1234.5) << "01/15/2024"
                                         << "**1234.50" << kWords1234;
        QTest::newRow("typed date") << "1/15/24" << QVariant(1234.5) << "01/15/2024"
                                    << "**1234.50" << kWords1234;
        QTest::newRow("leap day") << "20240229" << QVariant(7) << "02/29/2024" << "**7.00"
                                  << "Seven  and 00/100";
        // Zero and a missing amount both print **0.00, and their words are only the cents part
        // after a blank.
        QTest::newRow("zero amount") << "20240115" << QVariant(0) << "01/15/2024" << "**0.00"
                                     << " 00/100";
        QTest::newRow("no amount") << "20240115" << QVariant() << "01/15/2024" << "**0.00"
                                   << " 00/100";
        // 99999999.99 is the largest amount printed; 100000000 is refused in
        // errorsStopBeforeThePreview.
        QTest::newRow("largest amount") << "20240115" << QVariant(99999999.99) << "01/15/2024"
                                        << "**99999999.99"
                                        << "Ninety-Nine million Nine Hundred Ninety-Nine Thousand "
                                           "Nine Hundred  Ninety-Nine  and 99 /100";
    }

    void datesAndAmounts()
    {
        QFETCH(QString, stored);
        QFETCH(QVariant, amount);
        QFETCH(QString, date);
        QFETCH(QString, figures);
        QFETCH(QString, words);
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        spreadLayout(path);
        addCheck(path, 1001, amount, stored);
        const TfrReport report = build(path, "1001");
        const TfrPage &page = report.Pages[0];
        QCOMPARE(textOf(page, 8), date);
        QCOMPARE(textOf(page, 30, 3.5), "Date:" + date);
        QCOMPARE(textOf(page, 1), figures);
        // The stub amount has no asterisks, hence figures.mid(2): "**1234.50" becomes "$1234.50".
        QCOMPARE(textOf(page, 32, 3.5), "Amount:$" + figures.mid(2));
        QCOMPARE(textOf(page, 22), words);
    }

    void selectionPrintsEveryMatchingRowOnceInTableOrder()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        // Two rows share check number 1001, and the selection names 1001 twice, lists 1002 first
        // and holds a number no row has.
        addCheck(path, 1001, 1, "20240115", "First");
        addCheck(path, 1002, 2, "20240115", "Second");
        addCheck(path, 1001, 3, "20240115", "Third");
        addCheck(path, 1003, 4, "20240115", "Not selected");

        const TfrReport report = build(path, "1002,1001,1001,99999999999");
        QStringList payees;
        // With one check per page, reading payees page by page gives the print order: table order,
        // each row once, and the unselected row absent.
        for (int i = 0; i < report.Pages.count(); ++i) {
            for (const char *name : {"First", "Second", "Third", "Not selected"}) {
                if (memoWith(report.Pages[i], name))
                    payees << name;
            }
        }
        QCOMPARE(payees, QStringList({"First", "Second", "Third"}));
    }

    void selectionOfAHundredThousandChecksIsOneValue()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        addCheck(path, 1001, 1);
        // Of the hundred thousand numbers selected only 1001 and 100000 exist, so two pages
        // result, one per check, with noStub set.
        addCheck(path, 100000, 2);
        QStringList ids;
        for (int i = 1; i <= 100000; ++i)
            ids << QString::number(i);
        const TfrReport report = build(path, ids.join(','), true);
        QCOMPARE(report.Pages.count(), 2);
    }

    void printShowsThePagesInThePreviewAndWritesNothing()
    {
        ScriptedDialogs dialogs;
        TestProgramDir dir;
        // startDataModule opens the current account, which printChecks reads; the test writes its
        // checks into that account's file.
        dir.startDataModule();
        const QString path = accountPath(DataModule1->CurrentAccount);
        addCheck(path, 1001, 10);
        addCheck(path, 1002, 20);
        const QByteArray before = fileHash(path);

        TfrReport report;
        report.Pages.Add(); // a former print's page goes
        // The scripted preview records how many pages it was given and returns 0.
        int shownPages = -1;
        dialogs.windows.push_back([&shownPages](QDialog *d) {
            shownPages = qobject_cast<ReportPreview *>(d)->pageCount();
            return 0;
        });
        // The call is expected to return normally through guarded here; errorsStopBeforeThePreview
        // expects the opposite.
        QVERIFY(guarded([&] { printChecks(report, "1001,1002", QByteArray(), QByteArray(), false); }));
        QCOMPARE(dialogs.count("exec"), 1);
        QCOMPARE(shownPages, 2);
        QCOMPARE(report.Pages.count(), 2);
        QVERIFY(memoWith(report.Pages[0], "**10.00"));
        QVERIFY(memoWith(report.Pages[1], "**20.00"));
        // An unchanged hash shows that printing wrote nothing to the account's database file.
        QCOMPARE(fileHash(path), before);
        QVERIFY(dialogs.errors().isEmpty());
    }

    void emptySelectionIsRefused()
    {
        ScriptedDialogs dialogs;
        TestProgramDir dir;
        dir.startDataModule();
        TfrReport report;
        // A page with one object marks a former print, so the test can tell the report was left as
        // it was.
        report.Pages.Add()->Objects.Add(new TfrMemoView);
        QVERIFY(guarded([&] { printChecks(report, QString(), QByteArray(), QByteArray(), false); }));
        // Exactly one dialog: the information message, and no preview.
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].kind, QStringLiteral("message"));
        QCOMPARE(dialogs.shown[0].icon, QMessageBox::Information);
        QCOMPARE(dialogs.shown[0].text, kRefusal);
        // The former pages stay.
        QCOMPARE(report.Pages.count(), 1);
        QCOMPARE(report.Pages[0].Objects.count(), 1);
    }

    void selectionMatchingNoCheckOpensNoPreview()
    {
        ScriptedDialogs dialogs;
        TestProgramDir dir;
        dir.startDataModule();
        TfrReport report;
        report.Pages.Add();
        QVERIFY(guarded([&] { printChecks(report, "4711", QByteArray(), QByteArray(), false); }));
        // Unlike an empty selection, a selection matching no check clears the former pages and
        // shows nothing at all.
        QCOMPARE(report.Pages.count(), 0);
        QCOMPARE(dialogs.shown.size(), size_t(0));
    }

    void picturesAreTheMainWindowsPictures()
    {
        ScriptedDialogs dialogs;
        TestProgramDir dir;
        dir.startDataModule();
        const QString path = accountPath(DataModule1->CurrentAccount);
        addCheck(path, 1001, 10);
        // A 12 by 8 red pixmap as the logo and a null pixmap as the signature.
        QPixmap logo(12, 8);
        logo.fill(Qt::red);

        TfrReport report;
        QVERIFY(guarded([&] { printChecks(report, "1001", logo, QPixmap(), false); }));
        const QList<const TfrPictureView *> placed = pictures(report.Pages[0]);
        // Both picture rows are placed, though the signature has no data.
        QCOMPARE(placed.size(), 2);
        // Logo row first, then the signature row, in table order.
        const QImage image = QImage::fromData(placed[0]->data());
        QCOMPARE(image.size(), QSize(12, 8));
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::red));
        QVERIFY(placed[1]->isEmpty());
        // Signature, 5.45 to 7.64 by 2.25 to 2.95 inches.
        QCOMPARE(placed[1]->left, 521);
        QCOMPARE(placed[1]->top, 222);
        QCOMPARE(placed[1]->width, 198);
        QCOMPARE(placed[1]->height, 64);

        // Through build with PNG bytes as the signature, exactly one picture must carry those
        // bytes unchanged.
        const QByteArray signature = pngOf(Qt::blue, 4, 4);
        const TfrReport second = build(path, "1001", false, QByteArray(), signature);
        int withData = 0;
        for (const TfrPictureView *p : pictures(second.Pages[0]))
            withData += p->data() == signature ? 1 : 0;
        QCOMPARE(withData, 1);
    }

    void errorsStopBeforeThePreview_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("error");
        // Bad dates name the stored text, the check and the column; bad layout numbers name the
        // layout item and the column, and an amount outside 0.01 to 99999999.99 gives one fixed
        // message.
        QTest::newRow("month 13") << "update T104 set CheckDate = '20241315'" << "1001"
                                  << "\"20241315\" is not a valid check date (check 1001, CheckDate)";
        QTest::newRow("no date") << "update T104 set CheckDate = NULL" << "1001"
                                 << "\"\" is not a valid check date (check 1001, CheckDate)";
        QTest::newRow("date as words") << "update T104 set CheckDate = 'soon'" << "1001"
                                       << "\"soon\" is not a valid check date (check 1001, CheckDate)";
        QTest::newRow("typed date not a date") << "update T104 set CheckDate = '2/30/2024'" << "1001"
                                               << "\"2/30/2024\" is not a valid check date (check 1001, CheckDate)";
        QTest::newRow("amount too large") << "update T104 set Amount = 100000000" << "1001"
                                          << "Out of range, must between 0.01 - 99999999.99";
        QTest::newRow("negative amount") << "update T104 set Amount = -5" << "1001"
                                         << "Out of range, must between 0.01 - 99999999.99";
        // A fractional or missing LnThick is not an integer, so that line row cannot be laid out.
        QTest::newRow("line thickness 1.5") << "update T200 set LnThick = '1.5' where ID = 2" << "1001"
                                            << "\"1.5\" is an invalid integer (layout item 2, LnThick)";
        QTest::newRow("no line thickness") << "update T200 set LnThick = NULL where ID = 13" << "1001"
                                           << "\"\" is an invalid integer (layout item 13, LnThick)";
        QTest::newRow("amount no number") << "update T104 set Amount = 'abc'" << "1001"
                                          << "\"abc\" is an invalid float (check 1001, Amount)";
        // A decimal comma is not read as a float, so "1,5" fails.
        QTest::newRow("position no number") << "update T200 set YPos = '1,5' where ID = 12" << "1001"
                                            << "\"1,5\" is an invalid float (layout item 12, YPos)";
        // Selection entries are split at commas and not trimmed, so an empty entry, a blank before
        // a number or any other text is refused.
        QTest::newRow("empty entry") << "" << "1001,,1002"
                                     << "The check selection holds \"\", which is not a check number.";
        QTest::newRow("SQL in the selection") << "" << "1001) or (1=1"
                                              << "The check selection holds \"1001) or (1=1\", which is not a check number.";
        QTest::newRow("blank in the selection") << "" << "1001, 1002"
                                                << "The check selection holds \" 1002\", which is not a check number.";
        // Dropping T200 makes reading the layout fail, and the database's own message is shown.
        QTest::newRow("database error") << "drop table T200" << "1001"
                                        << "SQLITE_ERROR - no such table: T200";
    }

    void errorsStopBeforeThePreview()
    {
        QFETCH(QString, sql);
        QFETCH(QString, selection);
        QFETCH(QString, error);
        ScriptedDialogs dialogs;
        TestProgramDir dir;
        dir.startDataModule();
        const QString path = accountPath(DataModule1->CurrentAccount);
        addCheck(path, 1001, 10);
        // An empty sql leaves the account as addCheck made it, for rows that test only the
        // selection.
        if (!sql.isEmpty())
            exec(path, sql);
        const QByteArray before = fileHash(path);

        TfrReport report;
        // Every row must fail the same way: one error shown, no preview run and the file
        // unchanged.
        QVERIFY(!guarded([&] { printChecks(report, selection, QByteArray(), QByteArray(), false); }));
        QCOMPARE(dialogs.errors(), QStringList{error});
        QCOMPARE(dialogs.count("exec"), 0);
        QCOMPARE(fileHash(path), before);
    }

    void faultsOfItemsNotPlacedDoNotStop_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("noStub");
        // Each row breaks a value only an item that is not placed would use: a hidden line, a line
        // row on pre-printed stock, a hidden date with no stubs, and an amount whose words are
        // hidden while its figures still print.
        QTest::newRow("bad thickness, line hidden")
            << "update T200 set LnThick = 'x', Display = 0 where ID = 2" << false;
        QTest::newRow("bad thickness, pre-printed stock")
            << "update T200 set LnThick = 'x' where ID = 2; update T100 set BlankBankStock = '0'" << false;
        QTest::newRow("bad date, date hidden, no stub")
            << "update T104 set CheckDate = 'soon'; update T200 set Display = 0 where ID = 8" << true;
        QTest::newRow("amount out of range, words hidden")
            << "update T104 set Amount = -5; update T200 set Display = 0 where ID = 22" << false;
    }

    void faultsOfItemsNotPlacedDoNotStop()
    {
        QFETCH(QString, sql);
        QFETCH(bool, noStub);
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        addCheck(path, 1001, 10);
        // A row may hold several statements joined by "; ", run one by one.
        for (const QString &statement : sql.split("; "))
            exec(path, statement);
        const TfrReport report = build(path, "1001", noStub);
        QCOMPARE(report.Pages.count(), 1);
    }

    void longTextsStayInTheirBoxes_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("checks");
        QTest::newRow("top") << "Top" << 1;
        QTest::newRow("middle") << "Middle" << 1;
        QTest::newRow("bottom") << "Bottom" << 1;
        QTest::newRow("three to a sheet") << "3-per-page" << 3;
    }

    // Every text prints inside its box, set smaller where it is too long, and nothing but the
    // MICR line prints in the MICR band of a check; the stubs keep to their boxes too.
    void longTextsStayInTheirBoxes()
    {
        QFETCH(QString, position);
        QFETCH(int, checks);
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        exec(path, "update T100 set ExField1 = ?1, Company1 = ?2, Company2 = ?3",
             {position, QString("Company ").repeated(20), "Suite 1\r\nSuite 2\r\nSuite 3"});
        QStringList ids;
        for (int i = 0; i < checks; ++i) {
            addLongCheck(path, 1001 + i);
            ids << QString::number(1001 + i);
        }
        const TfrReport report = build(path, ids.join(','));

        // The places holding a check: the one the position names, or all three on a 3-per-page
        // sheet.
        QList<double> places;
        if (position == "Top" || checks == 3)
            places << 0.0;
        if (position == "Middle" || checks == 3)
            places << 3.5;
        if (position == "Bottom" || checks == 3)
            places << 7.0;
        const TfrPage &page = report.Pages[0];
        // Each check on the first page keeps its whole 34-character MICR line.
        QVERIFY(micrCharacters(page).size() == 34 * checks);
        QTemporaryDir out;
        const QString pdf = out.filePath("long.pdf");
        // sheetFaults gives one description per fault found on the listed places, and the PDF read
        // below is written to pdf; an empty list passes.
        const QStringList faults = sheetFaults(report, places, pdf);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

        // The payee (on the check and its stubs) and the address print whole; the memo is too
        // long for its line even at the smallest size and prints its first words.
        QMap<QString, int> counts;
        for (const PdfWord &w : pdfWords(pdf))
            ++counts[w.text];
        // Three times each: on the check and its two stubs for one check, or once on each of three
        // checks with no stubs.
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(counts.value(QStringLiteral("Py%1").arg(i, 2, 10, QLatin1Char('0'))), 3);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(counts.value(QStringLiteral("Addr%1").arg(i)), checks);
        // Counts the leading memo words printed on every check; the word after them must then be
        // absent altogether.
        int memoWords = 0;
        while (counts.value(QStringLiteral("Mm%1abcd").arg(memoWords + 1, 3, 10, QLatin1Char('0'))) == checks)
            ++memoWords;
        // At least three memo words fit, and never all forty.
        QVERIFY2(memoWords >= 3 && memoWords < 40, qPrintable(QString::number(memoWords)));
        QCOMPARE(counts.value(QStringLiteral("Mm%1abcd").arg(memoWords + 1, 3, 10, QLatin1Char('0'))), 0);
    }

    void writtenTextsKeepToTheEndOfTheirLines_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("sql");
        // Where the room of the payee, the amount in words and the memo ends, in inches across the
        // face; 0 where it is the text's box.
        QTest::addColumn<QList<double>>("ends");
        const QList<double> defaults{6.66, 6.66, 3.32};
        const QList<double> boxes{0, 0, 0};
        QTest::newRow("the default layout") << "1" << "" << defaults;
        QTest::newRow("pre-printed stock, whose lines are not printed") << "0" << "" << defaults;
        // Lines whose new ends 5, 6.7 and 0.95 lie inside their texts' boxes move the texts' ends
        // with them.
        QTest::newRow("lines moved to the edges of the boxes")
            << "1"
            << "update T200 set XPos = 2, YPos = 1.71, XEndPos = 5 where ID = 16; "
               "update T200 set XPos = 3, YPos = 1.63, XEndPos = 6.7 where ID = 2; "
               "update T200 set XEndPos = 0.95 where ID = 13"
            << QList<double>{5, 6.7, 0.95};
        QTest::newRow("lines hidden") << "1" << "update T200 set Display = 0 where ID in (2, 13, 16)" << boxes;
        QTest::newRow("lines hidden on pre-printed stock")
            << "0" << "update T200 set Display = 0 where ID in (2, 13, 16)" << boxes;
        QTest::newRow("lines below the boxes")
            << "1"
            << "update T200 set YPos = 1.72 where ID = 16; update T200 set YPos = 2.04 where ID = 2; "
               "update T200 set YPos = 3.27 where ID = 13"
            << boxes;
        QTest::newRow("lines above the texts")
            << "1"
            << "update T200 set YPos = 1.3 where ID = 16; update T200 set YPos = 1.62 where ID = 2; "
               "update T200 set YPos = 2.65 where ID = 13"
            << boxes;
        // Box ends are x plus 6.5 inches: 1.13 + 6.5 = 7.63 for the payee, 6.79 for the words and
        // 7.38 for the memo, so ends of 7.64, 6.8 and 7.39 lie just beyond and are not used.
        QTest::newRow("lines ending beyond the boxes")
            << "1"
            << "update T200 set XEndPos = 7.64 where ID = 16; update T200 set XEndPos = 6.8 where ID = 2; "
               "update T200 set XEndPos = 7.39 where ID = 13"
            << boxes;
        // A line that ends at the text's left edge leaves no room, so it is not used either.
        QTest::newRow("lines ending where the texts start")
            << "1"
            << "update T200 set XPos = 0.1, XEndPos = 1.13 where ID = 16; "
               "update T200 set XPos = 0.1, XEndPos = 0.29 where ID = 2; "
               "update T200 set XPos = 0.1, XEndPos = 0.88 where ID = 13"
            << boxes;
        // A copy of row 16 ending at 4 joins the original ending at 6.66, and the payee is
        // expected to end at 4.
        QTest::newRow("a second Pay To Line, shorter")
            << "1"
            << "insert into T200 select * from T200 where ID = 16; "
               "update T200 set XEndPos = 4 where rowid = (select max(rowid) from T200)"
            << QList<double>{4, 6.66, 3.32};
    }

    // The payee, the amount in words and the memo keep across to the end of the line each is
    // written on, on both kinds of stock, where that line is shown, lies within the text's box
    // down and ends inside it across; otherwise each keeps to its box. The box stays as it is.
    void writtenTextsKeepToTheEndOfTheirLines()
    {
        QFETCH(QString, stock);
        QFETCH(QString, sql);
        QFETCH(QList<double>, ends);
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        exec(path, "update T100 set BlankBankStock = ?1", {stock});
        for (const QString &statement : sql.split("; ", Qt::SkipEmptyParts))
            exec(path, statement);
        addCheck(path, 1001, 1234.5);
        // With noStub the stubs' copies of the payee are not on the page, so memoHolding finds
        // each text on the face.
        const TfrReport report = build(path, "1001", true);
        const TfrPage &page = report.Pages[0];

        const struct
        {
            QString text;
            double x;
            double width;
        } written[] = {{"Acme Supplies", 1.13, 6.5}, {kWords1234, 0.29, 6.5}, {"Rent", 0.88, 6.5}};
        for (int i = 0; i < 3; ++i) {
            const TfrMemoView *memo = memoHolding(page, written[i].text);
            QVERIFY2(memo, qPrintable(written[i].text));
            // The box keeps its layout left and its 6.5-inch width; only fitWidth changes,
            // measured from the box's left.
            QCOMPARE(memo->left, MMToXPointPrint(0.3 + written[i].x));
            QCOMPARE(memo->width, MMToXPointPrint(written[i].width));
            // A zero fitWidth means the text keeps to its box.
            if (ends[i] > 0)
                QCOMPARE(memo->left + memo->fitWidth, MMToXPointPrint(0.3 + ends[i]));
            else
                QCOMPARE(memo->fitWidth, 0);
        }
    }

    void longWrittenTextsStayClearOfTheFace_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("memo");
        const QString payee = "Acme Supplies";
        // 96 and 120 characters of numbered words, cut mid-word at the end, on blank and on
        // pre-printed stock.
        QTest::newRow("a 96-character payee") << "1" << numberedWords("Py", 96) << 1234.5 << "Rent";
        QTest::newRow("a 120-character payee") << "1" << numberedWords("Py", 120) << 1234.5 << "Rent";
        QTest::newRow("a 120-character payee on pre-printed stock")
            << "0" << numberedWords("Py", 120) << 1234.5 << "Rent";
        QTest::newRow("the largest amount") << "1" << payee << 99999999.99 << "Rent";
        QTest::newRow("a 400-character memo") << "1" << payee << 1234.5 << numberedWords("Mm", 400);
        QTest::newRow("a 400-character memo on pre-printed stock")
            << "0" << payee << 1234.5 << numberedWords("Mm", 400);
    }

    // In the PDF, every word of the payee, the amount in words and the memo ends at or before the
    // end of its line, and none lies on the "$", the amount figures, "Dollars", the signature or
    // the signature line.
    void longWrittenTextsStayClearOfTheFace()
    {
        QFETCH(QString, stock);
        QFETCH(QString, payee);
        QFETCH(double, amount);
        QFETCH(QString, memo);
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        exec(path, "update T100 set BlankBankStock = ?1", {stock});
        addCheck(path, 1001, amount, "20240115", payee);
        exec(path, "update T104 set Memo = ?1", {memo});
        // A black 66 by 21 PNG as the signature gives the signature picture a box to keep clear
        // of.
        const TfrReport report = build(path, "1001", true, QByteArray(), pngOf(Qt::black, 66, 21));
        const TfrPage &page = report.Pages[0];
        QTemporaryDir out;
        const QString pdf = out.filePath("check.pdf");
        writeReportPdf(report, pdf);
        const QList<PdfWord> words = pdfWords(pdf);

        // What the written texts keep clear of: the printed words, the signature and its line
        // (where the stock does not carry them, the layout's places of the words).
        const QString figures = "**" + QString::asprintf("%.2f", amount);
        // PDF points per inch.
        const double inch = 72;
        QList<QPair<QString, QRectF>> clear;
        // Finds the first PDF word with this text. On blank stock it must print and its box is
        // used; on pre-printed stock it must not, and a 0.1 by 0.15 inch box at its layout place,
        // margins added, is used instead.
        const auto word = [&](const QString &text, double x, double y) {
            const auto it = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == text; });
            if (stock == "1") {
                QVERIFY2(it != words.end(), qPrintable(text));
                clear << qMakePair(text, it->box);
            } else {
                QVERIFY2(it == words.end(), qPrintable(text));
                clear << qMakePair(text, QRectF((0.3 + x) * inch, (0.18 + y) * inch, 0.1 * inch, 0.15 * inch));
            }
        };
        word("$", 6.75, 1.34);
        word("Dollars", 6.78, 1.66);
        const auto printedFigures =
            std::find_if(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == figures; });
        QVERIFY(printedFigures != words.end());
        clear << qMakePair(figures, printedFigures->box);
        const QList<const TfrPictureView *> shown = pictures(page);
        const auto signature =
            std::find_if(shown.begin(), shown.end(), [](const TfrPictureView *p) { return !p->isEmpty(); });
        QVERIFY(signature != shown.end());
        clear << qMakePair(QString("the signature"), pointsOf(**signature));
        // The signature line runs from 5.44 to 7.93 inches across at 2.79 down, taken as one point
        // tall.
        clear << qMakePair(QString("the signature line"),
                           QRectF((0.3 + 5.44) * inch, (0.18 + 2.79) * inch, (7.93 - 5.44) * inch, 1));

        // The expected words come from DigitToEn applied to the amount with two decimals.
        const QString inWords = DigitToEn(QString::asprintf("%.2f", amount), false);
        const struct
        {
            QString text;
            double lineEnd; // inches across the face
        } written[] = {{payee, 6.66}, {inWords, 6.66}, {memo, 3.32}};
        QStringList faults;
        for (const auto &text : written) {
            // Passes the line end through report units first, so the PDF edge is compared with an
            // end the layout can actually give.
            const double end = pointsAcross(MMToXPointPrint(0.3 + text.lineEnd));
            const QStringList own = text.text.split(' ', Qt::SkipEmptyParts);
            int printed = 0;
            for (const PdfWord &w : words) {
                // A PDF word belongs to the text when it equals one of its words or, longer than
                // two characters, occurs inside it; this also catches the cut last word of a
                // numbered payee or memo.
                if (!own.contains(w.text) && !(w.text.size() > 2 && text.text.contains(w.text)))
                    continue;
                ++printed;
                // Half a point of slack for rounding between units and points.
                if (w.box.right() > end + 0.5)
                    faults << QString("\"%1\" ends at %2, past its line's end %3")
                                  .arg(w.text)
                                  .arg(w.box.right())
                                  .arg(end);
                for (const auto &other : clear) {
                    // Word boxes shrink by half a point on every side, so boxes that only touch do
                    // not count as overlapping.
                    if (w.box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other.second))
                        faults << QString("\"%1\" lies on %2").arg(w.text, other.first);
                }
            }
            QVERIFY2(printed > 0, qPrintable(text.text));
        }
        // Each stays on one line, above the line it is written on: a second would have the line
        // run through it.
        for (const auto &text : written) {
            // The distinct tops of a text's words; more than one means the text wrapped onto a
            // second line.
            QList<double> tops;
            for (const PdfWord &w : words) {
                if (text.text.split(' ', Qt::SkipEmptyParts).contains(w.text) && !tops.contains(w.box.top()))
                    tops << w.box.top();
            }
            if (tops.size() > 1)
                faults << QString("\"%1\" prints on %2 lines").arg(text.text.left(20)).arg(tops.size());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

        // A payee and the words of an amount print whole, on one line; a memo this long prints its
        // first words.
        for (const QString &whole : {payee, inWords}) {
            // Every piece of the payee and of the amount in words must appear exactly, the cut
            // last piece of a numbered payee included, so these texts are never shortened.
            for (const QString &w : whole.split(' ', Qt::SkipEmptyParts))
                QVERIFY2(std::any_of(words.begin(), words.end(), [&](const PdfWord &p) { return p.text == w; }),
                         qPrintable(w));
        }
        // For a short memo this is the whole memo; for the 400-character one only its first word
        // must print.
        const QString first = memo.split(' ').front();
        QVERIFY(std::any_of(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == first; }));
    }

    // A check whose texts fit their boxes, and the written texts the room to their lines' ends,
    // prints exactly as the same texts without boxes: the same pixels, the same PDF words.
    void ordinaryChecksPrintAsTextsWithoutBoxes()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        exec(path, "update T100 set ExField1 = '3-per-page'");
        addCheck(path, 1001, 1234.5);
        // Ordinary payees, one long and one with an apostrophe, and amounts from 0.50 to 99999.99.
        addCheck(path, 1002, 99999.99, "20241231", "Springfield Water and Power Company");
        addCheck(path, 1003, 0.5, "20240101", "O'Brien");
        // A payee and a memo just short of their lines' ends.
        const QString longPayee =
            "Springfield Municipal Water, Power and Light Company, Accounts Payable Department, 12";
        addCheck(path, 1004, 17777777.77, "20240101", longPayee);
        exec(path, "update T104 set Memo = 'Rent for March, Unit 4B, 12 Oak Street' where CheckNo = 1004");
        // Three checks on one 3-per-page sheet, the long check alone, then check 1001 at Top with
        // its two stubs.
        TfrReport report = build(path, "1001,1002,1003");
        TfrReport longest = build(path, "1004");
        exec(path, "update T100 set ExField1 = 'Top'");
        TfrReport stubs = build(path, "1001");
        QTemporaryDir out;
        for (TfrReport *r : {&report, &longest, &stubs}) {
            TfrPage &page = r->Pages[0];
            // Renders at 150 dots per inch and writes a PDF with the fit values in place; both are
            // compared after the values are cleared.
            const QImage kept = renderPageImage(page, 150);
            writeReportPdf(*r, out.filePath("kept.pdf"));
            int boxed = 0;
            int written = 0;
            for (const auto &view : page.Objects) {
                if (view->kind() != TfrView::Kind::Memo)
                    continue;
                auto &memo = static_cast<TfrMemoView &>(*view);
                // fitHeight marks a text given a box to fit in and fitWidth a written text given
                // room to its line's end; clearing all three fit fields leaves the texts as
                // without boxes.
                if (memo.fitHeight > 0)
                    ++boxed;
                if (memo.fitWidth > 0)
                    ++written;
                memo.fitHeight = 0;
                memo.fitWidth = 0;
                memo.fitLines = 0;
            }
            // Every text of the face, of three checks, of one, or of one and its two stubs; the
            // payee, the amount in words and the memo of each check.
            const int checks = r == &report ? 3 : 1;
            // At least 18 boxed texts per check and 7 per stub.
            QVERIFY(boxed >= checks * 18 + (r == &stubs ? 2 * 7 : 0));
            QCOMPARE(written, 3 * checks);
            // Identical pixels show that the boxes change nothing for texts that fit.
            QVERIFY(renderPageImage(page, 150) == kept);

            writeReportPdf(*r, out.filePath("free.pdf"));
            const QList<PdfWord> before = pdfWords(out.filePath("kept.pdf"));
            const QList<PdfWord> after = pdfWords(out.filePath("free.pdf"));
            QVERIFY(before.size() > 20);
            // The same words, in the same order, with the same boxes.
            QCOMPARE(after.size(), before.size());
            for (int i = 0; i < before.size(); ++i) {
                QCOMPARE(after[i].text, before[i].text);
                QCOMPARE(after[i].box, before[i].box);
            }
        }
        // The payee, the amount in words and the memo of the longest end within half an inch of
        // their lines' ends.
        longest = build(path, "1004", true);
        // A tiny image set to 300 dots per inch only gives memoArea a device to measure against;
        // its pixels are never drawn.
        QImage device(8, 8, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(300 / 0.0254));
        device.setDotsPerMeterY(qRound(300 / 0.0254));
        ReportRenderer renderer;
        const TfrPage &page = longest.Pages[0];
        const std::pair<QString, double> nearTheEnd[] = {
            {longPayee, 6.66},
            {DigitToEn("17777777.77", false), 6.66},
            {"Rent for March, Unit 4B, 12 Oak Street", 3.32}};
        for (const auto &[text, end] : nearTheEnd) {
            const TfrMemoView *memo = memoHolding(page, text);
            QVERIFY(memo);
            // memoArea's right edge in device pixels over 300 gives inches from the paper's edge,
            // and minus the 0.3 inch margin, inches across the face like the line ends.
            const double right = renderer.memoArea(device, *memo).right() / 300 - 0.3;
            // Each must end less than half an inch before its line's end and never past it.
            QVERIFY2(right > end - 0.5 && right <= end, qPrintable(QString("%1 ends at %2").arg(text).arg(right)));
        }
    }

    void micrLinePrintsOnlyInTheMicrFont_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("line");
        // The routing number prints between A symbols; the account number keeps its stored C.
        QTest::newRow("the default numbers") << "123456789" << "0123456789C" << "A123456789A0123456789C";
        // A dash prints as D in both numbers, so "12-345" becomes 12D345.
        QTest::newRow("a dash prints as the dash symbol") << "12-345" << "98-7D" << "A12D345A98D7D";
        // Trace: in "12-345 678x" the dash becomes D and the x a blank, giving A12D345 678 A; in
        // the account, '#', '.' and every other character but digits and C become blanks, giving
        // 98 76 54 3 C.
        QTest::newRow("characters the line cannot print are blanks")
            << "12-345 678x" << QString::fromUtf8("98#76.54 3\xc3\xb1" "C") << "A12D345 678 A98 76 54 3 C";
        QTest::newRow("lower-case letters and other symbols")
            << QString::fromUtf8("a1b2\xe2\x91\xa0") << QString::fromUtf8("\xf0\x9f\x92\xb2" "9/") << "A 1 2 A 9 ";
    }

    // Stored numbers with characters the MICR font has no symbol for print those as blanks:
    // the PDF holds the MICR font alone.
    void micrLinePrintsOnlyInTheMicrFont()
    {
        QFETCH(QString, route);
        QFETCH(QString, account);
        QFETCH(QString, line);
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        addCheck(path, 1001, 10);
        exec(path, "update T100 set BankRouteNo = ?1, BankAccountNo = ?2", {route, account});
        // The MICR line alone on the page.
        exec(path, "update T200 set Display = 0 where ID <> 37");
        const TfrReport report = build(path, "1001");
        QString printed;
        for (const TfrMemoView *c : micrCharacters(report.Pages[0]))
            printed += c->memo.join(QString());
        // The check-number half is the same in every row; only the bank half changes.
        QCOMPARE(printed, "C000001001C " + line);

        QTemporaryDir out;
        const QString pdf = out.filePath("micr.pdf");
        writeReportPdf(report, pdf);
        const QString fonts = pdfFonts(pdf);
        // pdffonts prints two header lines and then one line per font, so what remains must be one
        // line naming the MICRCHECK font.
        const QStringList faces = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY2(faces.size() == 1 && faces.front().contains("MICRCHECK"), qPrintable(fonts));
    }

    void printedCheckInPdfHasItsTextsWhereTheyBelong()
    {
        TestProgramDir dir;
        const QString path = dir.createAccount("Test");
        addCheck(path, 1001, 1234.5, "20240115", "Acme");
        const TfrReport report = build(path, "1001");
        QTemporaryDir out;
        const QString pdf = out.filePath("check.pdf");
        writeReportPdf(report, pdf);
        const QList<PdfWord> words = pdfWords(pdf);
        QVERIFY(!words.isEmpty());

        struct Expect
        {
            QString text; // the word, or the start of the MICR halves
            double left;  // inches from the paper's top-left corner
            double top;
        };
        // 129, 136; 656, 139; 149, 299; 281, 299 report units.
        const Expect expected[] = {
            {"Acme", 1.4177, 1.4844},
            {"**1234.50", 7.2090, 1.5170},
            {"C000001001C", 1.6374, 3.2633},
            {"A123456789A0123456789C", 3.0880, 3.2633},
        };
        // Each word must be on the first page within 0.01 inch of its place, PDF points divided by
        // 72.
        for (const Expect &e : expected) {
            const auto it = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) {
                return w.text == e.text;
            });
            QVERIFY2(it != words.end(), qPrintable(e.text));
            QCOMPARE(it->page, 0);
            QVERIFY2(qAbs(it->box.left() / 72 - e.left) < 0.01,
                     qPrintable(QString("%1 left %2").arg(e.text).arg(it->box.left() / 72)));
            QVERIFY2(qAbs(it->box.top() / 72 - e.top) < 0.01,
                     qPrintable(QString("%1 top %2").arg(e.text).arg(it->box.top() / 72)));
        }
    }
};

QUORVIN_TEST_MAIN(TestCheckPrint)
#include "tst_checkprint.moc"
