/*
 * Checks DateTyping, which turns keystrokes into month/day/year text starting from a shown date,
 * either retyping the whole date or typing over one part. It reports the text, whether it is
 * complete, the date it makes and the cursor. The last test drives a real QDateEdit prepared by
 * makeCalendarPopup and typed into through typeDate.
 */
#include <QDateEdit>

#include "components/calendaronly.h"
#include "components/datetyping.h"
#include "support/calendardriver.h"
#include "support/testmain.h"

class TestDateTyping : public QObject
{
    Q_OBJECT

private slots:
    // Keys typed from 11/30/2024: "whole" retypes the date, "month", "day" and "year" type over
    // that part. "<" is Backspace.
    void typing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QDate>("date");
        // An invalid date is expected both where the text is incomplete and where it is complete
        // but names no calendar day.
        const QDate none;
        QTest::newRow("whole") << "whole" << "03/05/2024" << "03/05/2024" << true << QDate(2024, 3, 5);
        QTest::newRow("whole without /") << "whole" << "03052024" << "03/05/2024" << true << QDate(2024, 3, 5);
        QTest::newRow("one-digit parts") << "whole" << "3/5/2024" << "3/5/2024" << true << QDate(2024, 3, 5);
        QTest::newRow("1 ended by /") << "whole" << "1/2/2024" << "1/2/2024" << true << QDate(2024, 1, 2);
        QTest::newRow("12") << "whole" << "12312023" << "12/31/2023" << true << QDate(2023, 12, 31);
        // The day is not fitted to the month on the way: 02 over 11/30 is no 02/29.
        QTest::newRow("February from the 30th") << "whole" << "02282024" << "02/28/2024" << true << QDate(2024, 2, 28);
        // The text is complete yet gives no date: completeness follows the shape of the text,
        // while the date also needs a real day.
        QTest::newRow("30 February") << "whole" << "02302024" << "02/30/2024" << true << none;
        QTest::newRow("month 00") << "whole" << "00052024" << "00/05/2024" << true << none;
        QTest::newRow("month 13") << "whole" << "13052024" << "13/05/2024" << true << none;
        QTest::newRow("day 32") << "whole" << "01322024" << "01/32/2024" << true << none;
        QTest::newRow("short year") << "whole" << "03/05/24" << "03/05/24" << false << none;
        // Once four year digits are in, a fifth digit is dropped.
        QTest::newRow("a fifth year digit") << "whole" << "03/05/20245" << "03/05/2024" << true << QDate(2024, 3, 5);
        QTest::newRow("letters") << "whole" << "0a3/05/2024" << "03/05/2024" << true << QDate(2024, 3, 5);
        QTest::newRow("/ first") << "whole" << "/03/05/2024" << "03/05/2024" << true << QDate(2024, 3, 5);
        QTest::newRow("backspace") << "whole" << "04<3/05/2024" << "03/05/2024" << true << QDate(2024, 3, 5);
        QTest::newRow("backspace over /") << "whole" << "03/<<4/05/2024" << "4/05/2024" << true << QDate(2024, 4, 5);
        QTest::newRow("month") << "month" << "02" << "02/30/2024" << true << none;
        QTest::newRow("one-digit month") << "month" << "9" << "9/30/2024" << true << QDate(2024, 9, 30);
        // A lone "1" could still begin 10–12, so the typing is not complete even though the text
        // already reads as January.
        QTest::newRow("month 1 not yet ended") << "month" << "1" << "1/30/2024" << false << QDate(2024, 1, 30);
        QTest::newRow("month 1 ended by /") << "month" << "1/" << "1/30/2024" << true << QDate(2024, 1, 30);
        QTest::newRow("day") << "day" << "15" << "11/15/2024" << true << QDate(2024, 11, 15);
        QTest::newRow("day 31") << "day" << "31" << "11/31/2024" << true << none;
        QTest::newRow("year") << "year" << "2023" << "11/30/2023" << true << QDate(2023, 11, 30);
        QTest::newRow("year begun") << "year" << "20" << "11/30/20" << false << none;
    }
    void typing()
    {
        QFETCH(QString, mode);
        QFETCH(QString, keys);
        const QDate shown(2024, 11, 30);
        // Any mode other than whole, month or day types over the year.
        DateTyping t = mode == "whole" ? DateTyping::whole(shown)
            : mode == "month"          ? DateTyping::part(shown, DateTyping::Month)
            : mode == "day"            ? DateTyping::part(shown, DateTyping::Day)
                                       : DateTyping::part(shown, DateTyping::Year);
        for (const QChar c : keys) {
            if (c == '<')
                t.backspace();
            else
                t.type(c);
        }
        // QTEST compares each result with the table column of the given name.
        QTEST(t.text(), "text");
        QTEST(t.complete(), "complete");
        QTEST(t.date(), "date");
    }

    void cursorFollowsTheTyping()
    {
        DateTyping whole = DateTyping::whole(QDate(2024, 11, 30));
        whole.type('0');
        whole.type('3');
        QCOMPARE(whole.text(), QString("03/"));
        // Two month digits add the "/" on their own, and the cursor stands after it.
        QCOMPARE(whole.cursor(), 3);
        DateTyping day = DateTyping::part(QDate(2024, 11, 30), DateTyping::Day);
        day.type('1');
        // Typing over the day replaces 30 with 1, leaving the cursor at 4, right after the new
        // digit.
        QCOMPARE(day.text(), QString("11/1/2024"));
        QCOMPARE(day.cursor(), 4);
        // type reports false for a non-digit, and backspace reports false when nothing has been
        // typed yet.
        QVERIFY(!day.type('x'));
        QVERIFY(!DateTyping::part(QDate(2024, 11, 30), DateTyping::Day).backspace());
    }

    // A box that takes typing shows its date in the form its typing reads, whatever form it had.
    void typedBoxShowsTheFormItsTypingReads()
    {
        QDateEdit edit;
        edit.setDisplayFormat("yyyy-MM-dd");
        edit.setDate(QDate(2024, 11, 5));
        // makeCalendarPopup makes the box show MM/dd/yyyy, whatever display format it had before.
        makeCalendarPopup(&edit);
        edit.show();
        // The box must be on screen before typeDate sends it keys.
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QCOMPARE(edit.text(), QString("11/05/2024"));
        typeDate(&edit, "day", "06");
        QCOMPARE(edit.date(), QDate(2024, 11, 6));
        typeDate(&edit, "all", "03/07/2025");
        QCOMPARE(edit.date(), QDate(2025, 3, 7));
        QCOMPARE(edit.text(), QString("03/07/2025"));
    }
};

QUORVIN_TEST_MAIN(TestDateTyping)
#include "tst_datetyping.moc"
