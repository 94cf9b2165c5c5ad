#pragma once

#include <functional>

#include <QDate>
#include <QString>

class QDateEdit;
class QDialog;
class QWidget;
class ScriptedDialogs;

// What the date boxes' tests share: the ways a person opens a box's calendar, and a scripted
// answer for the calendar window.

// Opens the calendar of a shown date box the way `how` names: "arrow" (a click on its drop-down
// arrow), "F4" or "Alt+Down". "type" types a month into it instead, and "text" clicks on its
// text: on a box that takes typing neither opens the calendar.
void openCalendar(QDateEdit *date, const QString &how);

// Answers the next calendar window: notes the date it opened on in `shown`, picks `pick` and
// presses `button` ("btnOK", "btnCancel"), or closes the window unanswered when it is empty.
std::function<int(QDialog *)> answerCalendar(const QDate &pick, const QString &button, QString *shown = nullptr);

// Starts the box at 2 January 2024 and opens it the way `how` names; a calendar that opens is
// answered with 5 March 2024 and `button`. Gives the date the calendar opened on, empty when
// none opened.
QString pickDate(ScriptedDialogs &dialogs, QDateEdit *date, const QString &how, const QString &button);

// Typing into a date box that takes typing, as a person does: "all" selects the whole text
// (Ctrl+A) first; "month", "day" or "year" clicks into that part of the text. Then the keys are
// typed and Tab leaves the part. In `keys`, "^" types the next key with Shift held and "@" with
// AltGr held, "~" is a dead key and "#" Caps Lock, each with the events a keyboard sends.
void typeDate(QDateEdit *date, const QString &where, const QString &keys);

// The columns box, how, answer and date (the date the box then holds), with the rows every pair
// of date boxes DateEdit1 and DateEdit2 must pass: their calendar opens from the arrow, F4 and
// Alt+Down and changes the date only on OK; typing and a click on the text open none.
void calendarRows();
// Shows the window and runs the current row of calendarRows on it; nothing may be said as an
// error.
void pickIntoDateBox(QWidget *window, ScriptedDialogs &dialogs);

// The columns where, keys and date (the date the box then holds), with the rows every typed date
// box must pass; each starts from 11/05/2024.
void typedDateRows();
// Shows the window and runs the current row of typedDateRows on its boxes DateEdit1 and
// DateEdit2; nothing may be said as an error.
void typeIntoBothDateBoxes(QWidget *window, ScriptedDialogs &dialogs);
