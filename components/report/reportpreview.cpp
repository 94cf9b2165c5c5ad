#include "components/report/reportpreview.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include "components/application.h"
#include "components/dialogs.h"
#include "components/report/report.h"
#include "components/report/reportfile.h"
#include "components/report/reportrender.h"
#include "ui_reportpreview.h"

// The page as images made by the report renderer, so the preview shows what prints, and the
// object a find marked drawn over it. The view is as large as the page; it holds an image of the
// whole page, or of a page too large for that, of the part the window shows, which it asks
// for anew when the window shows another part. A page that cannot be drawn is a message.
class PageView : public QWidget
{
public:
    explicit PageView(std::function<void()> drawShownPart) : m_drawShownPart(std::move(drawShownPart))
    {
        m_message = new QLabel(this);
        m_message->setObjectName(QStringLiteral("pageMessage"));
        m_message->setWordWrap(true);
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setMargin(24);
        // In the page's place, on the page's colours.
        m_message->setBackgroundRole(QPalette::Base);
        m_message->setForegroundRole(QPalette::Text);
        m_message->setAutoFillBackground(true);
        m_message->hide();
    }

    void setPageSize(const QSize &size)
    {
        m_message->hide();
        resize(size);
    }
    // The image lies at `at` on the page, in logical pixels.
    void setImage(const QImage &image, const QPointF &at = QPointF())
    {
        m_image = image;
        m_at = at;
        update();
    }
    void dropImage() { setImage(QImage()); }
    void showMessage(const QString &text, const QSize &size)
    {
        dropImage();
        m_mark = QRectF();
        resize(size);
        m_message->setText(text);
        m_message->setGeometry(rect());
        m_message->show();
    }
    // The page stays as it was painted; only the mark moves.
    void setMark(const QRectF &mark)
    {
        m_mark = mark;
        update();
    }
    const QImage &image() const { return m_image; }
    // The part of the page the image holds, in logical pixels.
    QRectF drawn() const
    {
        return m_image.isNull() ? QRectF() : QRectF(m_at, m_image.size() / m_image.devicePixelRatio());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!m_message->isVisible() && !drawn().toAlignedRect().contains(event->rect()))
            m_drawShownPart();
        if (m_message->isVisible())
            return;
        QPainter painter(this);
        painter.drawImage(m_at, m_image);
        if (m_mark.isNull())
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(m_mark, QColor(255, 200, 0, 80));
        painter.setPen(QPen(QColor(230, 110, 0), 2));
        painter.drawRect(m_mark);
    }

private:
    std::function<void()> m_drawShownPart;
    QLabel *m_message;
    QImage m_image;
    QPointF m_at;
    QRectF m_mark;
};

namespace {

// The most pixels drawn into one image (64 MB): the whole of any usual paper at every zoom, even
// on a screen of twice the pixels. A page beyond it is drawn a part at a time.
constexpr qint64 kWholePageLimit = qint64(1) << 24;

const QString kReportFiles = QStringLiteral("Report files (*.%1)").arg(QLatin1String(kReportFileSuffix));
const QString kPdfFiles = QStringLiteral("PDF files (*.pdf)");

bool holdsText(const TfrView &view, const QString &text)
{
    if (view.kind() != TfrView::Kind::Memo)
        return false;
    const auto &memo = static_cast<const TfrMemoView &>(view);
    return memo.memo.join(QLatin1Char('\n')).contains(text, Qt::CaseInsensitive);
}

// Where a found object lies on the page image, in its logical pixels: a text by the room its
// lines take as painted, which is often far less than its bounds. A little larger, so that the
// mark does not hide the text's edges.
QRectF markOf(const TfrView &view, const QImage &image)
{
    // The image's resolution is in device pixels.
    const double ratio = image.devicePixelRatio();
    QRectF area;
    if (view.kind() == TfrView::Kind::Memo) {
        area = ReportRenderer().memoArea(image, static_cast<const TfrMemoView &>(view));
    } else {
        const double x = image.logicalDpiX() / frUnitsPerInchX;
        const double y = image.logicalDpiY() / frUnitsPerInchY;
        area = QRectF(view.left * x, view.top * y, view.width * x, view.height * y);
    }
    area = QRectF(area.topLeft() / ratio, area.size() / ratio).normalized();
    return area.adjusted(-3, -3, std::max(3.0, 8 - area.width()), std::max(3.0, 8 - area.height()));
}

} // namespace

