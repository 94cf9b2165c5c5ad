#pragma once

class QDateEdit;

// Makes a date box take its date from its calendar pop-up only: nothing typed, no wheel, no
// stepping from buttons or the context menu. Tab, Escape, Return and Enter still pass, so the
// box can be left and its window answered.
void makeCalendarOnly(QDateEdit *edit);
