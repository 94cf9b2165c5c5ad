/*
 * Tests the CSV import into T104: first the parsing helpers, then TImportCheckFrm driven step by
 * step. The form works in a fixed order. Button4 chooses the file and fills the mapping boxes from
 * its header. Button5, Test Data, runs through the records and reports counts without writing.
 * Button6, Import, writes the rows. A check number comes from the field mapped to it, or else from
 * the CurrentCheckNo counter in T100, which DataModule1->CurrentCheckNoText mirrors; the tests
 * check both after each run. Errors are expected to name the file line where they stop and, on
 * Import, how many rows went in first.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringEncoder>

#include "components/application.h"
#include "register/csvexport.h"
#include "register/csvimport.h"
#include "register/u_export.h"
#include "register/u_importChecks.h"
#include "mainwindowfixture.h"
#include "support/accountfixture.h"
#include "support/countertexts.h"
#include "support/findchild.h"
#include "support/importboxes.h"
#include "support/testaccount.h"
#include "support/testmain.h"

namespace {

// Builds the summary that Test Data and Import show, with \r\n between its lines. In every use
// here, ok plus failed equals total.
QString resultMessage(int ok, int failed, int total)
{
    return QString("Import To Datebase Completed With the following results:\r\n Successful row count:%1\r\n"
                   " Failed row count:%2\r\n Toatal Rows Proccessed:%3")
        .arg(ok)
        .arg(failed)
        .arg(total);
}

// The last message or error shown, as "message: text" or "error: text".
QString lastSaid(const ScriptedDialogs &dialogs)
{
    // Empty when nothing was shown at all.
    if (dialogs.shown.empty())
        return QString();
    return dialogs.shown.back().kind + ": " + dialogs.shown.back().text;
}

// Encodes the text as UTF-16 in the given byte order, with or without a byte-order mark as the
// flags say, to build files the import must refuse.
QByteArray utf16(const QString &text, QStringConverter::Flags flags, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, flags);
    return encoder.encode(text);
}

// Imports the file through the main window's menu, payee and amount in its first two fields,
// pressing Test Data and then Import.
void importThroughTheMenu(MainWindowFixture &f, const QByteArray &content)
{
    const QString csv = f.dir.file("in.csv");
    writeFile(csv, content);
    // Queued for the import dialog that the main window runs. It fills the dialog and returns
    // Rejected, as closing it would.
    f.dialogs.windows.push_back([&](QDialog *dlg) {
        // The name is queued inside the handler, so it answers the open dialog that Button4 shows.
        f.dialogs.fileNames.push_back(csv);
        child<QPushButton>(dlg, "Button4")->click();
        child<QComboBox>(dlg, "cmbPayeeName")->setCurrentIndex(0);
        // Payee comes from the first field and the amount from the second.
        child<QComboBox>(dlg, "cmbAmount")->setCurrentIndex(1);
        child<QPushButton>(dlg, "Button5")->click();
        child<QPushButton>(dlg, "Button6")->click();
        // The rows were already written by Button6, so the main window gets Rejected and still has
        // new rows to show.
        return int(QDialog::Rejected);
    });
    // MenuItem5 opens the import dialog.
    f.child<QAction>("MenuItem5")->trigger();
}

struct Account : TestAccount
{
    // Writes the content into the account's folder and returns the path. ::writeFile names the
    // free function that this member hides.
    QString writeFile(const QByteArray &content, const QString &name = "checks.csv") const
    {
        const QString file = dir.file(name);
        ::writeFile(file, content);
        return file;
    }

    // Chooses the file in the dialog; false when that ended in an error.
    bool choose(TImportCheckFrm &frm, const QString &file)
    {
        dialogs.fileNames.push_back(file);
        // The queued name answers the open dialog that Button4Click shows, and guarded records any
        // error in dialogs.
        return guarded([&] { frm.Button4Click(); });
    }
    // Maps the boxes to the given positions (-1 leaves one).
    static void map(TImportCheckFrm &frm, const QList<int> &positions)
    {
        // Entry i of positions goes to the i-th box of kImportBoxes, whose order is Payee, Amount,
        // number, date, Memo, notes, then addresses. Each value is a 0-based header field, and -1
        // clears the selection.
        for (int i = 0; i < positions.size(); ++i)
            child<QComboBox>(frm, kImportBoxes[i])->setCurrentIndex(positions.at(i));
    }
    // Opens the file in the dialog and maps the boxes.
    void open(TImportCheckFrm &frm, const QString &file, const QList<int> &positions = {})
    {
        // A failing QVERIFY returns from this helper only. The failure is recorded, but the
        // calling test goes on.
        QVERIFY(choose(frm, file));
        map(frm, positions);
    }

    // Every T104 row, columns as "value" or "value:typeof" for the typed columns.
    QStringList rows(const QString &columns = "CheckID, typeof(CheckID), CheckNo, typeof(CheckNo), Payee, "
                                              "Amount, typeof(Amount), CheckDate, Memo, Note1, Note2, "
                                              "PayeeAddress1, PayeeAddress2, PayeeAddress3, PayeeAddress4, "
                                              "ExField2, typeof(ExField2), checked, typeof(checked), "
                                              "typeof(ExField1), typeof(StubId)") const
    {
        // Opens its own connection to the account file, so it reads only what the form has
        // committed.
        SqliteConnection db(path);
        SqliteQuery q = db.query("select " + columns + " from T104 order by rowid");
        QStringList result;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.columnCount(); ++i)
                cells << q.text(i);
            result << cells.join('|');
        }
        return result;
    }

    // The counter that the next check without a number of its own takes.
    qint64 counter() const { return scalar(path, "select CurrentCheckNo from T100"); }
};

} // namespace

class TestImportChecks : public QObject
{
    Q_OBJECT

private slots:
    void recordsSplitIntoFields_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("index");
        QTest::addColumn<QChar>("delimiter");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("used");
        struct Case
        {
            const char *name;
            QStringList lines;
            int index;
            QStringList fields;
            int used;
        };
        // A byte-order mark inside a line is plain text to the splitter, as the row that uses it
        // shows.
        const QString bom(QChar(0xFEFF));
        // Written with ",": every other delimiter, a wide one too, must split them the same way.
        const QList<Case> cases = {
            {"plain", {"a,b,c"}, 0, {"a", "b", "c"}, 1},
            {"empty middle field", {"a,,b"}, 0, {"a", "", "b"}, 1},
            {"ends in the delimiter", {"a,b,"}, 0, {"a", "b", ""}, 1},
            {"begins with the delimiter", {",a"}, 0, {"", "a"}, 1},
            {"the delimiter alone", {","}, 0, {"", ""}, 1},
            {"empty line", {""}, 0, {}, 1},
            {"quoted delimiter", {"\"Smith, John\",5"}, 0, {"Smith, John", "5"}, 1},
            {"doubled quotes", {"\"say \"\"hi\"\"\",2"}, 0, {"say \"hi\"", "2"}, 1},
            {"quoted at the end of the line", {"a,\"end\""}, 0, {"a", "end"}, 1},
            {"empty quoted field", {"\"\",x"}, 0, {"", "x"}, 1},
            {"a later line", {"h1,h2", "1,2", "3,4"}, 2, {"3", "4"}, 1},
            {"line break kept", {"1,\"two", "lines\",3", "next"}, 0, {"1", "two\nlines", "3"}, 2},
            {"empty line inside quotes", {"\"a", "", "b\",c"}, 0, {"a\n\nb", "c"}, 3},
            {"quoted line end alone", {"\"", "\""}, 0, {"\n"}, 2},
            {"quoted delimiter at the line end", {"\"a,", "b\""}, 0, {"a,\nb"}, 2},
            {"byte-order mark begins a field", {bom + "a," + bom + "\"b\""}, 0, {bom + "a", bom + "\"b\""}, 1},
            {"inch mark", {"Home Depot,12.00,2\" pipe", "Next,1,x"}, 0, {"Home Depot", "12.00", "2\" pipe"}, 1},
            {"a quote inside a field joins no lines", {"a\"b,c", "d\"e"}, 0, {"a\"b", "c"}, 1},
            {"inch marks in two fields", {"2\" pipe,3\" valve"}, 0, {"2\" pipe", "3\" valve"}, 1},
            {"doubled quotes in an unquoted field", {"a\"\"b,c"}, 0, {"a\"\"b", "c"}, 1},
            {"a quote after a blank opens nothing", {" \"a,b\""}, 0, {" \"a", "b\""}, 1},
            {"text after the closing quote", {"\"abc\"def,x"}, 0, {"abcdef", "x"}, 1},
            {"quoted delimiter, then text", {"\"a,b\"c,d"}, 0, {"a,bc", "d"}, 1},
            {"a quote after the closing quote", {"\"a\"b\"c,d"}, 0, {"ab\"c", "d"}, 1},
            {"text after a quoted field over two lines", {"\"a", "b\"c,d"}, 0, {"a\nbc", "d"}, 2},
            // Letters whose UTF-8 begins as a wide delimiter's does.
            {"letters beyond ASCII", {QString::fromUtf8("Caf\u00e9 \u20a2\u00a2,\u20ac\u00a7\u20ad")}, 0,
             {QString::fromUtf8("Caf\u00e9 \u20a2\u00a2"), QString::fromUtf8("\u20ac\u00a7\u20ad")}, 1},
        };
        // Each case runs with four delimiters: the comma, the semicolon and two wide characters.
        for (const QChar d : {QChar(','), QChar(';'), QChar(0x00A7), QChar(0x20AC)}) {
            for (const Case &c : cases) {
                // The wide delimiters' rows keep the letters that are the delimiter out of the text.
                QStringList lines = c.lines;
                QStringList fields = c.fields;
                // For any other delimiter, copies of d already in the text are removed first, and
                // then commas become d. The delimiter then appears only where a comma stood,
                // quoted commas included, and the expected fields change the same way.
                if (d != QChar(',')) {
                    for (QString &line : lines)
                        line.remove(d).replace(QChar(','), d);
                    for (QString &field : fields)
                        field.remove(d).replace(QChar(','), d);
                }
                // The delimiter is in the row name, so the four copies of each case stay apart.
                QTest::addRow("%s, delimiter %s", c.name, qPrintable(QString(d)))
                    << lines << c.index << d << fields << c.used;
            }
        }
        // A tab splits the fields, while the comma in the line stays text.
        QTest::newRow("tab") << QStringList{"a\tb,c"} << 0 << QChar('\t') << QStringList{"a", "b,c"} << 1;
        QTest::newRow("pipe") << QStringList{"a|\"b|c\"|d"} << 0 << QChar('|') << QStringList{"a", "b|c", "d"} << 1;
    }
    void recordsSplitIntoFields()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, index);
        QFETCH(QChar, delimiter);
        QFETCH(QStringList, fields);
        QFETCH(int, used);
        // parsed starts with one entry to show that the split appends its fields and keeps what
        // was there.
        QStringList parsed{"kept"};
        // The result is the number of lines the record used, counted from index: 2 when a quoted
        // field holds one line break.
        QCOMPARE(SplitStringCSV(lines, index, delimiter, parsed), used);
        QCOMPARE(parsed, QStringList{"kept"} + fields);
    }

    void aQuotedFieldOpenAtTheEndIsAnError()
    {
        QStringList fields;
        // The open quote runs past the last line, so the record never closes.
        QVERIFY_THROWS_EXCEPTION(AppError, SplitStringCSV(QStringList{"1,\"open", "still open"}, 0, ',', fields));
    }

    void fileLinesEndAtAnyLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        // Each LF, CR LF or lone CR ends one line. The final line end adds no empty line, but the
        // blank line before it still counts.
        QTest::newRow("empty lines") << QByteArray("a\n\n\r\nb\n\n") << QStringList{"a", "", "", "b", ""};
        // The byte-order mark at the start of the file is dropped from the first line.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFPayee\n") << QStringList{"Payee"};
        QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9") << QStringList{QString::fromUtf8("Café")};
        // An empty file has no lines at all, not a single empty one.
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void fileLinesEndAtAnyLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const ImportLines read(bytes);
        QStringList texts;
        for (qsizetype i = 0; i < read.size(); ++i)
            texts << read.text(i);
        QCOMPARE(texts, lines);
    }

    void amountTest_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("stored");
        QTest::newRow("whole") << "12" << true << "12";
        QTest::newRow("decimal") << "12.5" << true << "12.5";
        // importAmount trims blanks and tabs and drops one leading dollar sign; IsDigit then
        // decides whether the rest is a valid amount.
        QTest::newRow("dollar sign") << "$12.5" << true << "12.5";
        QTest::newRow("blanks and tabs") << "  12.5\t" << true << "12.5";
        QTest::newRow("two zeros before the point") << "100.00" << true << "100.00";
        QTest::newRow("thousand and a half") << "1000.50" << true << "1000.50";
        // Leading zeros stay in the stored text and are still valid.
        QTest::newRow("leading zeros") << "007" << true << "007";
        QTest::newRow("nine") << "9" << true << "9";
        QTest::newRow("nineteen ninety-nine") << "$19.99" << true << "19.99";
        QTest::newRow("the largest amount") << "99999999.99" << true << "99999999.99";
        // Zeros around the largest amount keep it valid, so the value is checked, not the length.
        QTest::newRow("the largest with zeros around") << "099999999.9900" << true << "099999999.9900";
        // 99999999.989 passes and 99999999.991 fails, so the limit lies between them.
        QTest::newRow("just below the largest") << "99999999.989" << true << "99999999.989";
        QTest::newRow("a hundred million") << "100000000" << false << "100000000";
        QTest::newRow("above the largest by a thousandth") << "99999999.991" << false << "99999999.991";
        // An amount this far past the limit is refused as well.
        QTest::newRow("twenty digits") << "99999999999999999999" << false << "99999999999999999999";
        QTest::newRow("ninety-nine ninety-nine") << "99.99" << true << "99.99";
        QTest::newRow("empty") << "" << false << "";
        // A lone dollar sign leaves an empty text, which is not a valid amount.
        QTest::newRow("dollar sign alone") << "$" << false << "";
        QTest::newRow("thousands comma") << "1,000" << false << "1,000";
        // A point needs digits on both sides.
        QTest::newRow("begins with the point") << ".5" << false << ".5";
        QTest::newRow("ends with the point") << "5." << false << "5.";
        QTest::newRow("two points") << "1.2.3" << false << "1.2.3";
        // Only one dollar sign is dropped; the second stays and makes the amount invalid.
        QTest::newRow("two dollar signs") << "$$5" << false << "$5";
        // Blanks are trimmed before the dollar sign is dropped, so the blank after it stays and
        // the amount is refused.
        QTest::newRow("blank after the dollar sign") << "$ 5" << false << " 5";
        QTest::newRow("negative") << "-5" << false << "-5";
        QTest::newRow("exponent") << "1e5" << false << "1e5";
        // Only ASCII digits count as digits.
        QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << false << QString::fromUtf8("\u0661\u0662");
    }
    void amountTest()
    {
        QFETCH(QString, field);
        QFETCH(bool, valid);
        QFETCH(QString, stored);
        QCOMPARE(importAmount(field), stored);
        QCOMPARE(IsDigit(importAmount(field)), valid);
    }

    void delimiterTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QChar>("delimiter");
        QTest::newRow("comma") << "," << true << QChar(',');
        QTest::newRow("pipe") << "|" << true << QChar('|');
        // {tab} is the one text longer than one character that is taken, as the tab character.
        QTest::newRow("{tab}") << "{tab}" << true << QChar('\t');
        QTest::newRow("typed semicolon") << ";" << true << QChar(';');
        // Any other longer text is refused, and then d is not compared.
        QTest::newRow("longer text") << ";;" << false << QChar();
        QTest::newRow("empty") << "" << false << QChar();
    }
    void delimiterTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QChar, delimiter);
        QChar d;
        QCOMPARE(importDelimiter(text, &d), taken);
        if (taken)
            QCOMPARE(d, delimiter);
    }

    void rowsHoldTheMappedValuesInTheirStorageClasses()
    {
        Account a;
        // An earlier row with CheckID 7 shows that new IDs go on after it (8, 9, 10) and that the
        // row itself is left alone.
        a.exec("insert into T104 (CheckID, CheckNo, Payee) values (7, 1, 'Earlier')");
        // Record 503 has the quoted amount "1,000", which importAmount refuses, so it is the one
        // failure. The memo of 504 spans two lines.
        const QString file = a.writeFile("No,Payee,Amount,Date,Memo,N1,N2,A1,A2,A3,A4\n"
                                         "501,\"Smith, John\",$12.5,1/5/24,\"Rent \"\"May\"\"\",n1,n2,a1,a2,a3,a4\n"
                                         "502, Padded ,  12.5 ,2024-01-06,,,,,,,\n"
                                         "503,Rejected,\"1,000\",1/7/2024,,,,,,,\n"
                                         "504,Two lines,100.00,12/25/2024 10:30,\"first\nsecond\",,,,,,\n");
        TImportCheckFrm frm;
        // Payee is field 1 and goes to the first box, Amount is field 2 and goes to the second,
        // and No is field 0 and goes to the number box; the rest follow in file order.
        a.open(frm, file, {1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10});
        // Each box lists the header fields in file order, so item 4 is the fifth header, Memo.
        QCOMPARE(child<QComboBox>(frm, "cmbMemo")->itemText(4), QString("Memo"));
        // Test Data alone enables Import and reports 3 good and 1 failed out of 4 records.
        frm.Button5Click();
        QVERIFY(child<QPushButton>(frm, "Button6")->isEnabled());
        QCOMPARE(a.dialogs.texts(), QStringList{resultMessage(3, 1, 4)});
        QCOMPARE(a.rows("count(*)"), QStringList{"1"}); // the test run writes nothing

        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(guarded([&] { frm.Button6Click(); }));
        QCOMPARE(a.dialogs.texts().last(), resultMessage(3, 1, 4));
        // CheckID and CheckNo are stored as integers, and Amount as real (100.00 becomes 100).
        // 1/5/24 and 12/25/2024 10:30 become yyyyMMdd, while 2024-01-06 is kept as typed. Payee
        // keeps its blanks. ExField2 and checked get the text 0, while ExField1 and StubId stay
        // NULL.
        QCOMPARE(a.rows(),
                 (QStringList{
                     "7|integer|1|integer|Earlier||null||||||||||null||null|null|null",
                     "8|integer|501|integer|Smith, John|12.5|real|20240105|Rent \"May\"|n1|n2|a1|a2|a3|a4|0|text|0|text|null|null",
                     "9|integer|502|integer| Padded |12.5|real|2024-01-06||||||||0|text|0|text|null|null",
                     "10|integer|504|integer|Two lines|100|real|20241225|first\nsecond|||||||0|text|0|text|null|null",
                 }));
        // The time of the import, as "yyyy-mm-dd hh:mm:ss".
        const QStringList stamps = a.rows("AddDate").mid(1);
        QCOMPARE(stamps.size(), 3);
        const QDateTime stamp = QDateTime::fromString(stamps.front(), "yyyy-MM-dd hh:mm:ss");
        // The second of slack allows for a stamp cut to whole seconds, which may fall just before
        // the start time, which keeps its milliseconds.
        QVERIFY2(stamp.isValid() && stamp >= before.addSecs(-1) && stamp <= QDateTime::currentDateTime(),
                 qPrintable(stamps.front()));
        QCOMPARE(a.counter(), 1001); // numbers of their own take none from the counter

        // A second import adds the records again, with new IDs.
        QVERIFY(guarded([&] { frm.Button6Click(); }));
        // mid(4) skips the earlier row and the three from the first import.
        QCOMPARE(a.rows("CheckID").mid(4), (QStringList{"11", "12", "13"}));
    }

    void withoutNumberOrDateTheCounterAndTodayFillIn()
    {
        Account a;
        // "x" fails as an amount, so only One and Two are stored, taking 1001 and 1002. The failed
        // record takes no number.
        const QString file = a.writeFile("Payee,Amount\nOne,1\nBad,x\nTwo,2\n");
        TImportCheckFrm frm;
        a.open(frm, file, {0, 1});
        frm.Button5Click();
        QVERIFY(guarded([&] { frm.Button6Click(); }));
        const QString today = QDate::currentDate().toString("yyyyMMdd");
        // With no date mapped, CheckDate is today as yyyyMMdd, and an unmapped Memo stays NULL.
        QCOMPARE(a.rows("CheckID, CheckNo, Payee, CheckDate, typeof(Memo)"),
                 (QStringList{"1|1001|One|" + today + "|null", "2|1002|Two|" + today + "|null"}));
        QCOMPARE(a.counter(), 1003);
        // The counter's text mirror moves with the table.
        QCOMPARE(DataModule1->CurrentCheckNoText, QString("1003"));
    }

    void countsAreOfRecords_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("startLine");
        QTest::addColumn<QString>("message");
        // The header alone, or a start line past the last record, gives no records at all.
        QTest::newRow("header alone") << QByteArray("Payee,Amount\n") << 2 << resultMessage(0, 0, 0);
        QTest::newRow("start beyond the end") << QByteArray("Payee,Amount\na,1\nb,2\n") << 5 << resultMessage(0, 0, 0);
        // The record over two lines counts once in the total, so the total counts records, not
        // lines.
        QTest::newRow("a record over two lines counts once")
            << QByteArray("Payee,Amount\n\"a\nb\",1\nc,x\n") << 2 << resultMessage(1, 1, 2);
        QTest::newRow("start line 3") << QByteArray("Payee,Amount\nskipped,x\nb,2\n") << 3 << resultMessage(1, 0, 1);
    }
    void countsAreOfRecords()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, startLine);
        QFETCH(QString, message);
        Account a;
        TImportCheckFrm frm;
        a.open(frm, a.writeFile(content), {0, 1});
        child<QSpinBox>(frm, "SpinEdit1")->setValue(startLine);
        frm.Button5Click();
        QVERIFY(guarded([&] { frm.Button6Click(); }));
        // Test Data and Import each show the same summary.
        QCOMPARE(a.dialogs.texts(), (QStringList{message, message}));
    }

    void filesThroughTestDataAndImport_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<int>>("mapping");
        QTest::addColumn<qint64>("counterBefore");
        QTest::addColumn<QString>("openSays");
        QTest::addColumn<QString>("testSays");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("importSays");
        QTest::addColumn<qint64>("counterAfter");
        // Maps Payee, Amount, No and Date to fields 0 to 3. noNumber leaves the number box unset,
        // so the counter numbers every record.
        const QList<int> all = {0, 1, 2, 3};
        const QList<int> noNumber = {0, 1, -1, 3};
        const QByteArray header = "Payee,Amount,No,Date\n";
        const QByteArray head = header + "One,1,11,1/1/2024\nTwo,2,12,1/2/2024\n";
        const QStringList two = {"11|integer|One|20240101", "12|integer|Two|20240102"};
        // Added to an Import error after the two rows already stored.
        const QString stopped = "\r\nThe import stopped there; rows imported before it: 2.";
        // Record 3 stops both runs. Test Data shows the bare error, while Import adds stopped,
        // keeps the two earlier rows and leaves the counter alone.
        auto stops = [&](const char *name, const QByteArray &content, const QString &error) {
            QTest::newRow(name) << content << all << qint64(1001) << QString() << "error: " + error << two
                                << "error: " + error + stopped << qint64(1001);
        };
        // The short record stops the run even though a good record follows it.
        stops("fewer fields", head + "Three,3\nFour,4,14,1/4/2024\n",
              "Line 4 of the file: The record has 2 fields; the column mapping needs field 3.");
        stops("check number not a number", head + "Three,3,12a,1/3/2024\n",
              "Line 4 of the file: \"12a\" is an invalid integer");
        stops("check number with decimals", head + "Three,3,12.5,1/3/2024\n",
              "Line 4 of the file: \"12.5\" is an invalid integer");
        // A check number must fit in a 32-bit int.
        stops("check number beyond 32 bits", head + "Three,3,9999999999,1/3/2024\n",
              "Line 4 of the file: \"9999999999\" is an invalid integer");
        stops("no such day", head + "Three,3,13,2/30/2024\n", "Line 4 of the file: Invalid date: \"2/30/2024\"");
        stops("no such month", head + "Three,3,13,13/45/2024\n", "Line 4 of the file: Invalid date: \"13/45/2024\"");
        stops("quote left open", head + "\"Three,3,13,1/3/2024\nFour,4,14,1/4/2024\n",
              "Line 4 of the file: A field in double quotes is not closed before the end of the file.");

        // Bad,x has only two fields, but its amount makes it a failed record instead of an error
        // that stops the run.
        QTest::newRow("rejected amount in a short record")
            << head + "Bad,x\n" << all << qint64(1001) << QString() << "message: " + resultMessage(2, 1, 3) << two
            << "message: " + resultMessage(2, 1, 3) << qint64(1001);
        // The counter gives its numbers up to its top and stops there.
        QTest::newRow("counter reaches its top")
            << head + "Three,3,,1/3/2024\n" << noNumber << qint64(2147483645) << QString()
            << "error: Line 4 of the file: " + kCounterTopText
            << QStringList{"2147483645|integer|One|20240101", "2147483646|integer|Two|20240102"}
            << "error: Line 4 of the file: " + kCounterTopText + stopped << qint64(2147483647);
        QTest::newRow("counter at its top")
            << head << noNumber << qint64(2147483647) << QString() << "error: Line 2 of the file: " + kCounterTopText
            << QStringList()
            << "error: Line 2 of the file: " + kCounterTopText
                   + "\r\nThe import stopped there; rows imported before it: 0."
            << qint64(2147483647);

        // An empty and a blank-only number take 1001 and 1002 from the counter. 15 is used as
        // given, and the counter ends at 1003.
        QTest::newRow("empty check number takes the counter's")
            << head + "Three,3,,1/3/2024\nFour,4, ,1/4/2024\nFive,5,15,1/5/2024\n" << all << qint64(1001) << QString()
            << "message: " + resultMessage(5, 0, 5)
            << two + QStringList{"1001|integer|Three|20240103", "1002|integer|Four|20240104", "15|integer|Five|20240105"}
            << "message: " + resultMessage(5, 0, 5) << qint64(1003);
        // A blank line at the end is not a record and is not counted.
        QTest::newRow("blank line at the end")
            << head + "\n" << all << qint64(1001) << QString() << "message: " + resultMessage(2, 0, 2) << two
            << "message: " + resultMessage(2, 0, 2) << qint64(1001);
        QTest::newRow("blank lines at the end, CR LF")
            << QByteArray(head).replace("\n", "\r\n") + "\r\n\r\n" << all << qint64(1001) << QString()
            << "message: " + resultMessage(2, 0, 2) << two << "message: " + resultMessage(2, 0, 2) << qint64(1001);
        // Blank lines between records are skipped, the CR LF ones too.
        QTest::newRow("blank lines between records")
            << header + "\nOne,1,11,1/1/2024\n\n\r\nTwo,2,12,1/2/2024\n" << all << qint64(1001) << QString()
            << "message: " + resultMessage(2, 0, 2) << two << "message: " + resultMessage(2, 0, 2) << qint64(1001);
        QTest::newRow("line of a record after blank lines")
            << header + "\n\nOne,1\n" << all << qint64(1001) << QString()
            << "error: Line 4 of the file: The record has 2 fields; the column mapping needs field 3."
            << QStringList()
            << "error: Line 4 of the file: The record has 2 fields; the column mapping needs field 3.\r\n"
               "The import stopped there; rows imported before it: 0."
            << qint64(1001);

        // A line holding only blanks and tabs counts as blank.
        QTest::newRow("line of blanks and tabs between records")
            << header + "One,1,11,1/1/2024\n  \t \nTwo,2,12,1/2/2024\n\t\n" << all << qint64(1001) << QString()
            << "message: " + resultMessage(2, 0, 2) << two << "message: " + resultMessage(2, 0, 2) << qint64(1001);

        // An inch mark in a payee, one to three times in a file, each followed by another record.
        for (int marks = 1; marks <= 3; ++marks) {
            QByteArray content = header;
            QStringList rows;
            for (int i = 1; i <= marks; ++i) {
                // For i = 1 the lines are 1" pipe,1,11,1/1/2024 and After 1,1,21,2/1/2024, giving
                // rows with numbers 11 and 21.
                content += QByteArray::number(i) + "\" pipe," + QByteArray::number(i) + ",1" + QByteArray::number(i)
                    + ",1/" + QByteArray::number(i) + "/2024\n";
                content += "After " + QByteArray::number(i) + ",1,2" + QByteArray::number(i) + ",2/"
                    + QByteArray::number(i) + "/2024\n";
                // The bare inch mark must not open a quoted field that would swallow the next
                // record.
                rows << QStringLiteral("1%1|integer|%1\" pipe|2024010%1").arg(i)
                     << QStringLiteral("2%1|integer|After %1|2024020%1").arg(i);
            }
            QTest::addRow("inch marks: %d", marks)
                << content << all << qint64(1001) << QString() << "message: " + resultMessage(2 * marks, 0, 2 * marks)
                << rows << "message: " + resultMessage(2 * marks, 0, 2 * marks) << qint64(1001);
        }
        // Text after a closing quote joins the field: "Ann"e reads as Anne.
        QTest::newRow("text after a closing quote")
            << header + "\"Ann\"e,5,11,1/1/2024\n" << all << qint64(1001) << QString()
            << "message: " + resultMessage(1, 0, 1) << QStringList{"11|integer|Anne|20240101"}
            << "message: " + resultMessage(1, 0, 1) << qint64(1001);
        // An amount no check can be written for is rejected before it takes a number.
        QTest::newRow("amounts around the largest")
            << header + "One,99999999.99,,1/1/2024\nTwo,100000000,,1/2/2024\nThree,99999999999999999999,,1/3/2024\n"
            << noNumber << qint64(1001) << QString() << "message: " + resultMessage(1, 2, 3)
            << QStringList{"1001|integer|One|20240101"} << "message: " + resultMessage(1, 2, 3) << qint64(1002);

        // Such a file is refused by Button4 already. The message names the 1-based file line,
        // while firstLineNotUtf8 below counts from 0.
        const QString notUtf8 = "error: Line %1 of the file is not UTF-8 text. Save the file as UTF-8 and open it again.";
        // A refused row expects no mapping, Test Data or Import: only openSays holds text.
        auto refused = [&](const char *name, const QByteArray &content, int line) {
            QTest::newRow(name) << content << all << qint64(1001) << notUtf8.arg(line) << QString() << QStringList()
                                << QString() << qint64(1001);
        };
        refused("8-bit code page", header + "Jos\xE9 M\xFCller,5,11,1/1/2024\n", 2);
        refused("8-bit code page in a later line", head + "Jos\xE9,5,13,1/3/2024\n", 4);
        const QString text = "Payee,Amount,No,Date\r\nJos\u00e9,5,11,1/1/2024\r\n";
        refused("UTF-16 with a byte-order mark",
                utf16(text, QStringConverter::Flag::WriteBom, QStringConverter::Utf16LE), 1);
        refused("UTF-16 without a byte-order mark", utf16(text, QStringConverter::Flag::Default, QStringConverter::Utf16BE),
                1);
        // A UTF-8 byte-order mark is accepted, and the names after it are read as UTF-8.
        QTest::newRow("UTF-8 with a byte-order mark")
            << "\xEF\xBB\xBF" + header + "Jos\xC3\xA9 M\xC3\xBCller,5,11,1/1/2024\n" << all << qint64(1001)
            << QString() << "message: " + resultMessage(1, 0, 1) << QStringList{"11|integer|José Müller|20240101"}
            << "message: " + resultMessage(1, 0, 1) << qint64(1001);
    }
    // Test Data says what Import will meet: an error at the same line, or no error and every
    // record with a valid amount imported.
    void filesThroughTestDataAndImport()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<int>, mapping);
        QFETCH(qint64, counterBefore);
        QFETCH(QString, openSays);
        QFETCH(QString, testSays);
        QFETCH(QStringList, rows);
        QFETCH(QString, importSays);
        QFETCH(qint64, counterAfter);
        Account a;
        // The counter is set in the table and in its text mirror together, so both start from
        // counterBefore.
        a.exec("update T100 set CurrentCheckNo=?1", {counterBefore});
        DataModule1->CurrentCheckNoText = QString::number(counterBefore);
        TImportCheckFrm frm;
        a.choose(frm, a.writeFile(content));
        if (!openSays.isEmpty()) {
            // Refused before the mapping is filled: nothing can be tested or imported.
            QCOMPARE(lastSaid(a.dialogs), openSays);
            QCOMPARE(child<QLineEdit>(frm, "EdtFile")->text(), QString());
            QCOMPARE(child<QComboBox>(frm, "cmbPayeeName")->count(), 0);
            QVERIFY(!child<QPushButton>(frm, "Button5")->isEnabled());
            QVERIFY(!child<QPushButton>(frm, "Button6")->isEnabled());
            QCOMPARE(a.rows("count(*)"), QStringList{"0"});
            return;
        }
        QCOMPARE(a.dialogs.errors(), QStringList());
        a.map(frm, mapping);

        // The outcome is read through lastSaid, which covers errors and messages alike.
        guarded([&] { frm.Button5Click(); });
        QCOMPARE(lastSaid(a.dialogs), testSays);
        QCOMPARE(a.rows("count(*)"), QStringList{"0"});
        QCOMPARE(a.counter(), counterBefore); // the test run takes no number
        QCOMPARE(DataModule1->CurrentCheckNoText, QString::number(counterBefore));

        // Import runs even after a Test Data error, to show that it stops at the same record.
        guarded([&] { frm.Button6Click(); });
        QCOMPARE(lastSaid(a.dialogs), importSays);
        QCOMPARE(a.rows("CheckNo, typeof(CheckNo), Payee, CheckDate"), rows);
        QCOMPARE(a.counter(), counterAfter);
        QCOMPARE(DataModule1->CurrentCheckNoText, QString::number(counterAfter));
    }

    // Without the bank row with ID 1 there is no counter: an import that numbers from it stores
    // nothing and names the row it lacks; one that brings its own numbers goes in.
    void importWithoutTheCounterRow_data()
    {
        QTest::addColumn<QString>("bankRow");
        QTest::addColumn<QList<int>>("mapping");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QStringList>("rows");
        const QString refused = "error: Line 2 of the file: " + kNoBankRowText;
        const QString stopped = "\r\nThe import stopped there; rows imported before it: 0.";
        QTest::newRow("bank row of another ID") << "update T100 set ID=2" << QList<int>{0, 1} << refused + stopped
                                                << QStringList();
        QTest::newRow("bank row without an ID") << "update T100 set ID=NULL" << QList<int>{0, 1} << refused + stopped
                                                << QStringList();
        // With the third field mapped as the check number no counter is needed, so both rows go in
        // without the bank row.
        QTest::newRow("own numbers") << "update T100 set ID=2" << QList<int>{0, 1, 2}
                                     << "message: " + resultMessage(2, 0, 2) << QStringList{"11|One", "12|Two"};
    }
    void importWithoutTheCounterRow()
    {
        QFETCH(QString, bankRow);
        QFETCH(QList<int>, mapping);
        QFETCH(QString, says);
        QFETCH(QStringList, rows);
        Account a;
        a.exec(bankRow);
        TImportCheckFrm frm;
        a.open(frm, a.writeFile("Payee,Amount,No\nOne,1,11\nTwo,2,12\n"), mapping);
        guarded([&] { frm.Button5Click(); });
        // Test Data names the record Import stops at; only Import says how many rows went in.
        QCOMPARE(lastSaid(a.dialogs),
                 QString(says).remove("\r\nThe import stopped there; rows imported before it: 0."));
        guarded([&] { frm.Button6Click(); });
        QCOMPARE(lastSaid(a.dialogs), says);
        QCOMPARE(a.rows("CheckNo, Payee"), rows);
        // In every row the counter stays 1001.
        QCOMPARE(a.counter(), 1001);
    }

    void linesThatAreNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        // -1 means every line is UTF-8; otherwise the result is the 0-based index of the first
        // line that is not.
        QTest::newRow("ASCII") << QByteArray("a,b\nc,d\r\n") << -1;
        QTest::newRow("two, three and four bytes") << QByteArray("\xC3\xA9\n\xE2\x82\xAC\n\xF0\x9F\x98\x80") << -1;
        QTest::newRow("largest code point") << QByteArray("\xF4\x8F\xBF\xBF") << -1;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "a\nb") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("Latin-1 letter") << QByteArray("a\nb\r\nJos\xE9\nc") << 2;
        QTest::newRow("lone continuation byte") << QByteArray("a\n\x80") << 1;
        // A sequence cut short by a line end fails on its own line.
        QTest::newRow("cut at the line end") << QByteArray("a\nb\xC3\nc") << 1;
        QTest::newRow("cut at the end") << QByteArray("a\r\xE2\x82") << 1;
        // A cut sequence after a long ASCII run must still be found.
        QTest::newRow("cut after a long ASCII run") << QByteArray("abcdefghijklmnopq\xF0\x9F\x98") << 0;
        // Overlong forms, surrogates, code points past U+10FFFF and five-byte forms are refused
        // like any other bad sequence.
        QTest::newRow("overlong") << QByteArray("\xC0\x80") << 0;
        QTest::newRow("overlong in three bytes") << QByteArray("\xE0\x80\xAF") << 0;
        QTest::newRow("surrogate") << QByteArray("x\n\xED\xA0\x80") << 1;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0;
        QTest::newRow("five-byte form") << QByteArray("\xF8\x88\x80\x80\x80") << 0;
        // A NUL byte counts as not UTF-8 text; the explicit length keeps it in the array.
        QTest::newRow("NUL") << QByteArray("abcdefgh\nabcdefghij\0k", 22) << 1;
        // A UTF-16 file fails on its first line.
        QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFE" "a\0", 4) << 0;
    }
    void linesThatAreNotUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QCOMPARE(ImportLines(bytes).firstLineNotUtf8(), qsizetype(line));
    }

    void aFailingRecordTakesNoCheckNumber()
    {
        Account a;
        TImportCheckFrm frm;
        // No number is mapped, so One takes 1001 from the counter, and the date of Two fails.
        a.open(frm, a.writeFile("Payee,Amount,Date\nOne,1,1/1/2024\nTwo,2,1/x/2024\n"), {0, 1, -1, 2});
        // Both runs return false, stopped by the date error.
        QVERIFY(!guarded([&] { frm.Button5Click(); }));
        QVERIFY(!guarded([&] { frm.Button6Click(); }));
        QCOMPARE(a.rows("CheckNo, Payee"), QStringList{"1001|One"});
        // Only the stored row took a number, so the counter moves to 1002, not 1003.
        QCOMPARE(a.counter(), 1002);
        QCOMPARE(DataModule1->CurrentCheckNoText, QString("1002"));
    }

    // The close box ends the dialog as Close does: rejected, and the file's lines let go.
    void theCloseBoxLetsTheFileGo()
    {
        Account a;
        TImportCheckFrm frm;
        a.open(frm, a.writeFile("Payee,Amount\nOne,1\n"), {0, 1});
        frm.show();
        // close() returns true once the dialog has accepted the close.
        QVERIFY(frm.close());
        QCOMPARE(frm.result(), int(QDialog::Rejected));
        // With the lines let go, Test Data finds no records and reports all zeros.
        QVERIFY(guarded([&] { frm.Button5Click(); }));
        QCOMPARE(lastSaid(a.dialogs), "message: " + resultMessage(0, 0, 0));
    }

    void theStepsOpenInTurn()
    {
        Account a;
        TImportCheckFrm frm;
        auto *test = child<QPushButton>(frm, "Button5");
        auto *import = child<QPushButton>(frm, "Button6");
        QCOMPARE(frm.windowTitle(), QString("Import Checks"));
        // Before a file is chosen, Test Data, Import and every mapping box are disabled.
        QVERIFY(!test->isEnabled());
        QVERIFY(!import->isEnabled());
        for (const char *name : kImportBoxes)
            QVERIFY2(!child<QComboBox>(frm, name)->isEnabled(), name);

        // Cancelled: nothing changes.
        QVERIFY(guarded([&] { frm.Button4Click(); }));
        // No file name is queued, so the open dialog returns without a file.
        QCOMPARE(a.dialogs.shown.back().kind, QString("file-open"));
        QVERIFY(!test->isEnabled());

        // An empty file is said to be empty and changes nothing either.
        a.open(frm, a.writeFile(""));
        QCOMPARE(a.dialogs.texts(), QStringList{"The file is empty."});
        QCOMPARE(child<QLineEdit>(frm, "EdtFile")->text(), QString());
        QVERIFY(!test->isEnabled());

        const QString file = a.writeFile("Payee\tAmount\nOne\t1\n", "tabs.csv");
        // "tab" is three characters and not {tab}, so the file is refused after it is chosen.
        child<QComboBox>(frm, "cmbDelimiter")->setCurrentText("tab");
        a.open(frm, file);
        QCOMPARE(a.dialogs.texts().last(), QString("The delimiter must be one character, or {tab} for the tab character."));
        QVERIFY(!test->isEnabled());

        child<QComboBox>(frm, "cmbDelimiter")->setCurrentText("{tab}");
        a.open(frm, file);
        QCOMPARE(child<QLineEdit>(frm, "EdtFile")->text(), file);
        QVERIFY(test->isEnabled());
        for (const char *name : kImportBoxes) {
            auto *box = child<QComboBox>(frm, name);
            // Each box starts with nothing selected, shows the placeholder, and lists the two
            // header fields.
            QVERIFY2(box->isEnabled() && box->currentIndex() == -1, name);
            QCOMPARE(box->placeholderText(), QString("No Selection"));
            QCOMPARE(box->count(), 2);
        }

        // Clearing the record keeps only the messages that follow.
        a.dialogs.shown.clear();
        child<QComboBox>(frm, "cmbPayeeName")->setCurrentIndex(0);
        frm.Button5Click();
        QCOMPARE(a.dialogs.texts(), QStringList{"Please select Payee and Amount field from above."});
        QVERIFY(!import->isEnabled());
        // Called directly while the button is disabled, Import still writes nothing.
        frm.Button6Click();
        QCOMPARE(a.rows("count(*)"), QStringList{"0"});

        child<QComboBox>(frm, "cmbAmount")->setCurrentIndex(1);
        frm.Button5Click();
        // With both Payee and Amount mapped, Test Data enables Import.
        QVERIFY(import->isEnabled());
        frm.Button6Click();
        QCOMPARE(a.rows("Payee, Amount"), QStringList{"One|1"});
    }

    // A file with another delimiter, typed into the box, imports as the same file with "," does.
    void anyDelimiterImportsAsTheCommaDoes_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::newRow(",") << ",";
        QTest::newRow(";") << ";";
        QTest::newRow("wide") << QString(QChar(0x20AC));
    }
    void anyDelimiterImportsAsTheCommaDoes()
    {
        QFETCH(QString, delimiter);
        Account a;
        // The quoted comma is replaced too and stays text, because its field is quoted. Plain has
        // no number and a memo over two lines.
        QString content = QString::fromUtf8("Payee,Amount,No,Memo\n\"Smith, Jack\",12.5,7,Caf\u00e9 \u20a2\n"
                                            "Plain,$3,,\"two\nlines\"\nLast,1.25,9,\n");
        content.replace(',', delimiter);
        TImportCheckFrm frm;
        // The delimiter is set before the file is chosen, because choosing splits the header with
        // it.
        child<QComboBox>(frm, "cmbDelimiter")->setCurrentText(delimiter);
        // The date box is left unmapped, and Memo is field 3.
        a.open(frm, a.writeFile(content.toUtf8()), {0, 1, 2, -1, 3});
        // Only a header split with the typed delimiter gives Memo as item 3.
        QCOMPARE(child<QComboBox>(frm, "cmbMemo")->itemText(3), "Memo");
        frm.Button5Click();
        frm.Button6Click();
        QCOMPARE(a.dialogs.errors(), QStringList());
        // The replaced comma comes back as the delimiter inside the payee, and Plain takes 1001
        // from the counter.
        QCOMPARE(a.rows("CheckNo, Payee, Amount, Memo"),
                 (QStringList{QString("7|Smith%1 Jack|12.5|").arg(delimiter) + QString::fromUtf8("Caf\u00e9 \u20a2"),
                              "1001|Plain|3|two\nlines", "9|Last|1.25|"}));
    }

    void exportedChecksComeBackUnchanged()
    {
        Account a;
        // Texts full of commas, quotes and line breaks; the last one is empty and goes to
        // PayeeAddress4.
        const QStringList texts = {"Smith, \"Jack\" & Sons", "Line one\nLine two, \"quoted\"", "Note, one",
                                   "\"Note\" two", "1 Main St.", "Suite 5, Floor \"2\"", "Springfield\nIL", ""};
        a.exec("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, Note2, AddDate,"
               " PayeeAddress1, PayeeAddress2, PayeeAddress3, PayeeAddress4) values"
               " (1, 1001, ?1, '20240110', 1234.56, ?2, ?3, ?4, '2024-01-10 10:00:00', ?5, ?6, ?7, ?8),"
               " (2, 1002, 'Plain', '20240111', 0.5, 'Memo', NULL, NULL, '2024-01-11 10:00:00', NULL, NULL, NULL, NULL)",
               QVariantList(texts.begin(), texts.end()));
        const QString file = a.dir.file("round.csv");
        {
            a.dialogs.fileNames.push_back(file);
            TExportFrm frm;
            frm.setRange(QDate(2024, 1, 1), QDate(2024, 1, 31));
            QVERIFY(guarded([&] { frm.Button1Click(); }));
        }

        const QString columns = "CheckNo, Payee, Amount, CheckDate, Memo, Note1, Note2, PayeeAddress1,"
                                " PayeeAddress2, PayeeAddress3, PayeeAddress4";
        // The rows as stored, read before they are deleted and imported back.
        const QStringList exported = a.rows(columns);
        a.exec("delete from T104");
        TImportCheckFrm frm;
        // The export's columns: CheckNo 0, CheckDate 1, Payee 2, Amount 3, Memo to Note2 4 to 6,
        // AddDate 7 left out, addresses 8 to 11.
        a.open(frm, file, {2, 3, 0, 1, 4, 5, 6, 8, 9, 10, 11});
        frm.Button5Click();
        QVERIFY(guarded([&] { frm.Button6Click(); }));
        QCOMPARE(a.dialogs.texts().last(), resultMessage(2, 0, 2));
        // q.text shows NULL and empty alike, so the NULLs of check 1002 compare equal to whatever
        // empty value the import stores.
        QCOMPARE(a.rows(columns), exported);
    }

    void theMainWindowOpensBothAndReloadsAfterTheImport()
    {
        MainWindowFixture f;
        f.start();
        QCOMPARE(f.rows(), 0);

        importThroughTheMenu(f, "Payee,Amount\nImported,5\n");
        QCOMPARE(f.dialogs.errors(), QStringList());
        // The "exec" texts are expected to name the dialogs the main window ran, by class.
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"TImportCheckFrm"});
        // The main window's row count shows the import without any further step.
        QCOMPARE(f.rows(), 1);

        // MenuItem6 opens the export dialog.
        f.child<QAction>("MenuItem6")->trigger();
        QCOMPARE(f.dialogs.texts("exec"), (QStringList{"TImportCheckFrm", "TExportFrm"}));
    }

    // The counter's numbers go back with the rows, in the account and on the main window.
    void aDatabaseErrorUndoesTheWholeImport()
    {
        MainWindowFixture f;
        f.start();
        QCOMPARE(f.caption("lblCheckNO"), QString("1001"));
        // The trigger aborts the third insert, after One and Two have already gone in during the
        // same import.
        f.exec("create trigger refuse before insert on T104 when new.Payee = 'Three'"
               " begin select raise(abort, 'disk says no'); end");

        importThroughTheMenu(f, "Payee,Amount\nOne,1\nTwo,2\nThree,3\n");
        // Test Data found all three records valid, so its summary is shown before Import fails.
        QCOMPARE(f.dialogs.texts(), QStringList{resultMessage(3, 0, 3)});
        QCOMPARE(f.dialogs.errors(),
                 QStringList{"SQLITE_CONSTRAINT - disk says no\r\nThe import was undone; no row was imported."});
        // The two earlier rows are rolled back as well, and the counter, its mirror and the label
        // all return to 1001.
        QCOMPARE(f.count("select count(*) from T104"), 0);
        QCOMPARE(f.count("select CurrentCheckNo from T100"), 1001);
        QCOMPARE(DataModule1->CurrentCheckNoText, QString("1001"));
        QCOMPARE(f.caption("lblCheckNO"), QString("1001"));
    }
};

QUORVIN_TEST_MAIN(TestImportChecks)
#include "tst_importchecks.moc"
