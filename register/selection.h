#pragma once

#include <QString>

// The check selection (check numbers separated by commas, no blanks) as a JSON array of the
// numbers, to be bound as one value: any number of checks reaches SQLite as a single parameter.
// Throws AppError for an entry that is not a check number.
QString checkSelectionJson(const QString &checkIds);
