#pragma once

#include <QList>

#include "components/report/report.h"

// The objects of one kind on a report page, in the order they were added.
QList<const TfrMemoView *> memos(const TfrPage &page);
QList<const TfrLineView *> lines(const TfrPage &page);
QList<const TfrPictureView *> pictures(const TfrPage &page);
