/*
 * Data-driven Qt tests for the text conversions: each _data slot builds rows and the slot of the
 * same name fetches them one row at a time. A row with an empty error column must convert to its
 * value. Otherwise the call must throw AppError whose text equals the error exactly, so a wrong
 * message fails as surely as a missing one.
 */
#include "components/apperror.h"
#include "components/convert.h"
#include "support/testmain.h"

class TestConvert : public QObject
{
    Q_OBJECT

private slots:
    void floats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("decimal") << "6.94" << 6.94 << "";
        QTest::newRow("blanks around") << " 1.5 " << 1.5 << "";
        QTest::newRow("negative") << "-0.3" << -0.3 << "";
        QTest::newRow("empty") << "" << 0.0 << "\"\" is an invalid float";
        QTest::newRow("lone point") << "." << 0.0 << "\".\" is an invalid float";
        QTest::newRow("decimal comma") << "1,5" << 0.0 << "\"1,5\" is an invalid float";
        // Non-finite results are refused, not returned.
        QTest::newRow("infinite") << "inf" << 0.0 << "\"inf\" is an invalid float";
        QTest::newRow("not a number") << "nan" << 0.0 << "\"nan\" is an invalid float";
    }
    void floats()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        try {
            const double v = textToFloat(text);
            // Reached only when nothing was thrown, so a row that expects an error fails here
            // instead of passing silently.
            QVERIFY2(error.isEmpty(), "no error");
            QTEST(v, "value");
        } catch (const AppError &e) {
            // A row that expects success also lands here if the call throws, and then fails
            // because its error column is empty.
            QCOMPARE(e.text(), error);
        }
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("whole") << "10" << 10 << "";
        QTest::newRow("blanks around") << " 2 " << 2 << "";
        QTest::newRow("leading zero") << "08" << 8 << "";
        QTest::newRow("empty") << "" << 0 << "\"\" is an invalid integer";
        QTest::newRow("decimal") << "1.5" << 0 << "\"1.5\" is an invalid integer";
        QTest::newRow("trailing letter") << "1x" << 0 << "\"1x\" is an invalid integer";
        // One past the largest 32-bit int: out-of-range text is refused rather than wrapped.
        QTest::newRow("too large") << "2147483648" << 0 << "\"2147483648\" is an invalid integer";
    }
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        try {
            const int v = textToInt(text);
            QVERIFY2(error.isEmpty(), "no error");
            QTEST(v, "value");
        } catch (const AppError &e) {
            QCOMPARE(e.text(), error);
        }
    }

    void joinedLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("one line") << "Acme Supplies" << "Acme Supplies";
        // Each line break becomes one blank. A CR directly followed by LF counts as one break, so
        // "Acme\r\nSupplies" gives a single blank.
        QTest::newRow("CR LF is one break") << "Acme\r\nSupplies" << "Acme Supplies";
        QTest::newRow("LF, CR, two in a row") << "a\nb\rc\n\nd" << "a b c  d";
        // LF then CR is two breaks and gives two blanks.
        QTest::newRow("LF CR is two") << "a\n\rb" << "a  b";
        // Unicode line and paragraph separators, next-line, vertical tab and form feed are breaks
        // too.
        QTest::newRow("separators") << QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c" + QChar(0x85) + "d\ve\ff"
                                    << "a b c d e f";
        // Breaks at the ends are replaced, not trimmed, so the blanks stay.
        QTest::newRow("a break at either end") << "\r\nrent\r" << " rent ";
        QTest::newRow("tabs stay") << "a\tb" << "a\tb";
    }
    void joinedLines()
    {
        QFETCH(QString, text);
        QTEST(::joinedLines(text), "line");
    }
};

QUORVIN_TEST_MAIN(TestConvert)
#include "tst_convert.moc"