ReportPreview::ReportPreview(const TfrReport &report, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ReportPreview>()), m_report(&report)
{
    m_ui->setupUi(this);
    m_view = new PageView([this] { drawShownPart(); });
    m_ui->scrollArea->setWidget(m_view);
    m_ui->findBar->hide();

    m_ui->zoomBox->addItems({tr("Whole page"), tr("Page width"), QStringLiteral("50%"),
                             QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"),
                             QStringLiteral("200%")});
    m_ui->zoomBox->setCurrentIndex(Zoom100);

    const int buttons = report.previewButtons;
    m_ui->zoomBox->setVisible(buttons & TfrReport::PreviewZoom);

    // A handler run through the one error path.
    const auto run = [this](void (ReportPreview::*handler)()) {
        return [this, handler] { guarded([this, handler] { (this->*handler)(); }); };
    };
    // Each button, the flag of the report's buttons that offers it (none: always there), its keys
    // and what it does. A button that is not offered is hidden and its keys do nothing. Escape
    // closes the dialog as any dialog does; a text box keeps Home and End for itself.
    struct Command
    {
        QAbstractButton *button;
        int offeredBy;
        QList<QKeySequence> keys;
        void (ReportPreview::*handler)();
    };
    const Command commands[] = {
        {m_ui->firstButton, 0, {Qt::Key_Home, Qt::CTRL | Qt::Key_Home}, &ReportPreview::firstClick},
        {m_ui->priorButton, 0, {Qt::Key_PageUp}, &ReportPreview::priorClick},
        {m_ui->nextButton, 0, {Qt::Key_PageDown}, &ReportPreview::nextClick},
        {m_ui->lastButton, 0, {Qt::Key_End, Qt::CTRL | Qt::Key_End}, &ReportPreview::lastClick},
        {m_ui->loadButton, TfrReport::PreviewLoad, {Qt::CTRL | Qt::Key_O}, &ReportPreview::loadClick},
        {m_ui->saveButton, TfrReport::PreviewSave, {Qt::CTRL | Qt::Key_S}, &ReportPreview::saveClick},
        {m_ui->printButton, TfrReport::PreviewPrint, {Qt::CTRL | Qt::Key_P}, &ReportPreview::printClick},
        {m_ui->findButton, TfrReport::PreviewFind, {Qt::CTRL | Qt::Key_F}, &ReportPreview::findClick},
        {m_ui->findNextButton, TfrReport::PreviewFind, {Qt::Key_F3}, &ReportPreview::findNextClick},
        {m_ui->helpButton, TfrReport::PreviewHelp, {Qt::Key_F1}, &ReportPreview::helpClick},
    };
    for (const Command &command : commands) {
        const bool offered = !command.offeredBy || (buttons & command.offeredBy);
        command.button->setVisible(offered);
        connect(command.button, &QAbstractButton::clicked, this, run(command.handler));
        auto *action = new QAction(this);
        action->setShortcuts(command.keys);
        action->setEnabled(offered);
        connect(action, &QAction::triggered, this, run(command.handler));
        addAction(action);
    }
    connect(m_ui->zoomBox, qOverload<int>(&QComboBox::currentIndexChanged), this, run(&ReportPreview::showPage));
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->findEdit, &QLineEdit::returnPressed, this, run(&ReportPreview::findNextClick));
    connect(m_ui->findEdit, &QLineEdit::textEdited, this, [this] {
        restartFind();
        showMark();
    });

    showPage();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return m_report->Pages.count();
}

void ReportPreview::setCurrentPage(int index)
{
    const int page = std::clamp(index, 0, std::max(pageCount() - 1, 0));
    if (page == m_current)
        return;
    m_current = page;
    restartFind();
    // To the top first, so that a page drawn a part at a time is drawn there at once.
    m_ui->scrollArea->verticalScrollBar()->setValue(0);
    showPage();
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
    printer.setPageLayout(pageLayoutOf(m_report->Pages[m_current]));
    printer.setFromTo(1, pageCount());
    if (!dialogs().choosePrinter(this, &printer, true))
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
    printReport(*m_report, printer, pages);
}

