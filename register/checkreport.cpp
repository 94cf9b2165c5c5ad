#include "register/checkreport.h"

#include <QLocale>

#include "components/dataset/dataset.h"
#include "components/formats.h"
#include "layout/layoutrecords.h"
#include "store/u_dm.h"

namespace CheckReport {

const double defaultcolWidth[6] = {0.0, 0.7, 1.6, 4.3, 5.3, 7.5};

namespace {

constexpr double kLeft = 0.5;
constexpr double kHeaderTop = 2.5;
constexpr double kRowHeight = 0.2;
constexpr int kColumns = 5;
const char *const kHeaders[kColumns] = {"Check#", "Check Date", "Payer Name", "Amount", "Memo"};
const char *const kColumnNames[kColumns] = {"checkNo", "CheckDate", "payee", "Amount", "Memo"};

// The date part always, then the payee and category parts the selectors ask for. The values are
// bound: ?1 and ?2 the dates, ?3 the payee text, ?4 the category position.
QString condition(const Selection &selection)
{
    QString where = QStringLiteral(" where  CheckDate>=?1 and CheckDate<=?2");
    if (!selection.payee.isEmpty())
        where += QStringLiteral(" and payee like '%' || ?3 || '%'");
    if (!selection.allCategories)
        where += QStringLiteral(" and ExField2= ?4");
    return where;
}

TfrFont timesNewRoman(int size, bool bold)
{
    TfrFont font;
    font.name = QStringLiteral("Times New Roman");
    font.size = size;
    font.bold = bold;
    return font;
}

void addRule(TfrPage &page, double top, int frameWidth)
{
    auto *line = page.Objects.Add(new TfrLineView);
    line->left = MMToXPoint(kLeft);
    line->top = MMToYPoint(top);
    line->width = MMToXPoint(defaultcolWidth[kColumns] - kLeft);
    line->frameWidth = frameWidth;
    line->fillColor = 0;
}

void addHeaders(TfrPage &page)
{
    const TfrFont font = timesNewRoman(11, true);
    for (int i = 0; i < kColumns; ++i)
        addText(page, MMToXPoint(kLeft + defaultcolWidth[i]), MMToYPoint(kHeaderTop), 200, 150,
                QString::fromLatin1(kHeaders[i]), font);
    addRule(page, kHeaderTop + kRowHeight, 2);
}

// Row r of a page, counted from 0 below the header rule.
double rowTop(int r)
{
    return r * kRowHeight + kHeaderTop + kRowHeight;
}

double ruleUnder(int r)
{
    return r * kRowHeight + kHeaderTop + 2 * kRowHeight;
}

// The stored amount as a number; false when it is none (NULL, empty, a text that is no number).
bool amountValue(const QVariant &stored, double &value)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
        value = stored.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        value = stored.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

// The largest size up to `size` at which a number fits the width whole. Times New Roman's
// figures are half an em wide, so a check number of ten digits needs a point less than the
// others.
int fittedSize(const QString &text, int width, int size)
{
    const double room = width / frUnitsPerInchX * 72;
    const double needed = 0.5 * double(text.size());
    return needed > 0 ? qBound(1, int(room / needed), size) : size;
}

// How far down a text of a smaller size starts, so that it stands on the row's line as the
// others do: Times New Roman rises 0.891 em above its line.
int baselineDrop(int size, int rowSize)
{
    return qRound((rowSize - size) * 0.891 / 72 * frUnitsPerInchY);
}

} // namespace

QString sql(const Selection &selection)
{
    const QString where = condition(selection);
    // UNION ALL keeps checks that agree in every column; the key puts the total row last,
    // whatever the check numbers hold. The total adds whole cents, which stay exact where a sum
    // of thousands of dollar amounts drifts by cents.
    return QStringLiteral("select checkNo, CheckDate, payee, Amount, Memo from ("
                          "select 0 as TotalRow, checkNo, CheckDate, payee, Amount, Memo from T104 ")
        + where
        + QStringLiteral(" union all select 1, '', '', 'Grand Total:', sum(round(amount * 100)) / 100, '' from T104 ")
        + where
        + QStringLiteral(") order by TotalRow, checkNo, CheckDate, payee, Amount, Memo");
}

QVariantList params(const Selection &selection)
{
    const QString format = QStringLiteral("yyyyMMdd");
    QVariantList values = {selection.from.toString(format), selection.to.toString(format)};
    if (!selection.allCategories || !selection.payee.isEmpty())
        values << selection.payee;
    // A number, as the statement's digits were: ExField2's text affinity compares it as text.
    if (!selection.allCategories)
        values << qint64(selection.category);
    return values;
}

void setQuery(Sqlite3Dataset &dataset, const Selection &selection)
{
    dataset.setSql(sql(selection));
    dataset.setParams(params(selection));
}

QList<FieldDef> fields()
{
    using K = FieldDef::Kind;
    auto f = [](const char *component, const char *column, K kind, int size) {
        FieldDef d;
        d.component = QString::fromLatin1(component);
        d.column = QString::fromLatin1(column);
        d.kind = kind;
        d.size = size;
        return d;
    };
    QList<FieldDef> list = {
        f("datasetQueryCheckNo", "CheckNo", K::Integer, 0),
        f("datasetQueryCheckDate", "CheckDate", K::Text, 20),
        f("datasetQueryPayee", "Payee", K::Text, 200),
        f("datasetQueryAmount", "Amount", K::Float, 0),
        f("datasetQueryMemo", "Memo", K::Text, 200),
    };
    // The grid shows every row: a date that cannot be read is shown as stored; the page refuses it.
    list[1].getText = &TDataModule1::dsMainCheckDateGetText;
    return list;
}

QString checkDateText(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    return Formats::shortDate(TDataModule1::storedCheckDate(stored));
}

QString gridAmountText(const QVariant &stored)
{
    double value = 0;
    if (amountValue(stored, value))
        return QString::number(value, 'f', 2);
    return stored.toString();
}

QString pageAmountText(const QVariant &stored)
{
    double value = 0;
    if (!amountValue(stored, value))
        return stored.toString();
    const QString digits = QString::asprintf("%.2f", value);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const qsizetype firstDigit = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    const QLocale locale;
    QString whole = digits.left(point);
    for (qsizetype i = point - 3; i > firstDigit; i -= 3)
        whole.insert(i, locale.groupSeparator());
    return QLatin1Char('$') + whole + locale.decimalPoint() + digits.mid(point + 1);
}

int MMToXPoint(double inches)
{
    return LayoutRecords::InchesToPixels(inches);
}

int MMToYPoint(double inches)
{
    return LayoutRecords::InchesToPixels(inches);
}

int rowsPerPage(const TfrPage &page)
{
    const double bottom = page.paperHeight() / 72.0 * frUnitsPerInchY - MMToYPoint(kLeft);
    const int ruleWidth = 1;
    // Bounded, for a resolution at which every row would land on the same spot.
    constexpr int kMost = 1000;
    int rows = 0;
    while (rows < kMost && MMToYPoint(ruleUnder(rows)) + ruleWidth <= bottom)
        ++rows;
    return qMax(rows, 1);
}

TfrReport build(const Sqlite3Dataset &rows, const Texts &texts)
{
    int column[kColumns];
    for (int c = 0; c < kColumns; ++c)
        column[c] = rows.requireColumn(QString::fromLatin1(kColumnNames[c]));

    TfrReport report;
    TfrPage *page = report.Pages.Add(QStringLiteral("TfrPageReport"));
    addText(*page, MMToXPoint(2.0), MMToYPoint(0.6), 600, 250,
            QStringLiteral("Check List Summary Report") + Formats::crLf() + QStringLiteral("         Sample Company"),
            timesNewRoman(18, true));
    const TfrFont regular12 = timesNewRoman(12, false);
    addText(*page, MMToXPoint(0.5), MMToYPoint(1.7), 300, 150,
            QStringLiteral("Date: ") + texts.from + QLatin1Char('-') + texts.to, regular12);
    addText(*page, MMToXPoint(0.5), MMToYPoint(2.0), 200, 150,
            QStringLiteral("Category: ") + texts.category, regular12);
    addHeaders(*page);

    const int perPage = rowsPerPage(*page);
    const TfrFont cellFont = timesNewRoman(11, false);
    int r = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (r == perPage) {
            page = report.Pages.Add(QStringLiteral("TfrPageReport"));
            addHeaders(*page);
            r = 0;
        }
        // The total row is the last; its memo cell is always empty.
        const bool total = row == rows.rowCount() - 1;
        for (int c = 0; c < kColumns; ++c) {
            QString text;
            if (c == 1)
                text = checkDateText(rows.text(row, column[c]));
            else if (c == 3)
                text = pageAmountText(rows.value(row, column[c]));
            else
                text = rows.text(row, column[c]);
            // The grand total may run on into the empty memo cell, so that it shows whole.
            const int right = total && c == 3 ? kColumns : c + 1;
            const int width = MMToXPoint(defaultcolWidth[right] - defaultcolWidth[c]);
            TfrFont font = cellFont;
            if (c == 0)
                font.size = fittedSize(text, width, font.size);
            const int drop = baselineDrop(font.size, cellFont.size);
            // A long payee or memo must not run over the rows below.
            addText(*page, MMToXPoint(kLeft + defaultcolWidth[c]), MMToYPoint(rowTop(r)) + drop, width,
                    MMToYPoint(kRowHeight) - drop, text, font)
                ->clipToBounds = true;
        }
        addRule(*page, ruleUnder(r), 1);
        ++r;
    }
    return report;
}

} // namespace CheckReport
