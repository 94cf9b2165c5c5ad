#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "components/report/report.h"
#include "components/report/reportpreview.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

namespace {

void buildPages(TfrReport &report, int count)
{
    report.Pages.Clear();
    for (int i = 0; i < count; ++i) {
        auto *memo = report.Pages.Add()->Objects.Add(new TfrMemoView);
        memo->setBounds(91 + 40 * i, 92 + 40 * i, 300, 50);
        memo->memo << QStringLiteral("Page %1").arg(i + 1);
    }
}

int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pageLabel(QDialog *dialog)
{
    return dialog->findChild<QLabel *>("pageLabel")->text();
}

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
        dialogs.windows.push_back([&](QDialog *dialog) {
            auto *preview = qobject_cast<ReportPreview *>(dialog);
            if (!preview)
                return -1;
            labels << QString::number(preview->pageCount()) << pageLabel(dialog);
            images << preview->pageImage();
            preview->nextClick();
            labels << pageLabel(dialog);
            images << preview->pageImage();
            preview->lastClick();
            preview->nextClick(); // stays on the last page
            labels << pageLabel(dialog);
            images << preview->pageImage();
            preview->firstClick();
            labels << pageLabel(dialog);
            images << preview->pageImage();
            dialog->findChild<QPushButton *>("closeButton")->click();
            return dialog->result();
        });
        report.ShowReport();

        QCOMPARE(dialogs.count("exec"), 1);
        QCOMPARE(labels, (QStringList{"3", "Page 1 of 3", "Page 2 of 3", "Page 3 of 3", "Page 1 of 3"}));
        QCOMPARE(images.size(), 4);
        QVERIFY(images[0] != images[1]);
        QVERIFY(images[1] != images[2]);
        QCOMPARE(images[3], images[0]);
        // At 100 % a Letter page is 8.5 by 11 inches of the screen.
        const double dpi = images[0].logicalDpiX();
        QVERIFY(qAbs(images[0].width() / images[0].devicePixelRatio() - 8.5 * dpi) <= 1);
    }

    void zoomScalesThePage()
    {
        TfrReport report;
        buildPages(report, 1);
        ReportPreview preview(report);
        const QSize normal = preview.pageImage().size();
        preview.setZoom(ReportPreview::Zoom200);
        QVERIFY(qAbs(preview.pageImage().width() - 2 * normal.width()) <= 2);
        preview.setZoom(ReportPreview::Zoom50);
        QVERIFY(qAbs(preview.pageImage().height() - normal.height() / 2) <= 2);
        auto *zoomBox = preview.findChild<QComboBox *>("zoomBox");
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

        QCOMPARE(dialogs.count("printer"), 3);
        QVERIFY(dialogs.errors().isEmpty());
        QCOMPARE(pdfPages(pdf), 3);
        QCOMPARE(pdfPages(dir.filePath("range.pdf")), 2);
    }

    void saveWritesEveryPageAsPdf()
    {
        ScriptedDialogs dialogs;
        TfrReport report;
        buildPages(report, 2);
        QTemporaryDir dir;
        dialogs.fileNames.push_back(dir.filePath("saved"));
        dialogs.fileNames.push_back("/nonexistent-folder/x.pdf");
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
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
        QCOMPARE(dialogs.errors(), QStringList{"Cannot write the file /nonexistent-folder/x.pdf"});
    }

    void previewOffersOnlyTheButtonsTheReportAllows()
    {
        TfrReport report;
        buildPages(report, 1);
        report.previewButtons = TfrReport::PreviewZoom | TfrReport::PreviewPrint;
        ReportPreview preview(report);
        QVERIFY(!preview.findChild<QPushButton *>("saveButton")->isVisibleTo(&preview));
        QVERIFY(preview.findChild<QPushButton *>("printButton")->isVisibleTo(&preview));
        QVERIFY(preview.findChild<QComboBox *>("zoomBox")->isVisibleTo(&preview));
        QVERIFY(preview.findChild<QPushButton *>("closeButton")->isVisibleTo(&preview));
    }
};

QUORVIN_TEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
