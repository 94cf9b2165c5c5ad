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
// navigation, loading and saving report files, saving as PDF, printing, finding a text and a
// help text. The report's previewButtons say which of these it offers; the keys of a button
// that is not offered do nothing.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    // The zoom choices in the order the zoom box lists them.
    enum Zoom { ZoomWholePage, ZoomPageWidth, Zoom50, Zoom75, Zoom100, Zoom150, Zoom200 };

    explicit ReportPreview(const TfrReport &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // The report shown: the one given, until a report file is loaded; the preview owns that one.
    // The report given is never changed.
    const TfrReport &report() const { return *m_report; }
    int pageCount() const;
    // From 0.
    int currentPage() const { return m_current; }
    void setCurrentPage(int index);
    void setZoom(Zoom zoom);
    // The picture of the current page as drawn, without the mark of a find: the whole page, or of
    // a page too large for one picture, the part the window shows and some room around it.
    QImage pageImage() const;
    // The object of the current page that the last find marked; -1 for none.
    int markedObject() const { return m_marked; }

    void firstClick();
    void priorClick();
    void nextClick();
    void lastClick();
    // The system's print dialog, then the pages it asks for on the printer it gives.
    void printClick();
    // Asks for a file name and writes every page to it: as a report file, or as PDF when that
    // type is chosen or the name ends in ".pdf".
    void saveClick();
    // Asks for a report file and shows it in place of the report shown.
    void loadClick();
    // Shows the report of a report file; when it cannot be loaded the error is thrown and the
    // report shown stays.
    void loadFile(const QString &fileName);
    // Shows the find box with the cursor in it.
    void findClick();
    // Goes to the next text object, from the place of the last find or the top of the page shown
    // on, whose text holds the find box's text in any letter case, and marks it.
    void findNextClick();
    // What each button and key does.
    void helpClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Paints the current page anew, with its mark.
    void showPage();
    // Draws the whole page, or the part the window shows of a page too large for that; false
    // when it cannot, which the view then says.
    bool drawShownPart();
    // The view says that the page cannot be drawn, and why.
    void cannotDraw(const QString &why);
    // Moves the mark to the object marked, or takes it away, over the page as painted.
    void showMark();
    // The next find starts at the top of the page shown; the mark goes.
    void restartFind();
    double zoomDpi() const;

    std::unique_ptr<Ui::ReportPreview> m_ui;
    const TfrReport *m_report;
    std::unique_ptr<TfrReport> m_loaded;
    PageView *m_view = nullptr;
    int m_current = 0;
    // The resolution the page is drawn at, in the image's pixels.
    int m_dpi = 0;
    // An object of the page shown, or -1; the next find starts after it.
    int m_marked = -1;
    // Set when a find found nothing further: the next one starts from the first page.
    bool m_findFromStart = false;
};
