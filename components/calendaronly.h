#pragma once

#include <functional>

#include <QDialog>

class QCalendarWidget;
class QDate;
class QDateEdit;

// What a calendar-only box does with a date taken on OK, before the box shows it: it may refuse
// it by setting the flag to false.
using AcceptDate = std::function<void(const QDate &date, bool &accept)>;

// Makes a date box take its date from its calendar only: nothing typed, no wheel, no stepping
// from buttons or the context menu. A click on the box, F4 or Alt+Down opens the calendar, a
// small window with "OK" and "Cancel" shown through dialogs(): the date changes only on OK.
// Tab, Escape, Return and Enter still pass, so the box can be left and its window answered.
void makeCalendarOnly(QDateEdit *edit, AcceptDate accept = {});

// Gives a date box that takes typing the same calendar in place of Qt's pop-up: its drop-down
// arrow, F4 or Alt+Down opens it, and only OK changes the date. Typing and stepping stay; the box
// shows its date as "MM/dd/yyyy", the form its typing reads.
void makeCalendarPopup(QDateEdit *edit);

// The calendar of a calendar-only box: headings and day names, "OK" and "Cancel". A double
// click on a day, or Return, takes it as OK does.
class CalendarDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CalendarDialog(const QDate &date, QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return m_calendar; }
    QDate selectedDate() const;

private:
    QCalendarWidget *m_calendar;
};
