#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "components/report/report.h"

class Sqlite3Dataset;
struct FieldDef;

// The check register report without its window: the query of its selectors, how its grid and
// its pages show a value, and the building of its pages.
namespace CheckReport {

// What the selectors of the report window select.
struct Selection
{
    QDate from;
    QDate to;
    // Found anywhere in the payee; "%" and "_" act as wildcards. Empty: every payee.
    QString payee;
    bool allCategories = true;
    // The position in the category box ("All" is 0): the checks whose ExField2 holds it.
    int category = -1;
};

// The texts the page shows above the list.
struct Texts
{
    QString from;
    QString to;
    QString category;
};

// The statement and its bound values: every check of the selection once per row of T104, by
// ascending check number, and the total row last ("", "", "Grand Total:", the sum of the
// listed amounts each taken to the cent, ""). Its columns are checkNo, CheckDate, payee, Amount
// and Memo.
QString sql(const Selection &selection);
QVariantList params(const Selection &selection);
// Sets the dataset's statement and values for the selection, leaving it as it is otherwise.
void setQuery(Sqlite3Dataset &dataset, const Selection &selection);

// The five persistent fields of the report's dataset, the date shown through
// datasetQueryCheckDateGetText.
QList<FieldDef> fields();

// A stored check date as the page shows it: empty stays empty, any other text must be a date.
QString checkDateText(const QString &stored);
// An amount as the grid shows it ("0.00") and as the page shows it ("$" and "#,##0.00" with the
// separators of the user's locale). NULL or an empty text stays empty; a text that is no number
// is shown as it stands.
QString gridAmountText(const QVariant &stored);
QString pageAmountText(const QVariant &stored);

// Inches to report units for the report's page: Trunc(ppi × inches), ppi read from the main
// window's ruler at every call.
int MMToXPoint(double inches);
int MMToYPoint(double inches);

// The left edges of the five columns in inches, counted from 0.5 inch, and the right edge of the
// last one.
extern const double defaultcolWidth[6];

// The number of rows one page holds below its headers: every row and the rule under it stay
// above the page's bottom margin (half an inch, as at the left edge).
int rowsPerPage(const TfrPage &page);

// The pages of the result rows (checkNo, CheckDate, payee, Amount and Memo, by name; the total
// row last): the title, date and category texts on the first page; on every page the headers,
// the header rule and as many rows as fit, each with the rule under it. The total's amount cell
// reaches over its empty memo cell. Throws AppError for a check date that is not a date.
TfrReport build(const Sqlite3Dataset &rows, const Texts &texts);

} // namespace CheckReport
