/*
 * Exercises the check list report against an Account per test, with checks inserted straight into
 * table T104. A Sqlite3Dataset opened with CheckReport's fields and the query for a Selection
 * yields rows that are compared as text. The same dataset feeds CheckReport::build, whose pages of
 * memo and line views are checked for text, placement and pagination, and through a rendered image
 * and the PDF's words for what actually prints. TcheckReportFrm is driven through its date boxes,
 * payee edit, category box and Display and Print buttons. The account's dialogs object collects
 * errors and answers exec'd windows through queued callbacks.
 */
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "components/application.h"
#include "components/dataset/dataset.h"
#include "components/dataset/sqlite.h"
#include "components/report/report.h"
#include "components/report/reportpreview.h"
#include "components/report/reportrender.h"
#include "mainwindowfixture.h"
#include "register/checkreport.h"
#include "register/u_checkreport.h"
#include "support/calendardriver.h"
#include "support/findchild.h"
#include "support/memowith.h"
#include "support/pageviews.h"
#include "support/pdfwords.h"
#include "support/previewbuttons.h"
#include "support/testaccount.h"
#include "support/testmain.h"

namespace {

// Label of the summary row that closes every listing; gridColumns expects it in the payee column
// of the row after the last check.
const QString kTotal = QStringLiteral("Grand Total:");
// The top of the rule under the column headers; the rows begin there.
const int kHeaderRuleTop = 259;

// Test account with helpers that add checks straight into T104 and fingerprint the database file;
// path, exec and dialogs come from TestAccount.
struct Account : TestAccount
{
    // Inserts one check with the next free CheckID, the table's maximum plus one or 1 when it is
    // empty, so tests may repeat a check number or insert out of order. The memo is bound as ?5
    // into Memo and the category as ?6 into ExField2, not in argument order, and checked is always
    // '0'. Dates go in as stored text such as 20240131, which lets a test store a date that does
    // not exist.
    void addCheck(const QVariant &checkNo, const QString &payee, const QString &date,
                  const QVariant &amount, const QString &category = QStringLiteral("0"),
                  const QString &memo = QStringLiteral("memo")) const
    {
        exec("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, ExField2, checked) "
             "values ((select ifnull(max(CheckID), 0) + 1 from T104), ?1, ?2, ?3, ?4, ?5, ?6, '0')",
             {checkNo, payee, date, amount, memo, category});
    }

    // SHA-256 of the whole database file as it lies on disk; equal hashes before and after an
    // action show that the action wrote nothing to the file.
    QByteArray fileHash() const
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
};

// Selection that covers from..to, with every other field left at its default; tests set payee and
// category themselves where they need them.
CheckReport::Selection range(const QDate &from, const QDate &to)
{
    CheckReport::Selection s;
    s.from = from;
    s.to = to;
    return s;
}

// Points the dataset at the account file, gives it the report's field list and then the query for
// the selection, and opens it only after both are set.
void open(Sqlite3Dataset &ds, const QString &path, const CheckReport::Selection &selection)
{
    ds.setFileName(path);
    ds.setFields(CheckReport::fields());
    CheckReport::setQuery(ds, selection);
    ds.open();
}

// Each result row as "check number|payee|amount as the grid shows it".
QStringList listed(const Sqlite3Dataset &ds)
{
    QStringList rows;
    // The summary row has no check number, so it reads as "|Grand Total:|100.00". The amount goes
    // through gridAmountText, so it matches the grid's two-decimal form without grouping.
    for (int r = 0; r < ds.rowCount(); ++r)
        rows << ds.text(r, "CheckNo") + "|" + ds.text(r, "Payee") + "|"
                    + CheckReport::gridAmountText(ds.value(r, ds.requireColumn("Amount")));
    return rows;
}

// The cells of the page's rows below the headers, as "cell|cell|...", top to bottom.
QStringList rowTexts(const TfrPage &page)
{
    // Keyed by top, so the QMap yields the rows in ascending order; memos that share a top form
    // one row, with their cells in the order the page placed them.
    QMap<int, QStringList> rows;
    for (const TfrMemoView *memo : memos(page)) {
        // Only non-bold memos at or below the header rule count, which leaves out the bold headers
        // and the texts above the rows. A cell's memo lines are joined without a separator.
        if (memo->top >= kHeaderRuleTop && !memo->font.bold)
            rows[memo->top] << memo->memo.join(QString());
    }
    QStringList result;
    for (const QStringList &cells : rows)
        result << cells.join('|');
    return result;
}

// Paper height divided by 72 and scaled by frUnitsPerInchY, giving the page's height in the same
// units as the views' tops and heights.
double pageBottom(const TfrPage &page)
{
    return page.paperHeight() / 72.0 * frUnitsPerInchY;
}

// Reads the grid's model as the user sees it, summary row included: every column of a row joined
// with '|'. An empty model gives an empty list.
QStringList gridRows(TcheckReportFrm &w)
{
    const QAbstractItemModel *model = child<QTableView>(&w, "DBGrid1")->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// Check dates are stored as yyyyMMdd text, so 15 January 2024 becomes 20240115.
QString day(const QDate &date)
{
    return date.toString("yyyyMMdd");
}

} // namespace

// QtTest runs these slots in declaration order; each _data slot supplies the rows that its
// namesake reads through QFETCH and QTEST.
class TestCheckReport : public QObject
{
    Q_OBJECT

private slots:
    // US English as the default, so page amounts group and mark decimals as $1,234.50.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // amounts() switches the default locale for each row; restoring it here keeps a German or
    // failed row from changing the tests that run after it.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Four checks fall in January 2024 and one falls on each side of it. The stored categories are
    // '1' for Acme and Bob_Smith, '2' for Pat O'Brien and '0' for 100% Pure, so position 1 sums 10
    // + 30 = 40. The payee filter matches anywhere in the name and ignores case, _ and % act as
    // wildcards, and a single quote is matched as written.
    void selectorsNarrowTheList_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<int>("category"); // -2: "All"
        QTest::addColumn<QStringList>("expected");

