/*
 * Drives the date boxes of a window the way a keyboard and mouse would, and checks what they end
 * up holding. pickDate queues an answerCalendar reply in ScriptedDialogs before openCalendar acts
 * on the box, so the calendar window gets its answer when it appears. typeDate selects or clicks
 * into part of the text and then replays key events. calendarRows and typedDateRows declare the
 * columns that pickIntoDateBox and typeIntoBothDateBoxes fetch with QFETCH, so each pair belongs
 * to the same data-driven test.
 */
#include "support/calendardriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "support/findchild.h"
#include "support/scripteddialogs.h"

void openCalendar(QDateEdit *date, const QString &how)
{
    date->setFocus();
    if (how == QLatin1String("arrow")) {
        // The click lands 6 pixels in from the right edge, halfway down the box.
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
    } else if (how == QLatin1String("F4")) {
        QTest::keyClick(date, Qt::Key_F4);
    } else if (how == QLatin1String("Alt+Down")) {
        QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    } else if (how == QLatin1String("type")) {
        // Selecting the month section first makes "03" replace only the month: from 2 January 2024
        // the box becomes 2 March 2024, the date the "type" rows expect.
        date->setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClicks(date, "03");
    } else if (how == QLatin1String("text")) {
        // With no position given, the click lands in the centre of the box's line edit.
        QTest::mouseClick(date->findChild<QLineEdit *>(), Qt::LeftButton);
    } else {
        // Any other word stops the test program, so a misspelt row fails at once.
        qFatal("no way to open a calendar called %s", qPrintable(how));
    }
}

std::function<int(QDialog *)> answerCalendar(const QDate &pick, const QString &button, QString *shown)
{
    return [pick, button, shown](QDialog *calendar) {
        auto *days = calendar->findChild<QCalendarWidget *>();
        // The date is read before pick is set, so shown holds the date the calendar opened on.
        if (shown)
            *shown = days->selectedDate().toString(QStringLiteral("yyyy-MM-dd"));
        days->setSelectedDate(pick);
        // An empty button closes the window without pressing either button.
        if (button.isEmpty())
            calendar->close();
        else
            child<QPushButton>(calendar, button.toLatin1().constData())->click();
        return calendar->result();
    };
}

QString pickDate(ScriptedDialogs &dialogs, QDateEdit *date, const QString &how, const QString &button)
{
    // A fixed start makes the opening date known: calendar rows expect shown to be "2024-01-02".
    date->setDate(QDate(2024, 1, 2));
    QString shown;
    // The answer is queued before the box is opened because the calendar appears during
    // openCalendar. shown is a local here, so it is only valid for an answer that runs before
    // pickDate returns.
    dialogs.windows.push_back(answerCalendar(QDate(2024, 3, 5), button, &shown));
    openCalendar(date, how);
    return shown;
}

namespace {

// Shows the window as the active one, as a person sees it before using its boxes.
void showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
}

} // namespace

void calendarRows()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QDate>("date");
    const QDate picked(2024, 3, 5);
    const QDate unchanged(2024, 1, 2);
    QTest::newRow("From, arrow, OK") << "DateEdit1" << "arrow" << "btnOK" << picked;
    QTest::newRow("From, arrow, Cancel") << "DateEdit1" << "arrow" << "btnCancel" << unchanged;
    QTest::newRow("From, F4, Cancel") << "DateEdit1" << "F4" << "btnCancel" << unchanged;
    QTest::newRow("To, F4, OK") << "DateEdit2" << "F4" << "btnOK" << picked;
    QTest::newRow("To, Alt+Down, OK") << "DateEdit2" << "Alt+Down" << "btnOK" << picked;
    QTest::newRow("To, Alt+Down, closed") << "DateEdit2" << "Alt+Down" << "" << unchanged;
    QTest::newRow("To, arrow, closed") << "DateEdit2" << "arrow" << "" << unchanged;
    QTest::newRow("From, month typed") << "DateEdit1" << "type" << "" << QDate(2024, 3, 2);
    QTest::newRow("To, month typed") << "DateEdit2" << "type" << "" << QDate(2024, 3, 2);
    QTest::newRow("To, click on the text") << "DateEdit2" << "text" << "" << unchanged;
}

void pickIntoDateBox(QWidget *window, ScriptedDialogs &dialogs)
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(QDate, date);
    showActive(window);
    QDateEdit *edit = child<QDateEdit>(window, box.toLatin1().constData());
    const QString shown = pickDate(dialogs, edit, how, answer);
    // Only "arrow", "F4" and "Alt+Down" count as ways that open a calendar.
    const bool calendar = how != QLatin1String("type") && how != QLatin1String("text");
    // A calendar way must have run exactly one window, CalendarDialog. Typing or a click on the
    // text must run none.
    QCOMPARE(dialogs.texts(QStringLiteral("exec")), calendar ? QStringList{"CalendarDialog"} : QStringList());
    QCOMPARE(shown, calendar ? QStringLiteral("2024-01-02") : QString());
    QCOMPARE(edit->date(), date);
    QCOMPARE(dialogs.errors(), QStringList());
    window->close();
}

