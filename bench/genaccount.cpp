/*
 * Builds a benchmark account file. A data module first writes the schema and default rows; then
 * one transaction fills the category table T111 and the check table T104 from fixed text lists,
 * drawing values from a seeded QRandomGenerator, and stores the next check number in T100. Each
 * value comes from the generator in a fixed order, so the same seed and count give the same rows.
 * Adding, removing or reordering a draw changes every later row.
 */
#include "genaccount.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

#include "components/dataset/sqlite.h"
#include "store/u_dm.h"

namespace {

const char *const kFirstNames[] = {"James", "Mary", "Robert", "Patricia", "John", "Jennifer", "Michael",
                                   "Linda", "David", "Elizabeth", "William", "Barbara", "Richard", "Susan",
                                   "Joseph", "Jessica", "Thomas", "Sarah", "Carlos", "Mei", "Aisha", "Olga",
                                   "Sean", "Priya", "Hiroshi", "Fatima", "Lars", "Chloe", "Mateo", "Zoe"};
const char *const kLastNames[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller",
                                  "Davis", "Rodriguez", "Martinez", "Hernandez", "Lopez", "O'Brien",
                                  "Wilson", "Anderson", "Thomas", "Taylor", "Moore", "Jackson", "Martin",
                                  "Lee", "Nguyen", "Kowalski", "Schmidt", "Rossi", "Tanaka", "Patel"};
const char *const kCompanies[] = {"Pacific Gas & Electric", "City Water Department", "Acme Office Supply",
                                  "Blue Ridge Insurance Co.", "Main Street Properties LLC",
                                  "Sunrise Landscaping", "Northwest Telecom", "Harbor Freight Lines",
                                  "Greenfield Medical Group", "County Tax Collector", "Summit Auto Repair",
                                  "Riverside Printing, Inc.", "Metro Waste Services", "Lakeside Dental",
                                  "First Federal Mortgage", "Oak & Iron Hardware"};
const char *const kStreets[] = {"Main St.", "Oak Avenue", "Maple Drive", "Cedar Lane", "Elm Street",
                                "Park Road", "Washington Blvd.", "Lakeview Terrace", "Hillcrest Way",
                                "Sunset Boulevard", "River Road", "Pine Court"};
const char *const kCities[] = {"Springfield, IL 62701", "Portland, OR 97205", "Austin, TX 78701",
                               "Madison, WI 53703", "Burlington, VT 05401", "Boise, ID 83702",
                               "Savannah, GA 31401", "Tucson, AZ 85701", "Ann Arbor, MI 48104",
                               "Santa Fe, NM 87501"};
const char *const kMemos[] = {"Monthly rent", "Invoice 4471", "Office supplies", "Consulting services",
                              "Quarterly estimated tax", "Utilities - March", "Deposit refund",
                              "Payroll advance", "Insurance premium", "Repair of roof", "Donation",
                              "Tuition, spring term", "Account #88-1200", "Reimbursement: travel"};
const char *const kNotes[] = {"Paid in full", "Partial payment", "See attached invoice", "Net 30",
                              "Approved by J.S.", "Second notice", "Mailed", "Hand delivered",
                              "Do not cash before the 15th", "Tax deductible"};
const char *const kCategories[] = {"Utilities", "Rent", "Payroll", "Supplies", "Taxes", "Insurance",
                                   "Travel", "Repairs", "Donations", "Professional fees"};

// The array is taken by reference, so N is its length; bounded(N) gives an index from 0 to N - 1,
// and so any entry can be picked.
template <size_t N>
QString pick(QRandomGenerator &rng, const char *const (&list)[N])
{
    return QString::fromUtf8(list[rng.bounded(quint32(N))]);
}

} // namespace

