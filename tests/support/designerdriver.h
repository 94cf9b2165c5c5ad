#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "layout/layoutrecords.h"

class QWidget;

// What the designers' tests share: the layout rows as the account file holds them, a designer's
// records in memory, and a mouse that presses, drags and releases a face item as a person does.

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
// Presses and releases the named item of a designer, as a click selects it.
void select(QWidget &designer, const char *name);

// The record of the layout row with the ID in a designer's memory; a missing one ends the run.
template <typename Designer>
const TInfoRecord &record(const Designer &designer, int id)
{
    const int index = designer.GetIndex(id);
    if (index < 0)
        qFatal("no record %d", id);
    return designer.infoRecords()[size_t(index)];
}
