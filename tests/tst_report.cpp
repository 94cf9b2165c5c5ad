/*
 * Tests the report component by building TfrReport pages from memo, line and picture views, then
 * rendering them to images or writing them to PDF and checking where ink or words land. Image
 * checks go through inkBounds and the xPixels/yPixels conversions at a fixed resolution. PDF
 * checks read word boxes back through pdfWords and compare them with report units scaled to points
 * at 72 per inch. The pdfinfo and pdffonts command-line tools are run as processes to read page
 * sizes and embedded fonts. Each test builds its own report, so no state passes from one test to
 * the next.
 */
#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "components/report/report.h"
#include "components/report/reportrender.h"
#include "support/pageviews.h"
#include "support/pdfwords.h"
#include "support/testmain.h"

namespace {

// Runs a program to completion and returns its standard output decoded as UTF-8. A 30-second
// timeout, a failure to start or a nonzero exit code all give an empty string, so callers see no
// output rather than an error.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished returns false both on timeout and when the process never started, and the
    // short-circuit means exitCode is read only once the process has finished.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lists the size of each page of a PDF in points, as pdfinfo prints it (for example "612 x 792"),
// in page order. The list is empty when pdfinfo fails.
QStringList pageSizes(const QString &pdf)
{
    QStringList sizes;
    // With -f 1 -l 999, pdfinfo prints a separate size line for every page from 1 up to 999
    // instead of one size for the whole file.
    const QString info = run("pdfinfo", {"-f", "1", "-l", "999", pdf});
    // Captures "612 x 792" from a line such as "Page    1 size: 612 x 792 pts". Anything after
    // "pts" on the line is ignored. The expression is static so it is compiled once.
    static const QRegularExpression re(R"(Page\s+\d+ size:\s+([\d.]+ x [\d.]+) pts)");
    for (auto it = re.globalMatch(info); it.hasNext();)
        sizes << it.next().captured(1);
    return sizes;
}

// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage &image)
{
    // Starting from an inverted rectangle lets the first inked pixel set all four edges. right
    // stays -1 when no pixel is inked, and that selects the null rect returned below.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reads each row as 32-bit QRgb values, which only gives colours for images stored in a
        // 32-bit format.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off so only colour decides. Any channel below 255 counts as ink, so
            // even a faint anti-aliased edge widens the bounds.
            if ((line[x] & 0xffffff) != 0xffffff) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Two QPoint corners give an inclusive rect: a single inked pixel at (5, 7) yields a 1x1 rect
    // whose left and right are both 5. Callers therefore add 1 to right() and bottom() to reach
    // the far edge.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Appends a memo view with the given bounds in report units, lines and font. It returns the view
// so a test can set further fields such as clipToBounds or the fit limits.
TfrMemoView *addMemo(TfrPage *page, int left, int top, int width, int height, const QStringList &memo,
                     const QString &fontName = "Times New Roman", int size = 12)
{
    // Objects.Add hands back the pointer it was given, still typed as a memo view, so memo-only
    // fields can be set after adding.
    auto *view = page->Objects.Add(new TfrMemoView);
    view->setBounds(left, top, width, height);
    view->memo = memo;
    view->font.name = fontName;
    view->font.size = size;
    return view;
}

// Appends a line view. The tests treat height 0 as horizontal and width 0 as vertical, with
// frameWidth as the thickness across the line in report units.
TfrLineView *addLine(TfrPage *page, int left, int top, int width, int height, int frameWidth)
{
    auto *view = page->Objects.Add(new TfrLineView);
    view->left = left;
    view->top = top;
    view->width = width;
    view->height = height;
    view->frameWidth = frameWidth;
    view->fillColor = 0;
    return view;
}

// Resolution of the renders whose pixel positions are compared with report units; the one-pixel
// tolerances below are stated at this scale.
constexpr int kDpi = 300;

// Converts report units to pixels through inches: a value of frUnitsPerInchX gives exactly kDpi
// pixels. X and Y have separate constants, so the two axes may use different unit scales.
double xPixels(double units) { return units / frUnitsPerInchX * kDpi; }
double yPixels(double units) { return units / frUnitsPerInchY * kDpi; }

} // namespace

// Each private slot is a Qt Test case. A slot ending in _data supplies rows, and its namesake runs
// once per row.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void pagesAreAddedClearedAndCounted()
    {
        TfrReport report;
        // PrepareReport fails on a report with no pages and succeeds once pages exist.
        QVERIFY(!report.PrepareReport());
        TfrPage *first = report.Pages.Add("TfrPageReport");
        report.Pages.Add("TfrPageReport");
        QCOMPARE(report.Pages.count(), 2);
        // Indexing Pages reaches the same object that Add returned.
        QCOMPARE(&report.Pages[0], first);
        QVERIFY(report.PrepareReport());

        // A new page is Letter, portrait.
        QCOMPARE(first->paperSize(), TfrPaper::Letter);
        QCOMPARE(first->orientation, TfrPage::Orientation::Portrait);
        // Letter portrait in points: 8.5 by 11 inches at 72 points per inch.
        QCOMPARE(first->paperWidth(), 612.0);
        QCOMPARE(first->paperHeight(), 792.0);

        // An unknown page class name throws AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, report.Pages.Add("TfrPageSomething"));
        report.Pages.Clear();
        QCOMPARE(report.Pages.count(), 0);
    }

