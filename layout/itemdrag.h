#pragma once

#include <functional>

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// The press-drag-release state of one designer. Each designer keeps one for the whole run,
// shared by all its windows: opening a window or loading a layout leaves it as it is.
struct DragState
{
    // A drag is in progress: set by a press that selected its item, cleared by the release.
    bool IsMouseDown = false;
    // The cursor's screen position minus the item's left and top edges, taken on press.
    qint32 PosX = 0;
    qint32 PosY = 0;
    // Position in the designer's records of the selected item; -1 for an item without a record.
    qint32 Index = 0;
};

namespace ItemDrag {

// The face that items are placed on, in its own pixels: the check (or stub) of 8.5 by 3.5 inches.
QRect Face();
// The place nearest to topLeft where the whole item lies on the face: an item that would cross
// an edge stops where its far edge meets it, keeping its size. One larger than the face keeps
// to its left or top edge.
QPoint OnFace(const QWidget *item, const QPoint &topLeft);
// An item that a stored place puts wholly off the face, where nobody can see or press it, is
// shown at the nearest place on the face; its record keeps the stored place until it is moved.
void BringIntoReach(QWidget *item);

// Starts dragging the item from the cursor's screen position.
void Grab(DragState &state, const QWidget *item, const QPoint &cursor);
// Moves the item so that it holds the point where it was grabbed, as far as the whole item
// stays on the face. False, and nothing moved, when no drag is in progress.
bool Follow(const DragState &state, QWidget *item, const QPoint &cursor);
// Ends the drag; false when none was in progress.
bool Drop(DragState &state);

} // namespace ItemDrag

// Hands the presses, moves and releases of any mouse button on a designer's items to the
// designer, with the item's layout ID and the cursor's screen position at the event (the event's
// global position, so that tests drive it with QTest's mouse events). A handler runs guarded: an
// error is shown and the event is over. While a button is held, Qt sends the moves and the
// release to the pressed item. A double click counts as a press.
class ItemMouse : public QObject
{
public:
    using Handler = std::function<void(qint32 id, QWidget *item, const QPoint &cursor)>;

    ItemMouse(Handler down, Handler move, Handler up, QObject *parent = nullptr);

    void watch(QWidget *item, qint32 id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler m_down;
    Handler m_move;
    Handler m_up;
    QHash<const QObject *, qint32> m_items;
};

// An ItemMouse, owned by the designer, that hands the events to its ItemMouseDown,
// ItemMouseMove and ItemMouseUp.
template <typename Designer>
ItemMouse *designerMouse(Designer *d)
{
    return new ItemMouse([d](qint32 id, QWidget *, const QPoint &c) { d->ItemMouseDown(id, c); },
                         [d](qint32 id, QWidget *, const QPoint &c) { d->ItemMouseMove(id, c); },
                         [d](qint32 id, QWidget *, const QPoint &c) { d->ItemMouseUp(id, c); }, d);
}
