/*
 * Drives the report preview window through each of its tasks. These are showing pages in order,
 * zooming, and printing to the printer chosen, with a message when a write fails. They also cover
 * saving as PDF or as a report file with a question before replacing one, loading a report file
 * without touching the report the preview was opened with, and finding text with a mark. The last
 * are drawing only the part of a huge page that is in view or saying it cannot be drawn, keyboard
 * shortcuts, and the buttons a report allows. ScriptedDialogs answers modal dialogs from queues
 * filled beforehand (windows, printers, file names, file types and message buttons) and records
 * what was shown. The helpers compare pages by image hashes, pixel differences and the words taken
 * from printed PDFs.
 */
#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "components/report/report.h"
#include "components/report/reportfile.h"
#include "components/report/reportpreview.h"
#include "components/report/reportrender.h"
#include "support/accountfixture.h"
#include "support/findchild.h"
#include "support/namedpipe.h"
#include "support/pageviews.h"
#include "support/pdfwords.h"
#include "support/previewbuttons.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"
#include "support/writefaults.h"

namespace {

void buildPages(TfrReport &report, int count)
{
    // Clearing first leaves exactly count pages, whatever the report held before.
    report.Pages.Clear();
    for (int i = 0; i < count; ++i) {
        auto *memo = report.Pages.Add()->Objects.Add(new TfrMemoView);
        // Each page's text moves 40 units down and right, so page 3's text is at 171, 172 and no
        // two pages paint alike.
        memo->setBounds(91 + 40 * i, 92 + 40 * i, 300, 50);
        memo->memo << QStringLiteral("Page %1").arg(i + 1);
    }
}

int pdfPages(const QString &pdf)
{
    // Runs the pdfinfo tool and reads its "Pages:" line. The result is -1 when there is no such
    // line, as when the file is missing or the tool cannot run, and that fails any comparison with
    // a page count.
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pageLabel(QDialog *dialog)
{
    // The label reads "Page N of M", with N counting from 1.
    return dialog->findChild<QLabel *>("pageLabel")->text();
}

// Three pages of texts, lines and a picture, each page its own.
void buildRichPages(TfrReport &report)
{
    report.Pages.Clear();
    for (int i = 0; i < 3; ++i) {
        TfrPage *page = report.Pages.Add();
        // The third page is Letter turned to landscape, 792 by 612 points.
        if (i == 2)
            page->ChangePaper(TfrPaper::Letter, 792, 612, TfrPage::Orientation::Landscape);
        // Each page's text moves 30 units right and grows one point in size; only the second has
        // its first style flag set.
        addText(*page, 91 + 30 * i, 92, 300, 50, QStringLiteral("Payee %1").arg(i + 1),
                TfrFont{QStringLiteral("Times New Roman"), 12 + i, i == 1, false});
        auto *line = page->Objects.Add(new TfrLineView);
        line->setBounds(91, 200 + 20 * i, 500, 0);
        line->frameWidth = 1 + i;
        auto *picture = page->Objects.Add(new TfrPictureView);
        picture->setBounds(400, 300, 120, 80);
        // The first page's picture is red and the other two are blue.
        picture->loadFromData(pngOf(i == 0 ? Qt::red : Qt::blue, 12, 8));
    }
}

QStringList images(ReportPreview &preview)
{
    QStringList hashes;
    // Each page is made current in turn and its raw pixels are hashed with SHA-1, so whole pages
    // compare as short strings.
    for (int i = 0; i < preview.pageCount(); ++i) {
        preview.setCurrentPage(i);
        const QImage image = preview.pageImage();
        hashes << QString::fromLatin1(QCryptographicHash::hash(
                                          QByteArray::fromRawData(reinterpret_cast<const char *>(image.constBits()),
                                                                  image.sizeInBytes()),
                                          QCryptographicHash::Sha1)
                                          .toHex());
    }
    // The preview is left on its first page whatever page it showed before.
    preview.setCurrentPage(0);
    return hashes;
}

// Printed from the preview to a PDF file: every word with its page and place.
QStringList printedWords(ReportPreview &preview, ScriptedDialogs &dialogs, const QString &pdf)
{
    // The printer answer must be queued before the click, because the print dialog takes its
    // answer from the queue.
    dialogs.printers.push_back([&](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    });
    preview.printClick();
    QStringList words;
    for (const PdfWord &w : pdfWords(pdf))
        words << QStringLiteral("%1 %2 %3,%4").arg(w.page).arg(w.text).arg(w.box.left()).arg(w.box.top());
    return words;
}

// The text objects of a page, with this text in each, for finding.
void addTexts(TfrReport &report, const QStringList &texts)
{
    TfrPage *page = report.Pages.Add();
    // The line comes first, so a page's texts are objects 1 onward; the second text is object 2,
    // as markedObject reports it.
    auto *line = page->Objects.Add(new TfrLineView);
    line->setBounds(91, 80, 300, 0);
    for (int i = 0; i < texts.size(); ++i)
        addText(*page, 91, 92 + 60 * i, 300, 50, texts.at(i), TfrFont());
}

// The smallest rectangle holding every pixel in which two images of one size differ.
QRect differenceBounds(const QImage &a, const QImage &b)
{
    // left and top start past the last pixel, and right and bottom at -1. When no pixel differs,
    // right stays -1 and a null QRect comes back. Only RGB is compared, with alpha masked off, and
    // both images must be the same size.
    int left = a.width(), top = a.height(), right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A custom page of that size (points) with a text and a line at each place (report units).
TfrReport customPage(double width, double height, const QList<QPoint> &places)
{
    TfrReport report;
    TfrPage *page = report.Pages.Add();
    page->ChangePaper(TfrPaper::Custom, width, height, TfrPage::Orientation::Portrait);
    for (const QPoint &place : places) {
        // Each text box is 150 by 20, and its line lies along the box's lower edge at y + 20.
        addText(*page, place.x(), place.y(), 150, 20, QStringLiteral("Text at %1, %2").arg(place.x()).arg(place.y()),
                TfrFont{QStringLiteral("Times New Roman"), 12, false, false});
        page->Objects.Add(new TfrLineView)->setBounds(place.x(), place.y() + 20, 150, 0);
    }
    return report;
}

bool hasInk(const QImage &image)
{
    // Any pixel that is not white counts as ink.
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    return !differenceBounds(image, white).isNull();
}

struct ShownPreview
{
    // Shows the preview and waits until it is the active window, which key presses and focus
    // checks need; the run stops if it never becomes active.
    explicit ShownPreview(const TfrReport &report) : preview(report)
    {
        preview.show();
        preview.activateWindow();
        if (!QTest::qWaitForWindowActive(&preview))
            qFatal("the preview did not become active");
    }
    ReportPreview preview;
};

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The preview lives only while ShowReport runs.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<ReportPreview *>(w), "a preview was left behind");
    }

