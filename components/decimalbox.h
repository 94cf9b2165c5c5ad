#pragma once

class QDoubleSpinBox;

// The one rule for every box that takes a decimal number: "." is its decimal point whatever the
// system's number format, "," is refused and no group separator is ever read. A "," typed in
// the middle of an entry drops that entry: the box goes back to the value it held before the
// typing began and says why, so that "0,5" never becomes 5.
void makeDecimalBox(QDoubleSpinBox *box);
