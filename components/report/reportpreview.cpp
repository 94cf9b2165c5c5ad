#include "components/report/reportpreview.h"

#include <algorithm>

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include "components/application.h"
#include "components/dialogs.h"
#include "components/report/report.h"
#include "components/report/reportrender.h"
#include "ui_reportpreview.h"

// The page as an image made by the report renderer, so the preview shows what prints.
class PageView : public QWidget
{
public:
    using QWidget::QWidget;

    void setImage(const QImage &image)
    {
        m_image = image;
        resize(image.size() / image.devicePixelRatio());
        update();
    }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), m_image);
    }

private:
    QImage m_image;
};

ReportPreview::ReportPreview(const TfrReport &report, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ReportPreview>()), m_report(report)
{
    m_ui->setupUi(this);
    m_view = new PageView;
    m_ui->scrollArea->setWidget(m_view);

    m_ui->zoomBox->addItems({tr("Whole page"), tr("Page width"), QStringLiteral("50%"),
                             QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                             QStringLiteral("200%")});
    m_ui->zoomBox->setCurrentIndex(Zoom100);
    m_ui->zoomBox->setVisible(report.previewButtons & TfrReport::PreviewZoom);
    m_ui->printButton->setVisible(report.previewButtons & TfrReport::PreviewPrint);
    m_ui->saveButton->setVisible(report.previewButtons & TfrReport::PreviewSave);

    connect(m_ui->zoomBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { guarded([this] { showPage(); }); });
    connect(m_ui->firstButton, &QToolButton::clicked, this, [this] { guarded([this] { firstClick(); }); });
    connect(m_ui->priorButton, &QToolButton::clicked, this, [this] { guarded([this] { priorClick(); }); });
    connect(m_ui->nextButton, &QToolButton::clicked, this, [this] { guarded([this] { nextClick(); }); });
    connect(m_ui->lastButton, &QToolButton::clicked, this, [this] { guarded([this] { lastClick(); }); });
    connect(m_ui->printButton, &QPushButton::clicked, this, [this] { guarded([this] { printClick(); }); });
    connect(m_ui->saveButton, &QPushButton::clicked, this, [this] { guarded([this] { saveClick(); }); });
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);

    showPage();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return m_report.Pages.count();
}

void ReportPreview::setCurrentPage(int index)
{
    const int page = std::clamp(index, 0, std::max(pageCount() - 1, 0));
    if (page == m_current)
        return;
    m_current = page;
    showPage();
    m_ui->scrollArea->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(Zoom zoom)
{
    m_ui->zoomBox->setCurrentIndex(zoom);
}

QImage ReportPreview::pageImage() const
{
    return m_view->image();
}

void ReportPreview::firstClick()
{
    setCurrentPage(0);
}

void ReportPreview::priorClick()
{
    setCurrentPage(m_current - 1);
}

void ReportPreview::nextClick()
{
    setCurrentPage(m_current + 1);
}

void ReportPreview::lastClick()
{
    setCurrentPage(pageCount() - 1);
}

void ReportPreview::printClick()
{
    if (pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(m_report.Pages[m_current]));
    printer.setFromTo(1, pageCount());
    if (!dialogs().choosePrinter(this, &printer))
        return;

    QList<int> pages;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        for (int n = std::max(printer.fromPage(), 1); n <= std::min(printer.toPage(), pageCount()); ++n)
            pages << n - 1;
        break;
    case QPrinter::CurrentPage:
        pages << m_current;
        break;
    case QPrinter::AllPages:
    case QPrinter::Selection:
        pages = pageIndexes(QString(), pageCount());
        break;
    }
    printReport(m_report, printer, pages);
}

void ReportPreview::saveClick()
{
    QString fileName = dialogs().saveFileName(this, tr("Save as PDF"), QString(),
                                              tr("PDF files (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    writeReportPdf(m_report, fileName);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextClick();
        return;
    case Qt::Key_PageUp:
        priorClick();
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            firstClick();
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            lastClick();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int zoom = m_ui->zoomBox->currentIndex();
    if (zoom == ZoomWholePage || zoom == ZoomPageWidth)
        showPage();
}

double ReportPreview::zoomDpi() const
{
    const double screenDpi = logicalDpiX();
    const TfrPage &page = m_report.Pages[m_current];
    const double widthInches = page.paperWidth() / 72.0;
    const double heightInches = page.paperHeight() / 72.0;
    // Room for the frame and a scroll bar.
    const QSize room = m_ui->scrollArea->viewport()->size() - QSize(24, 24);
    switch (m_ui->zoomBox->currentIndex()) {
    case ZoomWholePage:
        return std::max(1.0, std::min(room.width() / widthInches, room.height() / heightInches));
    case ZoomPageWidth:
        return std::max(1.0, room.width() / widthInches);
    case Zoom50:
        return screenDpi * 0.5;
    case Zoom75:
        return screenDpi * 0.75;
    case Zoom150:
        return screenDpi * 1.5;
    case Zoom200:
        return screenDpi * 2.0;
    default:
        return screenDpi;
    }
}

void ReportPreview::showPage()
{
    const int count = pageCount();
    m_ui->pageLabel->setText(tr("Page %1 of %2").arg(count ? m_current + 1 : 0).arg(count));
    m_ui->firstButton->setEnabled(m_current > 0);
    m_ui->priorButton->setEnabled(m_current > 0);
    m_ui->nextButton->setEnabled(m_current + 1 < count);
    m_ui->lastButton->setEnabled(m_current + 1 < count);
    if (count == 0) {
        m_view->setImage(QImage());
        return;
    }
    const double ratio = devicePixelRatioF();
    QImage image = renderPageImage(m_report.Pages[m_current], qRound(zoomDpi() * ratio));
    image.setDevicePixelRatio(ratio);
    m_view->setImage(image);
}

void TfrReport::ShowReport(QWidget *parent)
{
    if (!PrepareReport())
        return;
    ReportPreview preview(*this, parent ? parent : QApplication::activeWindow());
    dialogs().exec(&preview);
}