    void reportWithoutPagesOpensNoPreview()
    {
        ScriptedDialogs dialogs;
        TfrReport report;
        // A report with no pages runs no dialog at all.
        report.ShowReport();
        QCOMPARE(dialogs.count("exec"), 0);
    }

    void previewShowsThePagesBuiltInOrder()
    {
        ScriptedDialogs dialogs;
        TfrReport report;
        buildPages(report, 3);
        QList<QImage> images;
        QStringList labels;
        // This script runs in place of the preview's exec, and any other dialog is answered with
        // -1.
        dialogs.windows.push_back([&](QDialog *dialog) {
            auto *preview = qobject_cast<ReportPreview *>(dialog);
            if (!preview)
                return -1;
            // The page count comes first in labels, then the label after each move.
            labels << QString::number(preview->pageCount()) << pageLabel(dialog);
            images << preview->pageImage();
            preview->nextClick();
            labels << pageLabel(dialog);
            images << preview->pageImage();
            preview->lastClick();
            // Next on the last page stays there, so "Page 3 of 3" appears only once.
            preview->nextClick(); // stays on the last page
            labels << pageLabel(dialog);
            images << preview->pageImage();
            preview->firstClick();
            labels << pageLabel(dialog);
            images << preview->pageImage();
            dialog->findChild<QPushButton *>("closeButton")->click();
            // The close button ends the dialog, and its result becomes what exec returns.
            return dialog->result();
        });
        report.ShowReport();

        QCOMPARE(dialogs.count("exec"), 1);
        QCOMPARE(labels, (QStringList{"3", "Page 1 of 3", "Page 2 of 3", "Page 3 of 3", "Page 1 of 3"}));
        QCOMPARE(images.size(), 4);
        QVERIFY(images[0] != images[1]);
        QVERIFY(images[1] != images[2]);
        // Coming back to page 1 paints it exactly as before.
        QCOMPARE(images[3], images[0]);
        // At 100 % a Letter page is 8.5 by 11 inches of the screen.
        const double dpi = images[0].logicalDpiX();
        // Dividing by the device pixel ratio gives logical pixels; at 96 dpi, 8.5 inches is 816 of
        // them, with one pixel of slack.
        QVERIFY(qAbs(images[0].width() / images[0].devicePixelRatio() - 8.5 * dpi) <= 1);
    }

    void zoomScalesThePage()
    {
        TfrReport report;
        buildPages(report, 1);
        ReportPreview preview(report);
        const QSize normal = preview.pageImage().size();
        preview.setZoom(ReportPreview::Zoom200);
        // Two pixels of slack allow for rounding of the scaled size.
        QVERIFY(qAbs(preview.pageImage().width() - 2 * normal.width()) <= 2);
        preview.setZoom(ReportPreview::Zoom50);
        QVERIFY(qAbs(preview.pageImage().height() - normal.height() / 2) <= 2);
        auto *zoomBox = preview.findChild<QComboBox *>("zoomBox");
        // The box's index is the Zoom value, so choosing through the box brings back the first
        // size.
        zoomBox->setCurrentIndex(ReportPreview::Zoom100);
        QCOMPARE(preview.pageImage().size(), normal);
    }

    void printGoesToThePrinterChosen()
    {
        ScriptedDialogs dialogs;
        TfrReport report;
        buildPages(report, 3);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("printed.pdf");
        // The first print is a PDF of every page; the second, queued after it, is a PDF of pages 2
        // and 3 only.
        dialogs.printers.push_back([&](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        });
        dialogs.printers.push_back([&](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(dir.filePath("range.pdf"));
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(2, 3);
            return true;
        });
        dialogs.windows.push_back([](QDialog *dialog) {
            auto *print = dialog->findChild<QPushButton *>("printButton");
            print->click();
            print->click();
            print->click(); // cancelled: the script queue is empty
            return int(QDialog::Rejected);
        });
        report.ShowReport();

        // Three printer dialogs, the last one cancelled without an error.
        QCOMPARE(dialogs.count("printer"), 3);
        QVERIFY(dialogs.errors().isEmpty());
        QCOMPARE(pdfPages(pdf), 3);
        QCOMPARE(pdfPages(dir.filePath("range.pdf")), 2);
    }

