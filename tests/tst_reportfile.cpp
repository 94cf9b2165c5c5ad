/*
 * Saves reports in the report file format and loads them back, and checks that nothing changes.
 * The loaded report must have the same fields, save to the same bytes and print the same words at
 * the same places in a PDF. The helpers build the reports covered: check pages read from a fresh
 * account database, the alignment page, and a report with every field set away from its default.
 * The refusal cases start from the bytes of one good two-page file and overwrite a value at a
 * known offset, so every offset rests on the layout that data function spells out. Errors are
 * caught as AppError and compared by their text.
 */
#include <memory>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "components/dataset/sqlite.h"
#include "components/report/report.h"
#include "components/report/reportfile.h"
#include "components/report/reportrender.h"
#include "layout/alignmentpage.h"
#include "register/checkprint.h"
#include "support/accountfixture.h"
#include "support/namedpipe.h"
#include "support/pageviews.h"
#include "support/pdfwords.h"
#include "support/testenv.h"
#include "support/testmain.h"

namespace {

// Checks on blank stock with the logo and the signature, in the given position: with their
// stubs unless three go to a sheet.
TfrReport checkPages(const QString &position, int checks)
{
    // The account database lives in this folder only until the function returns, so the check rows
    // are read out of it before then.
    TestProgramDir dir;
    const QString path = dir.createAccount(QStringLiteral("Test"));
    SqliteConnection db(path);
    // The position string is bound as ?1 into ExField1; the other columns turn blank bank stock on
    // and give the bank and company values the checks carry.
    db.exec(QStringLiteral("update T100 set BlankBankStock = '1', ExField1 = ?1, BankName = 'First Bank', "
                           "BankRouteNo = '123456789', BankAccountNo = '987654321', Company1 = 'Sample Company'"),
            {position});
    QStringList ids;
    // Check i gets CheckID i + 1, number 1001 + i and amount 1234.5 + i. For four checks the
    // numbers run 1001 to 1004, and ids joins them as "1001,1002,1003,1004" to pick the rows.
    for (int i = 0; i < checks; ++i) {
        db.exec(QStringLiteral("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, "
                               "Note2, PayeeAddress1, PayeeAddress2, PayeeAddress3, PayeeAddress4, checked) "
                               "values (?1, ?2, ?3, '20240115', ?4, 'Rent', 'N1', 'N2', '1 Main St', "
                               "'Springfield', '', 'USA', '0')"),
                {i + 1, 1001 + i, QStringLiteral("Payee %1").arg(i + 1), 1234.5 + i});
        ids << QString::number(1001 + i);
    }
    TfrReport report;
    // The two pictures are PNG data: the logo is 30 by 21 in dark blue and the signature 66 by 21
    // in black.
    buildCheckPages(report, readCheckPrintRows(path, ids.join(QLatin1Char(','))), pngOf(Qt::darkBlue, 30, 21),
                    pngOf(Qt::black, 66, 21), false);
    return report;
}

// Every field of every kind set apart from its default, and the papers a page can have.
TfrReport everyField()
{
    TfrReport report;
    TfrPage *a4 = report.Pages.Add();
    a4->ChangePaper(TfrPaper::A4, 0, 0, TfrPage::Orientation::Landscape);
    auto *memo = a4->Objects.Add(new TfrMemoView);
    // The bounds take the extremes of a 32-bit int, with INT_MIN written as -2147483647 - 1, so
    // the file must keep every bit of each signed field.
    memo->setBounds(-5, 2147483647, 0, -2147483647 - 1);
    // A line break, a byte order mark, a lone surrogate, a character outside the BMP, "%1".
    memo->memo << QStringLiteral("First Bank\r\nMain Street") << QString() << QString(QChar(0xfeff)) + "x"
               << QString(QChar(0xd800)) << QString::fromUtf8("\xf0\x9f\x92\xb2 %1 \xc3\xa9");
    // A negative size with both style flags on.
    memo->font = TfrFont{QStringLiteral("MICRCHECK"), -3, true, true};
    memo->clipToBounds = true;
    // INT_MAX in all three fit limits.
    memo->fitHeight = 2147483647;
    memo->fitWidth = 2147483647;
    memo->fitLines = 2147483647;
    // A width alone, without a height.
    addText(*a4, 91, 92, 300, 50, QStringLiteral("Rent"), TfrFont())->fitWidth = 1;
    auto *line = a4->Objects.Add(new TfrLineView);
    line->setBounds(1, 2, 3, 4);
    // A negative frame width and a fill colour whose top byte is set, both to come back exactly as
    // they were.
    line->frameWidth = -7;
    line->fillColor = 0xff123456u;
    // A picture with bounds and no data.
    a4->Objects.Add(new TfrPictureView)->setBounds(9, 8, 7, 6);
    auto *picture = a4->Objects.Add(new TfrPictureView);
    // The length of 17 keeps the bytes after the leading NUL, which QByteArray(const char *) alone
    // would stop at.
    picture->loadFromData(QByteArray("\0\x01\xff not a picture", 17));

    // Legal paper in portrait.
    report.Pages.Add()->ChangePaper(TfrPaper::Legal, 0, 0, TfrPage::Orientation::Portrait);
    // Turned after its paper was laid: the orientation alone changes.
    report.Pages.Add()->orientation = TfrPage::Orientation::Landscape;
    // 14400 points lies just under the 14400.5 that the refusal cases reject. The width carries a
    // long fraction, so it survives the round trip unchanged only if the whole double does.
    report.Pages.Add()->ChangePaper(TfrPaper::Custom, 283.46456692913387, 14400, TfrPage::Orientation::Portrait);
    return report;
}

// Returns a copy of bytes with value written little-endian over the four bytes at offset at; at +
// 4 must not pass the end.
QByteArray withU32(QByteArray bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// The same for a two-byte value, which is how the format version at offset 8 is rewritten.
QByteArray withU16(QByteArray bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// A copy with one byte replaced, for the single-byte fields of a page or an object.
QByteArray withByte(QByteArray bytes, int at, char value)
{
    bytes[at] = value;
    return bytes;
}

// The page that starts at that byte laid on a custom paper of that width and height (points).
QByteArray withCustomPaper(QByteArray bytes, int page, double width, double height)
{
    // A page's record starts with its paper kind byte and its orientation byte, then width and
    // height as little-endian doubles at +2 and +10. With the four-byte object count at +18, that
    // makes the 22 bytes the refusal cases count per page.
    bytes[page] = char(TfrPaper::Custom);
    qToLittleEndian(width, bytes.data() + page + 2);
    qToLittleEndian(height, bytes.data() + page + 10);
    return bytes;
}

// The text of the error a call throws; empty for none.
template <typename Call>
QString errorOf(Call call)
{
    // Only AppError is caught; any other exception leaves the call and fails the test function.
    try {
        call();
    } catch (const AppError &e) {
        return e.text();
    }
    return QString();
}

} // namespace

// Each slot builds a report or a file, then checks it through saveReportFile, loadReportFile,
// reportFromBytes or reportFileBytes.
class TestReportFile : public QObject
{
    Q_OBJECT

private slots:
    void savedAndLoadedReportIsTheSame_data()
    {
        QTest::addColumn<QString>("report");
        // Rows other than "alignment" and "fields" pass their text to checkPages as the check
        // position.
        QTest::newRow("checks with stubs and pictures") << "top";
        QTest::newRow("three checks to a sheet") << "3-per-page";
        QTest::newRow("alignment page") << "alignment";
        QTest::newRow("every field") << "fields";
    }

    // The same pages and objects, every field equal, the same bytes when saved again and the
    // same texts at the same places in a PDF.
    void savedAndLoadedReportIsTheSame()
    {
        QFETCH(QString, report);
        TfrReport saved;
        if (report == "alignment")
            saved = checkAlignmentReport();
        else if (report == "fields")
            saved = everyField();
        else
            saved = checkPages(report, 4);

        QTemporaryDir dir;
        const QString file = dir.filePath("saved.qrp");
        saveReportFile(saved, file);
        // The loaded report comes from the file on disk, so the whole save and load path is
        // covered.
        const TfrReport loaded = loadReportFile(file);

        QVERIFY(loaded.Pages.count() > 0);
        QCOMPARE(reportFields(loaded), reportFields(saved));
        // Saving the loaded report again must give the exact bytes of the first file.
        QCOMPARE(reportFileBytes(loaded), fileBytes(file));
        if (report == "fields")
            return; // its texts lie off the page

        // Both reports are drawn to PDF, and their words are compared in order with their pages
        // and boxes.
        writeReportPdf(saved, dir.filePath("saved.pdf"));
        writeReportPdf(loaded, dir.filePath("loaded.pdf"));
        const QList<PdfWord> before = pdfWords(dir.filePath("saved.pdf"));
        const QList<PdfWord> after = pdfWords(dir.filePath("loaded.pdf"));
        // More than ten words, so equal lists cannot come from two near-empty PDFs.
        QVERIFY(before.size() > 10);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].page, before[i].page);
            QCOMPARE(after[i].text, before[i].text);
            QCOMPARE(after[i].box, before[i].box);
        }
    }

    // Files saved before texts could be kept within a height load as they were saved.
    void formatOneFileLoads()
    {
        TfrReport earlier = checkAlignmentReport();
        // The added text is clipped to its bounds and sets no fit limits; a format 1 file with fit
        // limits is refused, as a bad-file row shows.
        addText(*earlier.Pages.Add(), 91, 92, 300, 50, "Rent", TfrFont())->clipToBounds = true;
        // The version is the two bytes at offset 8; writing 1 there makes current bytes read as a
        // format 1 file.
        const TfrReport loaded = reportFromBytes(withU16(reportFileBytes(earlier), 8, 1), "earlier.qrp");
        QCOMPARE(reportFields(loaded), reportFields(earlier));
    }

    void checkPagesHoldWhatTheRoundTripCovers()
    {
        // The pages above are what their names say: stubs and pictures, or three to a sheet.
        const TfrReport top = checkPages("top", 4);
        // One page per check when each check has its stub.
        QCOMPARE(top.Pages.count(), 4);
        // The logo and the signature, the first holding image data.
        QCOMPARE(pictures(top.Pages[0]).size(), 2);
        QVERIFY(!pictures(top.Pages[0]).front()->isEmpty());
        const auto stub = [](const TfrPage &page) {
            for (const TfrMemoView *memo : memos(page)) {
                // A stub is recognised by a text that starts with "Amount:$" once its lines are
                // joined.
                if (memo->memo.join("").startsWith("Amount:$"))
                    return true;
            }
            return false;
        };
        QVERIFY(stub(top.Pages[0]));
        const TfrReport sheet = checkPages("3-per-page", 4);
        // Four checks at three to a sheet fill one sheet and start another. That gives two pages,
        // and six pictures on the first: a logo and a signature for each of its three checks.
        QCOMPARE(sheet.Pages.count(), 2);
        QCOMPARE(pictures(sheet.Pages[0]).size(), 6);
    }

    void badFileIsRefusedSayingWhy_data()
    {
        // A report file of two pages: the first a text, a line and a picture, the second a text.
        TfrReport two;
        addText(*two.Pages.Add(), 91, 92, 300, 50, "First", TfrFont());
        two.Pages[0].Objects.Add(new TfrLineView)->setBounds(91, 150, 300, 0);
        two.Pages[0].Objects.Add(new TfrPictureView)->loadFromData(pngOf(Qt::red, 12, 8));
        TfrMemoView *second = addText(*two.Pages.Add(), 91, 92, 300, 50, "Second", TfrFont());
        // The fit limits on the second text are its last fields, so they are the file's last
        // twelve bytes: height at size - 12, width at size - 8 and lines at size - 4.
        second->fitHeight = 40;
        second->fitWidth = 250;
        second->fitLines = 1;
        const QByteArray good = reportFileBytes(two);
        // Where things lie: the header takes 14 bytes, a page's paper and count 22, an object's
        // kind and bounds 17.
        constexpr int kPage1 = 14, kObject1 = kPage1 + 22, kEntries = kObject1 + 17;
        // Page 2 is found from its text. "Second" in UTF-16 takes 12 bytes, and before it lie its
        // character count (4), the line count (4), the object's kind and bounds (17) and the
        // page's paper and count (22).
        const int page2 = good.indexOf(QByteArray("S\0e\0c\0o\0n\0d\0", 12)) - 4 - 4 - 17 - 22;

        // The first text's font style, after its text line and its font name of five characters
        // each, and its size.
        constexpr int kStyle1 = kEntries + 4 + (4 + 10) + (4 + 10) + 4;

        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // Builds the message for a count that claims more items than the remaining bytes can hold.
        const auto tooMany = [](const QString &counted) {
            return counted + ", more than the rest of the file holds; the file is cut short or damaged.";
        };
        QTest::newRow("empty") << QByteArray() << "the file is empty.";
        QTest::newRow("a picture") << pngOf(Qt::red, 12, 8) << "it is not a report file.";
        QTest::newRow("a text") << QByteArray("Payee,Amount\n") << "it is not a report file.";
        QTest::newRow("a PDF") << QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n") << "it is not a report file.";
        // The header has 14 bytes, with the version at 8 and the page count at 10; neither 4 nor
        // 12 bytes make a whole header.
        QTest::newRow("cut in the magic") << good.left(4) << "the file is cut short in its header.";
        QTest::newRow("cut in the header") << good.left(12) << "the file is cut short in its header.";
        // 23 bytes: a whole header counting 2 pages, then only 9 bytes, where one page needs 22
        // for its paper and count alone.
        QTest::newRow("cut in the paper") << good.left(kPage1 + 9) << tooMany("its header counts 2 pages");
        // 59 bytes stop six bytes into the first object's text, after page 1 has counted its three
        // objects.
        QTest::newRow("cut in an object") << good.left(kEntries + 6) << tooMany("page 1 counts 3 objects");
        // Only two of the twelve bytes of "Second" are present.
        QTest::newRow("cut in a text") << good.left(page2 + 22 + 17 + 4 + 4 + 2)
                                       << tooMany("object 1 of page 2 counts 6 characters");
        // The file ends just where page 2 starts.
        QTest::newRow("cut between pages") << good.left(page2) << "the file is cut short in page 2.";
        // The missing byte is the last byte of the fit line count.
        QTest::newRow("cut by one byte") << good.chopped(1) << "the file is cut short in object 1 of page 2.";
        QTest::newRow("newer version") << withU16(good, 8, 3)
                                       << "it was saved by a newer version of Quorvin (report file format 3; "
                                          "this version reads format 2).";
        // Format 1 kept no text within a height or a width.
        QTest::newRow("format 1 with a text kept within a height")
            << withU16(good, 8, 1) << "object 1 of page 2 is damaged: its settings are unknown.";
        // Zero in the height at size - 12.
        QTest::newRow("a text kept within no height")
            << withU32(good, good.size() - 12, 0)
            << "object 1 of page 2 is damaged: the height its text is kept within is not above 0.";
        // 0x80000000 read as a signed int is INT_MIN, which is below zero.
        QTest::newRow("a text kept within a width below 0")
            << withU32(good, good.size() - 8, 0x80000000u)
            << "object 1 of page 2 is damaged: the width its text is kept within is not above 0.";
        // Zero in the line count, the last four bytes.
        QTest::newRow("a text kept within no line")
            << withU32(good, good.size() - 4, 0)
            << "object 1 of page 2 is damaged: the lines its text is kept within are not above 0.";
        // Version 0 is refused in its own words, apart from the versions newer than 2.
        QTest::newRow("version 0") << withU16(good, 8, 0) << "its header is damaged: its format version is 0.";
        // The page count at offset 10.
        QTest::newRow("more pages than the file") << withU32(good, 10, 1000) << tooMany("its header counts 1000 pages");
        // Page 1's object count, at kPage1 + 18, set to the largest unsigned value.
        QTest::newRow("more objects than the file")
            << withU32(good, kPage1 + 18, 0xffffffffu) << tooMany("page 1 counts 4294967295 objects");
        QTest::newRow("more text lines than the file")
            << withU32(good, kEntries, 100000) << tooMany("object 1 of page 1 counts 100000 text lines");
        // INT_MAX characters in the first text line.
        QTest::newRow("a longer text than the file")
            << withU32(good, kEntries + 4, 0x7fffffffu) << tooMany("object 1 of page 1 counts 2147483647 characters");
        QByteArray kind = good;
        // Kind byte 7 at kObject1.
        kind[kObject1] = 7;
        QTest::newRow("an unknown kind of object") << kind << "object 1 of page 1 is damaged: it is of an unknown kind.";
        QByteArray paper = good;
        // Paper byte 9 at kPage1.
        paper[kPage1] = 9;
        QTest::newRow("an unknown paper") << paper << "page 1 is damaged: its paper is of an unknown kind.";
        const QString outOfRange = "page 1 is damaged: its paper size is not one a page can have.";
        // 14400.5 and 0.5 lie outside the sizes accepted. NaN compares false with everything and
        // must be refused as well.
        QTest::newRow("a custom paper wider than the largest") << withCustomPaper(good, kPage1, 14400.5, 792) << outOfRange;
        QTest::newRow("a custom paper higher than the largest") << withCustomPaper(good, kPage1, 612, 14400.5) << outOfRange;
        QTest::newRow("a custom paper narrower than the smallest") << withCustomPaper(good, kPage1, 0.5, 792) << outOfRange;
        QTest::newRow("a custom paper lower than the smallest") << withCustomPaper(good, kPage1, 612, 0.5) << outOfRange;
        QTest::newRow("a custom paper of no size") << withCustomPaper(good, kPage1, qQNaN(), 792) << outOfRange;
        // Orientation byte 2 at kPage1 + 1.
        QTest::newRow("an unknown orientation") << withByte(good, kPage1 + 1, 2)
                                                << "page 1 is damaged: its orientation is unknown.";
        // The first text's style byte is set to 1 | 2 | 8, which is 11.
        QTest::newRow("an unknown font style") << withByte(good, kStyle1, 1 | 2 | 8)
                                               << "object 1 of page 1 is damaged: its font style is unknown.";
        // A good file with one byte added after it.
        QTest::newRow("more after the last page") << good + "x" << "the file goes on after its last page.";
        // An empty report still saves a header, with a page count of 0.
        QTest::newRow("no page") << reportFileBytes(TfrReport()) << "it holds no page.";
        // These three rows carry no bytes: the test function makes a folder or a pipe at the
        // file's path, or points at /dev/zero.
        QTest::newRow("a folder") << QByteArray() << "it is a folder, not a file.";
        QTest::newRow("a pipe") << QByteArray() << "it is a pipe, not a file.";
        QTest::newRow("a device") << QByteArray() << "it is a device, not a file.";
    }

    // The error names the file and says what is wrong with it, whether it comes from the file
    // or from its bytes.
    void badFileIsRefusedSayingWhy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QString file = dir.filePath("bad.qrp");
        const QString entry = QTest::currentDataTag();
        // The pipe exists only while the test runs. The check after loading that it was never
        // opened shows that the loader turned it away before reading.
        std::unique_ptr<NamedPipe> pipe;
        if (entry == "a folder") {
            QVERIFY(QDir(dir.path()).mkdir("bad.qrp"));
        } else if (entry == "a pipe") {
            pipe = std::make_unique<NamedPipe>(file);
        } else if (entry == "a device") {
            file = "/dev/zero";
        } else {
            writeFile(file, bytes);
            // Rows with bytes are also loaded from memory, where the error names the file as
            // "bad.qrp" rather than by its full path.
            QCOMPARE(errorOf([&] { reportFromBytes(bytes, "bad.qrp"); }), "Cannot load bad.qrp: " + problem);
        }
        QCOMPARE(errorOf([&] { loadReportFile(file); }), "Cannot load " + file + ": " + problem);
        if (pipe)
            QVERIFY(!pipe->opened());
    }

    void savingReplacesTheFileOnlyWhenWhole()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("report.qrp");
        // The earlier contents, seven bytes, are to be replaced whole.
        writeFile(file, "earlier");
        saveReportFile(checkAlignmentReport(), file);
        QCOMPARE(fileBytes(file), reportFileBytes(checkAlignmentReport()));
        // Only the report file is left, so nothing written on the way stays beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.qrp"});

        // A folder of that name cannot be replaced; nothing is left beside it.
        QVERIFY(QDir(dir.path()).mkdir("folder.qrp"));
        try {
            saveReportFile(checkAlignmentReport(), dir.filePath("folder.qrp"));
            QFAIL("no error");
        } catch (const AppError &e) {
            QVERIFY2(e.text().startsWith("Cannot write the file " + dir.filePath("folder.qrp") + ": "), qPrintable(e.text()));
        }
        // entryList with QDir::Files leaves out the folder itself, so this shows that the failed
        // save left no file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.qrp"});
    }
};

QUORVIN_TEST_MAIN(TestReportFile)
#include "tst_reportfile.moc"