void ReportPreview::saveClick()
{
    if (pageCount() == 0)
        return;
    // The name's own extension wins over the type chosen; a name without one takes the type's.
    auto isPdf = [](const QString &name, const QString &type) {
        const QString suffix = QFileInfo(name).suffix().toLower();
        return suffix == QLatin1String("pdf") || (suffix != QLatin1String(kReportFileSuffix) && type == kPdfFiles);
    };
    QString type = kReportFiles;
    const QString fileName = dialogs().saveFileNameAsking(
        this, tr("Save"), QString(), kReportFiles + QStringLiteral(";;") + kPdfFiles, &type,
        [&isPdf](const QString &name, const QString &chosen) -> QString {
            if (!QFileInfo(name).suffix().isEmpty())
                return name;
            return name + (isPdf(name, chosen) ? QStringLiteral(".pdf")
                                               : QStringLiteral(".") + QLatin1String(kReportFileSuffix));
        });
    if (fileName.isEmpty())
        return;
    if (isPdf(fileName, type))
        writeReportPdf(*m_report, fileName);
    else
        saveReportFile(*m_report, fileName);
}

void ReportPreview::loadClick()
{
    const QString fileName = dialogs().openFileName(this, tr("Load"), QString(),
                                                    kReportFiles + QStringLiteral(";;All files (*)"));
    if (!fileName.isEmpty())
        loadFile(fileName);
}

void ReportPreview::loadFile(const QString &fileName)
{
    auto loaded = std::make_unique<TfrReport>(loadReportFile(fileName));
    // The buttons are the preview's, whatever it shows.
    loaded->previewButtons = m_report->previewButtons;
    m_loaded = std::move(loaded);
    m_report = m_loaded.get();
    setWindowTitle(tr("Preview - %1").arg(QFileInfo(fileName).fileName()));
    m_current = 0;
    restartFind();
    m_ui->scrollArea->verticalScrollBar()->setValue(0);
    showPage();
}

void ReportPreview::findClick()
{
    m_ui->findBar->show();
    m_ui->findEdit->setFocus();
    m_ui->findEdit->selectAll();
}

void ReportPreview::findNextClick()
{
    const QString text = m_ui->findEdit->text();
    if (text.isEmpty()) {
        findClick();
        return;
    }
    // From the object after the mark, or the top of the page shown when there is none.
    for (int page = m_findFromStart ? 0 : m_current, object = m_marked + 1; page < pageCount(); ++page, object = 0) {
        const TfrObjects &objects = m_report->Pages[page].Objects;
        for (; object < objects.count(); ++object) {
            if (!holdsText(*objects[object], text))
                continue;
            const bool turned = page != m_current;
            m_current = page;
            m_marked = object;
            m_findFromStart = false;
            if (turned)
                showPage();
            else
                showMark();
            return;
        }
    }
    m_findFromStart = true;
    m_marked = -1;
    showMark();
    dialogs().message(tr("\"%1\" was not found any further.").arg(text));
}

void ReportPreview::helpClick()
{
    const int buttons = m_report->previewButtons;
    QStringList lines;
    if (buttons & TfrReport::PreviewZoom)
        lines << tr("Zoom: shows the page smaller or larger; \"Whole page\" fits all of it into the "
                    "window, \"Page width\" its width.");
    lines << tr("|<  <  >  >| (Home, Page Up, Page Down, End): the first, previous, next and last page.");
    if (buttons & TfrReport::PreviewLoad)
        lines << tr("Load... (Ctrl+O): opens a report file (.qrp) saved before and shows it in place of "
                    "this report.");
    if (buttons & TfrReport::PreviewSave)
        lines << tr("Save... (Ctrl+S): saves the pages as a report file (.qrp), which Load opens again, "
                    "or as a PDF file; choose the file type in the save window.");
    if (buttons & TfrReport::PreviewPrint)
        lines << tr("Print... (Ctrl+P): prints the pages you choose on the printer you choose, always "
                    "at full size.");
    if (buttons & TfrReport::PreviewFind)
        lines << tr("Find... (Ctrl+F): looks for a text in the pages, from the page shown on, in any "
                    "letter case, and marks where it is; Find Next (F3 or Enter) goes on to the next "
                    "place.");
    if (buttons & TfrReport::PreviewHelp)
        lines << tr("Help (F1): this text.");
    lines << tr("Close (Esc): closes the preview.");
    dialogs().information(tr("Preview Help"), lines.join(QStringLiteral("\n\n")));
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int zoom = m_ui->zoomBox->currentIndex();
    if (zoom == ZoomWholePage || zoom == ZoomPageWidth)
        showPage();
}

