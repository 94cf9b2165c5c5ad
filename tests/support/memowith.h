#pragma once

#include <QString>

#include "components/report/report.h"

// The first text object of the page whose lines, joined by CR LF, are the text; null when none.
const TfrMemoView *memoWith(const TfrPage &page, const QString &text);
