#pragma once

#include <QString>

class QComboBox;

// Fills a category box from the open account: the first item, then the category names in table
// order, and selects the first item. A name's position in the box is what a check's ExField2
// holds.
void fillCategoryBox(QComboBox *box, const QString &firstItem);
