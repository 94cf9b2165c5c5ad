#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

// What the designers' tests share: the layout rows as the account file holds them, and a mouse
// that presses, drags and releases a face item as a person does.

// Every T200 row matching the condition, with each value's storage class, in ID order.
QStringList layoutDump(const QString &path, const QString &where = QStringLiteral("1=1"));
QString layoutValue(const QString &path, int id, const QString &column);
QString layoutType(const QString &path, int id, const QString &column);

// The cursor grabs every item one pixel in from its top-left corner.
QPoint grabPoint();
void press(QWidget *item);
// Moves the pressed item so that its top-left corner lands at topLeft on its face.
void moveTo(QWidget *item, const QPoint &topLeft);
void release(QWidget *item);
