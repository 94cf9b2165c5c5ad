#include "layout/itemdrag.h"

#include <QMouseEvent>
#include <QWidget>

#include "components/application.h"

namespace ItemDrag {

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
    item->move(cursor.x() - state.PosX, cursor.y() - state.PosY);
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
    return true;
}