    void printNotWrittenSaysSo_data()
    {
        QTest::addColumn<QString>("file"); // a bare name: in a temporary folder
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<QString>("reason");
        // /dev/full refuses any write, a 2048-byte file size limit stops the PDF part of the way,
        // and an empty name with no printer named leaves nowhere to print.
        QTest::newRow("full device") << "/dev/full" << 0 << "No space left on device";
        QTest::newRow("cut short") << "cut.pdf" << 2048 << "File too large";
        QTest::newRow("missing folder") << "/nonexistent-folder/x.pdf" << 0 << "No such file or directory";
        QTest::newRow("neither file nor printer") << "" << 0 << "no printer or file was chosen";
    }

    // A print to a file that does not take the pages whole says so, and the preview stays to
    // print again.
    void printNotWrittenSaysSo()
    {
        QFETCH(QString, file);
        QFETCH(int, sizeLimit);
        QFETCH(QString, reason);
        ScriptedDialogs dialogs;
        TfrReport report;
        buildPages(report, 2);
        QTemporaryDir dir;
        // A name with a slash, or no name, is used as it stands; a bare name goes into the
        // temporary folder.
        const QString target = file.contains('/') || file.isEmpty() ? file : dir.filePath(file);
        // Two printer answers: the first to the failing target, the second to again.pdf, which
        // must then hold both pages.
        for (const QString &pdf : {target, dir.filePath("again.pdf")}) {
            dialogs.printers.push_back([pdf](QPrinter *printer) {
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(pdf);
                // As on a machine without printers.
                if (pdf.isEmpty())
                    printer->setPrinterName(QString());
                return true;
            });
        }
        dialogs.windows.push_back([&](QDialog *dialog) {
            auto *print = child<QPushButton>(dialog, "printButton");
            {
                // A limit of 0 stands for none.
                std::unique_ptr<FileSizeLimit> limit;
                // The limit lives only in this block, so it holds for the first print and is gone
                // before the second.
                if (sizeLimit > 0)
                    limit = std::make_unique<FileSizeLimit>(sizeLimit);
                print->click();
            }
            print->click();
            return int(QDialog::Rejected);
        });
        report.ShowReport();

        // With no file, the error names the printer.
        const QString destination = target.isEmpty() ? QStringLiteral("the printer") : target;
        QCOMPARE(dialogs.errors(),
                 QStringList{QStringLiteral("The checks could not be printed on %1: %2").arg(destination, reason)});
        QCOMPARE(pdfPages(dir.filePath("again.pdf")), 2);
    }

    // "Current page" in the print dialog prints the page shown, and that page alone.
    void printCurrentPagePrintsThePageShown()
    {
        ScriptedDialogs dialogs;
        TfrReport report;
        buildPages(report, 3);
        // The preview is built directly, without ShowReport, and set to its second page.
        ReportPreview preview(report);
        preview.setCurrentPage(1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("current.pdf");
        dialogs.printers.push_back([&](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPrintRange(QPrinter::CurrentPage);
            return true;
        });
        child<QPushButton>(preview, "printButton")->click();

        // The dialog offered the current page as its range.
        QCOMPARE(dialogs.texts("printer"), QStringList{"Current page"});
        QVERIFY(dialogs.errors().isEmpty());
        QStringList printed;
        for (const PdfWord &w : pdfWords(pdf))
            printed << QStringLiteral("%1 %2").arg(w.page).arg(w.text);
        // Page 0 of the PDF holds the words "Page" and "2" and nothing else.
        QCOMPARE(printed, (QStringList{"0 Page", "0 2"}));
    }

    void saveWritesEveryPageAsPdf()
    {
        ScriptedDialogs dialogs;
        TfrReport report;
        buildPages(report, 2);
        QTemporaryDir dir;
        // The first save turns the name "saved" with PDF chosen into saved.pdf. The second is a
        // name in a folder that does not exist. The third click finds no name queued.
        dialogs.fileNames.push_back(dir.filePath("saved"));
        dialogs.fileTypes.push_back("PDF files (*.pdf)");
        dialogs.fileNames.push_back("/nonexistent-folder/x.pdf");
        dialogs.windows.push_back([](QDialog *dialog) {
            auto *save = dialog->findChild<QPushButton *>("saveButton");
            save->click();
            save->click(); // unwritable: the error dialog, and the preview stays
            save->click(); // cancelled
            return int(QDialog::Rejected);
        });
        report.ShowReport();

        QCOMPARE(dialogs.count("file-save"), 3);
        QCOMPARE(pdfPages(dir.filePath("saved.pdf")), 2);
        QCOMPARE(dialogs.errors(), QStringList{"Cannot write the file /nonexistent-folder/x.pdf: No such file or directory"});
        // The failed save left no file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"saved.pdf"});
    }

    void saveWritesTheFileTypeChosen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("pdf");
        // With no type chosen, the report file is the default. A chosen type only adds its
        // extension to a name that has none. A name's own extension, in any letter case, decides
        // the format, and an unknown extension is kept while the chosen type is written.
        QTest::newRow("a report file first") << "saved" << "" << "saved.qrp" << false;
        QTest::newRow("PDF chosen") << "saved" << "PDF files (*.pdf)" << "saved.pdf" << true;
        QTest::newRow("report file chosen") << "saved" << "Report files (*.qrp)" << "saved.qrp" << false;
        QTest::newRow("the name says PDF") << "saved.PDF" << "Report files (*.qrp)" << "saved.PDF" << true;
        QTest::newRow("the name says report file") << "saved.qrp" << "PDF files (*.pdf)" << "saved.qrp" << false;
        QTest::newRow("another extension") << "saved.v2" << "PDF files (*.pdf)" << "saved.v2" << true;
    }

