/*
 * Enlarges each hand-placed label of a window to its size hint and never shrinks it. anchored()
 * picks the new corner so that the label's aligned side, or its middle when centred, stays where
 * the form put it.
 */
#include "components/labelfit.h"

#include <QLabel>
#include <QLayout>
#include <QStyle>

namespace {

bool inLayout(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(w) >= 0;
}

// The new start of one side of a label that grows from `size` to `grown`, kept in place as its
// alignment says.
int anchored(int start, int size, int grown, bool atStart, bool atEnd)
{
    // Right-aligned: the right side stays put. For start 100, size 50 and grown 80, this gives 70.
    if (atEnd && !atStart)
        return start + size - grown;
    // Centred: the label grows by half on each side. For start 100, size 50 and grown 80, this
    // gives 85; an odd growth puts the extra pixel on the far side.
    if (!atStart)
        return start - (grown - size) / 2;
    return start;
}

} // namespace

void growLabelsToText(QWidget *window)
{
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull() || inLayout(label))
            continue;
        // expandedTo keeps the larger of each dimension, so neither width nor height ever shrinks.
        const QSize grown = label->size().expandedTo(label->sizeHint());
        if (grown == label->size())
            continue;
        // visualAlignment turns leading and trailing into left and right for the label's
        // direction, so right-to-left labels keep the correct side.
        const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        const int x = anchored(label->x(), label->width(), grown.width(), a & Qt::AlignLeft, a & Qt::AlignRight);
        const int y = anchored(label->y(), label->height(), grown.height(), a & Qt::AlignTop, a & Qt::AlignBottom);
        label->setGeometry(x, y, grown.width(), grown.height());
    }
}