void generateAccount(const QString &path, int checks, quint32 seed, bool emptyTexts)
{
    // The schema and default rows are written first through a data module of its own; only then is
    // the file opened here for the bulk inserts.
    TDataModule1 dm;
    dm.CreateDatabase(path);
    dm.InitFldData(path);
    dm.InitBankData(path);

    QRandomGenerator rng(seed);
    SqliteConnection db(path);
    // One transaction around all inserts; without it SQLite would commit each insert on its own.
    SqliteTransaction tx(db);

    const int categoryCount = int(std::size(kCategories));
    {
        // Categories get IDs 1 to 10, one for each name in kCategories.
        SqliteQuery insert(db, QStringLiteral("insert into T111 (ID, Field1) values (?1, ?2)"));
        for (int i = 0; i < categoryCount; ++i) {
            // reset lets the one prepared statement be bound and run again for each row.
            insert.reset();
            insert.bind(1, i + 1).bind(2, QString::fromUtf8(kCategories[i]));
            insert.exec();
        }
    }

    // Values as the program stores them: numbers in their numeric columns, dates as
    // "yyyyMMdd", empty texts as NULL, the tick "0".
    SqliteQuery insert(db, QStringLiteral(
        "insert into T104 (CheckID, CheckNo, Payee, CheckDate, Amount, Memo, Note1, Note2, AddDate,"
        " PayeeAddress1, PayeeAddress2, PayeeAddress3, PayeeAddress4, ExField2, checked)"
        " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)"));
    // blank fills the optional columns that are left empty: NULL by default, or an empty text when
    // emptyTexts is set.
    const QVariant blank = emptyTexts ? QVariant(QString(QLatin1String(""))) : QVariant();
    const QDate firstDay(2015, 1, 1);
    // days is 3652, the span from 2015-01-01 to 2024-12-31; bounded(days + 1) reaches 3652, so the
    // last day can be drawn.
    const int days = int(firstDay.daysTo(QDate(2024, 12, 31)));
    const int firstCheckNo = 1001;
    for (int i = 0; i < checks; ++i) {
        // About one payee in three is a company, as bounded(3) returns 0, 1 or 2.
        const bool company = rng.bounded(3) == 0;
        const QString payee = company ? pick(rng, kCompanies)
                                      : pick(rng, kFirstNames) + QLatin1Char(' ') + pick(rng, kLastNames);
        const QDate date = firstDay.addDays(rng.bounded(days + 1));
        // The entry time falls 0 to 2 days after the check date, between 08:00:00 and 18:59:59,
        // since the upper bound of bounded(8, 19) is excluded.
        const QDateTime added(date.addDays(rng.bounded(3)), QTime(rng.bounded(8, 19), rng.bounded(60), rng.bounded(60)));
        // Mostly small amounts, now and then a large one.
        const qint64 cents = rng.bounded(8) == 0 ? rng.bounded(100000, 2500000) : rng.bounded(100, 150000);
        // House numbers run from 1 to 9998.
        const QString street = QString::number(rng.bounded(1, 9999)) + QLatin1Char(' ') + pick(rng, kStreets);

        insert.reset();
        // CheckID runs 1..checks and CheckNo from 1001, and the amount is stored in dollars, so
        // 123456 cents becomes 1234.56. Memo is blank in one row of four, Note1 in one of two,
        // Note2 is filled in one of five, and the fourth address line in one of six. A pick is
        // drawn only when its branch is taken, so the number of draws differs from row to row.
        // ExField2 is "0" to "10", and "0" matches none of the category IDs.
        insert.bind(1, i + 1)
            .bind(2, firstCheckNo + i)
            .bind(3, payee)
            .bind(4, date.toString(QStringLiteral("yyyyMMdd")))
            .bind(5, double(cents) / 100.0)
            .bind(6, rng.bounded(4) == 0 ? blank : QVariant(pick(rng, kMemos)))
            .bind(7, rng.bounded(2) == 0 ? blank : QVariant(pick(rng, kNotes)))
            .bind(8, rng.bounded(5) == 0 ? QVariant(pick(rng, kNotes)) : blank)
            .bind(9, added.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
            .bind(10, payee)
            .bind(11, street)
            .bind(12, pick(rng, kCities))
            .bind(13, rng.bounded(6) == 0 ? QVariant(QStringLiteral("Attn: Accounts Payable")) : blank)
            .bind(14, QString::number(rng.bounded(categoryCount + 1)))
            .bind(15, QStringLiteral("0"));
        insert.exec();
    }
    // The next check number follows the last one generated: 100 checks use 1001..1100 and store
    // 1101, while no checks store 1001.
    db.exec(QStringLiteral("update T100 set CurrentCheckNo=?1 where ID=1"), {firstCheckNo + checks});
    tx.commit();
}
