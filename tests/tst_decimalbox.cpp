/*
 * Drives a QDoubleSpinBox, made into a decimal box, through real key presses, with one data row
 * for each typed text. After Return each row checks the shown text, the value, the values the box
 * reported and the tooltip notice. Accepted texts end up with two decimals. Refused texts leave
 * the starting 0.25 in place and raise a tooltip, which the test hides again before the next row
 * runs.
 */
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QToolTip>

#include "components/decimalbox.h"
#include "support/testmain.h"

// The rule of every box of decimal numbers (the designers' positions, the check setup's offsets),
// on a box of 0 to 100 with two decimals holding 0.25 before the typing.
class TestDecimalBox : public QObject
{
    Q_OBJECT

private slots:
    void typedNumbers_data()
    {
        // Typing starts with the whole text selected, so the first key replaces the 0.25 instead
        // of adding to it.
        QTest::addColumn<QString>("typed"); // over the whole text, selected
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("notice");
        QTest::newRow("0.5") << "0.5" << "0.50" << false;
        QTest::newRow("whole number") << "12" << "12.00" << false;
        QTest::newRow("point first") << ".75" << "0.75" << false;
        // A third decimal is not kept: 1.234 comes out as 1.23 and counts as an accepted entry,
        // with no notice.
        QTest::newRow("third decimal") << "1.234" << "1.23" << false;
        QTest::newRow("comma") << "0,5" << "0.25" << true;
        QTest::newRow("exponent") << "1e9" << "0.25" << true;
        QTest::newRow("capital exponent") << "2E3" << "0.25" << true;
        QTest::newRow("minus") << "-1" << "0.25" << true;
        QTest::newRow("plus") << "+2" << "0.25" << true;
        QTest::newRow("blank") << "1 5" << "0.25" << true;
        QTest::newRow("letter") << "3x" << "0.25" << true;
        QTest::newRow("apostrophe as group mark") << "1'000" << "0.25" << true;
        QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0663)) << "0.25" << true;
        // The 7 is typed before the refused e, yet the row still expects the box to end at 0.25
        // with the notice shown.
        QTest::newRow("number after a refused one") << "7e" << "0.25" << true;
    }

    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, notice);
        QWidget window;
        auto *box = new QDoubleSpinBox(&window);
        box->setRange(0, 100);
        box->setDecimals(2);
        box->setValue(0.25);
        makeDecimalBox(box);
        QList<double> taken;
        // Records every value the box reports, so a refused row can check that the last reported
        // value, if any, is still 0.25.
        connect(box, &QDoubleSpinBox::valueChanged, this, [&](double v) { taken << v; });
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        box->findChild<QLineEdit *>()->selectAll();
        for (const QChar c : typed) {
            // ASCII characters can go through keyClick by character; any other character needs a
            // raw key event that carries its text.
            if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else // beyond the keys QTest can name
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        // Return commits the typed text before the checks read the box.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), shown);
        QCOMPARE(box->value(), shown.toDouble());
        // A refused entry leaves nothing of itself behind.
        if (notice)
            QCOMPARE(taken.isEmpty() ? 0.25 : taken.back(), 0.25);
        // The tooltip must be visible exactly for the refused rows and hidden for the accepted
        // ones.
        QCOMPARE(QToolTip::isVisible(), notice);
        if (notice) {
            QCOMPARE(QToolTip::text(), "Type only digits and \".\" as the decimal point.");
            // There is a single tooltip for the whole application, so it is hidden and awaited
            // here; otherwise the next row would start with it still showing.
            QToolTip::hideText();
            QTRY_VERIFY(!QToolTip::isVisible());
        }
    }
};

QUORVIN_TEST_MAIN(TestDecimalBox)
#include "tst_decimalbox.moc"