    // Objects keeps insertion order, and each pointer returned by Add can still be configured
    // afterwards, as the picture is here.
    void objectsKeepTheirOrderAndStayUsableAfterAdding()
    {
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        addMemo(page, 1, 2, 3, 4, {"text"});
        addLine(page, 5, 6, 7, 0, 2);
        auto *picture = page->Objects.Add(new TfrPictureView);
        picture->loadFromData("bytes"); // set after adding, as the page builders do
        QCOMPARE(page->Objects.count(), 3);
        QCOMPARE(page->Objects[0]->kind(), TfrView::Kind::Memo);
        QCOMPARE(page->Objects[1]->kind(), TfrView::Kind::Line);
        QCOMPARE(page->Objects[2]->kind(), TfrView::Kind::Picture);
        QCOMPARE(page->Objects[0]->left, 1);
        QCOMPARE(page->Objects[0]->height, 4);
        // The bytes loaded through the returned pointer are seen through the page's list, so the
        // list holds that same view.
        QVERIFY(!static_cast<TfrPictureView *>(page->Objects[2])->isEmpty());
    }

    // laid is the expected paperWidth by paperHeight after ChangePaper, in points.
    void changePaper_data()
    {
        QTest::addColumn<TfrPaper>("paper");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<TfrPage::Orientation>("orientation");
        QTest::addColumn<QSizeF>("laid");

        // The page builders pass the page's own paper with width and height swapped.
        QTest::newRow("letter turned") << TfrPaper::Letter << 792.0 << 612.0
                                       << TfrPage::Orientation::Landscape << QSizeF(792, 612);
        // Zero width and height make ChangePaper take the paper's standard size, laid out for the
        // given orientation; Letter in portrait is 612 by 792.
        QTest::newRow("letter back upright") << TfrPaper::Letter << 0.0 << 0.0
                                             << TfrPage::Orientation::Portrait << QSizeF(612, 792);
        // A4 in landscape puts the long side across: 841.89 by 595.276 points.
        QTest::newRow("a4 turned") << TfrPaper::A4 << 0.0 << 0.0 << TfrPage::Orientation::Landscape
                                   << QSizeF(841.89, 595.276);
        // Custom paper keeps the width and height exactly as given.
        QTest::newRow("custom as given") << TfrPaper::Custom << 500.0 << 300.0
                                         << TfrPage::Orientation::Landscape << QSizeF(500, 300);
    }

    void changePaper()
    {
        QFETCH(TfrPaper, paper);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(TfrPage::Orientation, orientation);
        QFETCH(QSizeF, laid);

        TfrReport report;
        TfrPage *page = report.Pages.Add();
        page->orientation = orientation;
        // The orientation is set on the page and also passed to ChangePaper, the same order
        // printingTurnsThePrintersPaperForLandscapePages uses.
        page->ChangePaper(paper, width, height, orientation);
        QCOMPARE(page->paperSize(), paper);
        QCOMPARE(page->orientation, orientation);
        QCOMPARE(QSizeF(page->paperWidth(), page->paperHeight()), laid);
        // The Qt page layout built from the page must agree with it: landscape exactly when the
        // page is wider than tall.
        QCOMPARE(pageLayoutOf(*page).orientation() == QPageLayout::Landscape,
                 laid.width() > laid.height());
        // toSize rounds each side, so A4 landscape compares as 842 x 595 against the layout's
        // integer point rectangle.
        QCOMPARE(pageLayoutOf(*page).fullRectPoints().size(), laid.toSize());
    }

    // Rows give a line's bounds and thickness in report units. A zero height means horizontal and
    // a zero width means vertical.
    void linesLandWhereTheirUnitsSay_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("frameWidth");