        // Both ends of the range are included: 1001 on 01/01 and 1003 on 01/31 are listed, and the
        // total of 10 + 20 + 30 + 40 = 100.00 leaves out the two 1000s outside.
        const QStringList all = {"1001|Acme Supplies|10.00", "1002|Pat O'Brien|20.00", "1003|Bob_Smith|30.00",
                                 "1004|100% Pure|40.00", "|Grand Total:|100.00"};
        QTest::newRow("both ends of the range") << "" << -2 << all;
        QTest::newRow("a single quote") << "o'b" << -2 << QStringList{all[1], "|Grand Total:|20.00"};
        QTest::newRow("anywhere, any case") << "SUPP" << -2 << QStringList{all[0], "|Grand Total:|10.00"};
        QTest::newRow("_ is any character") << "b_b" << -2 << QStringList{all[2], "|Grand Total:|30.00"};
        QTest::newRow("% is any text") << "a%s" << -2 << QStringList{all[0], "|Grand Total:|10.00"};
        QTest::newRow("a per cent sign found") << "0%" << -2 << QStringList{all[3], "|Grand Total:|40.00"};
        QTest::newRow("category position 1") << "" << 1 << QStringList{all[0], all[2], "|Grand Total:|40.00"};
        QTest::newRow("category position 2") << "" << 2 << QStringList{all[1], "|Grand Total:|20.00"};
        // With no category item chosen, nothing matches, so only the summary row remains and its
        // amount is empty rather than 0.00.
        QTest::newRow("no item selected") << "" << -1 << QStringList{"|Grand Total:|"};
        QTest::newRow("payee and category") << "b" << 1 << QStringList{all[2], "|Grand Total:|30.00"};
    }

    void selectorsNarrowTheList()
    {
        QFETCH(QString, payee);
        QFETCH(int, category);
        QFETCH(QStringList, expected);
        Account a;
        // Inserted out of check-number order, so only the listing's sort can put the rows in the
        // expected order.
        a.addCheck(1003, "Bob_Smith", "20240131", 30, "1");
        a.addCheck(1001, "Acme Supplies", "20240101", 10, "1");
        a.addCheck(1002, "Pat O'Brien", "20240115", 20, "2");
        a.addCheck(1004, "100% Pure", "20240120", 40, "0");
        a.addCheck(1000, "Before", "20231231", 1000, "1");
        a.addCheck(1005, "After", "20240201", 1000, "1");

        CheckReport::Selection s = range(QDate(2024, 1, 1), QDate(2024, 1, 31));
        s.payee = payee;
        // allCategories carries the "All" choice apart from category, which holds the box
        // position, so -2 sets the flag and -1 picks no item.
        s.allCategories = category == -2;
        s.category = category;
        Sqlite3Dataset ds;
        open(ds, a.path, s);
        QCOMPARE(listed(ds), expected);
    }

    // With no check in February, the query still returns the summary row with a blank amount.
    // build makes exactly one page holding that row alone: two empty cells, the label and two more
    // empty cells.
    void emptyRangeGivesTheTotalRowAlone()
    {
        Account a;
        a.addCheck(1001, "Acme", "20240101", 10);
        Sqlite3Dataset ds;
        open(ds, a.path, range(QDate(2024, 2, 1), QDate(2024, 2, 29)));
        QCOMPARE(listed(ds), QStringList{"|Grand Total:|"});

        // The three strings are the from date, the to date and the category name that build prints
        // in the page heading.
        const TfrReport report = CheckReport::build(ds, {"02/01/2024", "02/29/2024", "All"});
        QCOMPARE(report.Pages.count(), 1);
        QCOMPARE(rowTexts(report.Pages[0]), QStringList{"||Grand Total:||"});
    }

    void everyCheckIsListedOnceAndTheTotalLast()
    {
        Account a;
        // Equal in all five columns: both listed, both counted.
        a.addCheck(1002, "Same", "20240105", 25.5);
        a.addCheck(1002, "Same", "20240105", 25.5);
        a.addCheck(1001, "First", "20240106", 10);
        // A check number that is a text sorts after the numbers and before the total.
        a.addCheck("A7", "Imported", "20240107", 1);
        // 999 sorts before 1001, so check numbers compare by value, not as text. The total is
        // 25.50 × 2 + 10 + 1 + 0.25 = 62.25.
        a.addCheck(999, "Low", "20240108", 0.25);
        Sqlite3Dataset ds;
        open(ds, a.path, range(QDate(2024, 1, 1), QDate(2024, 1, 31)));
        QCOMPARE(listed(ds), (QStringList{"999|Low|0.25", "1001|First|10.00", "1002|Same|25.50", "1002|Same|25.50",
                                          "A7|Imported|1.00", "|Grand Total:|62.25"}));
    }

