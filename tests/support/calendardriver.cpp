#include "support/calendardriver.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "support/findchild.h"
#include "support/scripteddialogs.h"

void openCalendar(QDateEdit *date, const QString &how)
{
    date->setFocus();
    if (how == QLatin1String("arrow")) {
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
    } else if (how == QLatin1String("F4")) {
        QTest::keyClick(date, Qt::Key_F4);
    } else if (how == QLatin1String("Alt+Down")) {
        QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    } else if (how == QLatin1String("type")) {
        date->setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClicks(date, "03");
    } else if (how == QLatin1String("text")) {
        QTest::mouseClick(date->findChild<QLineEdit *>(), Qt::LeftButton);
    } else {
        qFatal("no way to open a calendar called %s", qPrintable(how));
    }
}

std::function<int(QDialog *)> answerCalendar(const QDate &pick, const QString &button, QString *shown)
{
    return [pick, button, shown](QDialog *calendar) {
        auto *days = calendar->findChild<QCalendarWidget *>();
        if (shown)
            *shown = days->selectedDate().toString(QStringLiteral("yyyy-MM-dd"));
        days->setSelectedDate(pick);
        if (button.isEmpty())
            calendar->close();
        else
            child<QPushButton>(calendar, button.toLatin1().constData())->click();
        return calendar->result();
    };
}

QString pickDate(ScriptedDialogs &dialogs, QDateEdit *date, const QString &how, const QString &button)
{
    date->setDate(QDate(2024, 1, 2));
    QString shown;
    dialogs.windows.push_back(answerCalendar(QDate(2024, 3, 5), button, &shown));
    openCalendar(date, how);
    return shown;
}
