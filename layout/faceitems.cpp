/*
 * Draws the line items and adjusts the label items of a designed face. LineShape paints a
 * rectangle filled with its brush colour and outlined in its pen colour, or, once set to a handle,
 * only a pen-coloured frame with one diagonal; each setter repaints only on a real change. The
 * FaceItems functions set a label's text, font and colour and resize it to its content. SetBoxSize
 * stores the asked-for box in a dynamic property that BoxSize reads back, so the box outlives the
 * widget being shown at handle size.
 */
#include "layout/faceitems.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVariant>

#include "components/convert.h"
#include "components/report/report.h"

LineShape::LineShape(QWidget *parent)
    : QWidget(parent)
{
}

void LineShape::setBrushColor(const QColor &color)
{
    if (m_brush == color)
        return;
    m_brush = color;
    update();
}

void LineShape::setPenColor(const QColor &color)
{
    if (m_pen == color)
        return;
    m_pen = color;
    update();
}

void LineShape::setHandle(bool handle)
{
    if (m_handle == handle)
        return;
    m_handle = handle;
    update();
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_handle) {
        p.setPen(m_pen);
        // Shrunk by one pixel because a one-pixel pen draws a rectangle one pixel wider and taller
        // than its QRect, so the full rect() would lose its right and bottom edges.
        const QRect frame = rect().adjusted(0, 0, -1, -1);
        p.drawRect(frame);
        p.drawLine(frame.topLeft(), frame.bottomRight());
        return;
    }
    p.fillRect(rect(), m_brush);
    // A widget 2 pixels or less across has no inside between its edges, as with a thin line, so it
    // is filled wholly in the pen colour.
    if (width() > 2 && height() > 2) {
        p.setPen(m_pen);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        p.fillRect(rect(), m_pen);
    }
}

namespace {

// A size of 0 or less falls back to the application font's size, and to 9 when that is not
// positive either, as QFont::pointSize gives -1 for a font sized in pixels.
int pointSizeOrDefault(qint32 pointSize)
{
    if (pointSize > 0)
        return pointSize;
    const int size = QApplication::font().pointSize();
    return size > 0 ? size : 9;
}

} // namespace

namespace FaceItems {

const QColor clBlack(0, 0, 0);
const QColor clRed(255, 0, 0);
const int HandleSize = 8;

void SetCaption(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->adjustSize();
}

void SetFont(QLabel *label, const QString &name, qint32 pointSize, const QString &type)
{
    QFont f = label->font();
    f.setFamily(name);
    f.setPointSize(pointSizeOrDefault(pointSize));
    // Only the exact texts "1" and "2" set a style; any other text clears both bold and italic.
    f.setBold(type == QLatin1String("1"));
    f.setItalic(type == QLatin1String("2"));
    label->setFont(f);
    label->adjustSize();
}

void SetFontName(QLabel *label, const QString &name)
{
    QFont f = label->font();
    f.setFamily(name);
    label->setFont(f);
    label->adjustSize();
}

void SetFontSize(QLabel *label, qint32 pointSize)
{
    QFont f = label->font();
    f.setPointSize(pointSizeOrDefault(pointSize));
    label->setFont(f);
    label->adjustSize();
}

void SetFontStyle(QLabel *label, int listPosition)
{
    QFont f = label->font();
    f.setBold(listPosition == 1);
    f.setItalic(listPosition == 2);
    label->setFont(f);
    label->adjustSize();
}

void SetFontColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

QColor FontColor(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

namespace {

const char *const boxSizeProperty = "quorvinBoxSize";

} // namespace

void SetBoxSize(QWidget *item, const QSize &size)
{
    const QSize box(qMax(0, size.width()), qMax(0, size.height()));
    item->setProperty(boxSizeProperty, box);
    const bool handle = box.width() == 0 || box.height() == 0;
    if (auto *shape = qobject_cast<LineShape *>(item))
        shape->setHandle(handle);
    else if (auto *frame = qobject_cast<QFrame *>(item))
        frame->setFrameStyle(handle ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // A handle is at least HandleSize square while a nonzero side keeps its length: a 0 by 40 box
    // shows as 8 by 40.
    item->resize(handle ? box.expandedTo(QSize(HandleSize, HandleSize)) : box);
}

QSize BoxSize(const QWidget *item)
{
    const QVariant box = item->property(boxSizeProperty);
    return box.isValid() ? box.toSize() : item->size();
}

void KeepInBox(QLabel *label, const QFont &font, const QSize &box, bool oneLine)
{
    if (oneLine) {
        label->setText(joinedLines(label->text()));
        // At the most the height of one line at the label's own size: one line at a smaller
        // size fits, a second does not.
        const QSize line(box.width(), std::min(box.height(), QFontMetrics(font).lineSpacing()));
        if (line != box) {
            KeepInBox(label, font, line, false);
            return;
        }
    }
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->adjustSize();
    const QSize natural = label->sizeHint();
    if (natural.width() <= box.width() && natural.height() <= box.height())
        return;

    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QFont smaller = font;
    QRect needed;
    // Steps down one point at a time, measuring the text wrapped at the box's width; the loop
    // stops at the first size that fits or at frMinFitPointSize, so needed can still exceed the
    // box.
    for (int size = pointSizeOrDefault(font.pointSize());; --size) {
        smaller.setPointSize(size);
        needed = QFontMetrics(smaller).boundingRect(QRect(0, 0, box.width(), QWIDGETSIZE_MAX), flags,
                                                     label->text());
        if ((needed.width() <= box.width() && needed.height() <= box.height()) || size <= frMinFitPointSize)
            break;
    }
    label->setFont(smaller);
    label->setWordWrap(true);
    int height = needed.height();
    if (height > box.height()) {
        const int line = QFontMetrics(smaller).lineSpacing();
        // Cuts to whole lines: at a line spacing of 15 a box 40 high gives 30, two lines; a box
        // shorter than one line keeps its own height and shows part of the first.
        height = box.height() >= line ? box.height() / line * line : box.height();
    }
    label->resize(box.width(), height);
}

} // namespace FaceItems