    void saveWritesTheFileTypeChosen()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, written);
        QFETCH(bool, pdf);
        ScriptedDialogs dialogs;
        TfrReport report;
        buildRichPages(report);
        QTemporaryDir dir;
        dialogs.fileNames.push_back(dir.filePath(name));
        if (!type.isEmpty())
            dialogs.fileTypes.push_back(type);
        ReportPreview preview(report);
        // Space on the button activates it as a click does.
        QTest::keyClick(child(preview, "saveButton"), Qt::Key_Space);

        QVERIFY(dialogs.errors().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        if (pdf)
            QCOMPARE(pdfPages(dir.filePath(written)), 3);
        else
            QCOMPARE(fileBytes(dir.filePath(written)), reportFileBytes(report));
    }

    void saveAsksBeforeItReplacesAFile_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("written");
        const QString pdf = "PDF files (*.pdf)";
        // An answer of -1 queues no button, for the row where no question is expected; asked is
        // the name the question is about, empty for none.
        QTest::newRow("No keeps the file") << "saved.pdf" << QStringList{"saved.pdf"} << "" << int(QMessageBox::No)
                                           << "saved.pdf" << "";
        QTest::newRow("Yes replaces it") << "saved.qrp" << QStringList{"saved.qrp"} << "" << int(QMessageBox::Yes)
                                         << "saved.qrp" << "saved.qrp";
        QTest::newRow("the report file extension added") << "saved.qrp" << QStringList{"saved"} << ""
                                                         << int(QMessageBox::No) << "saved.qrp" << "";
        QTest::newRow("the PDF extension added") << "saved.pdf" << QStringList{"saved"} << pdf << int(QMessageBox::No)
                                                 << "saved.pdf" << "";
        // After No, the save dialog comes again, and the second name, "other", is saved as
        // other.qrp.
        QTest::newRow("No, then another name") << "saved.qrp" << QStringList{"saved", "other"} << ""
                                               << int(QMessageBox::No) << "saved.qrp" << "other.qrp";
        // Typing "saved" with no type makes saved.qrp, which does not clash with saved.pdf, so
        // nothing is asked.
        QTest::newRow("a file of the other type") << "saved.pdf" << QStringList{"saved"} << "" << -1 << ""
                                                  << "saved.qrp";
    }
    void saveAsksBeforeItReplacesAFile()
    {
        QFETCH(QString, existing);
        QFETCH(QStringList, typed);
        QFETCH(QString, type);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QString, written);
        ScriptedDialogs dialogs;
        TfrReport report;
        buildPages(report, 2);
        QTemporaryDir dir;
        writeFile(dir.filePath(existing), "earlier");
        for (const QString &name : typed)
            dialogs.fileNames.push_back(dir.filePath(name));
        if (!type.isEmpty())
            dialogs.fileTypes.push_back(type);
        if (answer >= 0)
            dialogs.buttons.push_back(QMessageBox::StandardButton(answer));
        ReportPreview preview(report);
        preview.saveClick();

        QCOMPARE(dialogs.errors(), QStringList());
        const QStringList question{"The file " + dir.filePath(asked) + " already exists. Do you want to replace it?"};
        QCOMPARE(dialogs.texts(), asked.isEmpty() ? QStringList() : question);
        if (answer == QMessageBox::No)
            QCOMPARE(dialogs.shown.back().text, dir.filePath(asked)); // the dialog again, on that name
        QStringList files{existing};
        if (!written.isEmpty() && written != existing)
            files << written;
        files.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
        // The earlier file keeps its seven bytes exactly when it was not the one written.
        QCOMPARE(fileBytes(dir.filePath(existing)) == "earlier", written != existing);
        if (written.endsWith(".qrp"))
            QCOMPARE(fileBytes(dir.filePath(written)), reportFileBytes(report));
    }

    // A saved report loaded into another preview shows, prints and saves as the one saved; the
    // report the preview was opened with stays as it was.
    void loadShowsPrintsAndSavesTheSavedReport()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TfrReport saved;
        buildRichPages(saved);
        ReportPreview first(saved);
        dialogs.fileNames.push_back(dir.filePath("checks"));
        // With no type queued, "checks" is saved as checks.qrp, which the second preview then
        // loads.
        first.saveClick();
        const QStringList savedImages = images(first);
        const QStringList savedWords = printedWords(first, dialogs, dir.filePath("saved.pdf"));
        // Six words: "Payee" and a number on each of the three pages.
        QCOMPARE(savedWords.size(), 6);

        TfrReport other;
        buildPages(other, 1);
        // The second preview offers no find or help button, and the button list checked after
        // loading must still show that.
        other.previewButtons = TfrReport::PreviewZoom | TfrReport::PreviewLoad | TfrReport::PreviewSave
            | TfrReport::PreviewPrint;
        const QStringList otherFields = reportFields(other);
        ReportPreview second(other);
        second.setCurrentPage(0);
        dialogs.fileNames.push_back(dir.filePath("checks.qrp"));
        QTest::keyClick(child(second, "loadButton"), Qt::Key_Space);

        QVERIFY(dialogs.errors().isEmpty());
        QCOMPARE(dialogs.shown.back().kind, "file-open");
        QCOMPARE(pageLabel(&second), "Page 1 of 3");
        // The preview holds a report of its own for the loaded file, while other keeps the fields
        // it had.
        QVERIFY(&second.report() != &other);
        QCOMPARE(reportFields(second.report()), reportFields(saved));
        QCOMPARE(reportFields(other), otherFields);
        QVERIFY(second.windowTitle().contains("checks.qrp"));
        QCOMPARE(images(second), savedImages);
        QCOMPARE(printedWords(second, dialogs, dir.filePath("loaded.pdf")), savedWords);
        QCOMPARE(previewButtons(&second), "zoom load save print close");

        dialogs.fileNames.push_back(dir.filePath("again.qrp"));
        second.saveClick();
        // Saving the loaded report gives the bytes of the file it came from.
        QCOMPARE(fileBytes(dir.filePath("again.qrp")), fileBytes(dir.filePath("checks.qrp")));
    }

    // A file of fewer pages loaded while a later page is shown opens at its first page.
    void loadWhileALaterPageIsShownShowsTheFirstPageOfTheFile()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        TfrReport two;
        addTexts(two, {"Loaded first"});
        addTexts(two, {"Loaded second"});
        const QString file = dir.filePath("two.qrp");
        saveReportFile(two, file);
        // A temporary preview of the same report paints the file's first page for comparison.
        const QImage firstOfFile = ReportPreview(two).pageImage();

        TfrReport report;
        buildRichPages(report);
        ReportPreview preview(report);
        // Index 2 is the last of three pages; the file has two, so the index must go back to 0.
        preview.lastClick();
        QCOMPARE(pageLabel(&preview), "Page 3 of 3");
        dialogs.fileNames.push_back(file);
        child<QPushButton>(preview, "loadButton")->click();

        QVERIFY(dialogs.errors().isEmpty());
        QCOMPARE(preview.currentPage(), 0);
        QCOMPARE(pageLabel(&preview), "Page 1 of 2");
        QCOMPARE(preview.pageImage(), firstOfFile);
        // On the first page, the prior button is off and the next button is on.
        QVERIFY(!child(preview, "priorButton")->isEnabled());
        QVERIFY(child(preview, "nextButton")->isEnabled());
        preview.lastClick();
        QCOMPARE(pageLabel(&preview), "Page 2 of 2");
        QVERIFY(!child(preview, "nextButton")->isEnabled());
    }

    void badFileKeepsTheReportShown_data()
    {
        // Two pages, the second cut short: the file fails after most of it was read.
        TfrReport two;
        addText(*two.Pages.Add(), 91, 92, 300, 50, "First", TfrFont());
        addText(*two.Pages.Add(), 91, 92, 300, 50, "Second", TfrFont());
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a picture") << pngOf(Qt::red, 12, 8) << "it is not a report file.";
        // The reader fails on the second page after reading the first, and the preview must keep
        // none of what it read.
        QTest::newRow("cut short") << reportFileBytes(two).chopped(1) << "the file is cut short in object 1 of page 2.";
        QTest::newRow("no page") << reportFileBytes(TfrReport()) << "it holds no page.";
        QTest::newRow("a folder") << QByteArray() << "it is a folder, not a file.";
        QTest::newRow("a pipe") << QByteArray() << "it is a pipe, not a file.";
    }

    void badFileKeepsTheReportShown()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        const QString file = dir.filePath("bad.qrp");
        std::unique_ptr<NamedPipe> pipe;
        if (QString(QTest::currentDataTag()) == "a folder")
            QVERIFY(QDir(dir.path()).mkdir("bad.qrp"));
        else if (QString(QTest::currentDataTag()) == "a pipe")
            pipe = std::make_unique<NamedPipe>(file);
        else
            writeFile(file, bytes);

        TfrReport report;
        buildRichPages(report);
        ReportPreview preview(report);
        // The second page is shown, so a reset to the first page would be noticed.
        preview.setCurrentPage(1);
        const QImage before = preview.pageImage();
        const QString title = preview.windowTitle();
        dialogs.fileNames.push_back(file);
        QTest::keyClick(child(preview, "loadButton"), Qt::Key_Space);

        QCOMPARE(dialogs.errors(), QStringList{"Cannot load " + file + ": " + problem});
        // The same report object, page, label, image and title as before the load.
        QCOMPARE(&preview.report(), &report);
        QCOMPARE(preview.currentPage(), 1);
        QCOMPARE(pageLabel(&preview), "Page 2 of 3");
        QCOMPARE(preview.pageImage(), before);
        QCOMPARE(preview.windowTitle(), title);
    }

    void findGoesFromPageToPageThenSaysNotFound()
    {
        ScriptedDialogs dialogs;
        TfrReport report;
        // Four pages, each with the line as object 0. "Rent for May" is object 2 of page 0 and
        // "Office\r\nRENT due" is object 2 of page 2; "rEnT" matches both whatever the letter
        // case, and nothing on pages 1 or 3.
        addTexts(report, {"Acme Supplies", "Rent for May"});
        addTexts(report, {"Nothing here"});
        addTexts(report, {"Paid", "Office\r\nRENT due"});
        addTexts(report, {"Last"});
        const QStringList fields = reportFields(report);
        ShownPreview shown(report);
        ReportPreview &preview = shown.preview;

        // Ctrl+F shows the find box and gives it focus.
        QTest::keySequence(&preview, QKeySequence(Qt::CTRL | Qt::Key_F));
        auto *edit = child<QLineEdit>(preview, "findEdit");
        QVERIFY(edit->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, "rEnT");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(preview.currentPage(), 0);
        QCOMPARE(preview.markedObject(), 2);
        // F3 finds the next match, passing over page 1.
        QTest::keyClick(&preview, Qt::Key_F3);
        QCOMPARE(preview.currentPage(), 2);
        QCOMPARE(preview.markedObject(), 2);
        QVERIFY(dialogs.texts().isEmpty());
        // Past the last match, the button says so, keeps the page and clears the mark.
        child<QPushButton>(preview, "findNextButton")->click();
        QCOMPARE(dialogs.texts(), QStringList{"\"rEnT\" was not found any further."});
        QCOMPARE(preview.currentPage(), 2);
        QCOMPARE(preview.markedObject(), -1);
        // Then from the first page again.
        QTest::keyClick(&preview, Qt::Key_F3);
        QCOMPARE(preview.currentPage(), 0);
        QCOMPARE(preview.markedObject(), 2);

        // From the page shown on: the second page holds none, the third does.
        preview.setCurrentPage(1);
        QCOMPARE(preview.markedObject(), -1);
        QTest::keyClick(&preview, Qt::Key_F3);
        QCOMPARE(preview.currentPage(), 2);
        QVERIFY(dialogs.errors().isEmpty());
        // Finding leaves the report's fields as they were.
        QCOMPARE(reportFields(report), fields);
    }

    // A find on the page shown moves the mark over the page as it was painted; a new zoom
    // paints the page anew.
    void findOnThePageShownKeepsThePagePainted()
    {
        ScriptedDialogs dialogs;
        TfrReport report;
        addTexts(report, {"Rent", "Rent again"});
        ReportPreview preview(report);
        // The cache key names this painted image; while it stays the same, the page was not
        // painted again.
        const qint64 painted = preview.pageImage().cacheKey();
        auto *edit = child<QLineEdit>(preview, "findEdit");
        edit->setText("rent");
        // "Rent" is object 1 and "Rent again" object 2, and a third search finds nothing further.
        preview.findNextClick();
        QCOMPARE(preview.markedObject(), 1);
        preview.findNextClick();
        QCOMPARE(preview.markedObject(), 2);
        preview.findNextClick();
        QCOMPARE(preview.markedObject(), -1);
        QCOMPARE(dialogs.texts(), QStringList{"\"rent\" was not found any further."});
        // The search starts over, and editing the find text then drops the mark.
        preview.findNextClick();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(preview.markedObject(), -1);
        // Marking and unmarking leave the painted image as it was.
        QCOMPARE(preview.pageImage().cacheKey(), painted);
        preview.setZoom(ReportPreview::Zoom150);
        QVERIFY(preview.pageImage().cacheKey() != painted);
    }

    void markCoversTheTextAsPainted_data()
    {
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("clipped");
        // Long enough to wrap several times in a box 110 units wide.
        const QString words = QStringLiteral("Pay to the order of Springfield Office Furniture Incorporated "
                                             "for the rent of the warehouse in May and June");
        // height is the text box's height; with clipping, only the lines within 40 units are
        // painted, so the mark must not cover the lines cut off.
        QTest::newRow("one line") << QStringList{"Rent"} << 20 << false;
        QTest::newRow("wrapped at word boundaries") << QStringList{words, words} << 40 << false;
        QTest::newRow("kept inside its bounds") << QStringList{words, "second", "third", "fourth"} << 40 << true;
        // A CR LF pair and a lone CR inside one line, then an empty line before the last.
        QTest::newRow("line breaks") << QStringList{"first\r\nsecond\rthird", "", "fifth"} << 20 << false;
    }

    // The mark lies over every line of the text found and not far beyond them.
    void markCoversTheTextAsPainted()
    {
        QFETCH(QStringList, memo);
        QFETCH(int, height);
        QFETCH(bool, clipped);
        TfrReport report;
        // At 110 units wide the box is narrow enough for the long text to wrap.
        TfrMemoView *text = addText(*report.Pages.Add(), 91, 92, 110, height, "", TfrFont());
        text->memo = memo;
        text->clipToBounds = clipped;
        ReportPreview preview(report);
        // The first three letters of the first line: "Ren" for "Rent", "Pay" for the long text and
        // "fir" for the line-break row.
        child<QLineEdit>(preview, "findEdit")->setText(memo.front().left(3));
        preview.findNextClick();
        QCOMPARE(preview.markedObject(), 0);

        const QImage page = preview.pageImage();
        QImage white(page.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        // ink is where the page differs from white, which is the painted text.
        const QRect ink = differenceBounds(page, white);
        // mark is where the view on screen differs from the page image, because the view shows the
        // page with the mark drawn over it.
        const QRect mark = differenceBounds(page, child<QScrollArea>(preview, "scrollArea")->widget()->grab().toImage());
        const QString shown = QStringLiteral("mark %1,%2 %3x%4, text %5,%6 %7x%8")
                                  .arg(mark.x()).arg(mark.y()).arg(mark.width()).arg(mark.height())
                                  .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height());
        QVERIFY(!ink.isNull());
        QVERIFY2(mark.contains(ink), qPrintable(shown));
        // The mark's margin and frame, in the image's pixels.
        const int margin = qCeil(10 * page.devicePixelRatio());
        // So the mark reaches no further than that margin beyond the ink; at a device pixel ratio
        // of 1.5 the margin is 15 pixels.
        QVERIFY2(ink.adjusted(-margin, -margin, margin, margin).contains(mark), qPrintable(shown));
    }

    void outsizedPageIsShownWhereTheWindowLooks_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QList<QPoint>>("places");
        // The largest custom page: 200 by 200 inches.
        const QList<QPoint> corners{{91, 92}, {9000, 9100}, {18000, 18250}};
        QTest::newRow("the largest page at 200 %") << 14400.0 << 14400.0 << int(ReportPreview::Zoom200) << corners;
        QTest::newRow("the largest page at 100 %") << 14400.0 << 14400.0 << int(ReportPreview::Zoom100) << corners;
        QTest::newRow("the largest page at page width") << 14400.0 << 14400.0 << int(ReportPreview::ZoomPageWidth)
                                                        << QList<QPoint>{{91, 92}};
        // A page 10 points wide, with its texts at x 1 from top to bottom.
        QTest::newRow("10 pt by 200 in at page width") << 10.0 << 14400.0 << int(ReportPreview::ZoomPageWidth)
                                                       << QList<QPoint>{{1, 92}, {1, 9100}, {1, 18250}};
    }

    // Wherever the window looks on a page too large to be drawn whole, it shows that part of the
    // page as it prints, not a blank.
    void outsizedPageIsShownWhereTheWindowLooks()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, zoom);
        QFETCH(QList<QPoint>, places);
        ScriptedDialogs dialogs;
        const TfrReport report = customPage(width, height, places);
        ShownPreview shown(report);
        ReportPreview &preview = shown.preview;
        preview.setZoom(ReportPreview::Zoom(zoom));
        auto *area = child<QScrollArea>(preview, "scrollArea");
        const QWidget *view = area->widget();

        for (const QPoint &place : places) {
            const int dpi = preview.pageImage().logicalDpiX();
            // Scrolls so that the place lies 30 pixels in from the viewport's top left; the page
            // image's dpi converts report units to view pixels.
            area->horizontalScrollBar()->setValue(qRound(place.x() / frUnitsPerInchX * dpi) - 30);
            area->verticalScrollBar()->setValue(qRound(place.y() / frUnitsPerInchY * dpi) - 30);
            const QImage seen = area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The part of the view that the viewport shows, in view coordinates, cut to the view's
            // own rectangle.
            const QRect onPage = QRect(view->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size())
                & view->rect();
            // renderPagePart draws that part alone at the same dpi, which is the page as it
            // prints.
            const QImage expected = renderPagePart(report.Pages[0], dpi, onPage);
            // The part must hold ink, so two blanks cannot pass as equal.
            QVERIFY(hasInk(expected));
            // The grab is cut to where that part lies in the viewport before the comparison.
            QCOMPARE(seen.copy(QRect(view->mapTo(area->viewport(), onPage.topLeft()), onPage.size())), expected);
        }
        // No message stands in place of the page.
        QVERIFY(!child(preview, "pageMessage")->isVisible());
        QVERIFY(dialogs.errors().isEmpty());
    }

    // A page that no view can be large enough for at the zoom chosen says so; a smaller zoom
    // shows it.
    void pageTooLargeForTheZoomSaysSo()
    {
        ScriptedDialogs dialogs;
        // One point wide: at page width its height is beyond what a view can be.
        const TfrReport report = customPage(1, 14400, {{0, 92}});
        ShownPreview shown(report);
        ReportPreview &preview = shown.preview;
        // A fixed window size makes page width, and so the page's height in pixels, the same on
        // every run.
        preview.resize(1600, 700);
        preview.setZoom(ReportPreview::ZoomPageWidth);

        auto *message = child<QLabel>(preview, "pageMessage");
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), "Page 1 cannot be drawn: it is too large at this zoom. Choose a smaller zoom, "
                                  "such as \"Whole page\".");
        // No image is painted, and the label still counts the page.
        QVERIFY(preview.pageImage().isNull());
        QCOMPARE(pageLabel(&preview), "Page 1 of 1");

        // Whole page makes it small enough to draw.
        preview.setZoom(ReportPreview::ZoomWholePage);
        QVERIFY(!message->isVisible());
        QVERIFY(hasInk(preview.pageImage()));
        QVERIFY(dialogs.errors().isEmpty());
    }

    // A page there is no memory to draw says so in place of a blank; a zoom that needs less shows
    // it. The child process draws under a limit of its memory.
    void pageWithoutMemoryToDrawItSaysSo()
    {
        QProcess child;
        // The child program sits beside this test's binary and must exit normally with code 0,
        // printing exactly these two lines.
        child.start(QCoreApplication::applicationDirPath() + "/tst_previewchild");
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"message: Page 1 cannot be drawn: there is not enough memory for it at this zoom. "
                              "Choose a smaller zoom, such as \"Whole page\".",
                              "drawn"}));
    }

    void keysDoWhatTheirButtonsDo_data()
    {
        // all allows every button, and fewest allows only zoom and print.
        const int all = TfrReport::PreviewAll;
        const int fewest = TfrReport::PreviewZoom | TfrReport::PreviewPrint;
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("Page Down") << all << QKeySequence(Qt::Key_PageDown) << "page 3";
        QTest::newRow("Page Up") << all << QKeySequence(Qt::Key_PageUp) << "page 1";
        QTest::newRow("End") << all << QKeySequence(Qt::Key_End) << "page 4";
        QTest::newRow("Home") << all << QKeySequence(Qt::Key_Home) << "page 1";
        // Ctrl+End moves pages even with the fewest buttons, while the keys for save, load, find
        // and help do nothing without their buttons.
        QTest::newRow("Ctrl+End") << fewest << QKeySequence(Qt::CTRL | Qt::Key_End) << "page 4";
        QTest::newRow("Ctrl+P") << all << QKeySequence(Qt::CTRL | Qt::Key_P) << "printer";
        QTest::newRow("Ctrl+P, print only") << fewest << QKeySequence(Qt::CTRL | Qt::Key_P) << "printer";
        QTest::newRow("Ctrl+S") << all << QKeySequence(Qt::CTRL | Qt::Key_S) << "file-save";
        QTest::newRow("Ctrl+O") << all << QKeySequence(Qt::CTRL | Qt::Key_O) << "file-open";
        QTest::newRow("Ctrl+F") << all << QKeySequence(Qt::CTRL | Qt::Key_F) << "find";
        // F3 with no text to find opens the find box instead of searching.
        QTest::newRow("F3 with nothing to find") << all << QKeySequence(Qt::Key_F3) << "find";
        QTest::newRow("F1") << all << QKeySequence(Qt::Key_F1) << "message";
        QTest::newRow("Escape") << all << QKeySequence(Qt::Key_Escape) << "closed";
        QTest::newRow("Ctrl+S, no save") << fewest << QKeySequence(Qt::CTRL | Qt::Key_S) << "nothing";
        QTest::newRow("Ctrl+O, no load") << fewest << QKeySequence(Qt::CTRL | Qt::Key_O) << "nothing";
        QTest::newRow("Ctrl+F, no find") << fewest << QKeySequence(Qt::CTRL | Qt::Key_F) << "nothing";
        QTest::newRow("F3, no find") << fewest << QKeySequence(Qt::Key_F3) << "nothing";
        QTest::newRow("F1, no help") << fewest << QKeySequence(Qt::Key_F1) << "nothing";
    }

    void keysDoWhatTheirButtonsDo()
    {
        QFETCH(int, buttons);
        QFETCH(QKeySequence, key);
        QFETCH(QString, result);
        ScriptedDialogs dialogs;
        TfrReport report;
        buildPages(report, 4);
        report.previewButtons = buttons;
        ShownPreview shown(report);
        ReportPreview &preview = shown.preview;
        // Starting on the second page, Page Up and Home both land on page 1 and Page Down on page
        // 3.
        preview.setCurrentPage(1);

        QTest::keySequence(&preview, key);
        // The checks run in order. A hidden preview is "closed", a moved page is named, the first
        // dialog gives its kind, a focused find box is "find", and anything else stays "nothing".
        QString happened = QStringLiteral("nothing");
        if (!preview.isVisible())
            happened = "closed";
        else if (preview.currentPage() != 1)
            happened = QStringLiteral("page %1").arg(preview.currentPage() + 1);
        else if (!dialogs.shown.empty())
            happened = dialogs.shown.front().kind;
        else if (child(preview, "findEdit")->isVisible() && QApplication::focusWidget() == child(preview, "findEdit"))
            happened = "find";
        QCOMPARE(happened, result);
        // Keys that open a dialog open exactly one, and the other keys open none.
        QCOMPARE(int(dialogs.shown.size()), happened == "printer" || happened.startsWith("file") || happened == "message" ? 1 : 0);
    }

    void helpTellsWhatEachButtonAndKeyDoes()
    {
        ScriptedDialogs dialogs;
        TfrReport report;
        buildPages(report, 1);
        ReportPreview preview(report);
        child<QPushButton>(preview, "helpButton")->click();
        QCOMPARE(dialogs.count("message"), 1);
        QCOMPARE(dialogs.shown.front().caption, "Preview Help");
        const QString text = dialogs.shown.front().text;
        // The help text must name every button and key, and both file types.
        for (const char *word : {"Zoom", "Load", "Save", "Print", "Find", "Find Next", "Help", "Close", "Home",
                                 "Page Up", "Page Down", "End", "Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+F", "F3",
                                 "F1", "Esc", ".qrp", "PDF"})
            QVERIFY2(text.contains(QLatin1String(word)), word);
    }

    void previewOffersOnlyTheButtonsTheReportAllows()
    {
        TfrReport report;
        buildPages(report, 1);
        const ReportPreview all(report);
        // By default every button is offered; previewButtons lists the buttons shown in order, and
        // close appears with either setting.
        QCOMPARE(previewButtons(&all), "zoom load save print find help close");
        report.previewButtons = TfrReport::PreviewZoom | TfrReport::PreviewPrint;
        const ReportPreview fewest(report);
        QCOMPARE(previewButtons(&fewest), "zoom print close");
    }
};

QUORVIN_TEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
