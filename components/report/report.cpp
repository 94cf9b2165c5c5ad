/*
 * Implements the Qt Core side of report pages. Paper dimensions come from a table of portrait
 * sizes in points and are turned for landscape. Pages and their views are owned through
 * unique_ptr. addText puts one memo object on a page and sets it up.
 */
#include "components/report/report.h"

#include <utility>

#include "components/apperror.h"

namespace {

struct PaperDimensions
{
    double width;
    double height;
};

// Portrait dimensions in points.
PaperDimensions portraitOf(TfrPaper paper)
{
    // Letter falls through to 612 by 792; ChangePaper handles Custom before it would get here.
    switch (paper) {
    case TfrPaper::Legal:
        return {612, 1008};
    case TfrPaper::A4:
        // A4 is 210 by 297 millimetres at 72 points per inch.
        return {595.276, 841.89};
    case TfrPaper::Letter:
    case TfrPaper::Custom:
        break;
    }
    return {612, 792};
}

} // namespace

void TfrView::setBounds(int left, int top, int width, int height)
{
    this->left = left;
    this->top = top;
    this->width = width;
    this->height = height;
}

void TfrPictureView::loadFromData(const QByteArray &encoded)
{
    m_data = encoded;
}

void TfrPictureView::clear()
{
    m_data.clear();
}

void TfrObjects::append(std::unique_ptr<TfrView> view)
{
    m_views.push_back(std::move(view));
}

TfrPage::TfrPage() = default;

void TfrPage::ChangePaper(TfrPaper paper, double width, double height, Orientation orientation)
{
    m_paper = paper;
    this->orientation = orientation;
    // A custom paper takes width and height as given, without swapping them for landscape,
    // although the orientation is still recorded.
    if (paper == TfrPaper::Custom) {
        m_width = width;
        m_height = height;
        return;
    }
    const PaperDimensions d = portraitOf(paper);
    const bool landscape = orientation == Orientation::Landscape;
    // For example, Legal in landscape gives a width of 1008 and a height of 612.
    m_width = landscape ? d.height : d.width;
    m_height = landscape ? d.width : d.height;
}

TfrMemoView *addText(TfrPage &page, int left, int top, int width, int height, const QString &text,
                     const TfrFont &font)
{
    // The page owns the memo from here on, and the returned pointer stays valid as long as the
    // page does.
    auto *memo = page.Objects.Add(new TfrMemoView);
    memo->setBounds(left, top, width, height);
    memo->memo << text;
    memo->font = font;
    return memo;
}

void TfrPages::Clear()
{
    m_pages.clear();
}

TfrPage *TfrPages::Add(const QString &className)
{
    // Any other class name throws AppError naming it, and no page is added.
    if (className != QLatin1String("TfrPageReport"))
        throw AppError(QStringLiteral("Unknown page class %1").arg(className));
    m_pages.push_back(std::make_unique<TfrPage>());
    return m_pages.back().get();
}

bool TfrReport::PrepareReport() const
{
    // Builds nothing; it only reports whether at least one page exists.
    return Pages.count() > 0;
}