void typeDate(QDateEdit *date, const QString &where, const QString &keys)
{
    date->setFocus();
    if (where == QLatin1String("all")) {
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    } else {
        QLineEdit *line = date->findChild<QLineEdit *>();
        // The click position comes from the leading characters of the text. For "11/05/2024", 1
        // puts the click after "1" in the month, 4 after "11/0" in the day, and 8 after "11/05/20"
        // in the year. Any word other than month or day counts as year.
        const int at = where == QLatin1String("month") ? 1 : where == QLatin1String("day") ? 4 : 8;
        const QRect inside = line->style()->subElementRect(QStyle::SE_LineEditContents, nullptr, line);
        const int x = inside.left() + 2 + line->fontMetrics().horizontalAdvance(line->text().left(at));
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
    }
    // What a layout sends for a key that needs Shift or AltGr, or after a dead key or Caps Lock.
    for (int i = 0; i < keys.size(); ++i) {
        const char c = keys.at(i).toLatin1();
        // A ^ or @ holds the next character. When it is the last character nothing follows, so the
        // sign itself is typed with the modifier.
        const bool held = (c == '^' || c == '@') && i + 1 < keys.size();
        const char typed = held ? keys.at(++i).toLatin1() : c;
        if (c == '^') {
            // Sends the Shift press, the key with Shift held and both releases.
            QTest::keyClick(date, typed, Qt::ShiftModifier);
        } else if (c == '@') {
            // AltGr is sent as its own press and release around the key, with GroupSwitchModifier
            // held for the key and on the release.
            QTest::sendKeyEvent(QTest::Press, date, Qt::Key_AltGr, QString(), Qt::NoModifier);
            QTest::keyClick(date, typed, Qt::GroupSwitchModifier);
            QTest::sendKeyEvent(QTest::Release, date, Qt::Key_AltGr, QString(), Qt::GroupSwitchModifier);
        } else if (c == '~' || c == '#') {
            // A dead key or Caps Lock is sent with no text, so it adds no character of its own.
            QTest::sendKeyEvent(QTest::Click, date, c == '~' ? Qt::Key_Dead_Acute : Qt::Key_CapsLock, QString(),
                Qt::NoModifier);
        } else {
            QTest::keyClick(date, typed);
        }
    }
    QTest::keyClick(date, Qt::Key_Tab);
}

void typedDateRows()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");
    const QDate unchanged(2024, 11, 5);
    QTest::newRow("whole date") << "all" << "03/05/2024" << QDate(2024, 3, 5);
    QTest::newRow("whole date without /") << "all" << "03052024" << QDate(2024, 3, 5);
    QTest::newRow("one-digit month and day") << "all" << "3/5/2024" << QDate(2024, 3, 5);
    QTest::newRow("month 1 ended by /") << "all" << "1/31/2025" << QDate(2025, 1, 31);
    QTest::newRow("29 February of a leap year") << "all" << "02/29/2024" << QDate(2024, 2, 29);
    QTest::newRow("30 February refused") << "all" << "02/30/2024" << unchanged;
    QTest::newRow("month 13 refused") << "all" << "13/05/2024" << unchanged;
    QTest::newRow("two-digit year refused") << "all" << "03/05/24" << unchanged;
    QTest::newRow("month typed") << "month" << "03" << QDate(2024, 3, 5);
    QTest::newRow("one-digit month typed") << "month" << "3" << QDate(2024, 3, 5);
    QTest::newRow("day typed") << "day" << "20" << QDate(2024, 11, 20);
    QTest::newRow("31 November refused") << "day" << "31" << unchanged;
    QTest::newRow("year typed") << "year" << "2023" << QDate(2023, 11, 5);
    // For example, "3^/7^/2025" types 3, / with Shift, 7, / with Shift, then 2025.
    QTest::newRow("/ typed with Shift") << "all" << "3^/7^/2025" << QDate(2025, 3, 7);
    QTest::newRow("digits typed with Shift") << "all" << "^0^3^0^7^2^0^2^5" << QDate(2025, 3, 7);
    QTest::newRow("/ typed with AltGr") << "all" << "3@/7@/2025" << QDate(2025, 3, 7);
    QTest::newRow("dead key and Caps Lock") << "all" << "03~/#07/2025" << QDate(2025, 3, 7);
    QTest::newRow("month typed with Shift") << "month" << "^0^3" << QDate(2024, 3, 5);
    QTest::newRow("day after a dead key") << "day" << "~2~0" << QDate(2024, 11, 20);
}

void typeIntoBothDateBoxes(QWidget *window, ScriptedDialogs &dialogs)
{
    QFETCH(QString, where);
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    showActive(window);
    for (const char *box : {"DateEdit1", "DateEdit2"}) {
        QDateEdit *edit = child<QDateEdit>(window, box);
        // Each box is reset to 5 November 2024 so both start from the date the rows assume for a
        // refused entry.
        edit->setDate(QDate(2024, 11, 5));
        typeDate(edit, where, keys);
        QCOMPARE(edit->date(), date);
        // The shown text must match too, so a refused entry must also leave the old text in place.
        QCOMPARE(edit->text(), date.toString(QStringLiteral("MM/dd/yyyy")));
    }
    QCOMPARE(dialogs.errors(), QStringList());
    window->close();
}