void ReportPreview::restartFind()
{
    m_findFromStart = false;
    m_marked = -1;
}

double ReportPreview::zoomDpi() const
{
    const double screenDpi = logicalDpiX();
    const TfrPage &page = m_report->Pages[m_current];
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
    m_view->dropImage();
    if (count == 0) {
        m_view->setPageSize(QSize(0, 0));
        m_view->setMark(QRectF());
        return;
    }
    const double ratio = devicePixelRatioF();
    m_dpi = qRound(zoomDpi() * ratio);
    const QSizeF size = QSizeF(pageImageSize(m_report->Pages[m_current], m_dpi)) / ratio;
    // A view cannot be larger; a page beyond it could not be scrolled through.
    if (size.width() > QWIDGETSIZE_MAX || size.height() > QWIDGETSIZE_MAX) {
        cannotDraw(tr("it is too large at this zoom"));
        return;
    }
    m_view->setPageSize(size.toSize());
    if (drawShownPart())
        showMark();
}

bool ReportPreview::drawShownPart()
{
    const TfrPage &page = m_report->Pages[m_current];
    const double ratio = devicePixelRatioF();
    const QRect whole(QPoint(0, 0), pageImageSize(page, m_dpi));
    QRect part = whole;
    if (qint64(whole.width()) * whole.height() > kWholePageLimit) {
        // The part the window shows, in the image's pixels, with room to scroll a little on each
        // side while that fits the same limit.
        const QWidget *viewport = m_ui->scrollArea->viewport();
        const QRectF shown(m_view->mapFrom(viewport, QPoint(0, 0)), viewport->size());
        part = QRectF(shown.topLeft() * ratio, shown.size() * ratio).toAlignedRect();
        const QRect wider = part.marginsAdded(QMargins(part.width() / 4, part.height() / 4, part.width() / 4,
                                                       part.height() / 4));
        if (qint64(wider.width()) * wider.height() <= kWholePageLimit)
            part = wider;
        part &= whole;
    }
    // The image shown goes first, so that two are never held at once.
    m_view->dropImage();
    if (part.isEmpty())
        return true;
    QImage image = renderPagePart(page, m_dpi, part);
    if (image.isNull()) {
        cannotDraw(tr("there is not enough memory for it at this zoom"));
        return false;
    }
    image.setDevicePixelRatio(ratio);
    m_view->setImage(image, QPointF(part.topLeft()) / ratio);
    return true;
}

void ReportPreview::cannotDraw(const QString &why)
{
    const QSize room = m_ui->scrollArea->viewport()->size() - QSize(24, 24);
    m_view->showMessage(tr("Page %1 cannot be drawn: %2. Choose a smaller zoom, such as \"Whole page\".")
                            .arg(m_current + 1)
                            .arg(why),
                        room.expandedTo(QSize(200, 100)));
}

void ReportPreview::showMark()
{
    const QRectF mark = m_marked >= 0 && !m_view->image().isNull()
        ? markOf(*m_report->Pages[m_current].Objects[m_marked], m_view->image())
        : QRectF();
    m_view->setMark(mark);
    if (!mark.isNull())
        m_ui->scrollArea->ensureVisible(qRound(mark.center().x()), qRound(mark.center().y()),
                                        qRound(mark.width() / 2) + 20, qRound(mark.height() / 2) + 20);
}

void TfrReport::ShowReport(QWidget *parent)
{
    if (!PrepareReport())
        return;
    ReportPreview preview(*this, parent ? parent : QApplication::activeWindow());
    dialogs().exec(&preview);
}
