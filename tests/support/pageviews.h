#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QStringList>

#include "components/report/report.h"

// The objects of one kind on a report page, in the order they were added.
QList<const TfrMemoView *> memos(const TfrPage &page);
QList<const TfrLineView *> lines(const TfrPage &page);
QList<const TfrPictureView *> pictures(const TfrPage &page);

// Every field of the report's pages and objects, one line each, in order: two reports with the
// same lines are the same report.
QStringList reportFields(const TfrReport &report);

// A picture of one colour, encoded as PNG, as a picture object holds it.
QByteArray pngOf(const QColor &colour, int width, int height);

// A rectangle of report units in points, as a PDF places it, and in pixels at a resolution.
QRectF pointsOf(const QRect &units);
QRectF pixelsOf(const QRect &units, int dpi);
