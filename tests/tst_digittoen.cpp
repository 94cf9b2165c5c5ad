/*
 * Tests DigitToEn, which turns an amount text into check words: the dollars spelled out, then
 * "and", then the cents as two digits over 100. The expected strings keep the exact spacing the
 * function produces, including doubled blanks, and a blank before "/100" only when the cents are
 * not zero. Every valid row is run in both the default and the EntryDialog zero mode. The error
 * rows and the zero test show where the modes differ: MainWindow refuses "0.0" and "0" with the
 * range message, while EntryDialog spells them as " 00/100".
 */
#include "register/digittoen.h"
#include "support/testmain.h"

class TestDigitToEn : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        // Without dollars no "and" is written; an amount of zero cents starts with a blank, while
        // 0.01 below does not.
        QTest::newRow("0.00") << "0.00" << " 00/100";
        QTest::newRow("0.01") << "0.01" << "01 /100";
        QTest::newRow("0.75") << "0.75" << "75 /100";
        QTest::newRow("1.00") << "1.00" << "One  and 00/100";
        // Cents that are not zero get a blank before "/100" (05 /100); zero cents are written
        // 00/100 with no blank.
        QTest::newRow("5.05") << "5.05" << "Five  and 05 /100";
        QTest::newRow("8.00") << "8.00" << "Eight  and 00/100";
        QTest::newRow("11.00") << "11.00" << "Eleven  and 00/100";
        QTest::newRow("12.00") << "12.00" << "Twelve  and 00/100";
        QTest::newRow("13.00") << "13.00" << "Thirteen  and 00/100";
        QTest::newRow("14.00") << "14.00" << "Fourteen  and 00/100";
        QTest::newRow("15.00") << "15.00" << "Fifteen  and 00/100";
        QTest::newRow("16.00") << "16.00" << "Sixteen  and 00/100";
        QTest::newRow("17.00") << "17.00" << "Seventeen  and 00/100";
        QTest::newRow("18.00") << "18.00" << "Eighteen  and 00/100";
        QTest::newRow("19.00") << "19.00" << "Nineteen  and 00/100";
        QTest::newRow("50.00") << "50.00" << "Fifty  and 00/100";
        QTest::newRow("70.00") << "70.00" << "Seventy  and 00/100";
        QTest::newRow("80.00") << "80.00" << "Eighty  and 00/100";
        // Compound tens are joined by a hyphen: 88 gives Eighty-Eight, and 8 cents give 08.
        QTest::newRow("88.08") << "88.08" << "Eighty-Eight  and 08 /100";
        QTest::newRow("18018.00") << "18018.00" << "Eighteen Thousand Eighteen  and 00/100";
        // "million" is written in lower case, while "Thousand" and "Hundred" start with a capital.
        QTest::newRow("17070080.00") << "17070080.00" << "Seventeen million Seventy Thousand Eighty  and 00/100";
        QTest::newRow("21.05") << "21.05" << "Twenty-One  and 05 /100";
        QTest::newRow("99.99") << "99.99" << "Ninety-Nine  and 99 /100";
        QTest::newRow("100.00") << "100.00" << "One Hundred  and 00/100";
        // In the lowest group, "Hundred" is followed by two blanks when tens follow, as in One
        // Hundred  Ten. In the thousands and millions groups it is followed by one blank, as
        // 1234567.89 below shows.
        QTest::newRow("110.00") << "110.00" << "One Hundred  Ten  and 00/100";
        QTest::newRow("345.67") << "345.67" << "Three Hundred  Forty-Five  and 67 /100";
        // With nothing below the thousand, three blanks stand before "and".
        QTest::newRow("1000.00") << "1000.00" << "One Thousand   and 00/100";
        QTest::newRow("1234.50") << "1234.50" << "One Thousand Two Hundred  Thirty-Four  and 50 /100";
        QTest::newRow("2500.00") << "2500.00" << "Two Thousand Five Hundred  and 00/100";
        QTest::newRow("700010.00") << "700010.00" << "Seven Hundred Thousand Ten  and 00/100";
        // An empty thousands group writes no "Thousand".
        QTest::newRow("1000000.00") << "1000000.00" << "One million   and 00/100";
        QTest::newRow("1000001.00") << "1000001.00" << "One million One  and 00/100";
        QTest::newRow("20000300.40") << "20000300.40" << "Twenty million Three Hundred  and 40 /100";
        QTest::newRow("1234567.89") << "1234567.89"
                                    << "One million Two Hundred Thirty-Four Thousand Five Hundred  Sixty-Seven  and 89 /100";
        // The largest amount the range message allows, with every group and the cents filled.
        QTest::newRow("99999999.99") << "99999999.99"
                                     << "Ninety-Nine million Nine Hundred Ninety-Nine Thousand Nine Hundred  Ninety-Nine  and 99 /100";
    }
    void words()
    {
        QFETCH(QString, amount);
        // QTEST compares each call with the row's "words" column, so both modes must give the same
        // text.
        QTEST(DigitToEn(amount, false), "words");
        QTEST(DigitToEn(amount, false, DigitToEnZero::EntryDialog), "words");
    }

    void errors_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("entryDialog");
        QTest::addColumn<QString>("message");
        // One message covers amounts that are too large, negative, or a zero that MainWindow
        // refuses.
        const QString range = "Out of range, must between 0.01 - 99999999.99";
        QTest::newRow("too large") << "100000000.00" << false << range;
        QTest::newRow("negative") << "-5.00" << false << range;
        QTest::newRow("0.0 main") << "0.0" << false << range;
        QTest::newRow("0 main") << "0" << false << range;
        // Less than a cent counts as out of range even in EntryDialog mode, not as a zero.
        QTest::newRow("0.001") << "0.001" << true << range;
        // Text that is not a number gets its own message, with the text in quotes.
        QTest::newRow("not a number") << "abc" << true << "\"abc\" is an invalid float";
        QTest::newRow("lone point") << "." << true << "\".\" is an invalid float";
    }
    void errors()
    {
        QFETCH(QString, amount);
        QFETCH(bool, entryDialog);
        QFETCH(QString, message);
        try {
            DigitToEn(amount, false, entryDialog ? DigitToEnZero::EntryDialog : DigitToEnZero::MainWindow);
            // Reached only when DigitToEn returned without throwing.
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), message);
        }
    }

    void entryDialogZeros()
    {
        // EntryDialog spells both zero forms that MainWindow refuses.
        QCOMPARE(DigitToEn("0.0", false, DigitToEnZero::EntryDialog), " 00/100");
        QCOMPARE(DigitToEn("0", false, DigitToEnZero::EntryDialog), " 00/100");
    }
};

QUORVIN_TEST_MAIN(TestDigitToEn)
#include "tst_digittoen.moc"