        QTest::newRow("one inch in, horizontal") << 91 << 92 << 182 << 0 << 2;
        QTest::newRow("most of the width") << 45 << 137 << 700 << 0 << 1;
        // For a vertical line the thickness runs rightward, so ink spans 400 to 403 units across
        // and 300 to 621 down.
        QTest::newRow("vertical") << 400 << 300 << 0 << 321 << 3;
        QTest::newRow("far corner") << 700 << 900 << 50 << 0 << 4;
    }

    void linesLandWhereTheirUnitsSay()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, frameWidth);

        TfrReport report;
        TfrPage *page = report.Pages.Add();
        addLine(page, left, top, width, height, frameWidth);
        const QRect ink = inkBounds(renderPageImage(*page, kDpi));

        // A horizontal line is frameWidth thick downward from top, and a vertical one is
        // frameWidth wide rightward from left. The first row therefore expects ink from 91 to 273
        // units across and from 92 to 94 down.
        const double right = width ? left + width : left + frameWidth;
        const double bottom = width ? top + frameWidth : top + height;
        // Each edge may differ from its converted position by one pixel of rounding. The +1 turns
        // inkBounds' inclusive right and bottom into far edges.
        QVERIFY(qAbs(ink.left() - xPixels(left)) <= 1);
        QVERIFY(qAbs(ink.top() - yPixels(top)) <= 1);
        QVERIFY(qAbs(ink.right() + 1 - xPixels(right)) <= 1);
        QVERIFY(qAbs(ink.bottom() + 1 - yPixels(bottom)) <= 1);
    }

    void ninetyOneUnitsAcrossIsOneInch()
    {
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        addLine(page, 0, 0, 91, 0, 1);
        const QRect ink = inkBounds(renderPageImage(*page, kDpi));
        QVERIFY2(qAbs(ink.width() - kDpi) <= 1, qPrintable(QString::number(ink.width())));
    }

    // A line with frameWidth 0 leaves the page blank, even though it has a length.
    void lineWithoutThicknessDrawsNothing()
    {
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        addLine(page, 10, 10, 100, 0, 0);
        QVERIFY(inkBounds(renderPageImage(*page, 100)).isNull());
    }

    // Pictures are scaled to their view's bounds whatever the image's own 4 by 3 shape, both into
    // a 182 by 92 unit box and into a 45 unit square.
    void picturesAreStretchedToTheirBounds()
    {
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        // The bounds are set through Add's result, and the picture data is loaded afterwards
        // through the page's list.
        page->Objects.Add(new TfrPictureView)->setBounds(91, 183, 182, 92);
        static_cast<TfrPictureView *>(page->Objects[0])->loadFromData(pngOf(Qt::red, 4, 3));
        auto *square = page->Objects.Add(new TfrPictureView);
        square->setBounds(400, 500, 45, 45);
        square->loadFromData(pngOf(Qt::red, 4, 3));

        const QImage image = renderPageImage(*page, kDpi);
        // Splitting the render at 400 units down measures each picture alone: the first spans 183
        // to 275 units, above the split, and the square starts at 500, below it.
        QImage first = image.copy(0, 0, image.width(), int(yPixels(400)));
        QRect ink = inkBounds(first);
        QVERIFY(qAbs(ink.left() - xPixels(91)) <= 1);
        QVERIFY(qAbs(ink.top() - yPixels(183)) <= 1);
        // Width and height get two pixels of slack because both of their edges may round.
        QVERIFY(qAbs(ink.width() - xPixels(182)) <= 2);
        QVERIFY(qAbs(ink.height() - yPixels(92)) <= 2);
        // The centre pixel comes out pure red, the image's colour, after scaling.
        QCOMPARE(QColor(first.pixel(ink.center())), QColor(Qt::red));

        // The lower crop's coordinates start at the split, so only its left and width are
        // compared; its top would need the split offset added.
        ink = inkBounds(image.copy(0, int(yPixels(400)), image.width(), image.height() - int(yPixels(400))));
        QVERIFY(qAbs(ink.left() - xPixels(400)) <= 1);
        QVERIFY(qAbs(ink.width() - xPixels(45)) <= 2);
    }

    // None of these draws ink: a picture with no data, one whose bytes do not decode, and one
    // cleared after loading.
    void emptyOrUnreadablePictureDrawsNothing()
    {
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        page->Objects.Add(new TfrPictureView)->setBounds(10, 10, 100, 100);
        auto *broken = page->Objects.Add(new TfrPictureView);
        broken->setBounds(200, 200, 100, 100);
        broken->loadFromData("not a picture");
        auto *cleared = page->Objects.Add(new TfrPictureView);
        cleared->setBounds(300, 300, 100, 100);
        cleared->loadFromData(pngOf(Qt::red, 4, 3));
        cleared->clear();
        QVERIFY(inkBounds(renderPageImage(*page, 100)).isNull());
    }

    // Parts are given in page pixels at the row's dpi. The corner row's 816 x 1056 is a Letter
    // page at 96 dpi, 8.5 and 11 inches times 96.
    void partOfAPageHoldsThePixelsOfTheWholePage_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("part");
        QTest::newRow("the top-left corner") << 96 << QRect(0, 0, 100, 100);
        QTest::newRow("ending inside a text") << 96 << QRect(40, 90, 70, 20);
        QTest::newRow("starting inside a text") << 96 << QRect(150, 100, 200, 30);
        QTest::newRow("through texts, lines and the picture") << 115 << QRect(111, 213, 517, 611);
        // 144 dpi is 150 % of 96, so this row is the same rectangle as the row above at another
        // scale.
        QTest::newRow("the same at 150 %") << 144 << QRect(111, 213, 517, 611);
        QTest::newRow("the bottom-right corner") << 96 << QRect(816 - 77, 1056 - 55, 77, 55);
        QTest::newRow("one pixel of a line") << 96 << QRect(200, 419, 1, 1);
    }

    // A page too large to be drawn whole is drawn a part at a time: each part is the very same
    // pixels as that part of the whole page, so that nothing shifts or shows a seam.
    void partOfAPageHoldsThePixelsOfTheWholePage()
    {
        QFETCH(int, dpi);
        QFETCH(QRect, part);
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        addMemo(page, 91, 92, 300, 50, {"Pay to the order of Springfield Office Furniture Incorporated for the rent"});
        addMemo(page, 191, 192, 0, 50, {"C0001234C A123456789A"}, "MICRCHECK", 11);
        TfrMemoView *kept = addMemo(page, 91, 300, 120, 30, {"Kept inside the bounds of this text", "cut"}, "Arial", 10);
        // The clipped, italic memo adds clipping to what each part must reproduce exactly.
        kept->clipToBounds = true;
        kept->font.italic = true;
        addLine(page, 91, 400, 500, 0, 2);
        addLine(page, 93, 401, 0, 300, 3);
        // A 13 x 9 image with a different colour in nearly every pixel, so any shift or rescaling
        // of the picture inside a part changes the compared pixels. The channels stay below 256 at
        // these sizes (12*19 = 228, 8*27 = 216).
        QImage shades(13, 9, QImage::Format_RGB32);
        for (int y = 0; y < shades.height(); ++y) {
            for (int x = 0; x < shades.width(); ++x)
                shades.setPixel(x, y, qRgb(x * 19, y * 27, (x * y * 7) % 255));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The image is encoded as PNG in memory, so loadFromData receives file bytes, as in the
        // other picture tests.
        shades.save(&buffer, "PNG");
        auto *picture = page->Objects.Add(new TfrPictureView);
        picture->setBounds(400, 300, 123, 81);
        picture->loadFromData(png);

        const QImage whole = renderPageImage(*page, dpi);
        // The part must lie inside the whole render; QImage::copy fills any area outside the image
        // with zeros, and the comparison would then not be between drawn pixels.
        QVERIFY(whole.rect().contains(part));
        const QImage drawn = renderPagePart(*page, dpi, part);
        QCOMPARE(drawn.size(), part.size());
        // The part carries the requested dpi as its logical resolution.
        QCOMPARE(drawn.logicalDpiX(), dpi);
        // The images must be exactly equal with no tolerance, so every anti-aliased edge in the
        // part must match the whole render.
        QCOMPARE(drawn, whole.copy(part));
    }

    void textStartsAtTheTopLeftOfItsBox()
    {
        // A character of the MICR font fills its box from the top down.
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        // A single character in an 18 x 38 unit box. Its ink must begin at the box top within one
        // pixel and end within an eighth of an inch (37.5 pixels) of the box's left edge.
        addMemo(page, 149, 299, 18, 38, {"8"}, "MICRCHECK", 11);
        const QRect ink = inkBounds(renderPageImage(*page, kDpi));
        QVERIFY2(qAbs(ink.top() - yPixels(299)) <= 1, qPrintable(QString::number(ink.top())));
        QVERIFY(ink.left() >= xPixels(149) - 1);
        QVERIFY(ink.right() <= xPixels(149) + 0.125 * kDpi);
    }

    // PDF positions are in points, 72 per inch, so each expected left and top in report units is
    // scaled by 72 / frUnitsPerInch. The found word's box must start within half a point of that.
    void pdfHoldsTheTextsAtTheirPlaces()
    {
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        addMemo(page, 192, 57, 600, 250, {"Check List Summary Report"}, "Times New Roman", 18);
        addMemo(page, 48, 163, 300, 150, {"Date:"});
        addMemo(page, 656, 139, 90, 18, {"**1234.50"}, "Times New Roman", 10);
        TfrPage *second = report.Pages.Add();
        addMemo(second, 91, 458, 200, 50, {"Second"});

        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        writeReportPdf(report, pdf);
        const QList<PdfWord> words = pdfWords(pdf);

        struct Expect
        {
            int page;
            QString text;
            int left;
            int top;
        };
        // Only "Check" is looked up from the title, because pdfWords yields single words.
        const Expect expected[] = {{0, "Check", 192, 57}, {0, "Date:", 48, 163},
                                   {0, "**1234.50", 656, 139}, {1, "Second", 91, 458}};
        for (const Expect &e : expected) {
            // The first word with matching text is taken, which relies on each expected text
            // appearing once in the report.
            auto it = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == e.text; });
            QVERIFY2(it != words.end(), qPrintable(e.text));
            // Page numbers from pdfWords start at 0.
            QCOMPARE(it->page, e.page);
            QVERIFY2(qAbs(it->box.left() - e.left / frUnitsPerInchX * 72) < 0.5, qPrintable(e.text));
            QVERIFY2(qAbs(it->box.top() - e.top / frUnitsPerInchY * 72) < 0.5, qPrintable(e.text));
        }
    }

    void textBreaksAtCrLfAndWrapsAtTheWidthUnclipped()
    {
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        // Four lines in a box one line high: all of them print, below one another.
        addMemo(page, 91, 92, 91, 10, {"First Bank\r\nMain Street", "alpha beta gamma delta"});

        QTemporaryDir dir;
        const QString pdf = dir.filePath("wrap.pdf");
        writeReportPdf(report, pdf);
        const QList<PdfWord> words = pdfWords(pdf);
        QStringList texts;
        QList<double> lineTops;
        for (const PdfWord &w : words) {
            texts << w.text;
            // Every word stays within the box's width, 91 to 182 units converted to points, with
            // half a point of slack.
            QVERIFY2(w.box.right() <= (91 + 91) / frUnitsPerInchX * 72 + 0.5, qPrintable(w.text));
            // 72 points is one inch, which ninetyOneUnitsAcrossIsOneInch ties to the box's left at
            // 91 units.
            QVERIFY(w.box.left() >= 72 - 0.5);
            // A word more than a point lower than the last recorded top starts a new line, so
            // words on one line may differ in top by up to a point.
            if (lineTops.isEmpty() || w.box.top() > lineTops.back() + 1)
                lineTops << w.box.top();
        }
        // CR LF splits the first entry, the second entry starts its own line and wraps, and the
        // reading order stays intact across all eight words.
        QCOMPARE(texts, (QStringList{"First", "Bank", "Main", "Street", "alpha", "beta", "gamma", "delta"}));
        QVERIFY2(lineTops.size() >= 4, qPrintable(QString::number(lineTops.size())));
        // The last line's top lies below the box's bottom at 102 units, so the unclipped text
        // overflows the box.
        QVERIFY(lineTops.back() > (92 + 10) / frUnitsPerInchY * 72);
    }

    // A text kept inside its bounds shows the whole lines that fit, the last of them ending in
    // "..." where text was cut after it; nothing of it lies outside the box.
    void textKeptInItsBounds_data()
    {
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        // Sixty words, far more than a box 60 units wide holds in one or two lines.
        const QString sixty = QString("word ").repeated(60).trimmed();
        QTest::newRow("fits") << QStringList{"Rent"} << 19 << 1 << false;
        QTest::newRow("wraps, one line high") << QStringList{sixty} << 19 << 1 << true;
        QTest::newRow("wraps, two lines high") << QStringList{sixty} << 40 << 2 << true;
        QTest::newRow("wraps and fits") << QStringList{"alpha beta gamma"} << 40 << 2 << false;
        QTest::newRow("cut at a line break") << QStringList{"First\r\nMain Street"} << 19 << 1 << true;
        QTest::newRow("cut at the next entry") << QStringList{"First", "Second"} << 19 << 1 << true;
        // A line break with nothing after it leaves no text out, so there is no "...".
        QTest::newRow("a trailing line break cuts nothing") << QStringList{"First\r\n"} << 19 << 1 << false;
        QTest::newRow("one long word") << QStringList{QString("x").repeated(80)} << 19 << 1 << true;
        // A box 8 units high holds no whole line, so nothing is drawn and nothing is reported as
        // cut.
        QTest::newRow("lower than a line") << QStringList{"Rent"} << 8 << 0 << false;
    }
    void textKeptInItsBounds()
    {
        QFETCH(QStringList, memo);
        QFETCH(int, height);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        // Every row uses a box 60 units wide at (91, 92); only its height varies.
        const QRect box(91, 92, 60, height);
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        TfrMemoView *kept = addMemo(page, box.left(), box.top(), box.width(), box.height(), memo, "Times New Roman", 11);
        kept->clipToBounds = true;

        const int dpi = 150;
        const QRect ink = inkBounds(renderPageImage(*page, dpi));
        // pixelsOf gives the box in pixels at this dpi, and the ink may exceed it by one pixel on
        // each side.
        const QRectF pixels = pixelsOf(box, dpi);
        // Ink exists exactly when at least one line is expected to show.
        QCOMPARE(ink.isNull(), lines == 0);
        if (!ink.isNull())
            QVERIFY2(pixels.adjusted(-1, -1, 1, 1).contains(QRectF(ink)), qPrintable(QString("%1,%2 %3x%4").arg(
                         ink.left()).arg(ink.top()).arg(ink.width()).arg(ink.height())));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("kept.pdf");
        writeReportPdf(report, pdf);
        const QRectF points = pointsOf(box);
        QStringList shown;
        QList<double> lineTops;
        for (const PdfWord &w : pdfWords(pdf)) {
            // Each PDF word lies inside the box converted to points, with half a point of slack.
            QVERIFY2(points.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box), qPrintable(w.text));
            shown << w.text;
            if (lineTops.isEmpty() || w.box.top() > lineTops.back() + 1)
                lineTops << w.box.top();
        }
        QCOMPARE(int(lineTops.size()), lines);
        if (lines == 0)
            return;
        // simplified turns CR LF and runs of whitespace into single spaces, so the full text
        // compares with the shown words joined by spaces.
        const QString all = memo.join(' ').simplified();
        QString text = shown.join(' ');
        // Stripping the trailing "..." leaves the shown words, which must be a prefix of the full
        // text. For example, "First\r\nMain Street" at one line high shows "First...", and "First"
        // starts "First Main Street".
        QCOMPARE(text.endsWith("..."), cut);
        if (cut)
            text.chop(3);
        QVERIFY2(all.startsWith(text.simplified()), qPrintable(text));
        // Without a cut, the words shown must be the whole text.
        QVERIFY(cut || text == all);
    }

    // A text that fits is drawn exactly as the same text without bounds.
    void textThatFitsIsDrawnAsWithoutBounds()
    {
        TfrReport report;
        TfrPage *free = report.Pages.Add();
        addMemo(free, 201, 259, 259, 19, {"Acme Supplies"}, "Times New Roman", 11);
        TfrPage *kept = report.Pages.Add();
        addMemo(kept, 201, 259, 259, 19, {"Acme Supplies"}, "Times New Roman", 11)->clipToBounds = true;
        // At 150 dpi the two images must be pixel-identical, so clipping a text that fits changes
        // nothing.
        QCOMPARE(renderPageImage(*kept, 150), renderPageImage(*free, 150));
    }

    // A text kept within a room prints whole at its size when it fits there, else whole in a
    // smaller size, and only at the smallest size is it cut after its last whole line that fits.
    // Nothing of it lies outside the room: its height, and its width where one is given (else the
    // object's); without a height it runs on below, its lines wrapping at the room's width.
    void textKeptWithinAHeight_data()
    {
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width"); // 0: as wide as the object
        QTest::addColumn<int>("lines"); // 0: any number
        QTest::addColumn<QString>("printed"); // "as is", "smaller" or "cut"
        // Sixty words, too many to fit a 60-unit-wide room at any size.
        const QString sixty = QString("word ").repeated(60).trimmed();
        QTest::newRow("one line") << QStringList{"Rent"} << 11 << 19 << 0 << 0 << "as is";
        QTest::newRow("wraps within the height") << QStringList{"alpha beta gamma"} << 11 << 40 << 0 << 0 << "as is";
        QTest::newRow("too long for the height") << QStringList{"alpha beta gamma delta"} << 11 << 24 << 0 << 0 << "smaller";
        QTest::newRow("more lines than the height")
            << QStringList{"First\r\nMain Street", "Springfield"} << 11 << 40 << 0 << 0 << "smaller";
        QTest::newRow("too long at the smallest size") << QStringList{sixty} << 11 << 19 << 0 << 0 << "cut";
        QTest::newRow("one long word") << QStringList{QString("x").repeated(80)} << 11 << 19 << 0 << 0 << "cut";
        QTest::newRow("set in the smallest size already")
            << QStringList{"alpha beta gamma delta"} << 6 << 10 << 0 << 0 << "cut";
        QTest::newRow("one line within a narrower width") << QStringList{"Rent"} << 11 << 19 << 35 << 0 << "as is";
        QTest::newRow("wraps at the narrower width") << QStringList{"alpha beta"} << 11 << 40 << 40 << 0 << "as is";
        QTest::newRow("too wide for a narrower width") << QStringList{"alpha beta"} << 11 << 19 << 40 << 0 << "smaller";
        QTest::newRow("too long for a narrower width") << QStringList{sixty} << 11 << 19 << 40 << 0 << "cut";
        // With no height the room runs to the object's 300-unit height, so the text wraps at 50
        // units and prints as is.
        QTest::newRow("a width alone runs on below")
            << QStringList{"alpha beta gamma delta"} << 11 << 0 << 50 << 0 << "as is";
        QTest::newRow("one line in one line") << QStringList{"Rent"} << 11 << 40 << 0 << 1 << "as is";
        // A text that would wrap is made smaller to fit on one line rather than wrapping.
        QTest::newRow("kept to one line: smaller, not wrapped")
            << QStringList{"alpha beta"} << 11 << 40 << 40 << 1 << "smaller";
        QTest::newRow("kept to one line: its first line at the smallest size")
            << QStringList{sixty} << 11 << 40 << 0 << 1 << "cut";
    }
    void textKeptWithinAHeight()
    {
        QFETCH(QStringList, memo);
        QFETCH(int, size);
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(QString, printed);
        // The object is 60 by 300 units, and the room falls back to these sides where fitWidth or
        // fitHeight is 0.
        const QRect box(91, 92, 60, 300);
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        TfrMemoView *kept = addMemo(page, box.left(), box.top(), box.width(), box.height(), memo, "Times New Roman", size);
        kept->fitHeight = height;
        kept->fitWidth = width;
        kept->fitLines = lines;
        // The same word as it prints at the text's size and at the smallest one, to measure by.
        TfrPage *sizes = report.Pages.Add();
        // The measuring memos sit on a second page so their words can be told apart by page index
        // 1.
        addMemo(sizes, 91, 92, 600, 50, {"Measure"}, "Times New Roman", size);
        addMemo(sizes, 91, 192, 600, 50, {"Measure"}, "Times New Roman", frMinFitPointSize);

        const int dpi = 150;
        // For example, width 40 and height 19 give a 40 x 19 room at (91, 92), while height 0 and
        // width 50 give a 50 x 300 room.
        const QRect room(box.topLeft(), QSize(width > 0 ? width : box.width(), height > 0 ? height : box.height()));
        const QRectF pixels = pixelsOf(room, dpi);
        const QImage image = renderPageImage(*page, dpi);
        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isNull());
        QVERIFY2(pixels.adjusted(-1, -1, 1, 1).contains(QRectF(ink)),
                 qPrintable(QString("%1,%2 %3x%4").arg(ink.left()).arg(ink.top()).arg(ink.width()).arg(ink.height())));
        if (printed == "as is") {
            // As the same text runs on, wrapping at the room's width.
            kept->fitHeight = 0;
            kept->fitWidth = 0;
            kept->fitLines = 0;
            // Matching the object's width to the room's width reproduces the wrapping that
            // fitWidth gives.
            kept->width = room.width();
            // A text printed as is must render identically to the same text with no fit limits.
            QVERIFY(renderPageImage(*page, dpi) == image);
            // The fit settings are put back before the PDF is written, because that PDF must show
            // the fitted text.
            kept->fitHeight = height;
            kept->fitWidth = width;
            kept->fitLines = lines;
            kept->width = box.width();
        }

        QTemporaryDir dir;
        const QString pdf = dir.filePath("fitted.pdf");
        writeReportPdf(report, pdf);
        const QRectF points = pointsOf(room);
        QStringList shown;
        double wordHeight = 0;
        QList<double> measured;
        QList<double> tops;
        for (const PdfWord &w : pdfWords(pdf)) {
            // measured[0] is taken as the word at the text's own size and measured[1] at the
            // smallest size, the order in which they sit on that page.
            if (w.page == 1) {
                measured << w.box.height();
                continue;
            }
            QVERIFY2(points.adjusted(-1, -1, 1, 1).contains(w.box), qPrintable(w.text));
            shown << w.text;
            // The last word's height stands for the size the memo printed at; the test treats all
            // words of one memo as sharing that size.
            wordHeight = w.box.height();
            // Lines are counted here by distinct exact tops, not by the one-point grouping used in
            // the earlier tests.
            if (!tops.contains(w.box.top()))
                tops << w.box.top();
        }
        if (lines > 0)
            QVERIFY2(tops.size() <= lines, qPrintable(QString::number(tops.size())));
        QCOMPARE(measured.size(), 2);
        const QString all = memo.join(' ').simplified();
        const QString text = shown.join(' ');
        if (printed == "cut") {
            // A word too long for a line breaks anywhere.
            const QString letters = QString(text).remove(' ');
            QVERIFY2(letters.size() < QString(all).remove(' ').size() && QString(all).remove(' ').startsWith(letters),
                     qPrintable(text));
            // A cut text prints at the smallest size.
            QVERIFY2(qAbs(wordHeight - measured[1]) < 0.1, qPrintable(QString::number(wordHeight)));
        } else {
            QCOMPARE(text, all);
            if (printed == "as is")
                QVERIFY2(qAbs(wordHeight - measured[0]) < 0.1, qPrintable(QString::number(wordHeight)));
            else
                QVERIFY2(wordHeight < measured[0] - 0.1 && wordHeight > measured[1] - 0.1,
                         qPrintable(QString::number(wordHeight)));
        }
    }

    // Not even a line of the smallest size fits: the first line prints, cut at the edge.
    void textLowerThanALineIsCutAtItsEdge()
    {
        TfrReport report;
        TfrPage *page = report.Pages.Add();
        // A fitHeight of 4 units is lower than any line can be.
        addMemo(page, 91, 92, 200, 300, {"Rent\r\nDeposit"}, "Times New Roman", 11)->fitHeight = 4;
        const int dpi = 300;
        const QRect ink = inkBounds(renderPageImage(*page, dpi));
        QVERIFY(!ink.isNull());
        // The ink must start at the memo's top and end within its 4-unit height, give or take a
        // pixel. Only "Rent" shows, so the ink stays within half an inch of the left edge.
        QVERIFY(ink.top() >= int(yPixels(92)) - 1);
        QVERIFY2(ink.bottom() <= yPixels(96) + 1, qPrintable(QString::number(ink.bottom())));
        QVERIFY(ink.right() < xPixels(91) + 0.5 * dpi);
    }

    // Each layout family must resolve on this system to the listed face, and the PDF must embed
    // exactly one font whose name contains the listed text.
    void layoutFontsResolveToMetricCompatibleFaces_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("embedded");
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif" << "LiberationSerif";
        QTest::newRow("Cambria") << "Cambria" << "Caladea" << "Caladea";
        QTest::newRow("MICR") << "MICRCHECK" << "MICRCHECK" << "MICRCHECK";
    }

    void layoutFontsResolveToMetricCompatibleFaces()
    {
        QFETCH(QString, family);
        QFETCH(QString, face);
        QFETCH(QString, embedded);
        // QFontInfo reports the family actually matched, not the one requested.
        QCOMPARE(QFontInfo(QFont(family)).family(), face);

        TfrReport report;
        addMemo(report.Pages.Add(), 91, 92, 300, 50, {"0123"}, family, 11);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("fonts.pdf");
        writeReportPdf(report, pdf);
        const QString fonts = run("pdffonts", {pdf});
        // pdffonts prints one line per font, and filter keeps the lines containing the expected
        // name, including subset names that carry a prefix.
        const QStringList lines = fonts.split('\n').filter(embedded);
        QVERIFY2(lines.size() == 1, qPrintable(fonts));
        // A standalone "yes" on that font's line is taken as the mark that it is embedded.
        QVERIFY2(lines.front().contains(QRegularExpression(R"(\syes\s)")), qPrintable(fonts));
    }

    void printingTurnsThePrintersPaperForLandscapePages()
    {
        TfrReport report;
        TfrPage *upright = report.Pages.Add();
        addMemo(upright, 91, 92, 300, 50, {"Upright"});
        TfrPage *turned = report.Pages.Add();
        turned->orientation = TfrPage::Orientation::Landscape;
        // Width and height are swapped as the page builders do, turning Letter into 792 by 612.
        turned->ChangePaper(turned->paperSize(), turned->paperHeight(), turned->paperWidth(),
                            TfrPage::Orientation::Landscape);
        // A text starting 910 units across fits only on a page 11 inches wide.
        addMemo(turned, 910, 92, 100, 50, {"Turned"});

        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("print.pdf"));
        // An empty page list prints every page.
        report.PrintPreparedReport(printer, QString(), 1);
        // After printing, the printer's layout is Letter in landscape, the layout of the turned
        // page.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        // pdfinfo must show the upright page as 612 x 792 and the turned page as 792 x 612.
        QCOMPARE(pageSizes(dir.filePath("print.pdf")), (QStringList{"612 x 792", "792 x 612"}));

        // Ten inches across lies on the turned page only.
        const QList<PdfWord> words = pdfWords(dir.filePath("print.pdf"));
        // The two words come back in print order, with the turned page's word second.
        QCOMPARE(words.size(), 2);
        QCOMPARE(words[1].text, "Turned");
        QVERIFY(qAbs(words[1].box.left() - 910 / frUnitsPerInchX * 72) < 0.5);
    }

    // Page lists are one-based numbers and ranges separated by commas, printed in the order
    // listed. Numbers past the last page print nothing.
    void printPreparedReportPrintsTheListedPages_data()
    {
        QTest::addColumn<QString>("pageNumbers");
        QTest::addColumn<QStringList>("printed");
        // An empty list prints all pages in order.
        QTest::newRow("all") << "" << QStringList{"p1", "p2", "p3"};
        QTest::newRow("one") << "2" << QStringList{"p2"};
        QTest::newRow("range and list") << "3, 1-2" << QStringList{"p3", "p1", "p2"};
        QTest::newRow("outside the report") << "4-9" << QStringList{};
    }

    void printPreparedReportPrintsTheListedPages()
    {
        QFETCH(QString, pageNumbers);
        QFETCH(QStringList, printed);
        TfrReport report;
        for (int i = 1; i <= 3; ++i)
            addMemo(report.Pages.Add(), 91, 92, 300, 50, {QStringLiteral("p%1").arg(i)});

        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("pages.pdf"));
        report.PrintPreparedReport(printer, pageNumbers, 1);
        QStringList texts;
        for (const PdfWord &w : pdfWords(dir.filePath("pages.pdf")))
            texts << w.text;
        QCOMPARE(texts, printed);
    }

    // Writing into a folder that does not exist throws AppError, whose text names the path and the
    // system's reason.
    void unwritablePdfIsAnError()
    {
        TfrReport report;
        addMemo(report.Pages.Add(), 0, 0, 10, 10, {"x"});
        try {
            writeReportPdf(report, "/nonexistent-folder/report.pdf");
            // QFAIL is reached only when writeReportPdf returns without throwing.
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), "Cannot write the file /nonexistent-folder/report.pdf: No such file or directory");
        }
    }
};

QUORVIN_TEST_MAIN(TestReport)
#include "tst_report.moc"
