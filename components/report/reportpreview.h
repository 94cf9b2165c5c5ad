#pragma once

#include <memory>

#include <QDialog>
#include <QImage>

class TfrReport;
class PageView;

namespace Ui {
class ReportPreview;
}

// The modal preview of a report: its pages one at a time, in the order built, with zoom, page
// navigation, printing and saving as PDF.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    // The zoom choices in the order the zoom box lists them.
    enum Zoom { ZoomWholePage, ZoomPageWidth, Zoom50, Zoom75, Zoom100, Zoom150, Zoom200 };

    explicit ReportPreview(const TfrReport &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const;
    // From 0.
    int currentPage() const { return m_current; }
    void setCurrentPage(int index);
    void setZoom(Zoom zoom);
    // The picture of the current page as shown.
    QImage pageImage() const;

    void firstClick();
    void priorClick();
    void nextClick();
    void lastClick();
    // The system's print dialog, then the pages it asks for on the printer it gives.
    void printClick();
    // Asks for a file name and writes every page to it as PDF.
    void saveClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage();
    double zoomDpi() const;

    std::unique_ptr<Ui::ReportPreview> m_ui;
    const TfrReport &m_report;
    PageView *m_view = nullptr;
    int m_current = 0;
};
