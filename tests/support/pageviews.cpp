#include "support/pageviews.h"

namespace {

template <typename View, TfrView::Kind kind>
QList<const View *> viewsOf(const TfrPage &page)
{
    QList<const View *> list;
    for (const auto &view : page.Objects) {
        if (view->kind() == kind)
            list << static_cast<const View *>(view.get());
    }
    return list;
}

} // namespace

QList<const TfrMemoView *> memos(const TfrPage &page)
{
    return viewsOf<TfrMemoView, TfrView::Kind::Memo>(page);
}

QList<const TfrLineView *> lines(const TfrPage &page)
{
    return viewsOf<TfrLineView, TfrView::Kind::Line>(page);
}

QList<const TfrPictureView *> pictures(const TfrPage &page)
{
    return viewsOf<TfrPictureView, TfrView::Kind::Picture>(page);
}