    void pageAtNinetySixPixelsPerInch()
    {
        Account a;
        // build prints the category name it is given ("Rent"), whatever the checks' own
        // categories; the second check has an empty memo.
        a.addCheck(1001, "Acme Supplies", "20240115", 1234.5, "0", "Rent");
        a.addCheck(1002, "Pat O'Brien", "20240116", 20, "0", "");
        Sqlite3Dataset ds;
        open(ds, a.path, range(QDate(2024, 1, 1), QDate(2024, 1, 31)));
        const TfrReport report = CheckReport::build(ds, {"01/01/2024", "01/31/2024", "Rent"});
        QCOMPARE(report.Pages.count(), 1);
        const TfrPage &page = report.Pages[0];
        QCOMPARE(page.paperSize(), TfrPaper::Letter);
        QCOMPARE(page.orientation, TfrPage::Orientation::Portrait);

        struct Text
        {
            QString text;
            int left, top, width, height, size;
            bool bold;
        };
        QList<Text> expected = {
            {"Check List Summary Report\r\n         Sample Company", 192, 57, 600, 250, 18, true},
            {"Date: 01/01/2024-01/31/2024", 48, 163, 300, 150, 12, false},
            {"Category: Rent", 48, 192, 200, 150, 12, false},
        };
        // The columns abut, each left being the previous left plus its width: 48 + 67 = 115, 115 +
        // 86 = 201, 201 + 259 = 460, 460 + 96 = 556.
        const int lefts[] = {48, 115, 201, 460, 556};
        const int widths[] = {67, 86, 259, 96, 211};
        const char *headers[] = {"Check#", "Check Date", "Payer Name", "Amount", "Memo"};
        for (int i = 0; i < 5; ++i)
            expected << Text{headers[i], lefts[i], 240, 200, 150, 11, true};
        const QStringList rows[] = {{"1001", "01/15/2024", "Acme Supplies", "$1,234.50", "Rent"},
                                    {"1002", "01/16/2024", "Pat O'Brien", "$20.00", ""},
                                    {"", "", "Grand Total:", "$1,254.50", ""}};
        // Rows are 19 units apart and the first begins on the header rule at 259.
        const int tops[] = {259, 278, 297};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 5; ++c) {
                // The total's amount may run on to the right edge, over its empty memo cell.
                const int width = r == 2 && c == 3 ? 307 : widths[c];
                expected << Text{rows[r][c], lefts[c], tops[r], width, 19, 11, false};
            }
        }

        // Objects in the order placed: title, date, category, headers, header rule, then each
        // row's five cells and the rule under it.
        int memo = 0;
        int line = 0;
        const int lineTops[] = {259, 278, 297, 316};
        // 23 memos (3 heading texts, 5 headers, 15 cells) plus 4 rules: the header rule and one
        // under each of the three rows.
        QCOMPARE(page.Objects.count(), int(expected.size()) + 4);
        for (int i = 0; i < page.Objects.count(); ++i) {
            const TfrView *view = page.Objects[i];
            // Index 8 is the header rule, after three heading texts and five headers. From there
            // every sixth object (14, 20, 26) is the rule that follows a row's five cells.
            const bool isLine = i == 8 || (i > 8 && (i - 8) % 6 == 0);
            if (isLine) {
                QCOMPARE(view->kind(), TfrView::Kind::Line);
                const auto *rule = static_cast<const TfrLineView *>(view);
                QCOMPARE(rule->left, 48);
                QCOMPARE(rule->top, lineTops[line]);
                QCOMPARE(rule->width, 672);
                // The header rule is two units thick and the rules between rows are one unit
                // thick.
                QCOMPARE(rule->frameWidth, line == 0 ? 2 : 1);
                QCOMPARE(rule->fillColor, 0u);
                ++line;
                continue;
            }
            QCOMPARE(view->kind(), TfrView::Kind::Memo);
            const auto *text = static_cast<const TfrMemoView *>(view);
            const Text &e = expected.at(memo++);
            QCOMPARE(text->memo.join(QString()), e.text);
            QCOMPARE(QList<int>({text->left, text->top, text->width, text->height}),
                     QList<int>({e.left, e.top, e.width, e.height}));
            QCOMPARE(text->font.name, "Times New Roman");
            QCOMPARE(text->font.size, e.size);
            QCOMPARE(text->font.bold, e.bold);
            QVERIFY(!text->font.italic);
        }
        QCOMPARE(line, 4);
    }

    // The largest check number and a total of up to twelve digits print whole, at the same
    // places as small ones.
    void largeNumbersPrintWhole_data()
    {
        QTest::addColumn<int>("checks"); // of $99,999,999.99 each, numbered from 2147483647 down
        QTest::addColumn<double>("last"); // one more check, numbered 1
        QTest::addColumn<QString>("total");

        // 11 × 99,999,999.99 = 1,099,999,999.89, and the last check's 1.00 brings it to
        // 1,100,000,000.89.
        QTest::newRow("a billion") << 11 << 1.0 << "$1,100,000,000.89";
        // 10,000 × 99,999,999.99 = 999,999,999,900.00, and 99.99 more gives the twelve-digit
        // 999,999,999,999.99.
        QTest::newRow("the largest total") << 10000 << 99.99 << "$999,999,999,999.99";
    }

    void largeNumbersPrintWhole()
    {
        QFETCH(int, checks);
        QFETCH(double, last);
        QFETCH(QString, total);
        Account large;
        Account small;
        // Both accounts get checks + 1 rows on the same date, so their reports must lay out alike.
        // The large one numbers its checks from 2147483647 down with the big amount, and the small
        // one numbers them from 1000 up at 1.00 each. The final row (i == checks) is numbered 1 in
        // both and carries last.
        for (const Account *a : {&large, &small}) {
            SqliteConnection db(a->path);
            // One transaction per account batches all the inserts into a single commit before the
            // dataset reads the file.
            SqliteTransaction tx(db);
            const bool big = a == &large;
            for (int i = 0; i <= checks; ++i)
                db.exec("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo) values (?1, ?2, 'Acme', "
                        "'20240110', ?3, '')",
                        {i + 1, i == checks ? 1 : (big ? 2147483647 - i : 1000 + i),
                         i == checks ? last : (big ? 99999999.99 : 1.0)});
            tx.commit();
        }
        TfrReport reports[2];
        // reports[0] comes from the large account and reports[1] from the small one.
        for (int k = 0; k < 2; ++k) {
            Sqlite3Dataset ds;
            open(ds, (k == 0 ? large : small).path, range(QDate(2024, 1, 1), QDate(2024, 1, 31)));
            reports[k] = CheckReport::build(ds, {"01/01/2024", "01/31/2024", "All"});
        }

        // The last two rows of the printed page: the check numbered 2147483647 and the total.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        writeReportPdf(reports[0], pdf);
        // Words whose middles lie within a few points stand in one row, left to right.
        QList<PdfWord> words;
        // Only the words on the last page, which ends with the highest check number (check 1 sorts
        // first) and then the total.
        for (const PdfWord &w : pdfWords(pdf)) {
            if (w.page == reports[0].Pages.count() - 1)
                words << w;
        }
        std::sort(words.begin(), words.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.box.center().y() < b.box.center().y(); });
        QList<QList<PdfWord>> lines;
        for (const PdfWord &w : words) {
            // Words are already sorted by centre, so a word starts a new line only when its centre
            // is more than 4 below the centre of the line's first word.
            if (lines.isEmpty() || w.box.center().y() - lines.last().first().box.center().y() > 4)
                lines.append(QList<PdfWord>());
            lines.last() << w;
        }
        QList<QStringList> rows;
        for (QList<PdfWord> &line : lines) {
            std::sort(line.begin(), line.end(),
                      [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
            rows.append(QStringList());
            for (const PdfWord &w : line)
                rows.last() << w.text;
        }
        QVERIFY(rows.size() > 2);
        QCOMPARE(rows[rows.size() - 2], (QStringList{"2147483647", "01/10/2024", "Acme", "$99,999,999.99"}));
        QCOMPARE(rows.last(), (QStringList{"Grand", "Total:", total}));

        // Every object at the place and of the size it has with small numbers; a check number in
        // a smaller size stands on the same line.
        QCOMPARE(reports[0].Pages.count(), reports[1].Pages.count());
        for (int p = 0; p < reports[0].Pages.count(); ++p) {
            const TfrPage &a = reports[0].Pages[p];
            const TfrPage &b = reports[1].Pages[p];
            QCOMPARE(a.Objects.count(), b.Objects.count());
            for (int i = 0; i < a.Objects.count(); ++i) {
                const TfrView *x = a.Objects[i];
                const TfrView *y = b.Objects[i];
                int drop = 0;
                // A size-10 memo is the check number set smaller; it sits one unit lower than in
                // the small report but ends at the same bottom. So tops are compared with that
                // offset and bottoms exactly.
                if (x->kind() == TfrView::Kind::Memo && static_cast<const TfrMemoView *>(x)->font.size == 10)
                    drop = 1;
                QCOMPARE(QList<int>({x->left, x->top, x->width, x->top + x->height}),
                         QList<int>({y->left, y->top + drop, y->width, y->top + y->height}));
            }
        }
    }

    void rowsKeepTheirSpacing()
    {
        // Row r at Trunc(96 × (r × 0.2 + 2.7)); the rule under it at the top of the next row.
        for (int r = 0; r < CheckReport::rowsPerPage(TfrPage()); ++r) {
            // For r = 0 this is 96 × 2.7 = 259.2, truncated to 259, which is kHeaderRuleTop; each
            // following row adds 0.2, about 19.2 units before truncation.
            const int top = CheckReport::MMToYPoint(r * 0.2 + 2.5 + 0.2);
            QVERIFY(qAbs(top - 96 * (r * 0.2 + 2.7)) < 1);
            // The rule under row r, at +0.4, must land on the same unit as the top of row r + 1,
            // so the two rounded sums leave no gap or overlap between rows.
            QCOMPARE(CheckReport::MMToYPoint(r * 0.2 + 2.5 + 0.4), CheckReport::MMToYPoint((r + 1) * 0.2 + 2.5 + 0.2));
        }
        // Worked values: 96 × 2.9 = 278.4 gives 278, and 96 × 3.5 = 336 must give 336 even though
        // the sum is computed in floating point.
        QCOMPARE(CheckReport::MMToYPoint(1 * 0.2 + 2.5 + 0.2), 278);
        QCOMPARE(CheckReport::MMToYPoint(4 * 0.2 + 2.5 + 0.2), 336);
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("page");

        // The grid column comes from gridAmountText: two decimals, no grouping and '.' in any
        // locale. The page column comes from pageAmountText: '$' and then the locale's grouped
        // number with two decimals, so a negative amount reads $-1,234.50 and German gives
        // $1.234,50.
        QTest::newRow("1234.5") << "en_US" << QVariant(1234.5) << "1234.50" << "$1,234.50";
        QTest::newRow("whole") << "en_US" << QVariant(qint64(7)) << "7.00" << "$7.00";
        QTest::newRow("zero") << "en_US" << QVariant(0.0) << "0.00" << "$0.00";
        QTest::newRow("below one") << "en_US" << QVariant(0.05) << "0.05" << "$0.05";
        QTest::newRow("millions") << "en_US" << QVariant(12345678.9) << "12345678.90" << "$12,345,678.90";
        // Rounding to two decimals happens before grouping, so 999.999 shows as $1,000.00 on the
        // page.
        QTest::newRow("rounds up a group") << "en_US" << QVariant(999.999) << "1000.00" << "$1,000.00";
        QTest::newRow("negative") << "en_US" << QVariant(-1234.5) << "-1234.50" << "$-1,234.50";
        QTest::newRow("negative hundreds") << "en_US" << QVariant(-123.0) << "-123.00" << "$-123.00";
        // Numeric text with a leading space is read as a number. An empty value or empty text
        // gives empty output, and text that is no number comes out unchanged.
        QTest::newRow("number as text") << "en_US" << QVariant(" 1234.5") << "1234.50" << "$1,234.50";
        QTest::newRow("empty") << "en_US" << QVariant() << "" << "";
        QTest::newRow("empty text") << "en_US" << QVariant("") << "" << "";
        QTest::newRow("no number") << "en_US" << QVariant("n/a") << "n/a" << "n/a";
        QTest::newRow("German separators") << "de_DE" << QVariant(1234.5) << "1234.50" << "$1.234,50";
    }

    void amounts()
    {
        QFETCH(QString, locale);
        QFETCH(QVariant, stored);
        // Set per row; cleanup puts US English back.
        QLocale::setDefault(QLocale(locale));
        QTEST(CheckReport::gridAmountText(stored), "grid");
        QTEST(CheckReport::pageAmountText(stored), "page");
    }

    void checkDates_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("page"); // empty with an error

        // The grid turns any date it can read, with or without hyphens, into MM/dd/yyyy and
        // otherwise shows the stored text. build refuses an unreadable date with an AppError.
        QTest::newRow("stored form") << "20240115" << "01/15/2024" << "01/15/2024";
        QTest::newRow("with hyphens") << "2024-01-15" << "01/15/2024" << "01/15/2024";
        // A month of 13 and letters in the month part are both unreadable.
        QTest::newRow("no date") << "20241315" << "20241315" << "";
        QTest::newRow("no number") << "2024ab15" << "2024ab15" << "";
    }

    void checkDates()
    {
        QFETCH(QString, stored);
        QFETCH(QString, grid);
        QFETCH(QString, page);
        Account a;
        a.addCheck(1001, "Acme", stored, 10);
        Sqlite3Dataset ds;
        // The range takes in every text the stored date may hold.
        open(ds, a.path, range(QDate(2000, 1, 1), QDate(2999, 12, 31)));
        QCOMPARE(ds.displayText(0, ds.requireColumn("CheckDate")), grid);
        QString error;
        TfrReport report;
        try {
            // The heading strings play no part here; only the row's date cell and the error
            // matter.
            report = CheckReport::build(ds, {"a", "b", "All"});
        } catch (const AppError &e) {
            error = e.text();
        }
        if (page.isEmpty()) {
            // The error quotes the stored text as it was.
            QCOMPARE(error, QString("\"%1\" is not a valid check date").arg(stored));
        } else {
            QVERIFY(error.isEmpty());
            QCOMPARE(rowTexts(report.Pages[0]).first(), "1001|" + page + "|Acme|$10.00|memo");
        }
    }

    void rowsThatDoNotFitGoOnFurtherPages_data()
    {
        QTest::addColumn<int>("checks");
        QTest::addColumn<QList<int>>("rowsOnPages");

        // rowsPerPage of a default page; each check takes one row and the total takes one more.
        const int fit = CheckReport::rowsPerPage(TfrPage());
        // fit - 1 checks plus the total fill the first page exactly.
        QTest::newRow("one page full") << fit - 1 << QList<int>{fit};
        // fit checks fill the first page and push the total onto a second page by itself.
        QTest::newRow("the total alone on the next page") << fit << QList<int>{fit, 1};
        // 99 checks and the total make 100 rows: two full pages and the rest on a third.
        QTest::newRow("100 rows") << 99 << QList<int>{fit, fit, 100 - 2 * fit};
    }

    void rowsThatDoNotFitGoOnFurtherPages()
    {
        QFETCH(int, checks);
        QFETCH(QList<int>, rowsOnPages);
        Account a;
        {
            SqliteConnection db(a.path);
            SqliteTransaction tx(db);
            // Check numbers from 2000 upwards, so the listing order equals the insertion order and
            // each row's text can be predicted.
            for (int i = 0; i < checks; ++i)
                db.exec("insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo) values (?1, ?2, ?3, "
                        "'20240110', ?4, 'm')",
                        {i + 1, 2000 + i, QString("Payee %1").arg(i), 1.25});
            tx.commit();
        }
        Sqlite3Dataset ds;
        open(ds, a.path, range(QDate(2024, 1, 1), QDate(2024, 1, 31)));
        const TfrReport report = CheckReport::build(ds, {"01/01/2024", "01/31/2024", "All"});
        QCOMPARE(report.Pages.count(), int(rowsOnPages.size()));

        QStringList all;
        for (int p = 0; p < report.Pages.count(); ++p) {
            const TfrPage &page = report.Pages[p];
            // The title, date and category texts on the first page only.
            QCOMPARE(memoWith(page, "Category: All") != nullptr, p == 0);
            QCOMPARE(memoWith(page, "Date: 01/01/2024-01/31/2024") != nullptr, p == 0);
            // The headers and the header rule at their places on every page.
            for (const char *header : {"Check#", "Check Date", "Payer Name", "Amount", "Memo"}) {
                const TfrMemoView *memo = memoWith(page, header);
                QVERIFY2(memo && memo->top == 240 && memo->font.bold, header);
            }
            // The first rule is the two-unit header rule, and the rest are one under each row, so
            // a page has rows + 1 rules.
            const QList<const TfrLineView *> rules = lines(page);
            QCOMPARE(rules.first()->top, kHeaderRuleTop);
            QCOMPARE(rules.first()->frameWidth, 2);
            QCOMPARE(int(rules.size()), rowsOnPages[p] + 1);

            const QStringList rows = rowTexts(page);
            QCOMPARE(int(rows.size()), rowsOnPages[p]);
            all << rows;
            // Nothing below the page's bottom margin; the rows at the report's spacing.
            for (const auto &view : page.Objects)
                QVERIFY(view->top + qMax(view->height, 1) <= pageBottom(page) - 48);
            // rules[r + 1] is the rule under this page's row r, counted from 0 on every page, so
            // the spacing starts again under the header on each page.
            for (int r = 0; r < rules.size() - 1; ++r)
                QCOMPARE(rules[r + 1]->top, CheckReport::MMToYPoint(r * 0.2 + 2.5 + 0.4));
        }
        QCOMPARE(int(all.size()), checks + 1);
        for (int i = 0; i < checks; ++i)
            QCOMPARE(all[i], QString("%1|01/10/2024|Payee %2|$1.25|m").arg(2000 + i).arg(i));
        // The total uses the current locale with two decimals; 99 checks give 99 × 1.25 = 123.75,
        // printed $123.75.
        QCOMPARE(all.last(), QString("||Grand Total:|$%1|").arg(QLocale().toString(checks * 1.25, 'f', 2)));
    }

    // A long memo or payee shows what fits in its cell: none of it is drawn over the rows below,
    // whose cells stay readable.
    void longTextsStayInTheirCells()
    {
        Account a;
        // The memo runs far past its column and the payee past its own, so both must be cut.
        const QString memo = QString("memo words ").repeated(30).trimmed(); // 60 words
        const QString payee = "Acme Supplies and Office Furniture Incorporated of Springfield";
        a.addCheck(1001, payee, "20240110", 10, "0", memo);
        // The two rows below have empty payee and memo, so any ink in those cells can only spill
        // from the row above.
        a.addCheck(1002, "", "20240111", 20, "0", "");
        a.addCheck(1003, "", "20240112", 30, "0", "");
        Sqlite3Dataset ds;
        open(ds, a.path, range(QDate(2024, 1, 1), QDate(2024, 1, 31)));
        const TfrReport report = CheckReport::build(ds, {"01/01/2024", "01/31/2024", "All"});
        const TfrPage &page = report.Pages[0];

        // The payee and memo cells of the two rows below, between their rules, hold no ink.
        const int dpi = 150;
        const QImage image = renderPageImage(page, dpi);
        // Converts frame units to pixels at 150 dpi, truncating.
        auto px = [&](double units, double perInch) { return int(units / perInch * dpi); };
        const TfrMemoView *payeeCell = memoWith(page, payee);
        const TfrMemoView *memoCell = memoWith(page, memo);
        QVERIFY(payeeCell && memoCell);
        const int left = px(payeeCell->left, frUnitsPerInchX);
        const int right = px(payeeCell->left + payeeCell->width, frUnitsPerInchX);
        const int memoLeft = px(memoCell->left, frUnitsPerInchX);
        const int memoRight = px(memoCell->left + memoCell->width, frUnitsPerInchX);
        // Rule r is the one above row r; the header rule comes first.
        const QList<const TfrLineView *> rules = lines(page);
        QCOMPARE(rules.first()->top, kHeaderRuleTop);
        QVERIFY(rules.size() > 3);
        bool inked[2] = {false, false};
        for (int r = 1; r <= 2; ++r) {
            // Each band is scanned from just below rule r to just above rule r + 1, one pixel in
            // from each, so the rules' own ink is skipped.
            const int top = px(rules[r]->top + 1, frUnitsPerInchY) + 1;
            const int bottom = px(rules[r + 1]->top, frUnitsPerInchY) - 1;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < memoRight; ++x) {
                    // Only the payee and memo columns are tested; the x range between right and
                    // memoLeft is the amount column, which holds $20.00 and $30.00.
                    if ((x < right || x >= memoLeft) && (image.pixel(x, y) & 0xffffff) != 0xffffff)
                        inked[r - 1] = true;
                }
            }
        }
        QVERIFY(!inked[0]);
        QVERIFY(!inked[1]);

        // The cut texts end in "..." inside their cells; the rows below read as they should.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        writeReportPdf(report, pdf);
        QMap<int, QStringList> wordsByTop;
        for (const PdfWord &w : pdfWords(pdf)) {
            // The header rule's top is converted to points, the unit the PDF words use, so the
            // heading and headers are skipped; words are then grouped into rows by their rounded
            // top.
            if (w.box.top() > kHeaderRuleTop / frUnitsPerInchY * 72)
                wordsByTop[qRound(w.box.top())] << w.text;
        }
        const QList<QStringList> rows = wordsByTop.values();
        // Three checks and the total.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].mid(0, 2), (QStringList{"1001", "01/10/2024"}));
        const QString first = rows[0].join(' ');
        // The payee keeps at least "Incorpo" and ends in "...", and the memo is cut the same way,
        // so exactly two ellipses appear.
        QVERIFY2(first.contains("Incorpo") && first.contains("$10.00") && first.count("...") == 2, qPrintable(first));
        QCOMPARE(rows[1], (QStringList{"1002", "01/11/2024", "$20.00"}));
        QCOMPARE(rows[2], (QStringList{"1003", "01/12/2024", "$30.00"}));
    }

    void windowOpensOnTheLastMonth()
    {
        Account a;
        const QDate today = QDate::currentDate();
        // The window opens on today less one month through today, both ends included; a day before
        // or after that span is not listed.
        a.addCheck(1001, "Month back", day(today.addMonths(-1)), 1);
        a.addCheck(1002, "Today", day(today), 2);
        a.addCheck(1003, "Too early", day(today.addMonths(-1).addDays(-1)), 4);
        a.addCheck(1004, "Too late", day(today.addDays(1)), 8, "1");
        // T111 holds the category names that the box lists after All.
        a.exec("insert into T111 (ID, Field1) values (1, 'Rent'), (2, 'Travel')");

        TcheckReportFrm w;
        // The title carries a trailing space.
        QCOMPARE(w.windowTitle(), "Check Report ");
        QCOMPARE(w.size(), QSize(732, 449));
        QCOMPARE(child<QDateEdit>(&w, "DateEdit1")->date(), today.addMonths(-1));
        QCOMPARE(child<QDateEdit>(&w, "DateEdit2")->date(), today);
        QCOMPARE(child<QDateEdit>(&w, "DateEdit1")->text(), today.addMonths(-1).toString("MM/dd/yyyy"));
        // The grid shows the range at once; the category box is filled when the window shows.
        QCOMPARE(gridRows(w), (QStringList{"1001|" + today.addMonths(-1).toString("MM/dd/yyyy") + "|Month back|1.00|memo",
                                           "1002|" + today.toString("MM/dd/yyyy") + "|Today|2.00|memo",
                                           "||Grand Total:|3.00|"}));
        QCOMPARE(child<QComboBox>(&w, "ComboBox1")->count(), 0);

        w.show();
        QComboBox *box = child<QComboBox>(&w, "ComboBox1");
        // The box lists All first, then the two names, with All selected.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), "All");
        QCOMPARE(box->itemText(2), "Travel");
        QCOMPARE(box->currentText(), "All");
        QVERIFY(a.dialogs.errors().isEmpty());
        w.close();
    }

    void gridColumns()
    {
        Account a;
        a.addCheck(1001, "Acme", day(QDate::currentDate()), 1234.5);
        TcheckReportFrm w;
        QTableView *grid = child<QTableView>(&w, "DBGrid1");
        const QAbstractItemModel *model = grid->model();
        QCOMPARE(model->columnCount(), 5);
        const char *titles[] = {"Check#", "Check Date", "Payee", "Amount", "Memo"};
        const int widths[] = {60, 100, 160, 90, 180};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), titles[c]);
            QCOMPARE(grid->horizontalHeader()->sectionSize(c), widths[c]);
        }
        QCOMPARE(grid->verticalHeader()->sectionSize(0), 20);
        // The grid's amount uses the two-decimal form without '$' or grouping, and date cells are
        // centred.
        QCOMPARE(model->index(0, 3).data().toString(), "1234.50");
        QCOMPARE(model->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // Row 1, right after the single check, is the summary row, whose total repeats that
        // check's amount.
        QCOMPARE(model->index(1, 2).data().toString(), kTotal);
        QCOMPARE(model->index(1, 3).data().toString(), "1234.50");
        // Cells cannot be edited.
        QVERIFY(!(model->flags(model->index(0, 2)) & Qt::ItemIsEditable));
    }

    void displayTakesTheSelectors()
    {
        Account a;
        a.addCheck(1001, "Pat O'Brien", "20240110", 10, "1");
        a.addCheck(1002, "Pat Smith", "20240111", 20, "2");
        a.addCheck(1003, "Obrien Inc", "20240112", 40, "1");
        a.exec("insert into T111 (ID, Field1) values (1, 'Rent'), (2, 'Travel')");
        TcheckReportFrm w;
        w.show();
        child<QDateEdit>(&w, "DateEdit1")->setDate(QDate(2024, 1, 10));
        child<QDateEdit>(&w, "DateEdit2")->setDate(QDate(2024, 1, 12));
        // "o'b" matches only Pat O'Brien; Obrien Inc has no quote.
        QTest::keyClicks(child<QLineEdit>(&w, "EditName"), "o'b");
        QTest::mouseClick(child<QPushButton>(&w, "btnDisplay"), Qt::LeftButton);
        QCOMPARE(gridRows(w), (QStringList{"1001|01/10/2024|Pat O'Brien|10.00|memo", "||Grand Total:|10.00|"}));

        child<QLineEdit>(&w, "EditName")->clear();
        QComboBox *box = child<QComboBox>(&w, "ComboBox1");
        // Position 1 is Rent, stored as category '1' on 1001 and 1003, which gives two checks plus
        // the total.
        box->setCurrentIndex(1);
        w.btnDisplayClick();
        QCOMPARE(gridRows(w).size(), 3);
        QVERIFY(gridRows(w)[1].startsWith("1003|"));

        // A typed category that is no item selects nothing; "All" typed selects everything.
        box->setEditText("Ren");
        w.btnDisplayClick();
        // "Ren" begins "Rent" but is no item, so the list holds only the summary row with an empty
        // amount.
        QCOMPARE(gridRows(w), QStringList{"||Grand Total:||"});
        box->setEditText("Travel");
        w.btnDisplayClick();
        QCOMPARE(gridRows(w).size(), 2);
        box->setEditText("All");
        w.btnDisplayClick();
        // Typed "All" selects all three checks, plus the total.
        QCOMPARE(gridRows(w).size(), 4);
        QVERIFY(a.dialogs.errors().isEmpty());
        w.close();
    }

    void displayListsTheTypedRange()
    {
        Account a;
        a.addCheck(1001, "Pat", "20240110", 10);
        a.addCheck(1002, "Lee", "20240111", 20);
        a.addCheck(1003, "Kim", "20240212", 40);
        TcheckReportFrm w;
        w.show();
        QApplication::setActiveWindow(&w);
        // November dates first, so the typed text has to replace a date each box already holds.
        child<QDateEdit>(&w, "DateEdit1")->setDate(QDate(2024, 11, 1));
        child<QDateEdit>(&w, "DateEdit2")->setDate(QDate(2024, 11, 30));
        // After the typing only 1002 on 01/11 falls in range, while 1001 on 01/10 and 1003 on
        // 02/12 do not; so Display used the typed dates, not the November ones.
        typeDate(child<QDateEdit>(&w, "DateEdit1"), "all", "01/11/2024");
        typeDate(child<QDateEdit>(&w, "DateEdit2"), "all", "02292024");
        typeDate(child<QDateEdit>(&w, "DateEdit2"), "month", "1");
        w.btnDisplayClick();
        QCOMPARE(gridRows(w), (QStringList{"1002|01/11/2024|Lee|20.00|memo", "||Grand Total:|20.00|"}));
        QVERIFY(a.dialogs.errors().isEmpty());
        w.close();
    }

    // Both date boxes take typing; their calendar opens from the arrow, F4 or Alt+Down and changes
    // the date only on OK.
    void dateBoxesTakeTypingAndTheCalendarOnOk_data() { calendarRows(); }
    void dateBoxesTakeTypingAndTheCalendarOnOk()
    {
        Account a;
        TcheckReportFrm w;
        pickIntoDateBox(&w, a.dialogs);
    }

    // A date typed whole, or one part typed after a click into it, is the date the box holds; a
    // date that does not exist is refused. Both boxes alike.
    void typedDates_data() { typedDateRows(); }
    void typedDates()
    {
        Account a;
        TcheckReportFrm w;
        typeIntoBothDateBoxes(&w, a.dialogs);
    }

    void printPreviewsWhatTheSelectorsNowSelect()
    {
        Account a;
        a.addCheck(1001, "Acme", "20240110", 1234.5, "1");
        a.addCheck(1002, "Other", "20240111", 20, "2");
        a.exec("insert into T111 (ID, Field1) values (1, 'Rent'), (2, 'Travel')");
        // Hashed before the window opens, to show that printing leaves the database file as it
        // was.
        const QByteArray before = a.fileHash();
        TcheckReportFrm w;
        w.show();
        child<QDateEdit>(&w, "DateEdit1")->setDate(QDate(2024, 1, 1));
        child<QDateEdit>(&w, "DateEdit2")->setDate(QDate(2024, 1, 31));
        child<QComboBox>(&w, "ComboBox1")->setCurrentIndex(1);

        int pages = -1;
        QString buttons;
        // Answers the preview when it is exec'd: it records the page count and buttons, then
        // rejects the preview so the click returns.
        a.dialogs.windows.push_back([&](QDialog *d) {
            auto *preview = qobject_cast<ReportPreview *>(d);
            pages = preview->pageCount();
            buttons = previewButtons(d);
            return int(QDialog::Rejected);
        });
        // Dates and category are set but Display is never clicked; the grid check below shows
        // Print applied them.
        QTest::mouseClick(child<QPushButton>(&w, "btnPrint"), Qt::LeftButton);
        QCOMPARE(a.dialogs.texts("exec"), QStringList{"ReportPreview"});
        QCOMPARE(pages, 1);
        QCOMPARE(buttons, "zoom print close");
        // Print ran Display first: the grid and the page show the category's checks.
        QCOMPARE(gridRows(w).size(), 2);
        const TfrPage &page = w.report().Pages[0];
        QVERIFY(memoWith(page, "Date: 01/01/2024-01/31/2024"));
        QVERIFY(memoWith(page, "Category: Rent"));
        QCOMPARE(rowTexts(page), (QStringList{"1001|01/10/2024|Acme|$1,234.50|memo", "||Grand Total:|$1,234.50|"}));
        QCOMPARE(a.fileHash(), before);
        QVERIFY(a.dialogs.errors().isEmpty());
        w.close();
    }

    void printStopsAtADateThatIsNone()
    {
        Account a;
        const QDate today = QDate::currentDate();
        a.addCheck(1001, "Acme", day(today), 10);
        TcheckReportFrm w;
        w.show();
        // Within the range as a text, but no date.
        const QString february30 = QString::number(today.year()) + "0230";
        // Changed after the window has listed, so only the next Display reads the new text.
        a.exec("update T104 set CheckDate = ?1", {february30});
        child<QDateEdit>(&w, "DateEdit1")->setDate(QDate(today.year(), 1, 1));
        child<QDateEdit>(&w, "DateEdit2")->setDate(QDate(today.year(), 12, 31));
        w.btnDisplayClick();
        // The grid shows the stored text unchanged, because it reads as no date.
        QCOMPARE(gridRows(w).first().section('|', 1, 1), february30);
        QVERIFY(a.dialogs.errors().isEmpty());

        QTest::mouseClick(child<QPushButton>(&w, "btnPrint"), Qt::LeftButton);
        QCOMPARE(a.dialogs.errors(),
                 QStringList{QString("\"%1\" is not a valid check date").arg(february30)});
        // No preview is exec'd when build fails.
        QCOMPARE(a.dialogs.count("exec"), 0);
        w.close();
    }

    void failedDisplayLeavesTheGridEmpty()
    {
        Account a;
        a.addCheck(1001, "Acme", day(QDate::currentDate()), 10);
        TcheckReportFrm w;
        // The window lists at once: one check and the total.
        QCOMPARE(gridRows(w).size(), 2);
        // With the table renamed, the next query fails and SQLite's message reaches the error
        // dialog.
        a.exec("alter table T104 rename to T104old");
        QTest::mouseClick(child<QPushButton>(&w, "btnDisplay"), Qt::LeftButton);
        QCOMPARE(a.dialogs.errors(), QStringList{"SQLITE_ERROR - no such table: T104"});
        // The grid is emptied rather than left showing the earlier rows.
        QCOMPARE(gridRows(w), QStringList());
    }

    void mainWindowReportEntryOpensTheReport()
    {
        MainWindowFixture f;
        f.start();
        // The main window's report menu action is enabled once it has started.
        QAction *entry = f.child<QAction>("MenuReport");
        QVERIFY(entry->isEnabled());
        QString title;
        // Rejects the report window when it is exec'd and records its title.
        f.dialogs.windows.push_back([&](QDialog *d) {
            title = d->windowTitle();
            return int(QDialog::Rejected);
        });
        entry->trigger();
        // The report window opens modally through exec and is recorded by class name.
        QCOMPARE(f.dialogs.texts("exec"), QStringList{"TcheckReportFrm"});
        QCOMPARE(title, "Check Report ");
        QVERIFY(f.dialogs.errors().isEmpty());
    }
};

QUORVIN_TEST_MAIN(TestCheckReport)
#include "tst_checkreport.moc"
