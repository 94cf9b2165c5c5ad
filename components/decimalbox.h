#pragma once

class QDoubleSpinBox;

// The one rule for every box that takes a decimal number: "." is its decimal point whatever the
// system's number format, and nothing but digits and "." can be typed; no group separator is
// ever read. Any other character typed in the middle of an entry (a ",", an "e", a blank)
// drops that entry: the box goes back to the value it held before the typing began and says
// why, so that "0,5" never becomes 5 nor "1e9" 19.
void makeDecimalBox(QDoubleSpinBox *box);
