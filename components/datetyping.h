#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// The display format of a date box whose typing DateTyping puts together.
inline constexpr char kDateTypingFormat[] = "MM/dd/yyyy";

// Typing a date into a box that shows it as "MM/dd/yyyy". Either the whole date is typed anew
// (month, day and year, with or without "/" between them; "/" also ends a one-digit month or
// day), or one part of the shown date is typed over. The typed parts are put together only when
// typing ends, so a date that passes through a day its month lacks (02 typed over 11/30) is not
// changed on the way, and a date that does not exist gives no date rather than another one.
class DateTyping
{
public:
    enum Part { Month, Day, Year };

    // Retypes the whole date shown.
    static DateTyping whole(const QDate &shown);
    // Types over one part of the date shown; the other two stay.
    static DateTyping part(const QDate &shown, Part part);

    // A digit or "/". False, with nothing changed, for any other character and for a digit
    // beyond the last part.
    bool type(QChar c);
    // Takes back the last character typed; false when there is none.
    bool backspace();

    // The box's text while typing, and where the cursor stands in it.
    QString text() const;
    int cursor() const;
    // Every part that is typed is given whole: typing is over.
    bool complete() const;
    // The date typed: invalid while a part is missing or when the parts make no date.
    QDate date() const;

private:
    DateTyping(const QDate &shown, bool whole, Part part);
    bool partClosed(int part) const;
    QString partText(int part) const;

    QDate m_shown;
    bool m_whole;
    int m_part;
    QString m_typed[3];
    // A part ended by "/" before it was full.
    bool m_closed[3] = {false, false, false};
};
