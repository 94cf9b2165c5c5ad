/*
 * Keeps dragged items on the check face and routes their mouse events. Grab, Follow and Drop share
 * a DragState: Grab records the cursor's offset from the item's corner, Follow moves the item by
 * that offset, clamped to the face through OnFace, and Drop clears the flag, so Follow moves
 * nothing until Grab has run. ItemMouse filters the mouse events of each widget passed to watch
 * and calls one of its three handlers with that widget's ID.
 */
#include "layout/itemdrag.h"

#include <QMouseEvent>
#include <QWidget>

#include "components/application.h"
#include "layout/layoutrecords.h"

namespace ItemDrag {

QRect Face()
{
    return QRect(0, 0, LayoutRecords::InchesToPixels(8.5), LayoutRecords::InchesToPixels(3.5));
}

QPoint OnFace(const QWidget *item, const QPoint &topLeft)
{
    const QRect face = Face();
    // qMax last: an item wider or taller than the face keeps to its left or top edge.
    const int x = qMax(face.left(), qMin(topLeft.x(), face.right() + 1 - item->width()));
    const int y = qMax(face.top(), qMin(topLeft.y(), face.bottom() + 1 - item->height()));
    return QPoint(x, y);
}

void BringIntoReach(QWidget *item)
{
    // Only an item wholly off the face is moved; one partly on it stays where its record put it.
    if (!item->geometry().intersects(Face()))
        item->move(OnFace(item, item->pos()));
}

void Grab(DragState &state, const QWidget *item, const QPoint &cursor)
{
    state.IsMouseDown = true;
    state.PosX = cursor.x() - item->x();
    state.PosY = cursor.y() - item->y();
}

bool Follow(const DragState &state, QWidget *item, const QPoint &cursor)
{
    if (!state.IsMouseDown)
        return false;
    item->move(OnFace(item, QPoint(cursor.x() - state.PosX, cursor.y() - state.PosY)));
    return true;
}

bool Drop(DragState &state)
{
    const bool wasDown = state.IsMouseDown;
    state.IsMouseDown = false;
    return wasDown;
}

} // namespace ItemDrag

ItemMouse::ItemMouse(Handler down, Handler move, Handler up, QObject *parent)
    : QObject(parent)
    , m_down(std::move(down))
    , m_move(std::move(move))
    , m_up(std::move(up))
{
}

void ItemMouse::watch(QWidget *item, qint32 id)
{
    m_items.insert(item, id);
    item->installEventFilter(this);
}

bool ItemMouse::eventFilter(QObject *watched, QEvent *event)
{
    const Handler *handler = nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        handler = &m_down;
        break;
    case QEvent::MouseMove:
        handler = &m_move;
        break;
    case QEvent::MouseButtonRelease:
        handler = &m_up;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    const auto it = m_items.constFind(watched);
    if (it == m_items.constEnd())
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint cursor = mouse->globalPosition().toPoint();
    const qint32 id = it.value();
    auto *item = static_cast<QWidget *>(watched);
    guarded([&] { (*handler)(id, item, cursor); });
    // Returning true consumes the event, so the watched item itself never sees the press, move or
    // release.
    return true;
}
